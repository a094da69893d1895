#include "tests/support/app_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "common/text_file.h"

namespace testing_support {

AppFolder::AppFolder() { dir_.setAutoRemove(true); }

QString AppFolder::file(const QString& name) const { return QDir(path()).filePath(name); }

void AppFolder::write(const QString& name, const QStringList& lines) const { kx::writeLines(file(name), lines); }

void AppFolder::writeRaw(const QString& name, const QByteArray& bytes) const {
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

void AppFolder::remove(const QString& name) const { QFile::remove(file(name)); }

bool AppFolder::exists(const QString& name) const { return QFile::exists(file(name)); }

std::optional<QStringList> AppFolder::lines(const QString& name) const { return kx::readLines(file(name)); }

QByteArray AppFolder::raw(const QString& name) const {
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void AppFolder::writeOffer(int events, const QString& maxOdds) const {
    write(QStringLiteral("kalvex.dat"), {QStringLiteral("\"Maximum odds\",") + maxOdds, QStringLiteral("\"Events\",40")});
    QStringList ids, odds;
    for (int i = 1; i <= events; ++i) {
        ids.append(QStringLiteral("%1 %2").arg(i, 3, 10, QChar(u'0')).arg(10000 + i * 11, 5, 10, QChar(u'0')));
        odds.append(QStringLiteral("%1 %2 %3")
                        .arg(1.5 + 0.1 * i, 0, 'f', 2)
                        .arg(3.2, 0, 'f', 2)
                        .arg(4.0 + i, 0, 'f', 2));
    }
    write(QStringLiteral("azonosito.txt"), ids);
    write(QStringLiteral("kalvex.txt"), odds);
}

void AppFolder::writePictures() const {
    for (const char* name : {"XX.BMP", "ball1.bmp"}) {
        QImage image(12, 12, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(file(QString::fromLatin1(name)), "BMP");
    }
}

void AppFolder::copyDemo() const {
    const QDir demo(QStringLiteral(KALVEX_DEMO_FOLDER));
    QDirIterator it(demo.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = file(demo.relativeFilePath(from));
        QDir().mkpath(QFileInfo(to).path());
        QFile::remove(to);
        QFile::copy(from, to);
    }
}

QStringList descendingIdentifierLines(int events) {
    QStringList lines;
    for (int i = 1; i <= events; ++i)
        lines.append(QStringLiteral("%1 %2").arg(i, 3, 10, QChar(u'0')).arg(50000 - i * 7, 5, 10, QChar(u'0')));
    return lines;
}

}  // namespace testing_support

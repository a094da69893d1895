#pragma once
// A temporary application folder for one test: files are written in code
// page 1250 with CR LF line ends, as the programs expect them.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

namespace testing_support {

class AppFolder {
public:
    AppFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const;
    void write(const QString& name, const QStringList& lines) const;
    void writeRaw(const QString& name, const QByteArray& bytes) const;
    void remove(const QString& name) const;
    bool exists(const QString& name) const;
    std::optional<QStringList> lines(const QString& name) const;
    QByteArray raw(const QString& name) const;
    // A small offer: kalvex.dat with maximum odds 2000, an identifier file
    // and an odds file of `events` events (odds 1.50/3.20/4.00 and so on).
    void writeOffer(int events = 4, const QString& maxOdds = QStringLiteral("2000")) const;
    // Pictures the windows use, as small files.
    void writePictures() const;
    // The shipped demo folder's files and folders, as a user finds them
    // after an installation.
    void copyDemo() const;

private:
    QTemporaryDir dir_;
};

// The lines of an identifier file of `events` events whose identifiers fall
// as the serials rise ("001 49993", "002 49986", ...), so that sorting the
// list by identifier reverses it.
QStringList descendingIdentifierLines(int events);

}  // namespace testing_support

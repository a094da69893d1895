#include "common/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <memory>
#include <vector>

namespace kx {

QString fromCp1250(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1250");
    return decoder.decode(bytes);
}

QByteArray toCp1250(const QString& text) {
    QStringEncoder encoder("windows-1250");
    return encoder.encode(text);
}

std::optional<QString> readTextFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return fromCp1250(file.readAll());
}

QStringList splitLines(const QString& content) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = content.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = content[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(content.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && content[i + 1] == u'\n') ++i;
            start = i + 1;
        }
    }
    if (start < n) lines.append(content.mid(start));
    return lines;
}

std::optional<QStringList> readLines(const QString& path) {
    auto content = readTextFile(path);
    if (!content) return std::nullopt;
    return splitLines(*content);
}

static QByteArray encodeLines(const QStringList& lines) {
    QString all;
    for (const QString& line : lines) {
        all += line;
        all += QStringLiteral("\r\n");
    }
    return toCp1250(all);
}

bool writeTextFile(const QString& path, const QString& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = toCp1250(content);
    return file.write(bytes) == bytes.size() && file.flush();
}

bool writeLines(const QString& path, const QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = encodeLines(lines);
    return file.write(bytes) == bytes.size() && file.flush();
}

bool writeFileSet(const QList<FileContent>& files, QString* failedPath) {
    std::vector<std::unique_ptr<QSaveFile>> pending;
    for (const FileContent& f : files) {
        auto save = std::make_unique<QSaveFile>(f.path);
        const QByteArray bytes = encodeLines(f.lines);
        if (!save->open(QIODevice::WriteOnly) || save->write(bytes) != bytes.size()) {
            if (failedPath) *failedPath = f.path;
            for (auto& p : pending) p->cancelWriting();
            save->cancelWriting();
            return false;
        }
        pending.push_back(std::move(save));
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (!pending[i]->commit()) {
            if (failedPath) *failedPath = files[qsizetype(i)].path;
            for (std::size_t j = i + 1; j < pending.size(); ++j) pending[j]->cancelWriting();
            return false;
        }
    }
    return true;
}

int cp1250Code(QChar c) {
    static const std::vector<int> table = [] {
        std::vector<int> t(65536, -1);
        for (int b = 0; b < 256; ++b) {
            const QString u = fromCp1250(QByteArray(1, char(b)));
            if (u.size() == 1 && u[0] != QChar::ReplacementCharacter) t[u[0].unicode()] = b;
        }
        return t;
    }();
    const int code = table[c.unicode()];
    return code >= 0 ? code : 256 + c.unicode();
}

int compareCp1250(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        return cp1250Code(a[i]) < cp1250Code(b[i]) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

QString trimBlanks(const QString& text) {
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == u' ') ++start;
    while (end > start && text[end - 1] == u' ') --end;
    return text.mid(start, end - start);
}

QString fileInFolder(const QString& folder, const QString& name) {
    const QString exact = QDir(folder).filePath(name);
    if (QFileInfo::exists(exact)) return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return QDir(folder).filePath(entry);
    }
    return exact;
}

QString folderInFolder(const QString& folder, const QString& name) {
    const QString exact = QDir(folder).filePath(name);
    if (QFileInfo(exact).isDir()) return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return QDir(folder).filePath(entry);
    }
    return exact;
}

}  // namespace kx

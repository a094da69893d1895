#pragma once
// Every data file of the suite is code page 1250 with CR LF line ends. The
// conversion happens here and nowhere else: the rest of the code sees QString.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace kx {

QString fromCp1250(const QByteArray& bytes);
QByteArray toCp1250(const QString& text);

// The whole file decoded, or nothing when it cannot be opened.
std::optional<QString> readTextFile(const QString& path);

// The lines of a file as a line reader takes them: a line ends at CR LF, CR or
// LF; a last line without an ending still counts; an empty file has no line.
std::optional<QStringList> readLines(const QString& path);
QStringList splitLines(const QString& content);

// Writes each line followed by CR LF, replacing the file. False when the file
// cannot be written.
bool writeLines(const QString& path, const QStringList& lines);
bool writeTextFile(const QString& path, const QString& content);

// Writes several files as one set: each is written to a temporary file beside
// it first and only when all of them are written are they put in place, so a
// failure never leaves new files beside old ones. On failure failedPath names
// the file that could not be written and no file of the set is changed.
struct FileContent {
    QString path;
    QStringList lines;
};
bool writeFileSet(const QList<FileContent>& files, QString* failedPath = nullptr);

// The code of a character in code page 1250 (a character the code page does
// not have sorts after every one it has); sorted lists compare these codes,
// never the locale's collation.
int cp1250Code(QChar c);
int compareCp1250(QStringView a, QStringView b);

// Leading and trailing blanks removed (blanks only, not tabs).
QString trimBlanks(const QString& text);

// path = folder + "/" + name, with the name found regardless of case when a
// file of that name exists in another case ("XX.BMP" / "xx.bmp").
QString fileInFolder(const QString& folder, const QString& name);
// The same for a folder inside a folder ("kkulcs" / "KKulcs").
QString folderInFolder(const QString& folder, const QString& name);

}  // namespace kx

#pragma once
// Every data file of the suite is code page 1250 with CR LF line ends. The
// conversion happens here and nowhere else: the rest of the code sees QString.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "common/file_reading.h"

class QCryptographicHash;

namespace kx {

QString fromCp1250(const QByteArray& bytes);
QByteArray toCp1250(const QString& text);

// The whole file decoded, or nothing when it cannot be read whole: missing,
// no regular file, larger than `limit`, or a read failed (file_reading.h;
// failure, when given, says why).
std::optional<QString> readTextFile(const QString& path, ReadFailure* failure = nullptr,
                                    qint64 limit = file_limits::kAnyFile);

// The lines of a file as a line reader takes them: a line ends at CR LF, CR or
// LF; a last line without an ending still counts; an empty file has no line.
std::optional<QStringList> readLines(const QString& path, ReadFailure* failure = nullptr,
                                     qint64 limit = file_limits::kAnyFile);
// The same, calling `working` (a long step's paint) between the blocks of
// the read and every few thousand lines of the split: a stake file of the
// largest key is half a gigabyte. The file is judged as by the read above.
std::optional<QStringList> readLines(const QString& path, ReadFailure* failure, qint64 limit,
                                     const std::function<void()>& working);
QStringList splitLines(const QString& content);

struct FileContent;

// A file written beside its place and put there only when every byte of it
// has reached the disk. A save that fails at any step (a full disk, a folder
// without write permission, a device gone) leaves the old file as it was and
// no temporary file behind. Every writer of the suite writes through it; files
// that must change together go through writeFileSet (file_set.h). Every file
// operation it runs is counted by the failure seam (file_operations.h).
class WholeFile {
public:
    explicit WholeFile(const QString& path);
    ~WholeFile();  // a file not committed is dropped; the old one stays
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // False once a step has failed; further writes do nothing then.
    bool isOpen() const { return !failed_; }
    void write(const QByteArray& bytes);
    void writeText(QStringView text);  // converted to code page 1250
    // Flushes and checks everything written, then puts the file in place.
    // False when any step failed: the old file is unchanged.
    bool commit();

private:
    friend bool writeFileSet(const QList<FileContent>& files, QString* failedPath);
    friend class FileSetFiles;
    // A file of a set's put-back or a set's own record, written at its name
    // (a link there is replaced, never followed) and recording nothing.
    struct AtName {};
    WholeFile(const QString& path, AtName);
    void open(const QString& target);
    bool finish();  // flushed to the disk and closed: whole beside its place
    bool putInPlace();
    void discard();

    QString target_;  // the file replaced (a link's target, not the link)
    QString temp_;
    QFile file_;
    QStringEncoder encoder_;
    bool failed_ = false;
    // A save of a file named by a set's note that never ended records what
    // it put there, so that the set's put-back can tell it from a file
    // changed from outside (file_set.h). The digest is taken while writing
    // where the folder holds a note, and the note of the set this file is
    // saved with is none to record in.
    std::unique_ptr<QCryptographicHash> digest_;
    QString ownNote_;
};

// Writes each line followed by CR LF in place of the file, whole or not at
// all. False when the file cannot be written.
bool writeLines(const QString& path, const QStringList& lines);
bool writeTextFile(const QString& path, const QString& content);
// The bytes writeLines writes: each line and CR LF, in code page 1250.
QByteArray encodeLines(const QStringList& lines);

// The code of a character in code page 1250 (a character the code page does
// not have sorts after every one it has); sorted lists compare these codes,
// never the locale's collation.
int cp1250Code(QChar c);
int compareCp1250(QStringView a, QStringView b);

// Leading and trailing blanks removed (blanks only, not tabs).
QString trimBlanks(const QString& text);

// path = folder + "/" + name, with the name found regardless of case when a
// file of that name exists in another case ("XX.BMP" / "xx.bmp"). The name is
// always one inside the folder, whatever it begins with (":kulcs.txt").
QString fileInFolder(const QString& folder, const QString& name);
// The same for a folder inside a folder ("kkulcs" / "KKulcs").
QString folderInFolder(const QString& folder, const QString& name);

}  // namespace kx

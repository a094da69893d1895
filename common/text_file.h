#pragma once
// Every data file of the suite is code page 1250 with CR LF line ends. The
// conversion happens here and nowhere else: the rest of the code sees QString.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringEncoder>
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

struct FileContent;

// A file written beside its place and put there only when every byte of it
// has reached the disk. A save that fails at any step (a full disk, a folder
// without write permission, a device gone) leaves the old file as it was and
// no temporary file behind. Every writer of the suite writes through it.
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
    bool finish();  // flushed to the disk and closed: whole beside its place
    bool putInPlace();
    void discard();

    QString target_;  // the file replaced (a link's target, not the link)
    QString temp_;
    QFile file_;
    QStringEncoder encoder_;
    bool failed_ = false;
};

// Writes each line followed by CR LF in place of the file, whole or not at
// all. False when the file cannot be written.
bool writeLines(const QString& path, const QStringList& lines);
bool writeTextFile(const QString& path, const QString& content);

// Writes several files as one set: every file is written and flushed beside
// its place first, and only when all of them are whole are they put in place;
// when putting one in place fails, the files already replaced get their old
// contents back. So a failure never leaves new files beside old ones: on
// failure failedPath names the file that could not be written and no file of
// the set is changed. The files of a set lie in one folder (a set whose files
// would land in two is not written: failedPath names the first one outside).
//
// A set of several files is noted beside its first file ("kalvex.txt" gets
// "kalvex.txt.set") before any file of it is touched, naming each file by its
// name in that folder, and the note goes last, once the set is whole and the
// old contents it kept are gone. Where the save never ends (the program
// killed after any file operation, the power lost, the device refusing every
// step from some point on), the note stays: the next save of a set with that
// file, and every program at its start, make that set whole again and remove
// what the save left beside it. A set with a file still holding its old
// contents goes back to its old files; one whose every file already holds
// its new contents (or was saved again since) is finished. This holds for
// the folder copied or moved after the crash too, in its new place. A save
// whose set cannot be put back yet fails, naming the file that could not. A
// save that leaves a temporary file beside its place (a single file's save
// cut short) has it removed by the next save of that file.
struct FileContent {
    QString path;
    QStringList lines;
};
bool writeFileSet(const QList<FileContent>& files, QString* failedPath = nullptr);

// Makes whole every set of the folder whose save never ended, as above, and
// removes what that save left beside its files. A file changed since by a
// later save keeps that save; a set whose save is still under way in another
// program is left to it; a note that names anything outside its folder, or a
// kept name that is no save's, is not used and touches nothing. False when a
// file could not be put back yet (failedPath names it): the note stays for
// the next try.
bool restoreFileSets(const QString& folder, QString* failedPath = nullptr);

// The failure seam of the writers above: a test makes the n-th write, flush
// or rename fail as a full disk would, and checks that the save it tried left
// every old file whole. Operation counts every file operation, counted as one
// of the three or not (making, linking, removing and renaming files, syncing
// a folder, a set's note): the n-th of them fails, and with failFrom the
// device is gone from there on, as when the program is killed just before it.
// What the three do not count fails only once the device is gone.
enum class FileStep { Write, Flush, Rename, Operation };
class FileFailureScript {
public:
    // Nothing planned and every count at 0; the test main resets before each
    // test.
    static void reset();
    // The n-th step of this kind counted from the last reset (n from 1) fails.
    static void failAt(FileStep step, int n);
    // The n-th step of this kind fails and the device is gone from then on,
    // as when the program is killed or the power lost there: every later file
    // operation of any kind fails, counted or not, until the next reset.
    static void failFrom(FileStep step, int n);
    // Steps of this kind run since the last reset.
    static int count(FileStep step);
};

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

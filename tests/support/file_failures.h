#pragma once
// Saves tried with every one of their file steps failing in turn, through the
// failure seam of common/text_file.h, and the folder they leave behind.
#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "common/file_operations.h"
#include "common/file_reading.h"
#include "common/file_set.h"
#include "common/text_file.h"
#include "tests/support/printers.h"

namespace testing_support {

struct FileFailure {
    kx::FileStep step = kx::FileStep::Write;
    int n = 1;  // the n-th step of its kind
};
QString describe(const FileFailure& failure);  // "write 2", for a trace

// Runs `save` once with nothing failing to learn its steps, then once for
// each of its writes, flushes and renames failing in turn. `setUp` runs before
// every run (it puts the old files back), `check` after every failed run; the
// seam fails nothing while they run. Returns the number of failed runs, so a
// test can tell that the save wrote at all.
int forEachFileFailure(const std::function<void()>& setUp, const std::function<void()>& save,
                       const std::function<void(const FileFailure&)>& check);

// The save stopped after each of its file operations in turn (every file
// operation failing from there on, as when the program is killed or the
// power lost there), each run followed by the next start's put-back of
// `folder` (restoreFileSets), first with each read of the put-back failing in
// turn, once and from then on (each must leave the folder as the crash left
// it, or whole), then with nothing failing. After it the folder must hold the
// old files as `setUp` left them or the new ones as the save leaves them when
// nothing fails, and nothing beside them: a run that leaves anything else
// fails the test. Each stop is tried again with what the crash left changed
// from outside before the start: each file the save changes taken away, and
// replaced by a link to nothing (these with the failing reads too); and, once
// for each different folder a crash leaves, each file of the set cut to half,
// each old copy the save kept (".old…") taken away, cut to half, replaced by
// a FIFO and by a folder, the note replaced by a FIFO (a note no start can
// read: then only the way out below is asked), and (where the system lists a
// process's open files)
// each file the start reads cut to half and grown by a line just as the start
// reads it; and, once for each different folder, a start on a full disk
// (every write failing), which must put the set back all the same. After a
// change the start must make the set whole wherever the disk still holds one
// generation whole (in the files, the kept copies or the save's temporary
// files) and no file holds anything else, or else leave it undecided with
// every content the crash and the change left still in some file, so that no
// content loses its last copy; a set left so must make a save of it fail
// changing nothing, its box naming the set stuck (kx::failedSaveMessage),
// and its way out (kx::setAsideLeftovers, offered by the start's box) must
// end the state for good: no set waits then, nothing of the save is left
// beside the files, which stay as they were, and every content is in the
// folder or the leftovers folder (which goes after the run). The syncs are
// left to the system meanwhile (FileFailureScript::skipSyncs). `check` may
// look further after every run with a change after the crash. Returns how
// many runs ended with the old files, how many with the new ones, and how
// many after a change were left undecided.
struct CutShortRuns {
    int old = 0;
    int saved = 0;
    int undecided = 0;
};
CutShortRuns forEachCutShortSave(const QString& folder, const std::function<void()>& setUp,
                                 const std::function<void()>& save,
                                 const std::function<void(const FileFailure&)>& check = {});

// A file that is there and cannot be read whole: `make` puts it at a path
// (whatever was there gone) and plans its failing read, where it has one,
// as the next reads after a reset. A reader must refuse each, saying why,
// and nothing may wait on the FIFO.
struct UnreadableFile {
    const char* what;
    kx::ReadFailure why;
    std::function<void(const QString& path)> make;
    // refused when opened, before anything of it is read; false for a read
    // that fails part-way and a line refused once it has been read past
    bool refusedAtOpen = true;
};
// The ways for a file of these lines (code page 1250, CR LF), read by a
// reader with that limit after `readsBefore` reads of other files: a read
// failing at once, one failing where the end would be, a FIFO, a folder, a
// file larger than the limit, where the limit has room for it the lines
// followed by NUL bytes up to the limit (one line longer than any), and the
// file changing after its first read (changesWhileRead).
std::vector<UnreadableFile> unreadableFiles(const QStringList& lines, qint64 limit = kx::file_limits::kAnyFile,
                                            int readsBefore = 0);
// A file of `bytes` (repeated past two blocks of a megabyte where `limit`
// has room) and what changes it while it is read: cut inside a row three
// quarters in, cut at a row's end there, or grown by its first row; and
// where it is repeated, grown with a line that is no row three quarters in
// (a reader that stops at that line has not read to the end).
struct ChangeWhileRead {
    const char* what;
    QByteArray bytes;  // what the file holds before
    std::function<void(const QString& path)> apply;
};
std::vector<ChangeWhileRead> changesWhileRead(const QByteArray& bytes, qint64 limit);
// Whatever is at the path gone, and no read planned to fail.
void removeUnreadable(const QString& path);

// Every file of a folder, hidden ones too, with its bytes: a failed save
// leaves the snapshot as it was, which says both that the old files are whole
// and that no temporary file was left.
using FolderSnapshot = std::map<QString, QByteArray>;
FolderSnapshot snapshot(const QString& folder);
// The folder made as the snapshot was: its files written back, the others
// removed.
void putBack(const QString& folder, const FolderSnapshot& files);

}  // namespace testing_support

#pragma once
// The file operations every save of the suite runs (writing, flushing,
// renaming, linking and removing files, syncing a folder), each counted and
// asked first whether it may run: the failure seam through which a test makes
// a save fail at any step, as a full disk, a device gone or a killed program
// would. The whole-file save (text_file.h) and the set save (file_set.h) both
// run every operation through here.
#include <QFile>
#include <QString>
#include <filesystem>
#include <functional>

namespace kx {

// A test makes the n-th write, flush or rename fail as a full disk would, and
// checks that the save it tried left every old file whole. Operation counts
// every file operation, counted as one of the three or not (making, linking,
// removing and renaming files, syncing a folder, a set's note): the n-th of
// them fails, and with failFrom the device is gone from there on, as when the
// program is killed just before it. What the three do not count fails only
// once the device is gone.
// Read counts every read of a file (each block of a block reader, each
// whole-file read's blocks and its end): the n-th fails as a failing device
// would, or with failFrom every read and every other operation from then on.
// A read is no operation: the saves' counts stay as they were, and a device
// gone at another step still reads.
enum class FileStep { Write, Flush, Rename, Operation, Read };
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
    // Just before the n-th read counted from the last reset, `change` runs:
    // a file cut short, grown or replaced while a reader is in the middle of
    // it, as a share or a stick that goes away gives.
    static void beforeRead(int n, std::function<void()> change);
    // A table that runs a save hundreds of times leaves its syncs to the
    // system: each is still asked and counted and fails where planned, but
    // none waits on the disk (what it adds, a save that outlives a loss of
    // power, no test can see). Kept over resets until turned off.
    static void skipSyncs(bool skip);
};

// While one lives, a save's sync to the disk (seconds for a key of hundreds
// of megabytes on a slow stick) waits beside `waiting`, called every few
// milliseconds until the sync ends: a window's paint goes on meanwhile.
class WhileSyncing {
public:
    explicit WhileSyncing(std::function<void()> waiting);
    ~WhileSyncing();
    WhileSyncing(const WhileSyncing&) = delete;
    WhileSyncing& operator=(const WhileSyncing&) = delete;

private:
    std::function<void()> previous_;
};

// The operations themselves, for the saves; nothing else calls them.
namespace file_ops {

// Every file operation asks first: it is counted, and it fails where the
// test planned it or the device is gone.
bool deviceGone();
// A write, flush or rename: an operation, and a step of its own kind.
bool stepFails(FileStep step);
// A read of a file (file_reading.h): counted as a read, failing where the
// test planned it or the device is gone.
bool readFails();

std::filesystem::path fsPath(const QString& path);
// Replaces `to` by `from` in one step, so that `to` is never missing.
bool renameOver(const QString& from, const QString& to);
bool syncToDisk(QFile& file);
bool removeFile(const QString& path);
// Makes what is in the folder now (a new name, a name gone) survive a loss
// of power; nothing to do where the system has no such step.
bool syncFolder(const QString& folder);

// The names a save gives the files it makes beside `path`: the new contents
// ("tmp") and the old ones kept ("old"), each with six hex digits.
QString freeNameBeside(const QString& path, const char* kind);
bool isNameBeside(const QString& entry, const QString& fileName, const char* kind);
// Removes what saves of `path` that never ended left beside it under names of
// `kind`.
void removeLeftovers(const QString& path, const char* kind);

// The folder's path, a separator and the name as it stands. The toolkit's own
// joining takes a name that looks absolute (":kulcs.txt", a resource of the
// toolkit; "/x") for a path of its own, away from the folder.
QString joinedPath(const QString& folder, const QString& name);
// The file a save replaces: a link's target, not the link.
QString replacedFile(const QString& path);

}  // namespace file_ops
}  // namespace kx

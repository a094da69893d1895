#pragma once
// Files that must change together, saved as one set: all of them or none,
// with a note beside the set while it is saved, so that a save stopped at any
// point (a failed step, a killed program, a device gone) is made whole again
// at the next start or save. Each file goes through a WholeFile (text_file.h);
// every file operation is counted by the failure seam (file_operations.h).
#include <QList>
#include <QString>
#include <QStringList>

#include "common/message.h"

namespace kx {

// Writes several files as one set: every file is written and flushed beside
// its place first, and only when all of them are whole are they put in place;
// when putting one in place fails, the files already replaced get their old
// contents back. So a failure never leaves new files beside old ones. On
// failure failedPath names the file that could not be written, and what the
// disk holds depends on where the save stopped: before the first file went in
// place, no file of the set is changed; after that, the replaced files get
// their old contents back, but where the device lets nothing more happen once
// the renames have reached the disk, the answer is false and yet the set on
// the disk is the new one (the next start or save finds every file holding its
// new contents and finishes it, as below). It is whole either way, old or new,
// never mixed, by the next start at the latest. The files of a set lie in one
// folder (a set whose files would land in two is not written: failedPath
// names the first one outside).
//
// A set of several files is noted beside its first file ("kalvex.txt" gets
// "kalvex.txt.set") before any file of it is touched, naming each file by its
// name in that folder, and the note goes last, once the set is whole and the
// old contents it kept are gone. Where the save never ends (the program
// killed after any file operation, the power lost, the device refusing every
// step from some point on), the note stays: the next save of a set with that
// file, and every program at its start, make that set whole again and remove
// what the save left beside it, by what they read whole of it. A set with a
// file still holding its old contents (or missing) goes back to its old
// files, each from the old contents kept beside it, where every one of them
// is whole; where one is not, the save is finished from the new contents its
// temporary files hold, synced before any file of the set was touched; one
// whose every file already holds its new contents (or was saved again since
// by the suite) is finished. A copy counts only when it is read whole and
// matches the note, and is renamed into place, so a full disk does not stop
// the put-back. A file that holds neither, or cannot be read whole, decides
// nothing and is never written over: the set is then left as it is, with its
// note, so no content loses its last copy, and the start offers the player
// the way out (setAsideLeftovers). This holds for the folder copied or moved
// after the crash too, in its new place. A save whose set cannot be put back
// fails, naming its note (failedSaveMessage says why). A save that leaves a
// temporary file beside its place (a single file's save cut short) has it
// removed by the next save of that file.
struct FileContent {
    QString path;
    QStringList lines;
};
bool writeFileSet(const QList<FileContent>& files, QString* failedPath = nullptr);

// What a file of a set whose save never ended holds at its put-back, by its
// note.
enum class SetFileHolds {
    Old,         // the contents before the save
    New,         // what the save put there
    Unchanged,   // both: the save gave it what it held
    SavedSince,  // what a later save of the suite put there
    Neither,     // other contents: changed from outside, cut short
    Unreadable,  // not read whole (a read failed, no regular file, too large)
    Missing,     // not there, or a link to nothing
};

// A set whose save never ended and that could not be put back: every file
// its note names (for a note that cannot be read whole, the note alone), what
// each holds, and those of them that kept it from being put back, each by
// its path. Where the files make no whole generation (`stuck`), the way out
// is setAsideLeftovers below, into `leftoversFolder`; otherwise a step of the
// put-back failed (the device refused it) and the next start tries again,
// the set being one whole generation already where `whole` says so.
struct UnrestoredSet {
    QString note;
    QStringList files;
    QList<SetFileHolds> holds;
    QStringList left;
    bool stuck = false;
    bool whole = false;
    QString leftoversFolder;
};

// Makes whole every set of the folder whose save never ended, as above, and
// removes what that save left beside its files. Where what the disk holds
// makes one generation whole (the old contents in their files or in the
// copies the save kept, or the new ones in their files or in the save's own
// temporary files, each read whole and matching the note) the put-back
// finishes that generation, renaming what it read and checked into place, so
// that it needs no free room. A file saved since by the suite keeps that
// save; a set whose save is still under way in another program is left to
// it; a note that names anything outside its folder, or a kept name that is
// no save's, is not used and touches nothing. Gives the sets it left as they
// were, for the player's way out or a later start or save.
QList<UnrestoredSet> restoreFileSets(const QString& folder);

// The way out of a set that makes no whole generation: every file of it is
// kept as it stands now, and what its save left beside them (the note, its
// record, the kept copies, the temporary files) goes into the set's
// leftovers folder beside them, so that nothing is lost and no start or save
// waits on it any more (for a note that cannot be read, every kept copy and
// temporary file of the folder that no other note claims goes with it).
// False, with nothing lost, where a step failed.
bool setAsideLeftovers(const UnrestoredSet& set);

// The start's box for the sets it could not put back: what each file holds
// and, where a set is stuck, the choice of its way out (OK sets the
// leftovers aside, Cancel ends the program with nothing changed).
Message unrestoredSetsMessage(const QList<UnrestoredSet>& sets);
// The box where the way out could not set every leftover aside.
Message leftoversNotSetAsideMessage(const UnrestoredSet& set);

// The box of a save that failed: where the last writeFileSet of this thread
// failed, naming `failedPath`, because a set of its files was left by a save
// that never ended and could not be put back, the box says so and what each
// file holds; otherwise `otherwise`.
Message failedSaveMessage(const QString& failedPath, const Message& otherwise);

// For WholeFile (text_file.h): a later save of a file that a note of its
// folder names records what it put there beside that note (the save's own
// set's note aside), so the set's put-back can take the file for a save of
// the suite and not for one changed from outside. notesBeside tells whether
// the folder holds a note at all; recordLaterSave is false where a note that
// names the file could not be read or the record not written.
namespace set_notes {
bool notesBeside(const QString& target);
bool recordLaterSave(const QString& target, const QByteArray& digest, const QString& ownNote);
}  // namespace set_notes

}  // namespace kx

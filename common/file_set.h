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
// file still holding its old contents goes back to its old files, each from
// the old contents kept beside it, which count only when they are read whole
// and match the note; one whose every file already holds its new contents
// (or was saved again since by the suite) is finished. A file that holds
// neither, or cannot be read whole, decides nothing, nor does a kept copy
// that is not the old contents: the set is then left as it is, with its note,
// for a later start or save, so no content loses its last copy. A file of the
// set that is not there (or a link to nothing) decides neither: the set then
// goes back to its old files where the old contents it kept make them whole,
// and is otherwise left so too. This holds for the folder copied or moved
// after the crash too, in its new place. A save whose set cannot be put back
// yet fails, naming the file that could not. A save that leaves a temporary
// file beside its place (a single file's save cut short) has it removed by
// the next save of that file.
struct FileContent {
    QString path;
    QStringList lines;
};
bool writeFileSet(const QList<FileContent>& files, QString* failedPath = nullptr);

// A set whose save never ended and that could not be put back: every file
// its note names and those of them that kept it from being put back (read
// failed, holding neither its old nor its new contents, old contents needed
// and not kept whole, a step that failed), each by its path. For a note that
// cannot be read whole, both name the set's first file.
struct UnrestoredSet {
    QStringList files;
    QStringList left;
};

// Makes whole every set of the folder whose save never ended, as above, and
// removes what that save left beside its files. A file saved since by the
// suite keeps that save; a set whose save is still under way in another
// program is left to it; a note that names anything outside its folder, or a
// kept name that is no save's, is not used and touches nothing. Gives the
// sets it left as they were, for a later start or save.
QList<UnrestoredSet> restoreFileSets(const QString& folder);

// The box that names the sets a start could not put back.
Message unrestoredSetsMessage(const QList<UnrestoredSet>& sets);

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

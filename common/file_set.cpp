#include "common/file_set.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "common/file_operations.h"
#include "common/file_reading.h"
#include "common/text_file.h"

#ifndef Q_OS_WIN
#include <sys/file.h>
#include <sys/stat.h>
#endif

namespace kx {

namespace {

// One file of a set: its name in the set's folder, where it goes, the second
// name its old contents keep while the set is put in place (empty where there
// was no file, or for a set of one), what the save puts there, and the
// digests of that and of the old contents (empty where there was no file).
struct SetFile {
    QString name;
    QString target;
    QString kept;
    QByteArray bytes;
    QByteArray newDigest;
    QByteArray oldDigest;
};

// A name for a file's old contents that no file has yet; empty when none is
// found.
QString freeKeptName(const QString& target) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QString kept = file_ops::freeNameBeside(target, "old");
        if (!QFileInfo::exists(kept)) return kept;
    }
    return {};
}

// The old file under its second name, so it can come back. A second link to
// the same contents costs no room on a full disk; a copy serves where links
// are not to be had (the toolkit copies into a file of its own and names it
// only when it is whole), synced like every file a save relies on.
bool keepOldFile(const QString& target, const QString& kept) {
    if (file_ops::deviceGone()) return false;
    std::error_code error;
    std::filesystem::create_hard_link(file_ops::fsPath(target), file_ops::fsPath(kept), error);
    if (!error) return true;
    if (!QFile::copy(target, kept)) return false;
    QFile copy(kept);
    if (copy.open(QIODevice::ReadWrite) && file_ops::syncToDisk(copy)) return true;
    copy.close();
    QFile::remove(kept);
    return false;
}

// The note of a set of several files, beside its first file ("kalvex.txt"
// gets "kalvex.txt.set"): a heading, four lines for each file (its name, the
// name its old contents keep or an empty line where there was no file, the
// digest of what the save puts there, the digest of the old contents or an
// empty line), then an end line, in UTF-8 as names may hold any character.
// Every file is named by its name in the note's own folder, never by a path:
// a folder copied or moved after a crash is made whole in its new place, and
// a note can send nobody to files elsewhere. The note is on the disk before
// the first file of the set is touched and goes last, once every file is in
// place and the old contents are gone, so a note found is a save that never
// ended, however it ended (a failed rename, a crash, a device gone).
const QString kSetNoteHeading = QStringLiteral("kalvex file set");
const QString kSetNoteEnd = QStringLiteral("end");
constexpr qsizetype kNoteLinesPerFile = 4;

QString setNoteOf(const QString& target) { return target + QStringLiteral(".set"); }

QByteArray digest(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex(); }

// The digest of what the file holds now: empty where there is no file, and
// nothing where one is there but cannot be read whole (a read failed, no
// regular file, too large), so that nothing is decided on half a file.
std::optional<QByteArray> digestOfFile(const QString& path) {
    ReadFailure failure = ReadFailure::None;
    if (const auto bytes = readWholeFile(path, file_limits::kAnyFile, &failure)) return digest(*bytes);
    if (failure == ReadFailure::CannotOpen && !QFileInfo::exists(path)) return QByteArray();
    return std::nullopt;
}

// A save holds its note locked while it runs, so that a program starting
// meanwhile leaves that set alone; a save ended by a crash holds nothing.
bool lockNote(int handle) {
#ifdef Q_OS_WIN
    Q_UNUSED(handle);
    return true;
#else
    return ::flock(handle, LOCK_EX | LOCK_NB) == 0;
#endif
}

// The note open is still the one its path names: not removed, or removed and
// made anew, since it was opened.
bool stillNamed(int handle, const QString& path) {
#ifdef Q_OS_WIN
    Q_UNUSED(handle);
    Q_UNUSED(path);
    return true;
#else
    struct stat open {}, named {};
    return ::fstat(handle, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
#endif
}

// Writes the note, locked, and syncs it with its folder. False when it cannot;
// a note this save made goes again then, where the device lets it.
bool writeSetNote(QFile& note, const std::vector<SetFile>& set) {
    QStringList lines{kSetNoteHeading};
    for (const SetFile& f : set)
        lines << f.name << (f.kept.isEmpty() ? QString() : QFileInfo(f.kept).fileName())
              << QString::fromLatin1(f.newDigest) << QString::fromLatin1(f.oldDigest);
    lines << kSetNoteEnd;
    const QByteArray bytes = (lines.join(u'\n') + u'\n').toUtf8();
    if (file_ops::deviceGone()) return false;
    // a note already there is another save's, under way or not yet put back
    if (!note.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) return false;
    if (!lockNote(note.handle()) || !stillNamed(note.handle(), note.fileName())) {
        note.close();  // taken at once by a program starting: it is that program's to remove
        return false;
    }
    const bool written = !file_ops::deviceGone() && note.write(bytes) == bytes.size() && note.flush() && file_ops::syncToDisk(note) &&
                         file_ops::syncFolder(QFileInfo(note.fileName()).absolutePath());
    if (!written) {
        file_ops::removeFile(note.fileName());
        note.close();
    }
    return written;
}

// The record a note may have beside it (below) goes with the note.
void dropRecord(const QString& notePath);

// The note of a save that ended: gone, and its lock with it.
void dropNote(QFile& note) {
    if (!note.isOpen()) return;
    if (file_ops::removeFile(note.fileName())) dropRecord(note.fileName());
    note.close();
}

// What a note was written as when it was cut short: its heading, or a part of
// it. Nothing of its set was touched then, as no file is before the note is
// whole. A whole note of ours that cannot be used begins so too.
bool isOwnNote(const QByteArray& content) {
    const QByteArray heading = kSetNoteHeading.toUtf8() + '\n';
    return heading.startsWith(content) || content.startsWith(heading);
}

// One file directly inside the note's folder.
bool isNameInFolder(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
#ifdef Q_OS_WIN
    if (name.contains(u':')) return false;  // a drive or a stream of another file
#endif
    return std::none_of(name.begin(), name.end(), [](QChar c) { return c == u'/' || c == u'\\' || c.isNull(); });
}

bool isDigest(const QString& text) {
    return text.size() == 40 &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}

// A file of a note as read back.
struct NotedFile {
    QString name;
    QString kept;
    QByteArray newDigest;
    QByteArray oldDigest;
};

// The files a whole note names; nothing where it is cut short or names what
// no save of the suite writes: a file outside its folder, a kept name that is
// not the one a save gives beside that file, a file twice.
std::optional<std::vector<NotedFile>> notedFiles(const QByteArray& content) {
    const QStringList lines = QString::fromUtf8(content).split(u'\n');
    const qsizetype body = lines.size() - 3;
    if (body <= 0 || body % kNoteLinesPerFile != 0 || lines.front() != kSetNoteHeading || !lines.back().isEmpty() ||
        lines[lines.size() - 2] != kSetNoteEnd)
        return std::nullopt;
    std::vector<NotedFile> files;
    for (qsizetype i = 1; i < lines.size() - 2; i += kNoteLinesPerFile) {
        NotedFile f{lines[i], lines[i + 1], lines[i + 2].toLatin1(), lines[i + 3].toLatin1()};
        const bool hadFile = !f.kept.isEmpty();
        if (!isNameInFolder(f.name) || !isDigest(lines[i + 2]) || hadFile == f.oldDigest.isEmpty() ||
            (hadFile && (!file_ops::isNameBeside(f.kept, f.name, "old") || !isDigest(lines[i + 3]))))
            return std::nullopt;
        if (std::any_of(files.begin(), files.end(), [&](const NotedFile& g) { return g.name == f.name; }))
            return std::nullopt;
        files.push_back(std::move(f));
    }
    return files;
}

// The record of the suite's own saves, since a note was written, of files
// the note names, beside it ("kalvex.txt.set" gets "kalvex.txt.set.saved"):
// a heading, the digest of the note it belongs to, two lines for each save
// (the file's name in the folder, the digest of what the save put there),
// then an end line. Only a save of the suite writes it, before it puts its
// file in place: a file holding a digest its record names was saved by the
// suite, one changed from outside holds another. The note itself
// keeps the form every program of the suite reads; a program that knows no
// record passes it by, and it goes with its note. A record of another note
// (one that went, and a new one of the same name) tells nothing.
const QString kRecordHeading = QStringLiteral("kalvex later saves");
constexpr int kSavesKeptPerFile = 2;  // the one in place and the one going there

QString recordOf(const QString& notePath) { return notePath + QStringLiteral(".saved"); }

struct LaterSave {
    QString name;
    QByteArray digest;
};

std::vector<LaterSave> laterSaves(const QByteArray& record, const QByteArray& noteDigest) {
    const QStringList lines = QString::fromUtf8(record).split(u'\n');
    const qsizetype n = lines.size();
    if (n < 4 || (n - 4) % 2 != 0 || lines.front() != kRecordHeading || lines[1].toLatin1() != noteDigest ||
        lines[n - 2] != kSetNoteEnd || !lines.back().isEmpty())
        return {};
    std::vector<LaterSave> saves;
    for (qsizetype i = 2; i < n - 2; i += 2) {
        if (!isNameInFolder(lines[i]) || !isDigest(lines[i + 1])) return {};
        saves.push_back({lines[i], lines[i + 1].toLatin1()});
    }
    return saves;
}

// A name that is taken by anything, a link to nothing too.
bool nameTaken(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A kept name's leftover goes, whatever it is but a folder, which no save
// makes and none removes.
bool removeKeptName(const QString& kept) {
    const QFileInfo info(kept);
    if (!nameTaken(kept) || (info.isDir() && !info.isSymLink())) return true;
    return file_ops::removeFile(kept);
}

// Every name of the folder, as the system spells it, until `each` says no.
template <class Each>
void forEachName(const QString& folder, Each each) {
    std::error_code error;
    for (std::filesystem::directory_iterator entries(file_ops::fsPath(folder), error), end; !error && entries != end;
         entries.increment(error)) {
#ifdef Q_OS_WIN
        const QString name = QString::fromStdWString(entries->path().filename().wstring());
#else
        const QString name = QFile::decodeName(QByteArray::fromStdString(entries->path().filename().native()));
#endif
        if (!each(name)) return;
    }
}

// Every name of the folder that ends as a note's does.
template <class Each>
void forEachNoteName(const QString& folder, Each each) {
    forEachName(folder, [&](const QString& name) { return !name.endsWith(QLatin1String(".set")) || each(name); });
}

// The names saves of `path` give beside it under `kind` ("tmp", "old"),
// each as a path.
QStringList namesBeside(const QString& path, const char* kind) {
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    QStringList found;
    forEachName(folder, [&](const QString& name) {
        if (file_ops::isNameBeside(name, info.fileName(), kind)) found << file_ops::joinedPath(folder, name);
        return true;
    });
    found.sort();
    return found;
}

}  // namespace

// The files a set's put-back and its record write: each at its name, from
// what was read or made here, through the suite's own writer.
class FileSetFiles {
public:
    static bool writeAtName(const QString& path, const QByteArray& bytes) {
        WholeFile file(path, WholeFile::AtName{});
        file.write(bytes);
        return file.commit();
    }
    static void belongsTo(WholeFile& file, const QString& note) { file.ownNote_ = note; }
};

namespace set_notes {

bool notesBeside(const QString& target) {
    bool found = false;
    forEachNoteName(QFileInfo(target).absolutePath(), [&](const QString&) {
        found = true;
        return false;
    });
    return found;
}

bool recordLaterSave(const QString& target, const QByteArray& digestOfSave, const QString& ownNote) {
    const QFileInfo info(target);
    const QString name = info.fileName();
    const QString folder = info.absolutePath();
    bool recorded = true;
    forEachNoteName(folder, [&](const QString& noteName) {
        const QString notePath = file_ops::joinedPath(folder, noteName);
        if (notePath == ownNote) return true;
        ReadFailure failure = ReadFailure::None;
        const std::optional<QByteArray> note = readWholeFile(notePath, file_limits::kSetNote, &failure);
        if (!note) {
            // a note that failed in its read might name the file; what is no
            // note (gone meanwhile, no regular file, too large) names nothing
            recorded = failure != ReadFailure::ReadError && failure != ReadFailure::Changed;
            return recorded;
        }
        const auto files = notedFiles(*note);
        if (!files) return true;
        const auto noted = std::find_if(files->begin(), files->end(), [&](const NotedFile& f) { return f.name == name; });
        if (noted == files->end() || digestOfSave == noted->newDigest || digestOfSave == noted->oldDigest) return true;
        const QByteArray noteDigest = digest(*note);
        const QString recordPath = recordOf(notePath);
        std::vector<LaterSave> saves;
        if (const auto record = readWholeFile(recordPath, file_limits::kSetNote)) saves = laterSaves(*record, noteDigest);
        // the saves of this file before the one in place tell nothing more
        int ofThisFile = 0;
        for (auto s = saves.rbegin(); s != saves.rend(); ++s)
            if (s->name == name && ++ofThisFile >= kSavesKeptPerFile) s->name.clear();
        std::erase_if(saves, [](const LaterSave& s) { return s.name.isEmpty(); });
        saves.push_back({name, digestOfSave});
        QStringList lines{kRecordHeading, QString::fromLatin1(noteDigest)};
        for (const LaterSave& s : saves) lines << s.name << QString::fromLatin1(s.digest);
        lines << kSetNoteEnd;
        recorded = FileSetFiles::writeAtName(recordPath, (lines.join(u'\n') + u'\n').toUtf8()) &&
                   file_ops::syncFolder(folder);
        return recorded;
    });
    return recorded;
}

}  // namespace set_notes

namespace {

// A note's record goes after its note, once nothing it tells is needed, and
// so does what a save of the record cut short left beside it.
void dropRecord(const QString& notePath) {
    const QString record = recordOf(notePath);
    if (nameTaken(record)) removeKeptName(record);
    file_ops::removeLeftovers(record, "tmp");
}

enum class SetRestore { Done, SaveUnderWay, Failed };

using Holds = SetFileHolds;

// A whole copy of one generation's contents of a file (a kept copy of the
// old, a save's temporary file of the new), read to its end and matching the
// note's digest, held open so that what is renamed into place is the very
// file that was read.
struct CheckedCopy {
    QString path;
    std::unique_ptr<FileReader> reader;
};

// What a look at a copy found: the copy, none (not there, no regular file,
// too large, other contents), or a read that failed, which decides nothing.
struct CopyLook {
    std::optional<CheckedCopy> copy;
    bool unreadable = false;
};

// Read a block at a time: a key's copy is hundreds of megabytes, and only
// its digest is wanted.
CopyLook lookAtCopy(const QString& path, const QByteArray& wanted) {
    auto reader = std::make_unique<FileReader>();
    if (!reader->open(path, file_limits::kAnyFile)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    std::vector<char> block(std::size_t(1) << 20);
    for (;;) {
        const qint64 got = reader->read(block.data(), qint64(block.size()));
        if (got < 0) return {std::nullopt, reader->failure() != ReadFailure::TooLarge};
        if (got == 0) break;
        hash.addData(QByteArrayView(block.data(), got));
    }
    if (hash.result().toHex() != wanted) return {};
    return {CheckedCopy{path, std::move(reader)}, false};
}

// Renames the copy over `target`, where its name still leads to the file that
// was read (a regular file, no link, unchanged since): no byte is written, so
// a full disk does not stop it.
bool renameCheckedCopy(CheckedCopy& copy, const QString& target) {
    if (!copy.reader->stillAsOpened()) return false;
#ifndef Q_OS_WIN
    struct stat open {}, named {};
    if (::fstat(copy.reader->handle(), &open) != 0 || ::lstat(QFile::encodeName(copy.path).constData(), &named) != 0 ||
        !S_ISREG(named.st_mode) || open.st_dev != named.st_dev || open.st_ino != named.st_ino)
        return false;
#else
    copy.reader->close();  // an open file is not renamed there
#endif
    return file_ops::renameOver(copy.path, target);
}

// A file of a set at its put-back.
struct Found {
    QString path;
    QString kept;  // empty where the save found no file
    QByteArray oldDigest;
    QByteArray newDigest;
    Holds holds = Holds::Neither;
};

enum class Generation { Old, New };

// What gives a file its contents of one generation: nothing (it holds them,
// or keeps a later save of the suite), its removal (the save found no file
// there), or a checked copy renamed into place.
struct Step {
    bool remove = false;
    std::optional<CheckedCopy> copy;
};

// The step for one file, nothing where no whole copy is on the disk;
// `unreadable` tells a copy whose read failed.
std::optional<Step> stepTo(Generation generation, const Found& f, bool* unreadable) {
    const bool old = generation == Generation::Old;
    switch (f.holds) {
        case Holds::Unchanged:
        case Holds::SavedSince: return Step{};
        case Holds::Old:
            if (old) return Step{};
            break;
        case Holds::New:
            if (!old) return Step{};
            break;
        case Holds::Missing: break;
        case Holds::Neither:
        case Holds::Unreadable: return std::nullopt;
    }
    const auto take = [&](const QString& path, const QByteArray& digest) -> std::optional<Step> {
        CopyLook look = lookAtCopy(path, digest);
        if (look.unreadable) *unreadable = true;
        if (!look.copy) return std::nullopt;
        return Step{false, std::move(look.copy)};
    };
    if (old) {
        // a new file goes with the new files, and a link to nothing where the
        // save found no file with them
        if (f.kept.isEmpty()) return Step{f.holds == Holds::New || QFileInfo(f.path).isSymLink(), {}};
        return take(f.kept, f.oldDigest);
    }
    for (const QString& temp : namesBeside(f.path, "tmp"))
        if (auto step = take(temp, f.newDigest)) return step;
    return std::nullopt;
}

// The steps that make the set whole in one generation, nothing where some
// file has no whole copy of it; a copy that failed its read decides nothing,
// so that a failing device never turns a set to the other generation.
std::optional<std::vector<Step>> stepsTo(Generation generation, const std::vector<Found>& found, bool* unreadable,
                                         QStringList* lacking) {
    std::vector<Step> steps;
    for (const Found& f : found) {
        std::optional<Step> step = stepTo(generation, f, unreadable);
        if (!step) *lacking << f.path;
        else steps.push_back(std::move(*step));
    }
    if (!lacking->isEmpty() || *unreadable) return std::nullopt;
    return steps;
}

// Where the way out puts what a stuck set's save left: a folder beside the
// set, named for its first file; a name taken by anything but a folder is
// passed by.
QString leftoversFolderOf(const QString& notePath) {
    const QString base = notePath.chopped(QStringLiteral(".set").size()) + QStringLiteral(".maradvany");
    for (int n = 1;; ++n) {
        const QString candidate = n == 1 ? base : base + QString::number(n);
        const QFileInfo info(candidate);
        if (!nameTaken(candidate) || (info.isDir() && !info.isSymLink())) return candidate;
    }
}

// What a stuck set's save left beside its files, the note last.
QStringList leftoversOf(const QString& notePath, const std::vector<Found>& found) {
    QStringList names;
    for (const Found& f : found) {
        if (!f.kept.isEmpty() && nameTaken(f.kept)) names << f.kept;
        names << namesBeside(f.path, "tmp");
    }
    const QString record = recordOf(notePath);
    names << namesBeside(record, "tmp");
    if (nameTaken(record)) names << record;
    names << notePath;
    return names;
}

// The kept copies and temporary files beside any file of the note's folder
// that no other note of it claims (its files, their kept names, its record).
QStringList leftoversOfNoOtherNote(const QString& notePath) {
    const QString folder = QFileInfo(notePath).absolutePath();
    QStringList claimed;
    forEachNoteName(folder, [&](const QString& noteName) {
        const QString other = file_ops::joinedPath(folder, noteName);
        if (other == notePath) return true;
        claimed << noteName << recordOf(noteName);
        if (const auto content = readWholeFile(other, file_limits::kSetNote))
            if (const auto files = notedFiles(*content))
                for (const NotedFile& f : *files) claimed << f.name << f.kept;
        return true;
    });
    QStringList names;
    forEachName(folder, [&](const QString& name) {
        const qsizetype dot = name.size() - 10;  // ".old" or ".tmp" and six hex digits
        if (dot <= 0 || claimed.contains(name)) return true;
        const QString owner = name.left(dot);
        if ((file_ops::isNameBeside(name, owner, "old") || file_ops::isNameBeside(name, owner, "tmp")) &&
            !claimed.contains(owner))
            names << file_ops::joinedPath(folder, name);
        return true;
    });
    return names;
}

// Makes the set one note names whole and removes what its save left beside
// it, by what it reads whole of it. While a file of the set still holds its
// old contents or is missing, the save had not put every file in place and
// the set goes back to its old files where the disk holds them whole (in the
// files, or in the copies the save kept); where it does not, the save is
// finished where the disk holds the new ones whole (in the files, or in the
// save's own temporary files, synced before the save touched any file). A set
// whose every file holds its new contents, or was saved again since by the
// suite, is finished. A file saved again since keeps that save either way.
// The decision rests on what the files and copies hold, not on which names
// are left, so a save or a put-back stopped between two of its steps is
// decided alike at every next try.
//
// Only what was read whole decides, and only a whole generation is put in
// place. A file that cannot be read whole, or holds neither its old nor its
// new contents nor a later save of the suite (a file changed from outside,
// cut short), decides nothing and is never written over; nor does a copy
// whose read failed. A copy counts only when it is a regular file read to its
// end and matching the note, and is renamed into place only while its name
// still leads to that file, unchanged. Where no whole generation can be made
// the set is left as it is, every copy, temporary file and the note too, and
// `left` says what each file holds, for the way out (setAsideLeftovers).
//
// A file of the set that is not there (or is a link to nothing) holds
// nothing to decide by: it was not read either, so its old contents kept
// beside it are never taken for a finished save's leftovers while its new
// ones are nowhere whole.
SetRestore restoreFileSet(const QString& notePath, UnrestoredSet* left) {
    const QString folder = QFileInfo(notePath).absolutePath();
    const auto noteUnreadable = [&] {
        if (left)
            *left = UnrestoredSet{notePath, {notePath}, {Holds::Unreadable}, {notePath}, true, false,
                                  leftoversFolderOf(notePath)};
        return SetRestore::Failed;
    };
    // a note that cannot be read whole decides nothing: the set stays as it
    // is, for a later start, the next save or the way out, named by its note
    FileReader note;
    if (!note.open(notePath, file_limits::kSetNote)) {
        if (note.failure() == ReadFailure::CannotOpen && !QFileInfo::exists(notePath)) return SetRestore::Done;
        return noteUnreadable();
    }
    if (!lockNote(note.handle())) return SetRestore::SaveUnderWay;
    // the save that held it ended meanwhile, and another may have begun
    if (!stillNamed(note.handle(), notePath)) return QFileInfo::exists(notePath) ? SetRestore::SaveUnderWay : SetRestore::Done;
    const std::optional<QByteArray> read = readToEnd(note);
    if (!read) return noteUnreadable();
    const QByteArray& content = *read;
    const auto files = notedFiles(content);
    if (!files) {
        // a note cut short names nothing to be trusted and nothing that was
        // touched, and one that names files elsewhere is no save's of this
        // folder: it goes, and nothing it names is touched; a file of that
        // name that is no note of ours is left alone
        if (isOwnNote(content) && file_ops::removeFile(notePath)) dropRecord(notePath);
        return SetRestore::Done;
    }
    std::vector<LaterSave> since;
    if (nameTaken(recordOf(notePath)))
        if (const auto record = readWholeFile(recordOf(notePath), file_limits::kSetNote))
            since = laterSaves(*record, digest(content));
    std::vector<Found> found;
    QStringList setFiles, blocking;
    QList<Holds> holdsOfFiles;
    for (const NotedFile& f : *files) {
        const QString path = file_ops::joinedPath(folder, f.name);
        const std::optional<QByteArray> now = digestOfFile(path);
        Holds holds = Holds::Neither;
        if (!now) holds = Holds::Unreadable;
        else if (now->isEmpty()) holds = Holds::Missing;
        else if (*now == f.newDigest) holds = f.newDigest == f.oldDigest ? Holds::Unchanged : Holds::New;
        else if (*now == f.oldDigest) holds = Holds::Old;
        else if (std::any_of(since.begin(), since.end(), [&](const LaterSave& s) { return s.name == f.name && s.digest == *now; }))
            holds = Holds::SavedSince;
        if (holds == Holds::Neither || holds == Holds::Unreadable) blocking << path;
        setFiles << path;
        holdsOfFiles << holds;
        found.push_back({path, f.kept.isEmpty() ? QString() : file_ops::joinedPath(folder, f.kept), f.oldDigest,
                         f.newDigest, holds});
    }
    // what the set is left as: stuck where no whole generation can be made,
    // otherwise a step failed and a later start tries again
    auto failed = [&](QStringList why, bool stuck, bool whole) {
        if (left)
            *left = UnrestoredSet{notePath, setFiles, holdsOfFiles, std::move(why), stuck, whole,
                                  stuck ? leftoversFolderOf(notePath) : QString()};
        return SetRestore::Failed;
    };
    if (!blocking.isEmpty()) return failed(blocking, true, false);
    // the old files first while one of them is not yet replaced, then the new
    // ones; a set replaced whole is finished
    const bool replaced =
        std::none_of(found.begin(), found.end(), [](const Found& f) { return f.holds == Holds::Old || f.holds == Holds::Missing; });
    std::optional<std::vector<Step>> steps;
    bool unreadable = false;
    QStringList lacking;
    for (const Generation generation : replaced ? std::vector{Generation::New} : std::vector{Generation::Old, Generation::New}) {
        QStringList lacks;
        steps = stepsTo(generation, found, &unreadable, &lacks);
        if (lacking.isEmpty()) lacking = lacks;
        if (steps || unreadable) break;
    }
    if (!steps) return failed(lacking, true, false);
    for (std::size_t i = 0; i < found.size(); ++i) {
        Step& step = (*steps)[i];
        const bool done = step.copy ? renameCheckedCopy(*step.copy, found[i].path)
                                    : !step.remove || file_ops::removeFile(found[i].path);
        if (!done) return failed({found[i].path}, false, false);
    }
    // the set is whole once its folder holds what was renamed; then what its
    // save left beside it goes, and what went is gone for good before the
    // note that names it goes
    steps.reset();
    if (!file_ops::syncFolder(folder)) return failed({found.front().path}, false, false);
    for (const Found& f : found) {
        if (!f.kept.isEmpty() && !removeKeptName(f.kept)) return failed({f.path}, false, true);
        file_ops::removeLeftovers(f.path, "tmp");
    }
    if (!file_ops::syncFolder(folder) || !file_ops::removeFile(notePath)) return failed({found.front().path}, false, true);
    dropRecord(notePath);
    return SetRestore::Done;
}

// The one set the last writeFileSet of this thread found stuck, for the box
// of that save.
thread_local std::optional<UnrestoredSet> stuckAtLastSave;

QString holdsText(SetFileHolds holds) {
    switch (holds) {
        case Holds::Old: return QStringLiteral("a mentés előtti tartalom");
        case Holds::New: return QStringLiteral("a mentés új tartalma");
        case Holds::Unchanged: return QStringLiteral("változatlan");
        case Holds::SavedSince: return QStringLiteral("azóta újra mentve");
        case Holds::Neither: return QStringLiteral("sem a mentés előtti, sem az új tartalom (kívülről módosult)");
        case Holds::Unreadable: return QStringLiteral("nem olvasható");
        case Holds::Missing: return QStringLiteral("hiányzik");
    }
    return {};
}

// A line for each file of the set: what it holds.
QStringList setLines(const UnrestoredSet& set) {
    QStringList lines;
    for (qsizetype i = 0; i < set.files.size(); ++i) {
        const QString& path = set.files[i];
        lines << (path == set.note ? path + QStringLiteral(": a félbemaradt mentés jegyzete, nem olvasható")
                                   : path + QStringLiteral(": ") + holdsText(set.holds.value(i, Holds::Neither)));
    }
    return lines;
}

}  // namespace

QList<UnrestoredSet> restoreFileSets(const QString& folder) {
    // the notes, and the records with what a save of them cut short left
    // (".set.saved", ".set.saved.tmp…"), each record by its note's name
    const QString recordEnd = QStringLiteral(".set.saved");
    QStringList names, records;
    forEachName(folder, [&](const QString& name) {
        if (name.endsWith(QLatin1String(".set"))) names << name;
        const qsizetype at = name.lastIndexOf(recordEnd);
        const QString record = name.left(at + recordEnd.size());
        if (at > 0 && (record == name || file_ops::isNameBeside(name, record, "tmp"))) records << record.chopped(6);
        return true;
    });
    names.sort();
    records.removeDuplicates();
    // a record whose note went has nothing more to tell
    for (const QString& noteName : records) {
        const QString notePath = file_ops::joinedPath(folder, noteName);
        if (!nameTaken(notePath)) dropRecord(notePath);
    }
    QList<UnrestoredSet> left;
    for (const QString& name : names) {
        const QString path = file_ops::joinedPath(folder, name);
        // what a folder holds under a note's name is no note
        if (QFileInfo(path).isDir()) continue;
        UnrestoredSet set;
        if (restoreFileSet(path, &set) == SetRestore::Failed) left.append(std::move(set));
    }
    return left;
}

bool setAsideLeftovers(const UnrestoredSet& set) {
    if (!set.stuck || set.leftoversFolder.isEmpty()) return false;
    const QString folder = QFileInfo(set.note).absolutePath();
    // held as a save holds it, so that no save or start meanwhile takes the
    // note from under the move; a note that is no file is not opened
    FileReader note;
    if (note.open(set.note, file_limits::kSetNote) && !lockNote(note.handle())) return false;
    std::vector<Found> found;
    for (const QString& path : set.files)
        if (path != set.note) found.push_back({path, {}, {}, {}, Holds::Neither});
    QStringList names;
    // the kept copies are named by the note only: a note read whole names them again
    if (const auto content = readToEnd(note); content && note.failure() == ReadFailure::None)
        if (const auto files = notedFiles(*content))
            for (Found& f : found)
                for (const NotedFile& n : *files)
                    if (file_ops::joinedPath(folder, n.name) == f.path && !n.kept.isEmpty())
                        f.kept = file_ops::joinedPath(folder, n.kept);
    // a note not read names no file: every copy and temporary file a save
    // leaves beside a file of the folder goes, but for those of the sets the
    // other notes name, which are theirs to put back
    if (found.empty()) names << leftoversOfNoOtherNote(set.note);
    names << leftoversOf(set.note, found);
    const QFileInfo target(set.leftoversFolder);
    if (file_ops::deviceGone()) return false;
    if (!(target.isDir() && !target.isSymLink()) && !QDir().mkdir(set.leftoversFolder)) return false;
    // each name goes as it is, the note last: a move stopped halfway leaves
    // the note, so the next start finds the rest of the set as it was
    for (const QString& path : names) {
        if (!nameTaken(path)) continue;
        const QString to = file_ops::joinedPath(set.leftoversFolder, QFileInfo(path).fileName());
        if (nameTaken(to) || !file_ops::renameOver(path, to)) return false;
    }
    return file_ops::syncFolder(set.leftoversFolder) && file_ops::syncFolder(folder);
}

Message unrestoredSetsMessage(const QList<UnrestoredSet>& sets) {
    QStringList lines{QStringLiteral("Félbemaradt mentés után nem állítható helyre:")};
    bool stuck = false, retried = false;
    for (const UnrestoredSet& set : sets) {
        lines << setLines(set);
        if (set.stuck) lines << QStringLiteral("A mentés maradványainak helye: ") + set.leftoversFolder;
        stuck = stuck || set.stuck;
        retried = retried || !set.stuck;
    }
    if (retried) lines << QStringLiteral("Semmi sem törlődött, a következő indításkor újra próbálkozik !");
    if (!stuck) return critical(lines.join(CR));
    lines << QStringLiteral("OK: minden fájl marad, ahogy most van, a mentés maradványai (a jegyzet, a .old… és a "
                            ".tmp… fájlok) a megnevezett mappába kerülnek, semmi sem törlődik.")
          << QStringLiteral("Mégse: semmi sem változik, a program kilép, a következő indításkor újra kérdez !");
    return Message{lines.join(CR), MsgIcon::Question, kBanner, MsgButtons::OkCancel};
}

Message leftoversNotSetAsideMessage(const UnrestoredSet& set) {
    return critical(QStringLiteral("A mentés maradványai nem kerültek át ide: ") + set.leftoversFolder + CR +
                    QStringLiteral("Semmi sem törlődött, a következő indításkor újra kérdez !"));
}

Message failedSaveMessage(const QString& failedPath, const Message& otherwise) {
    if (!stuckAtLastSave || stuckAtLastSave->note != failedPath) return otherwise;
    QStringList lines{QStringLiteral("Nem menthető: egy félbemaradt mentés után nem állítható helyre:")};
    lines << setLines(*stuckAtLastSave)
          << QStringLiteral("Semmi sem törlődött. Indítsa újra a programot: induláskor választhat, hogyan tovább !");
    return critical(lines.join(CR), otherwise.title);
}

bool writeFileSet(const QList<FileContent>& files, QString* failedPath) {
    auto failed = [&](qsizetype i) {
        if (failedPath) *failedPath = files[i].path;
        return false;
    };
    stuckAtLastSave.reset();
    if (files.isEmpty()) return true;
    std::vector<SetFile> set;
    for (const FileContent& f : files) {
        const QString target = file_ops::replacedFile(f.path);
        set.push_back({QFileInfo(target).fileName(), target, {}, encodeLines(f.lines), {}, {}});
    }
    const qsizetype n = qsizetype(set.size());
    // one file goes in place in one step and needs no way back
    const bool noted = n > 1;
    // the note names the files within its folder: every file lies there, once
    const QString folder = QFileInfo(set.front().target).absolutePath();
    for (qsizetype i = 1; noted && i < n; ++i) {
        const SetFile& f = set[std::size_t(i)];
        if (QFileInfo(f.target).absolutePath() != folder ||
            std::any_of(set.begin(), set.begin() + i, [&](const SetFile& g) { return g.target == f.target; }))
            return failed(i);
    }
    // a set an earlier save left mixed is made whole before anything new
    for (qsizetype i = 0; i < n; ++i) {
        const QString note = setNoteOf(set[std::size_t(i)].target);
        if (!QFileInfo::exists(note)) continue;
        UnrestoredSet left;
        const SetRestore restore = restoreFileSet(note, &left);
        if (restore == SetRestore::SaveUnderWay) return failed(i);
        if (restore == SetRestore::Failed) {
            // a set stuck is named by its note, and its box says why
            if (failedPath) *failedPath = left.stuck ? left.note : left.left.front();
            if (left.stuck) stuckAtLastSave = std::move(left);
            return false;
        }
    }
    if (noted) {
        for (qsizetype i = 0; i < n; ++i) {
            SetFile& f = set[std::size_t(i)];
            f.newDigest = digest(f.bytes);
            if (!QFileInfo::exists(f.target)) continue;
            const std::optional<QByteArray> old = digestOfFile(f.target);
            f.kept = freeKeptName(f.target);
            if (!old || old->isEmpty() || f.kept.isEmpty()) return failed(i);
            f.oldDigest = *old;
        }
    }
    QFile note(setNoteOf(set.front().target));
    if (noted && !writeSetNote(note, set)) return failed(0);

    std::vector<std::unique_ptr<WholeFile>> written;
    // the kept names of the files from `first` on (a name not made yet is
    // no file to remove)
    auto removeKept = [&](qsizetype first) {
        bool removed = true;
        for (qsizetype k = first; k < n; ++k) {
            const QString& kept = set[std::size_t(k)].kept;
            if (!kept.isEmpty() && QFileInfo::exists(kept)) removed = file_ops::removeFile(kept) && removed;
        }
        return removed;
    };
    // nothing replaced yet: what this save made goes, the note last
    auto abandon = [&](qsizetype i) {
        written.clear();
        if (removeKept(0)) dropNote(note);
        return failed(i);
    };
    for (qsizetype i = 0; i < n; ++i) {
        auto file = std::make_unique<WholeFile>(files[i].path);
        FileSetFiles::belongsTo(*file, note.fileName());
        file->write(set[std::size_t(i)].bytes);
        if (!file->finish()) return abandon(i);
        written.push_back(std::move(file));
    }
    for (qsizetype i = 0; i < n; ++i) {
        const SetFile& f = set[std::size_t(i)];
        if (!f.kept.isEmpty() && !keepOldFile(f.target, f.kept)) return abandon(i);
    }
    // the files before `replaced` are in place: they get their old contents
    // back, the last first; only a set whole again loses its note (one the
    // device left mixed keeps it, for the next start or save to put back)
    auto giveBack = [&](qsizetype replaced) {
        bool whole = true;
        for (qsizetype k = replaced - 1; k >= 0; --k) {
            const SetFile& f = set[std::size_t(k)];
            const bool back = f.kept.isEmpty() ? file_ops::removeFile(f.target) || !QFileInfo::exists(f.target)
                                               : file_ops::renameOver(f.kept, f.target);
            whole = whole && back;
        }
        if (!whole) return;
        written.clear();
        if (removeKept(replaced)) dropNote(note);
    };
    // every new file is whole beside its place: now they replace the old ones
    for (qsizetype i = 0; i < n; ++i) {
        if (!written[std::size_t(i)]->putInPlace()) {
            giveBack(i);
            return failed(i);
        }
    }
    if (noted) {
        // the set is whole once its folder holds the new names
        if (!file_ops::syncFolder(folder)) {
            giveBack(n);
            return failed(0);
        }
        // it is saved: the old contents go, and the note last, once their
        // going is on the disk too; where the device stops that, the note
        // stays and the next start or save of the set finishes it
        if (removeKept(0) && file_ops::syncFolder(folder) && file_ops::removeFile(note.fileName()))
            dropRecord(note.fileName());
        note.close();
    }
    return true;
}

}  // namespace kx

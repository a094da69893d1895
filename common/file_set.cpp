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

// Every name of the folder that ends as a note's does.
template <class Each>
void forEachNoteName(const QString& folder, Each each) {
    std::error_code error;
    for (std::filesystem::directory_iterator entries(file_ops::fsPath(folder), error), end; !error && entries != end;
         entries.increment(error)) {
#ifdef Q_OS_WIN
        const QString name = QString::fromStdWString(entries->path().filename().wstring());
#else
        const QString name = QFile::decodeName(QByteArray::fromStdString(entries->path().filename().native()));
#endif
        if (name.endsWith(QLatin1String(".set")) && !each(name)) return;
    }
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

// A note's record goes after its note, once nothing it tells is needed.
void dropRecord(const QString& notePath) {
    const QString record = recordOf(notePath);
    if (nameTaken(record)) removeKeptName(record);
}

enum class SetRestore { Done, SaveUnderWay, Failed };

// What a file of a set holds at its put-back, by its note.
enum class Holds {
    Missing,    // not there, or a link to nothing
    Old,        // the old contents, which differ from the new
    New,        // the new contents, which differ from the old
    Unchanged,  // the contents the save found and put back as they were
    SavedSince, // what a later save of the suite put there
    Neither,    // anything else: changed from outside, cut short
};

// Makes the set one note names whole and removes what its save left beside
// it, by what it reads whole of it. While a file of the set still holds its
// old contents, the save had not put every file in place: the files that hold
// their new contents get their old ones back. Otherwise every file holds its
// new contents or was saved again since by the suite: the save is finished,
// and only the old contents it kept go. A file saved again since keeps that
// save either way. The decision rests on what the files hold, not on which
// kept names are left, so a save or a put-back stopped between two of its
// steps is decided alike at every next try.
//
// Only what was read whole decides, and only a whole generation is put in
// place. A file that cannot be read whole, or holds neither its old nor its
// new contents nor a later save of the suite (a file changed from outside,
// cut short), decides nothing; so does a kept copy that is not the old
// contents read whole (removed, cut short, no regular file): old contents are
// put back only from the bytes read and checked, through the suite's writer,
// never by renaming what lies under the kept name. Where no whole generation
// can be made the set is left as it is, every kept copy, temporary file and
// the note too, and `left` names its files and those that kept it so.
//
// A file of the set that is not there (or is a link to nothing) holds
// nothing to decide by: it was not read either. Finishing would remove the
// old contents kept for it, the last ones it has, so a set with such a file
// is never finished: it goes back to its old files where the kept old
// contents make them whole, and is otherwise left as it is.
SetRestore restoreFileSet(const QString& notePath, UnrestoredSet* left) {
    const QString firstFile = notePath.chopped(QStringLiteral(".set").size());
    auto failed = [&](QStringList files, QStringList blocking) {
        if (left) *left = UnrestoredSet{std::move(files), std::move(blocking)};
        return SetRestore::Failed;
    };
    // a note that cannot be read whole decides nothing: the set stays as it
    // is, for a later start or the next save, named by its first file
    FileReader note;
    if (!note.open(notePath, file_limits::kSetNote)) {
        if (note.failure() == ReadFailure::CannotOpen && !QFileInfo::exists(notePath)) return SetRestore::Done;
        return failed({firstFile}, {firstFile});
    }
    if (!lockNote(note.handle())) return SetRestore::SaveUnderWay;
    // the save that held it ended meanwhile, and another may have begun
    if (!stillNamed(note.handle(), notePath)) return QFileInfo::exists(notePath) ? SetRestore::SaveUnderWay : SetRestore::Done;
    const std::optional<QByteArray> read = readToEnd(note);
    if (!read) return failed({firstFile}, {firstFile});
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
    const QString folder = QFileInfo(notePath).absolutePath();
    std::vector<LaterSave> since;
    if (nameTaken(recordOf(notePath)))
        if (const auto record = readWholeFile(recordOf(notePath), file_limits::kSetNote))
            since = laterSaves(*record, digest(content));
    struct Found {
        QString path;
        QString kept;  // empty where the save found no file
        QByteArray oldDigest;
        Holds holds = Holds::Neither;
    };
    std::vector<Found> found;
    QStringList setFiles, blocking;
    for (const NotedFile& f : *files) {
        const QString path = file_ops::joinedPath(folder, f.name);
        setFiles << path;
        const std::optional<QByteArray> now = digestOfFile(path);
        Holds holds = Holds::Neither;
        if (!now) holds = Holds::Neither;  // not read whole
        else if (now->isEmpty()) holds = Holds::Missing;
        else if (*now == f.newDigest) holds = f.newDigest == f.oldDigest ? Holds::Unchanged : Holds::New;
        else if (*now == f.oldDigest) holds = Holds::Old;
        else if (std::any_of(since.begin(), since.end(), [&](const LaterSave& s) { return s.name == f.name && s.digest == *now; }))
            holds = Holds::SavedSince;
        if (holds == Holds::Neither) blocking << path;
        found.push_back({path, f.kept.isEmpty() ? QString() : file_ops::joinedPath(folder, f.kept), f.oldDigest, holds});
    }
    if (!blocking.isEmpty()) return failed(setFiles, blocking);
    const bool goBack =
        std::any_of(found.begin(), found.end(), [](const Found& f) { return f.holds == Holds::Old || f.holds == Holds::Missing; });
    // going back makes the old files whole only where every file that had
    // old contents and lacks them now has them kept whole: each kept copy it
    // needs is read before anything is touched
    std::vector<std::optional<QByteArray>> oldContents(found.size());
    for (std::size_t i = 0; goBack && i < found.size(); ++i) {
        const Found& f = found[i];
        if (f.kept.isEmpty() || (f.holds != Holds::New && f.holds != Holds::Missing)) continue;
        oldContents[i] = readWholeFile(f.kept, file_limits::kAnyFile);
        if (!oldContents[i] || digest(*oldContents[i]) != f.oldDigest) blocking << f.path;
    }
    if (!blocking.isEmpty()) return failed(setFiles, blocking);
    for (std::size_t i = 0; goBack && i < found.size(); ++i) {
        const Found& f = found[i];
        bool done = true;
        if (oldContents[i]) done = FileSetFiles::writeAtName(f.path, *oldContents[i]);
        // a new file goes with the new files, and a link to nothing where
        // the save found no file with them
        else if (f.kept.isEmpty() && (f.holds == Holds::New || (f.holds == Holds::Missing && QFileInfo(f.path).isSymLink())))
            done = file_ops::removeFile(f.path);
        if (!done) return failed(setFiles, {f.path});
    }
    // the set is whole: what its save left beside it goes
    for (const Found& f : found) {
        if (!f.kept.isEmpty() && !removeKeptName(f.kept)) return failed(setFiles, {f.path});
        file_ops::removeLeftovers(f.path, "tmp");
    }
    // what went is gone for good before the note that names it goes
    if (!file_ops::syncFolder(folder) || !file_ops::removeFile(notePath)) return failed(setFiles, {found.front().path});
    dropRecord(notePath);
    return SetRestore::Done;
}

}  // namespace

QList<UnrestoredSet> restoreFileSets(const QString& folder) {
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.set"), QStringLiteral("*.set.saved")},
                                                     QDir::Files | QDir::Hidden | QDir::System);
    QList<UnrestoredSet> left;
    for (const QString& name : names) {
        const QString path = file_ops::joinedPath(folder, name);
        // a record whose note went has nothing more to tell
        if (name.endsWith(QLatin1String(".saved"))) {
            if (!nameTaken(path.chopped(QStringLiteral(".saved").size()))) removeKeptName(path);
            continue;
        }
        UnrestoredSet set;
        if (restoreFileSet(path, &set) == SetRestore::Failed) left.append(std::move(set));
    }
    return left;
}

Message unrestoredSetsMessage(const QList<UnrestoredSet>& sets) {
    QStringList lines{QStringLiteral("Félbemaradt mentés után nem állítható helyre:")};
    for (const UnrestoredSet& set : sets) {
        QStringList names;
        for (const QString& path : set.files) names << QFileInfo(path).fileName();
        lines << set.left.join(QStringLiteral(", ")) + QStringLiteral(" (együtt mentve: ") +
                     names.join(QStringLiteral(", ")) + u')';
    }
    lines << QStringLiteral("Semmi sem törlődött, a következő indításkor újra próbálkozik !");
    return critical(lines.join(CR));
}

bool writeFileSet(const QList<FileContent>& files, QString* failedPath) {
    auto failed = [&](qsizetype i) {
        if (failedPath) *failedPath = files[i].path;
        return false;
    };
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
            if (failedPath) *failedPath = left.left.front();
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

#include "common/text_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

namespace {

// The folder's path, a separator and the name as it stands. The toolkit's own
// joining takes a name that looks absolute (":kulcs.txt", a resource of the
// toolkit; "/x") for a path of its own, away from the folder.
QString joinedPath(const QString& folder, const QString& name) {
    const QString base = QDir(folder).path();
    if (name.isEmpty()) return base;
    return base.endsWith(u'/') ? base + name : base + u'/' + name;
}

}  // namespace

// --- the failure seam ---

namespace {

struct FailurePlan {
    std::array<int, 4> counts{};
    std::optional<std::pair<FileStep, int>> failure;
    bool onwards = false;  // from the planned step on, the device is gone
    bool gone = false;     // it is: every file operation fails
};

FailurePlan& plan() {
    static FailurePlan p;
    return p;
}

// Counts the step and says whether the test planned it to fail.
bool planned(FileStep step) {
    FailurePlan& p = plan();
    const int n = ++p.counts[std::size_t(step)];
    if (p.gone) return true;
    if (!p.failure || p.failure->first != step) return false;
    const bool fails = p.onwards ? n >= p.failure->second : n == p.failure->second;
    if (fails && p.onwards) p.gone = true;
    return fails;
}

// Every file operation asks first: it is counted, and it fails where the
// test planned it or the device is gone.
bool deviceGone() { return planned(FileStep::Operation); }

// A write, flush or rename: an operation, and a step of its own kind.
bool stepFails(FileStep step) {
    const bool gone = deviceGone();
    return planned(step) || gone;
}

std::filesystem::path fsPath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// Replaces `to` by `from` in one step, so that `to` is never missing.
bool renameOver(const QString& from, const QString& to) {
    if (deviceGone()) return false;
    std::error_code error;
    std::filesystem::rename(fsPath(from), fsPath(to), error);
    return !error;
}

bool syncToDisk(QFile& file) {
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

bool removeFile(const QString& path) { return !deviceGone() && QFile::remove(path); }

// Makes what is in the folder now (a new name, a name gone) survive a loss
// of power; nothing to do where the system has no such step.
bool syncFolder(const QString& folder) {
    if (deviceGone()) return false;
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    return true;
#else
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
#endif
}

// The names a save gives the files it makes beside `path`: the new contents
// ("tmp") and the old ones kept ("old"), each with six hex digits.
constexpr int kNameDigits = 6;

QString freeNameBeside(const QString& path, const char* kind) {
    return path + u'.' + QLatin1String(kind) +
           QString::number(QRandomGenerator::global()->generate() % 0x1000000u, 16).rightJustified(kNameDigits, u'0');
}

bool isNameBeside(const QString& entry, const QString& fileName, const char* kind) {
    const QString stem = fileName + u'.' + QLatin1String(kind);
    if (entry.size() != stem.size() + kNameDigits || !entry.startsWith(stem)) return false;
    return std::all_of(entry.begin() + stem.size(), entry.end(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}

// Removes what saves of `path` that never ended left beside it under names of
// `kind`.
void removeLeftovers(const QString& path, const char* kind) {
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    const QDir folder = info.dir();
    for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (isNameBeside(entry, fileName, kind)) removeFile(folder.filePath(entry));
}

}  // namespace

void FileFailureScript::reset() { plan() = FailurePlan{}; }
void FileFailureScript::failAt(FileStep step, int n) {
    plan().failure = std::make_pair(step, n);
    plan().onwards = false;
}
void FileFailureScript::failFrom(FileStep step, int n) {
    plan().failure = std::make_pair(step, n);
    plan().onwards = true;
}
int FileFailureScript::count(FileStep step) { return plan().counts[std::size_t(step)]; }

// --- whole files ---

namespace {
// The file a save replaces: a link's target, not the link.
QString replacedFile(const QString& path) {
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
}
}  // namespace

WholeFile::WholeFile(const QString& path) : encoder_("windows-1250") {
    target_ = replacedFile(path);
    const QFileInfo old(target_);
    // a file that may not be written is not replaced behind its back
    if (old.isDir() || (old.exists() && !old.isWritable())) {
        failed_ = true;
        return;
    }
    // a save of this file that never ended is done with now
    removeLeftovers(target_, "tmp");
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (deviceGone()) break;
        temp_ = freeNameBeside(target_, "tmp");
        file_.setFileName(temp_);
        if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            // the new file keeps the old one's permissions; where the folder
            // cannot take them, that is no reason to lose the save
            if (old.exists() && !file_.setPermissions(old.permissions())) file_.unsetError();
            return;
        }
        if (!QFileInfo::exists(temp_)) break;  // the folder itself refuses
    }
    temp_.clear();
    failed_ = true;
}

WholeFile::~WholeFile() { discard(); }

void WholeFile::discard() {
    failed_ = true;
    if (file_.isOpen()) file_.close();
    if (!temp_.isEmpty()) removeFile(temp_);
    temp_.clear();
}

void WholeFile::write(const QByteArray& bytes) {
    if (failed_ || bytes.isEmpty()) return;
    if (stepFails(FileStep::Write) || file_.write(bytes) != bytes.size()) discard();
}

void WholeFile::writeText(QStringView text) {
    if (!failed_ && !text.isEmpty()) write(encoder_.encode(text));
}

bool WholeFile::finish() {
    if (failed_) return false;
    // a write the system took may still fail on its way to the disk
    bool ok = !stepFails(FileStep::Flush) && file_.flush() && syncToDisk(file_);
    file_.close();
    ok = ok && file_.error() == QFileDevice::NoError;
    if (!ok) discard();
    return ok;
}

bool WholeFile::putInPlace() {
    if (failed_ || stepFails(FileStep::Rename) || !renameOver(temp_, target_)) {
        discard();
        return false;
    }
    temp_.clear();
    failed_ = true;  // done: nothing more goes into this file
    return true;
}

bool WholeFile::commit() { return finish() && putInPlace(); }

bool writeTextFile(const QString& path, const QString& content) {
    WholeFile file(path);
    file.writeText(content);
    return file.commit();
}

bool writeLines(const QString& path, const QStringList& lines) {
    WholeFile file(path);
    file.write(encodeLines(lines));
    return file.commit();
}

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
        const QString kept = freeNameBeside(target, "old");
        if (!QFileInfo::exists(kept)) return kept;
    }
    return {};
}

// The old file under its second name, so it can come back. A second link to
// the same contents costs no room on a full disk; a copy serves where links
// are not to be had (the toolkit copies into a file of its own and names it
// only when it is whole), synced like every file a save relies on.
bool keepOldFile(const QString& target, const QString& kept) {
    if (deviceGone()) return false;
    std::error_code error;
    std::filesystem::create_hard_link(fsPath(target), fsPath(kept), error);
    if (!error) return true;
    if (!QFile::copy(target, kept)) return false;
    QFile copy(kept);
    if (copy.open(QIODevice::ReadWrite) && syncToDisk(copy)) return true;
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

// The digest of what the file holds now, nothing where it cannot be read.
std::optional<QByteArray> digestOfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return digest(file.readAll());
}

// A save holds its note locked while it runs, so that a program starting
// meanwhile leaves that set alone; a save ended by a crash holds nothing.
bool lockNote(QFile& note) {
#ifdef Q_OS_WIN
    Q_UNUSED(note);
    return true;
#else
    return ::flock(note.handle(), LOCK_EX | LOCK_NB) == 0;
#endif
}

// The note open is still the one its path names: not removed, or removed and
// made anew, since it was opened.
bool stillNamed(QFile& note) {
#ifdef Q_OS_WIN
    Q_UNUSED(note);
    return true;
#else
    struct stat open {}, named {};
    return ::fstat(note.handle(), &open) == 0 && ::stat(QFile::encodeName(note.fileName()).constData(), &named) == 0 &&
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
    if (deviceGone()) return false;
    // a note already there is another save's, under way or not yet put back
    if (!note.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) return false;
    if (!lockNote(note) || !stillNamed(note)) {
        note.close();  // taken at once by a program starting: it is that program's to remove
        return false;
    }
    const bool written = !deviceGone() && note.write(bytes) == bytes.size() && note.flush() && syncToDisk(note) &&
                         syncFolder(QFileInfo(note.fileName()).absolutePath());
    if (!written) {
        removeFile(note.fileName());
        note.close();
    }
    return written;
}

// The note of a save that ended: gone, and its lock with it.
void dropNote(QFile& note) {
    if (!note.isOpen()) return;
    removeFile(note.fileName());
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
            (hadFile && (!isNameBeside(f.kept, f.name, "old") || !isDigest(lines[i + 3]))))
            return std::nullopt;
        if (std::any_of(files.begin(), files.end(), [&](const NotedFile& g) { return g.name == f.name; }))
            return std::nullopt;
        files.push_back(std::move(f));
    }
    return files;
}

enum class SetRestore { Done, SaveUnderWay, Failed };

// Makes the set one note names whole and removes what its save left beside
// it. While a file of the set still holds its old contents (and they differ
// from the new), the save had not put every file in place: the files that
// hold their new contents get their old ones back. Otherwise every file holds
// its new contents or was saved again since: the save is finished, and only
// the old contents it kept go. A file saved again since keeps that save
// either way. The decision rests on what the files hold, not on which kept
// names are left, so a save or a put-back stopped between two of its steps
// is decided alike at every next try.
SetRestore restoreFileSet(const QString& notePath, QString* failedPath) {
    QFile note(notePath);
    if (!note.open(QIODevice::ReadOnly)) return note.exists() ? SetRestore::Failed : SetRestore::Done;
    if (!lockNote(note)) return SetRestore::SaveUnderWay;
    // the save that held it ended meanwhile, and another may have begun
    if (!stillNamed(note)) return QFileInfo::exists(notePath) ? SetRestore::SaveUnderWay : SetRestore::Done;
    const QByteArray content = note.readAll();
    const auto files = notedFiles(content);
    if (!files) {
        // a note cut short names nothing to be trusted and nothing that was
        // touched, and one that names files elsewhere is no save's of this
        // folder: it goes, and nothing it names is touched; a file of that
        // name that is no note of ours is left alone
        if (isOwnNote(content)) removeFile(notePath);
        return SetRestore::Done;
    }
    const QString folder = QFileInfo(notePath).absolutePath();
    struct Found {
        QString path;
        QString kept;
        bool holdsNew = false;  // and the new contents differ from the old
    };
    std::vector<Found> found;
    bool unfinished = false;
    for (const NotedFile& f : *files) {
        const QString path = joinedPath(folder, f.name);
        const std::optional<QByteArray> now = digestOfFile(path);
        // a file saved as it was holds its old contents either way: it stays,
        // and its kept name may be a second link to it (which no rename over
        // it would remove)
        const bool changed = f.newDigest != f.oldDigest;
        const bool holdsNew = changed && now == f.newDigest;
        const bool holdsOld = changed && (f.oldDigest.isEmpty() ? !QFileInfo::exists(path) : now == f.oldDigest);
        unfinished = unfinished || holdsOld;
        found.push_back({path, f.kept.isEmpty() ? QString() : joinedPath(folder, f.kept), holdsNew});
    }
    for (const Found& f : found) {
        bool done = true;
        if (unfinished && f.holdsNew)
            done = f.kept.isEmpty() ? removeFile(f.path) : !QFileInfo::exists(f.kept) || renameOver(f.kept, f.path);
        else if (!f.kept.isEmpty() && QFileInfo::exists(f.kept))
            done = removeFile(f.kept);
        if (!done) {
            if (failedPath) *failedPath = f.path;
            return SetRestore::Failed;
        }
        removeLeftovers(f.path, "tmp");
    }
    // what went is gone for good before the note that names it goes
    if (!syncFolder(folder) || !removeFile(notePath)) {
        if (failedPath) *failedPath = found.front().path;
        return SetRestore::Failed;
    }
    return SetRestore::Done;
}

}  // namespace

bool restoreFileSets(const QString& folder, QString* failedPath) {
    const QStringList notes = QDir(folder).entryList({QStringLiteral("*.set")}, QDir::Files | QDir::Hidden);
    bool restored = true;
    for (const QString& name : notes)
        if (restoreFileSet(joinedPath(folder, name), failedPath) == SetRestore::Failed) restored = false;
    return restored;
}

bool writeFileSet(const QList<FileContent>& files, QString* failedPath) {
    auto failed = [&](qsizetype i) {
        if (failedPath) *failedPath = files[i].path;
        return false;
    };
    if (files.isEmpty()) return true;
    std::vector<SetFile> set;
    for (const FileContent& f : files) {
        const QString target = replacedFile(f.path);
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
        const SetRestore restore = restoreFileSet(note, failedPath);
        if (restore == SetRestore::SaveUnderWay) return failed(i);
        if (restore == SetRestore::Failed) return false;
    }
    if (noted) {
        for (qsizetype i = 0; i < n; ++i) {
            SetFile& f = set[std::size_t(i)];
            f.newDigest = digest(f.bytes);
            if (!QFileInfo::exists(f.target)) continue;
            const std::optional<QByteArray> old = digestOfFile(f.target);
            f.kept = freeKeptName(f.target);
            if (!old || f.kept.isEmpty()) return failed(i);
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
            if (!kept.isEmpty() && QFileInfo::exists(kept)) removed = removeFile(kept) && removed;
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
            const bool back = f.kept.isEmpty() ? removeFile(f.target) || !QFileInfo::exists(f.target)
                                               : renameOver(f.kept, f.target);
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
        if (!syncFolder(folder)) {
            giveBack(n);
            return failed(0);
        }
        // it is saved: the old contents go, and the note last, once their
        // going is on the disk too; where the device stops that, the note
        // stays and the next start or save of the set finishes it
        if (removeKept(0) && syncFolder(folder)) removeFile(note.fileName());
        note.close();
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
    const QString exact = joinedPath(folder, name);
    if (QFileInfo::exists(exact)) return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return joinedPath(folder, entry);
    }
    return exact;
}

QString folderInFolder(const QString& folder, const QString& name) {
    const QString exact = joinedPath(folder, name);
    if (QFileInfo(exact).isDir()) return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return joinedPath(folder, entry);
    }
    return exact;
}

}  // namespace kx

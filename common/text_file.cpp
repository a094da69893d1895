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
    std::array<int, 3> counts{};
    std::optional<std::pair<FileStep, int>> failure;
    bool onwards = false;  // every step from the planned one on fails
};

FailurePlan& plan() {
    static FailurePlan p;
    return p;
}

// Counts the step and says whether the test planned it to fail.
bool stepFails(FileStep step) {
    FailurePlan& p = plan();
    const int n = ++p.counts[std::size_t(step)];
    if (!p.failure || p.failure->first != step) return false;
    return p.onwards ? n >= p.failure->second : n == p.failure->second;
}

// A rename that gives old contents back: not counted, failing only once every
// rename fails.
bool giveBackFails() {
    const FailurePlan& p = plan();
    return p.onwards && p.failure && p.failure->first == FileStep::Rename &&
           p.counts[std::size_t(FileStep::Rename)] >= p.failure->second;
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

QString freeNameBeside(const QString& path, const char* kind) {
    return path + u'.' + QLatin1String(kind) +
           QString::number(QRandomGenerator::global()->generate() % 0x1000000u, 16).rightJustified(6, u'0');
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
    for (int attempt = 0; attempt < 20; ++attempt) {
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
    if (!temp_.isEmpty()) QFile::remove(temp_);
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

// A file of the set already replaced, and where its old contents wait.
struct Replaced {
    QString target;
    QString oldContents;  // empty: there was no file before
    QByteArray bytes;     // what the set put in its place
};

// The old file under a second name, so it can come back. A second link to
// the same contents costs no room on a full disk; a copy serves where links
// are not to be had.
std::optional<QString> keepOldFile(const QString& target) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QString kept = freeNameBeside(target, "old");
        if (QFileInfo::exists(kept)) continue;
        std::error_code error;
        std::filesystem::create_hard_link(fsPath(target), fsPath(kept), error);
        if (!error) return kept;
        if (QFile::copy(target, kept)) return kept;
        QFile::remove(kept);
        return std::nullopt;
    }
    return std::nullopt;
}

// The note of a set left mixed: a heading, then three lines for each file not
// put back (its path, the kept name of its old contents or an empty line
// where there was no file, the digest of what the failed save put there),
// then an end line, in UTF-8 as paths may hold any character.
const QString kSetNoteHeading = QStringLiteral("kalvex file set");
const QString kSetNoteEnd = QStringLiteral("end");

QString setNoteOf(const QString& target) { return target + QStringLiteral(".set"); }

QByteArray digest(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex(); }

// Written in place at once: the device refuses renames just now, so the note
// cannot go the way of every other file, and a note half written is ignored.
void noteMixedSet(const std::vector<Replaced>& left) {
    QStringList lines{kSetNoteHeading};
    for (const Replaced& r : left) lines << r.target << r.oldContents << QString::fromLatin1(digest(r.bytes));
    lines << kSetNoteEnd;
    QFile note(setNoteOf(left.front().target));
    const QByteArray bytes = (lines.join(u'\n') + u'\n').toUtf8();
    const bool written = note.open(QIODevice::WriteOnly | QIODevice::NewOnly) && note.write(bytes) == bytes.size() &&
                         note.flush() && syncToDisk(note);
    note.close();
    if (!written) note.remove();
}

// Gives the replaced files their old contents back, the last replaced first;
// the ones that could not be given back are noted.
void giveOldContentsBack(const std::vector<Replaced>& replaced) {
    std::vector<Replaced> left;
    for (auto r = replaced.rbegin(); r != replaced.rend(); ++r) {
        const bool back = r->oldContents.isEmpty() ? QFile::remove(r->target) || !QFileInfo::exists(r->target)
                                                   : !giveBackFails() && renameOver(r->oldContents, r->target);
        if (!back) left.push_back(*r);
    }
    std::reverse(left.begin(), left.end());  // in the set's order, noted beside its first file
    if (!left.empty()) noteMixedSet(left);
}

// Puts back the files one note names. A file whose contents are no longer
// those the failed save put there was saved again since, and keeps that save.
bool restoreFileSet(const QString& notePath, QString* failedPath) {
    QFile note(notePath);
    if (!note.open(QIODevice::ReadOnly)) return !note.exists();
    const QStringList lines = QString::fromUtf8(note.readAll()).split(u'\n');
    note.close();
    // a file of that name that is no whole note is none of ours: left alone
    const bool whole = lines.size() >= 3 && lines.front() == kSetNoteHeading && lines.back().isEmpty() &&
                       lines[lines.size() - 2] == kSetNoteEnd && (lines.size() - 3) % 3 == 0;
    if (!whole) return true;
    for (qsizetype i = 1; i + 3 < lines.size(); i += 3) {
        const QString& target = lines[i];
        const QString& kept = lines[i + 1];
        QFile current(target);
        const bool exists = current.open(QIODevice::ReadOnly);
        if (exists && digest(current.readAll()) != lines[i + 2].toLatin1()) {
            current.close();
            if (!kept.isEmpty()) QFile::remove(kept);
            continue;
        }
        current.close();
        bool back = true;
        if (kept.isEmpty())
            back = !exists || QFile::remove(target);
        else if (QFileInfo::exists(kept))
            back = !giveBackFails() && renameOver(kept, target);
        if (!back) {
            if (failedPath) *failedPath = target;
            return false;
        }
    }
    QFile::remove(notePath);
    return true;
}

}  // namespace

bool restoreFileSets(const QString& folder, QString* failedPath) {
    const QStringList notes = QDir(folder).entryList({QStringLiteral("*.set")}, QDir::Files | QDir::Hidden);
    bool restored = true;
    for (const QString& name : notes)
        if (!restoreFileSet(joinedPath(folder, name), failedPath)) restored = false;
    return restored;
}

bool writeFileSet(const QList<FileContent>& files, QString* failedPath) {
    auto failed = [&](qsizetype i) {
        if (failedPath) *failedPath = files[i].path;
        return false;
    };
    // a set an earlier save left mixed is put back whole before anything new
    for (const FileContent& f : files) {
        const QString note = setNoteOf(replacedFile(f.path));
        if (QFileInfo::exists(note) && !restoreFileSet(note, failedPath)) return false;
    }
    std::vector<std::unique_ptr<WholeFile>> set;
    std::vector<QByteArray> contents;
    for (qsizetype i = 0; i < files.size(); ++i) {
        auto file = std::make_unique<WholeFile>(files[i].path);
        contents.push_back(encodeLines(files[i].lines));
        file->write(contents.back());
        if (!file->finish()) return failed(i);
        set.push_back(std::move(file));
    }
    // every new file is whole beside its place: now they replace the old ones
    std::vector<Replaced> replaced;
    for (qsizetype i = 0; i < files.size(); ++i) {
        WholeFile& file = *set[std::size_t(i)];
        Replaced r{file.target_, {}, contents[std::size_t(i)]};
        // the last file needs no way back: when it fails it has replaced nothing
        if (i + 1 < files.size() && QFileInfo::exists(r.target)) {
            const auto kept = keepOldFile(r.target);
            if (!kept) {
                giveOldContentsBack(replaced);
                return failed(i);
            }
            r.oldContents = *kept;
        }
        if (!file.putInPlace()) {
            if (!r.oldContents.isEmpty()) QFile::remove(r.oldContents);
            giveOldContentsBack(replaced);
            return failed(i);
        }
        replaced.push_back(r);
    }
    for (const Replaced& r : replaced)
        if (!r.oldContents.isEmpty()) QFile::remove(r.oldContents);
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

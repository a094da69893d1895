#include "common/text_file.h"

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

// --- the failure seam ---

namespace {

struct FailurePlan {
    std::array<int, 3> counts{};
    std::optional<std::pair<FileStep, int>> failure;
};

FailurePlan& plan() {
    static FailurePlan p;
    return p;
}

// Counts the step and says whether the test planned it to fail.
bool stepFails(FileStep step) {
    FailurePlan& p = plan();
    const int n = ++p.counts[std::size_t(step)];
    return p.failure && p.failure->first == step && p.failure->second == n;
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
void FileFailureScript::failAt(FileStep step, int n) { plan().failure = std::make_pair(step, n); }
int FileFailureScript::count(FileStep step) { return plan().counts[std::size_t(step)]; }

// --- whole files ---

WholeFile::WholeFile(const QString& path) : encoder_("windows-1250") {
    const QFileInfo info(path);
    target_ = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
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

void giveOldContentsBack(const std::vector<Replaced>& replaced) {
    for (auto r = replaced.rbegin(); r != replaced.rend(); ++r) {
        if (r->oldContents.isEmpty())
            QFile::remove(r->target);
        else
            renameOver(r->oldContents, r->target);
    }
}

}  // namespace

bool writeFileSet(const QList<FileContent>& files, QString* failedPath) {
    auto failed = [&](qsizetype i) {
        if (failedPath) *failedPath = files[i].path;
        return false;
    };
    std::vector<std::unique_ptr<WholeFile>> set;
    for (qsizetype i = 0; i < files.size(); ++i) {
        auto file = std::make_unique<WholeFile>(files[i].path);
        file->write(encodeLines(files[i].lines));
        if (!file->finish()) return failed(i);
        set.push_back(std::move(file));
    }
    // every new file is whole beside its place: now they replace the old ones
    std::vector<Replaced> replaced;
    for (qsizetype i = 0; i < files.size(); ++i) {
        WholeFile& file = *set[std::size_t(i)];
        Replaced r{file.target_, {}};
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

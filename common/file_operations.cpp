#include "common/file_operations.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <system_error>
#include <utility>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kx {

namespace {

struct FailurePlan {
    std::array<int, 5> counts{};
    std::optional<std::pair<FileStep, int>> failure;
    bool onwards = false;  // from the planned step on, the device is gone
    bool gone = false;     // it is: every file operation fails
    bool readsGone = false;  // reads fail from a planned read on
    int changeAt = 0;        // the read before which `change` runs
    std::function<void()> change;
};

FailurePlan& plan() {
    static FailurePlan p;
    return p;
}

bool syncsSkipped = false;
std::function<void()> syncWaiting;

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
void FileFailureScript::beforeRead(int n, std::function<void()> change) {
    plan().changeAt = n;
    plan().change = std::move(change);
}
void FileFailureScript::skipSyncs(bool skip) { syncsSkipped = skip; }

WhileSyncing::WhileSyncing(std::function<void()> waiting) : previous_(std::exchange(syncWaiting, std::move(waiting))) {}
WhileSyncing::~WhileSyncing() { syncWaiting = std::move(previous_); }

namespace file_ops {

// Every file operation asks first: it is counted, and it fails where the
// test planned it or the device is gone.
bool deviceGone() { return planned(FileStep::Operation); }

// A write, flush or rename: an operation, and a step of its own kind.
bool stepFails(FileStep step) {
    const bool gone = deviceGone();
    return planned(step) || gone;
}

// A device gone at another step still reads, so that a test can look at what
// the folder holds then; a read planned to fail from then on takes every
// later read with it, and the device too.
bool readFails() {
    FailurePlan& p = plan();
    const int n = ++p.counts[std::size_t(FileStep::Read)];
    if (n == p.changeAt && p.change) std::exchange(p.change, nullptr)();
    if (p.readsGone) return true;
    if (!p.failure || p.failure->first != FileStep::Read) return false;
    const bool fails = p.onwards ? n >= p.failure->second : n == p.failure->second;
    if (fails && p.onwards) p.readsGone = p.gone = true;
    return fails;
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
    if (syncsSkipped) return file.handle() >= 0;
    const int handle = file.handle();
    const auto sync = [handle] {
#ifdef Q_OS_WIN
        return _commit(handle) == 0;
#else
        return ::fsync(handle) == 0;
#endif
    };
    if (!syncWaiting) return sync();
    // the sync on a thread of its own, the caller's thread waiting beside it
    std::future<bool> synced = std::async(std::launch::async, sync);
    while (synced.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) syncWaiting();
    return synced.get();
}

bool removeFile(const QString& path) { return !deviceGone() && QFile::remove(path); }

// Makes what is in the folder now (a new name, a name gone) survive a loss
// of power; nothing to do where the system has no such step.
bool syncFolder(const QString& folder) {
    if (deviceGone()) return false;
    if (syncsSkipped) return QFileInfo(folder).isDir();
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
// `kind`. Every save asks, and an application folder holds hundreds of
// files: the names are read bare, and only one that matches is looked at.
void removeLeftovers(const QString& path, const char* kind) {
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    const QDir folder = info.dir();
    std::error_code error;
    // a folder that cannot be read has nothing to remove
    for (std::filesystem::directory_iterator entries(fsPath(folder.path()), error), end; !error && entries != end;
         entries.increment(error)) {
        const std::filesystem::directory_entry& entry = *entries;
#ifdef Q_OS_WIN
        const QString name = QString::fromStdWString(entry.path().filename().wstring());
#else
        const QString name = QFile::decodeName(QByteArray::fromStdString(entry.path().filename().native()));
#endif
        if (!isNameBeside(name, fileName, kind)) continue;
        // what a listing of files gives: anything but a folder
        const QString leftover = folder.filePath(name);
        if (!QFileInfo(leftover).isDir()) removeFile(leftover);
    }
}

QString joinedPath(const QString& folder, const QString& name) {
    const QString base = QDir(folder).path();
    if (name.isEmpty()) return base;
    return base.endsWith(u'/') ? base + name : base + u'/' + name;
}

QString replacedFile(const QString& path) {
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
}

}  // namespace file_ops
}  // namespace kx

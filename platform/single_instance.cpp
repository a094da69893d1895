#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace plat {

SingleInstance::SingleInstance(const QString& folder, const QString& programName)
    // a leading dot keeps the lock out of the folder's ordinary listing
    : path_(QDir(folder).filePath(QLatin1Char('.') + programName + QLatin1String(".lock"))) {}

SingleInstance::~SingleInstance() { release(); }

bool SingleInstance::held() const { return handle_ != -1; }

#ifdef Q_OS_WIN

SingleInstance::Result SingleInstance::acquire() {
    if (held()) return Result::Acquired;
    // Opened without sharing, the file is this process's alone until the
    // handle closes, which the system does also for a process that dies; it
    // then deletes the file.
    const HANDLE file = ::CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path_).utf16()),
                                      GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_SHARING_VIOLATION ? Result::AnotherCopyRuns : Result::Unavailable;
    handle_ = reinterpret_cast<qintptr>(file);
    return Result::Acquired;
}

void SingleInstance::release() {
    if (!held()) return;
    ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = -1;
}

#else

namespace {

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

SingleInstance::Result SingleInstance::acquire() {
    if (held()) return Result::Acquired;
    const QByteArray path = QFile::encodeName(path_);
    // A copy that gives its lock back removes the file; one that opened the
    // old file just before may then lock a file no longer in the folder, so
    // it tries again on the new one.
    for (int attempt = 0; attempt < 16; ++attempt) {
        // not inherited by the programs this one starts: they would keep the
        // lock after this copy ends
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return Result::Unavailable;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool taken = errno == EWOULDBLOCK;
            ::close(fd);
            return taken ? Result::AnotherCopyRuns : Result::Unavailable;
        }
        struct stat locked {}, named {};
        if (::fstat(fd, &locked) == 0 && ::stat(path.constData(), &named) == 0 && sameFile(locked, named)) {
            handle_ = fd;
            return Result::Acquired;
        }
        ::close(fd);
    }
    return Result::Unavailable;
}

void SingleInstance::release() {
    if (!held()) return;
    // removed while still locked, so no other copy takes this file over
    // between the removal and the close
    ::unlink(QFile::encodeName(path_).constData());
    ::close(int(handle_));
    handle_ = -1;
}

#endif

QString runningProgramName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

kx::Message alreadyRunningMessage(const QString& programName) {
    return kx::Message{programName + QStringLiteral(" márt fut ! "), kx::MsgIcon::Exclamation, QString(),
                       kx::MsgButtons::Ok};
}

}  // namespace plat

#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace plat {

SingleInstance::SingleInstance(const QString& folder, const QString& programName)
    // a leading dot keeps the lock out of the folder's ordinary listing
    : path_(QDir(folder).filePath(QLatin1Char('.') + programName + QLatin1String(".lock"))),
      lock_(std::make_unique<QLockFile>(path_)) {
    // A copy may run for days: only a dead owner makes the lock stale, never
    // its age.
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Result SingleInstance::acquire() {
    if (lock_->isLocked()) return Result::Acquired;
    // tryLock removes a lock whose owner process is gone before it gives up
    if (lock_->tryLock(0)) return Result::Acquired;
    return lock_->error() == QLockFile::LockFailedError ? Result::AnotherCopyRuns : Result::Unavailable;
}

bool SingleInstance::held() const { return lock_->isLocked(); }

void SingleInstance::release() {
    if (lock_->isLocked()) lock_->unlock();
}

QString runningProgramName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

kx::Message alreadyRunningMessage(const QString& programName) {
    return kx::Message{programName + QStringLiteral(" márt fut ! "), kx::MsgIcon::Exclamation, QString(),
                       kx::MsgButtons::Ok};
}

}  // namespace plat

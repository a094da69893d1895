#pragma once
// Refusing a second running copy of a program. The running copy holds a lock
// file in its application folder for as long as it runs; the operating
// system's process table tells whether a lock left behind belongs to a live
// process, so a copy that crashed never keeps the next start out.
#include <QString>
#include <memory>

#include "common/message.h"

class QLockFile;

namespace plat {

class SingleInstance {
public:
    enum class Result {
        Acquired,         // this is the only running copy; the lock is held
        AnotherCopyRuns,  // a live copy holds the lock
        Unavailable,      // no lock could be made (a read-only folder): nothing is known
    };

    // The lock of program `programName` in `folder`; nothing is taken yet.
    SingleInstance(const QString& folder, const QString& programName);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock unless a live copy holds it. Calling it again while the
    // lock is held answers Acquired.
    Result acquire();
    bool held() const;
    // Gives the lock back before the object goes.
    void release();

    // The lock file's path.
    QString lockPath() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

// The running program's file name without its extension.
QString runningProgramName();

// The box a refused second copy shows: its file name without extension and
// " márt fut ! ", the exclamation icon and no title of its own.
kx::Message alreadyRunningMessage(const QString& programName);

}  // namespace plat

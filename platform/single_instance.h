#pragma once
// Refusing a second running copy of a program. The running copy holds an
// operating-system lock on a file in its application folder for as long as
// it runs. The lock belongs to the process, not to the file's contents: a
// copy of the folder (cp -a, an archive) carries the file but not the lock,
// and a copy that crashed or was killed leaves a file that holds nothing.
#include <QString>

#include "common/message.h"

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
    // Gives the lock back and removes its file before the object goes.
    void release();

    // The lock file's path.
    QString lockPath() const { return path_; }

private:
    QString path_;
    // the open lock file: a descriptor, or a handle on Windows; -1 when not held
    qintptr handle_ = -1;
};

// The running program's file name without its extension.
QString runningProgramName();

// The box a refused second copy shows: its file name without extension and
// " márt fut ! ", the exclamation icon and no title of its own.
kx::Message alreadyRunningMessage(const QString& programName);

}  // namespace plat

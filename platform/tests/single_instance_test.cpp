#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

#include "platform/single_instance.h"

using plat::SingleInstance;
using Result = plat::SingleInstance::Result;

namespace {

// Starts the holder process on `folder`; its first line tells whether it got
// the lock. Asked to, it starts a program of its own that outlives it, as the
// launcher starts the suite's programs.
struct Holder {
    QProcess process;
    QString answer;
    qint64 child = 0;
    explicit Holder(const QString& folder, bool startsChild = false) {
        QStringList arguments{folder, QStringLiteral("launcher")};
        if (startsChild) arguments << QStringLiteral("child");
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/single_instance_holder"), arguments);
        if (process.waitForStarted() && process.waitForReadyRead(20000))
            answer = QString::fromLatin1(process.readLine()).trimmed();
        while (startsChild && !process.canReadLine() && process.waitForReadyRead(20000)) {
        }
        if (startsChild) child = process.readLine().trimmed().toLongLong();
    }
    ~Holder() {
        if (child > 0) ::kill(pid_t(child), SIGKILL);
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    void crash() {
        process.kill();  // no clean-up runs: the lock file stays behind
        process.waitForFinished();
    }
};

}  // namespace

TEST(SingleInstance, AnotherProcessHoldingTheLockRefusesThisCopyUntilItCrashes) {
    QTemporaryDir dir;
    Holder first(dir.path());
    ASSERT_EQ(first.answer, QStringLiteral("held"));

    SingleInstance second(dir.path(), QStringLiteral("launcher"));
    EXPECT_EQ(second.acquire(), Result::AnotherCopyRuns);
    EXPECT_FALSE(second.held());

    first.crash();
    ASSERT_TRUE(QFile::exists(second.lockPath()));  // left behind by the dead copy
    EXPECT_EQ(second.acquire(), Result::Acquired);

    Holder third(dir.path());
    EXPECT_EQ(third.answer, QStringLiteral("refused"));
}

TEST(SingleInstance, ACopiedFolderHoldsNoLockWhileTheOriginalRuns) {
    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("kalvex"));
    const QString copy = dir.filePath(QStringLiteral("kalvex másolat"));
    ASSERT_TRUE(QDir().mkpath(original));
    Holder running(original);
    ASSERT_EQ(running.answer, QStringLiteral("held"));

    // a copy with its hidden files, as cp -a or an archive makes it
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), original, copy}), 0);
    SingleInstance copied(copy, QStringLiteral("launcher"));
    ASSERT_TRUE(QFile::exists(copied.lockPath()));
    EXPECT_EQ(copied.acquire(), Result::Acquired);

    // each folder still refuses a second copy of its own
    EXPECT_EQ(Holder(original).answer, QStringLiteral("refused"));
    EXPECT_EQ(Holder(copy).answer, QStringLiteral("refused"));
}

TEST(SingleInstance, AProgramTheCopyStartedKeepsNoLockAfterTheCopyIsKilled) {
    QTemporaryDir dir;
    Holder first(dir.path(), true);
    ASSERT_EQ(first.answer, QStringLiteral("held"));
    ASSERT_GT(first.child, 0);
    first.crash();
    EXPECT_EQ(SingleInstance(dir.path(), QStringLiteral("launcher")).acquire(), Result::Acquired);
}

TEST(SingleInstance, LockGoesWithTheCopyAndIsPerProgramAndFolder) {
    QTemporaryDir dir, otherDir;
    {
        SingleInstance running(dir.path(), QStringLiteral("launcher"));
        ASSERT_EQ(running.acquire(), Result::Acquired);
        EXPECT_EQ(running.acquire(), Result::Acquired);  // asking again keeps it
        EXPECT_EQ(SingleInstance(dir.path(), QStringLiteral("launcher")).acquire(), Result::AnotherCopyRuns);
        EXPECT_EQ(SingleInstance(dir.path(), QStringLiteral("guidegen")).acquire(), Result::Acquired);
        EXPECT_EQ(SingleInstance(otherDir.path(), QStringLiteral("launcher")).acquire(), Result::Acquired);
        running.release();
        EXPECT_FALSE(QFile::exists(running.lockPath()));
        EXPECT_EQ(running.acquire(), Result::Acquired);
    }
    EXPECT_EQ(SingleInstance(dir.path(), QStringLiteral("launcher")).acquire(), Result::Acquired);
    // the lock stays out of the folder's ordinary listing
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(SingleInstance, AFolderWithoutRoomForTheLockLetsTheCopyRun) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no/such/folder"));
    EXPECT_EQ(SingleInstance(missing, QStringLiteral("launcher")).acquire(), Result::Unavailable);
}

TEST(SingleInstance, RefusalBoxNamesTheProgramWithoutExtension) {
    EXPECT_EQ(plat::runningProgramName(), QStringLiteral("single_instance_tests"));
    const kx::Message m = plat::alreadyRunningMessage(QStringLiteral("launcher"));
    EXPECT_EQ(m.text, QStringLiteral("launcher márt fut ! "));
    EXPECT_EQ(m.icon, kx::MsgIcon::Exclamation);
    EXPECT_TRUE(m.title.isEmpty());
    EXPECT_EQ(m.buttons, kx::MsgButtons::Ok);
}

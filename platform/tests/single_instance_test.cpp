#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/single_instance.h"

using plat::SingleInstance;
using Result = plat::SingleInstance::Result;

namespace {

// Starts the holder process on `folder`; its first line tells whether it got
// the lock.
struct Holder {
    QProcess process;
    QString answer;
    explicit Holder(const QString& folder) {
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/single_instance_holder"),
                      {folder, QStringLiteral("launcher")});
        if (process.waitForStarted() && process.waitForReadyRead(20000))
            answer = QString::fromLatin1(process.readLine()).trimmed();
    }
    ~Holder() {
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

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/file_operations.h"
#include "common/text_file.h"
#include "platform/app.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/process.h"
#include "tests/support/child_start.h"
#include "tests/support/test_run.h"

namespace {
// Every test, and every step a test runs in a process of its own, starts with
// empty queues and records, so none sees another's boxes and none ever waits
// for a dialog or prints on paper.
void resetSeams() {
    plat::DialogScript::enable();
    plat::DialogScript::reset();
    plat::ProcessScript::enable();
    plat::ProcessScript::reset();
    plat::PrinterScript::enable();
    plat::PrinterScript::reset();
    plat::ClipboardScript::reset();
    kx::FileFailureScript::reset();
}

class ResetSeams : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { resetSeams(); }
};

// A box under the hourglass tells the player the program is busy while it
// waits for an answer: every test fails that makes one.
void refuseBoxUnderHourglass(const plat::ShownBox& box) {
    if (box.underHourglass) ADD_FAILURE() << "a box under the hourglass: " << box.text.toStdString();
}
}  // namespace

namespace testing_support {

int runTests(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A test run writes nothing outside its temporary folders, yet Qt keeps
    // state of its own in the user's settings (the file dialog's last folder
    // and view). Test mode puts Qt's writable places in test folders under
    // the home folder, whatever the desktop's XDG settings say, and the run's
    // home folder is a temporary one.
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kalvex-tests-home-XXXXXX"));
    if (!home.isValid()) return 1;
    qputenv("HOME", QFile::encodeName(home.path()));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // the face and the translations of the shipped programs, so windows are
    // measured and boxes read as the user sees them
    plat::initApplication(app, QStringLiteral("kalvex-tests"));
    resetSeams();
    if (const auto exitCode = testing_support::runChildStepIfAsked()) return *exitCode;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetSeams);
    plat::DialogScript::setBoxWatch(&refuseBoxUnderHourglass);
    return RUN_ALL_TESTS();
}

}  // namespace testing_support

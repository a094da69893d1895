#pragma once
// What every test binary's main does: the tests run under a QApplication
// with every dialog and program start scripted, each with empty records, the
// home folder a temporary one. Windows are offscreen unless QT_QPA_PLATFORM
// says otherwise.

namespace testing_support {

int runTests(int argc, char** argv);

}  // namespace testing_support

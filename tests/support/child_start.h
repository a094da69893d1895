#pragma once
// A step that a test runs in a process of its own: what a program reads once
// when it starts (the desktop's number format) differs only in a fresh
// process started with another environment. The test binary started with a
// step's name runs that step instead of its tests and reports what it gives;
// a step is no test, so a test run lists only the tests.
#include <QProcessEnvironment>
#include <QStringList>
#include <functional>
#include <optional>

namespace testing_support {

// Made once for each step, at namespace scope in a test source: `run` gives
// the lines the step reports.
class ChildStep {
public:
    ChildStep(const char* name, std::function<QStringList()> run);
};

// Starts this test binary anew in `environment`, runs the step `name` there
// and gives the lines it reported; nothing, with the reason as a test
// failure, when the process failed or reported nothing.
std::optional<QStringList> runChildStep(const char* name, const QProcessEnvironment& environment);

// This process's environment with the desktop's language and number format
// (LC_ALL, LC_NUMERIC, LANG, LANGUAGE) replaced by `variables` ("NAME=value").
QProcessEnvironment desktopEnvironment(const QStringList& variables);

// For the tests' main: when this process was started to run a step, runs it,
// reports and gives the exit code.
std::optional<int> runChildStepIfAsked();

}  // namespace testing_support

#pragma once
// A program started on a desktop of another number format. A child step
// (child_start.h) starts a program's window, types odds into its editor and
// reports what it saw; the check runs the step on Hungarian desktops and on a
// "." desktop, and expects the same of each.
#include <QStringList>

namespace testing_support {

struct DesktopStart {
    QStringList boxes;  // the texts of the boxes the start showed
    QStringList typed;  // what the typed odds became
};

// The lines a step reports: the desktop's own decimal point with `start`.
QStringList desktopStartReport(const DesktopStart& start);

// The texts of the boxes shown so far.
QStringList shownBoxTexts();

// Runs the step `step` on each desktop: the desktop's own decimal point must
// be its own ("," where Hungarian), yet no box shows and the odds typed
// become `typed`, as on a "." desktop.
void expectEveryDesktopStartsAsAPointDesktop(const char* step, const QStringList& typed);

}  // namespace testing_support

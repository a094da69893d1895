#pragma once
// Whether a window's captions fit their controls in the shipped interface
// face (Liberation Sans at the 8 points the twip layouts are drawn for).
#include <QStringList>
#include <QWidget>

namespace testing_support {

// The object names of the buttons and labels whose caption runs outside
// them: a button keeps room for its frame, a word-wrapped label may take
// several lines within its height.
QStringList captionsOutside(const QWidget& window, bool bold = true);

}  // namespace testing_support

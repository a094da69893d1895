#pragma once
// Whether a window's captions fit their controls in the shipped interface
// face (Liberation Sans at the 8 points the twip layouts are drawn for).
#include <QStringList>
#include <QWidget>
#include <string>

namespace testing_support {

// The object names of the buttons and labels whose caption runs outside
// them: a button keeps room for its frame, a word-wrapped label may take
// several lines within its height.
QStringList captionsOutside(const QWidget& window, bool bold = true);

// The buttons, labels, check boxes and option buttons whose caption is wider
// than the control, each measured in the font it is drawn with (the shipped
// face, or the control's own bold or small one), as one text of "name
// \"caption\" needed > had" (pixels) a line; "" when every caption fits.
// Hidden controls count too: a later mode shows them.
std::string captionsCut(const QWidget& window);

}  // namespace testing_support

#pragma once
// Whether a list shows its lines as a fixed-pitch text, as the user sees
// them: every character as wide as every other, so columns laid out with
// blanks stand in columns. The font database's fixed-pitch flag proves
// nothing of the kind: a monospaced face may lack it (Noto Sans Mono does),
// and a proportional face may stand in for a family that has it.
#include <QAbstractItemView>
#include <string>

namespace testing_support {

// The characters of the lines `list` shows that are drawn wider or narrower
// than their first character, each measured in the font the list draws with,
// as one text of "'c' advance beside 'first' advance" (pixels) a line; "" when
// every character is equally wide.
std::string unevenCharacters(const QAbstractItemView& list);

}  // namespace testing_support

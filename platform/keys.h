#pragma once
// Key codes as the handlers know them: the virtual key codes of the original
// platform (8 backspace, 13 Enter, 33/34 page up/down, 37..40 arrows,
// 48..57 digits, 65..90 letters, 96..105 keypad digits). KeyPress events carry
// the character code instead ("," is 44, "." is 46).
#include <QKeyEvent>

namespace plat {

enum Vk : int {
    VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_SPACE = 32,
    VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
    VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_DELETE = 46,
    VK_NUMPAD0 = 96
};

// The virtual key code of a key event, 0 when it has none.
int virtualKey(const QKeyEvent& event);
// The character code a KeyPress handler sees, 0 when the key types nothing.
int keyAscii(const QKeyEvent& event);

}  // namespace plat

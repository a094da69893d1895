#pragma once
// The keys both of poolkeys' tables read the same way: the ones with which
// the grid moves its own cursor (the editor then follows it), and the
// numeric keypad's digits taken as the main keyboard's.
#include "platform/keys.h"

namespace poolkeys {

inline bool isTableMoveKey(int keyCode) {
    return keyCode == plat::VK_LEFT || keyCode == plat::VK_RIGHT || keyCode == plat::VK_UP ||
           keyCode == plat::VK_DOWN || keyCode == plat::VK_PRIOR || keyCode == plat::VK_NEXT;
}

inline int mainKeyboardCode(int keyCode) {
    return keyCode >= plat::VK_NUMPAD0 && keyCode <= plat::VK_NUMPAD0 + 9 ? keyCode - plat::VK_NUMPAD0 + '0'
                                                                          : keyCode;
}

}  // namespace poolkeys

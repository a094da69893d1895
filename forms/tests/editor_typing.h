#pragma once
// The abstract-key editor typed into as a user types, for the tests of every
// program's variant of it.
#include <QStringList>
#include <QTest>

#include "forms/abstract_key_editor.h"
#include "platform/keys.h"

namespace editor_typing {

// Keys typed into the edit box, as the box gets them.
inline void type(forms::tipprogz& ed, const QString& keys) { QTest::keyClicks(ed.Text2, keys); }

// Enter is pressed in the edit box, which hands the focus to the grid, and
// released over the grid.
inline void enter(forms::tipprogz& ed) {
    int key = plat::VK_RETURN;
    ed.Text2_KeyPress(key);
    ed.Grid1_KeyUp(plat::VK_RETURN);
}

// Each value typed and followed by Enter.
inline void typeRow(forms::tipprogz& ed, const QStringList& values) {
    for (const QString& v : values) {
        type(ed, v);
        enter(ed);
    }
}

}  // namespace editor_typing

#pragma once
// itemcheck's abstract-key editor, opened by "Rögzít" of hibasak: a key typed
// into the shared editor and saved as a position key file in the quoted row
// form, which "Kulcs betölt" then loads. What differs from keyswap's editor:
// the caption; "Betölt" proposes no ".txt" and ignores one or two characters
// left after a line's last field; "Rögzít" offers one filter, writes every row
// as a quoted item and leaves out a cell holding no position; the right arrow
// moves on without testing the cell it leaves; every repaint draws the sunken
// frames round the text boxes.
#include "forms/abstract_key_editor.h"

namespace itemcheck {

const forms::AbstractKeyEditorVariant& itemcheckEditorVariant();

}  // namespace itemcheck

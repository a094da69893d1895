#include "itemcheck/key_editor_variant.h"

#include "forms/frame_painters.h"

namespace itemcheck {

const forms::AbstractKeyEditorVariant& itemcheckEditorVariant() {
    static const forms::AbstractKeyEditorVariant variant = [] {
        forms::AbstractKeyEditorVariant v = forms::keyswapEditorVariant();
        v.caption = QStringLiteral(" Kalvex kulcsok rögzítése");
        v.openDefaultExt = QStringLiteral("*.*");
        v.fieldCount = kx::FieldCountRule::IntegerPart;
        v.saveFilter = QStringLiteral("Minden(*.*)|*.*");
        v.rowForm = kx::PositionKeyForm::Quoted;
        // a "000" field would be no position at all in the saved key
        v.noPositionCells = kx::NoPositionCell::LeftOut;
        // Enter stays on a cell the ascent test has emptied, as in keyswap's
        // editor: moving past it would leave a gap that ends the row when it
        // is saved, losing every position typed after it.
        v.enterStaysOnEmptiedCell = true;
        v.rightArrowTestsCellLeft = false;
        v.paint = [](forms::tipprogz& window) { forms::Draw3DFrames(&window); };
        return v;
    }();
    return variant;
}

}  // namespace itemcheck

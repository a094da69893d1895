// The main window's "TX-YZ sima": the events with one pick each go to the
// random base key dialog; an accepted key replaces the key list, every event
// of a row carrying the pick marked on it.
#include "common/numbers.h"
#include "kalvex/core/kalvex_window.h"
#include "generators/full_system.h"
#include "generators/generator_frame.h"
#include "kalvex/random/random_base_key_dialog.h"
#include "kalvex/random/random_base_key.h"
#include "platform/dialogs.h"
#include "platform/ui.h"

namespace kalvex {

void KALVEX::createBaseKeyControls() {
    // under the key rows, beside the number of the selected row
    Command3D24 = new QPushButton(QStringLiteral("TX-YZ sima"), this);
    Command3D24->setObjectName(QStringLiteral("Command3D24"));
    plat::place(Command3D24, 5800, 4905, 1000, 285);
    Panel3D1->setHelp(Command3D24, QStringLiteral("Tetszőleges számú eseményből tetszőleges kötésű kulcs generálása "
                                                  "megadott szelvényszámon !"));
    connect(Command3D24, &QPushButton::clicked, this, &KALVEX::Command3D24_Click);
}

void KALVEX::Command3D24_Click() {
    if (oddsEntryMode()) {
        plat::MsgBox(kx::pickModeNeeded(), this);
        return;
    }
    SinglePicks picks;
    {
        plat::HourGlass hourglass;
        picks = collectSinglePicks(state.PickFlag, state.EventCount);
    }
    if (picks.refusal) {
        plat::MsgBox(*picks.refusal, this);
        return;
    }

    QStringList rows;
    {
        KULCS dialog(picks.pickedEvent, picks.pickCount, state.EventCount, appFolder_, this);
        dialog.Form_Load();
        plat::ShowModal(dialog);
        // a dialog closed any other way counts as "Mégsem"
        if (!dialog.left()) dialog.Command3D4_Click();
        if (dialog.DialogCancelled == 1) return;
        rows = dialog.List1->items();
    }

    replaceKeyListWithRandomRows(rows, [&picks](const QString& row) { return keyCellsOfBaseRow(baseRowSerials(row), picks); });
}

}  // namespace kalvex

// The main window's "TX-YZ csop.": every marked pick, any number on one
// event, goes to the grouped random key dialog; an accepted key replaces the
// key list, each dialog row's cells becoming the row's picks.
#include "common/numbers.h"
#include "kalvex/core/kalvex_window.h"
#include "generators/full_system.h"
#include "generators/generator_frame.h"
#include "kalvex/random/grouped_random_key.h"
#include "kalvex/random/grouped_random_key_dialog.h"
#include "platform/dialogs.h"
#include "platform/ui.h"

namespace kalvex {

void KALVEX::createGroupedKeyControls() {
    Command3D26 = new QPushButton(QStringLiteral("TX-YZ csop."), this);
    Command3D26->setObjectName(QStringLiteral("Command3D26"));
    // under the total, beside "Totál"
    plat::place(Command3D26, 7620, 5205, 1080, 285);
    Panel3D1->setHelp(Command3D26, QStringLiteral("Tetszőleges számú eseményből tetszőleges kötésű csoportosított "
                                                  "kulcs generálása megadott szelvényszámon !"));
    connect(Command3D26, &QPushButton::clicked, this, &KALVEX::Command3D26_Click);
}

void KALVEX::Command3D26_Click() {
    if (oddsEntryMode()) {
        plat::MsgBox(kx::pickModeNeeded(), this);
        return;
    }
    GroupedPicks picks;
    {
        plat::HourGlass hourglass;
        picks = collectGroupedPicks(state.PickFlag, state.EventCount, int(kx::RoundBankers(kx::Val(Label11->text()))));
    }
    if (picks.pickCount < 2) {
        plat::MsgBox({QStringLiteral("Hibás tippelés, nincs ODDS kijelölve !"), kx::MsgIcon::Critical, kBanner}, this);
        return;
    }

    QStringList rows;
    {
        kiertekel dialog(state, picks, appFolder_, this);
        dialog.Form_Load();
        plat::ShowModal(dialog);
        // a dialog closed any other way counts as "Mégsem": the picks come
        // back and the key list stays
        if (!dialog.left()) dialog.Command3D6_Click();
        if (dialog.DialogCancelled == 1) return;
        rows = dialog.List1->items();
    }

    replaceKeyListWithRandomRows(rows, [](const QString& row) { return keyCellsOfGroupedRow(row); });
}

}  // namespace kalvex

// What both random-key mappings do with the rows their dialog accepted: they
// replace the key list, whatever "töröl" says.
#include "common/numbers.h"
#include "kalvex/core/kalvex_window.h"
#include "kalvex/engine/full_system.h"
#include "platform/dialogs.h"
#include "platform/ui.h"

namespace kalvex {

void KALVEX::replaceKeyListWithRandomRows(const QStringList& rows,
                                          const std::function<std::vector<KeyCell>(const QString&)>& cellsOf) {
    plat::HourGlass hourglass;
    // the work list sorts the rows as the key list shows them
    List4->Clear();
    keyList.clear();  // the total of "Totál" stays
    for (const QString& row : rows) List4->AddItem(row);
    const QStringList sortedRows = List4->items();
    keyList.reserve(std::size_t(sortedRows.size()), 14);
    for (const QString& row : sortedRows) {
        const std::vector<KeyCell> cells = cellsOf(row);
        float odds = 1;
        for (const KeyCell& c : cells) odds *= state.Odds[std::size_t(kx::cellIndex(c.serial, c.column))];
        keyListAddRow(cells, odds);
    }
    Label3->setText(QString());
    refreshKeyListStatistics();
    const int count = keyList.sorted.count();
    if (count > 0 && float(kx::Val(keyList.sorted.line(count - 1))) > state.MaxOdds)
        plat::MsgBox(payoutWarning(state.MaxOdds), this);
}

}  // namespace kalvex

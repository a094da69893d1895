// What both random-key mappings do with the rows their dialog accepted: they
// replace the key list, whatever "töröl" says.
#include <optional>

#include "common/numbers.h"
#include "kalvex/core/kalvex_window.h"
#include "generators/full_system.h"
#include "platform/dialogs.h"
#include "platform/ui.h"

namespace kalvex {

void KALVEX::replaceKeyListWithRandomRows(const QStringList& rows,
                                          const std::function<std::vector<kx::KeyCell>(const QString&)>& cellsOf) {
    std::optional<plat::HourGlass> hourglass(std::in_place);
    // the work list sorts the rows as the key list shows them
    List4->Clear();
    keys->list.clear();  // the total of "Totál" stays
    for (const QString& row : rows) List4->AddItem(row);
    const QStringList sortedRows = List4->items();
    keys->reserve(std::size_t(sortedRows.size()), 14);
    for (const QString& row : sortedRows) {
        const std::vector<kx::KeyCell> cells = cellsOf(row);
        float odds = 1;
        for (const kx::KeyCell& c : cells) odds *= state.Odds[std::size_t(kx::cellIndex(c.serial, c.column))];
        keys->addRow(cells, odds, state.MaxOdds);
    }
    keys->setBindFigure(QString());
    keys->refreshStatistics();
    const std::optional<QString> largest = keys->largestOddsText();
    hourglass.reset();  // no box under it
    if (largest && float(kx::Val(*largest)) > state.MaxOdds)
        plat::MsgBox(payoutWarning(state.MaxOdds), this);
}

}  // namespace kalvex

// The key engine's handlers: "Számol" builds the full system of the marked
// picks, the "K." buttons their combinations; each reads the window's state,
// runs a plain engine and puts the rows into the key list.
#include <array>

#include "common/numbers.h"
#include "kalvex/core/kalvex_window.h"
#include "kalvex/engine/full_system.h"
#include "kalvex/engine/generator_frame.h"
#include "platform/dialogs.h"
#include "platform/ui.h"

namespace kalvex {

void KALVEX::Command3D3_Click() {
    if (oddsEntryMode()) {
        plat::MsgBox(kx::pickModeNeeded(), this);
        return;
    }
    switch (checkFullSystemPicks(state.PickFlag, state.Odds, state.CellCount)) {
        case FullSystemPicks::PickedWithoutOdds: return;
        case FullSystemPicks::NoPick: plat::MsgBox(noPickMessage(), this); return;
        case FullSystemPicks::Usable: break;
    }
    plat::HourGlass hourglass;
    keys->clearIfTicked();
    const std::optional<FullSystem> system = fullSystemEvents(state.PickFlag, state.Odds, state.EventCount);
    if (!system) {
        plat::MsgBox(tooManyEventsMessage(), this);
        return;
    }

    // a large system is given its room at once; the schemes' many one-row runs
    // leave the lists to grow as they do
    if (system->rowCount() > 4096) keys->reserve(std::size_t(system->rowCount()), system->events.size());
    const float maxOdds = state.MaxOdds;
    forEachFullSystemRow(*system, [&](std::span<const RowCell> row, float odds) {
        keys->addRow(row, odds, maxOdds);
        return true;
    });

    keys->setBindFigure(QString());
    keys->refreshStatistics(kFullSystemFigureMask);

    const kx::KeyList& list = keys->list;
    const int sorted = list.sorted.count();
    const std::optional<QString> nextToLast =
        sorted >= 2 ? std::optional<QString>(list.sorted.line(sorted - 2)) : std::nullopt;
    if (payoutWarningDue(nextToLast, list.odds.line(list.odds.count() - 1), state.MaxOdds))
        plat::MsgBox(payoutWarning(state.MaxOdds), this);
}

void KALVEX::runCombinationButton(const CombinationButton& button) {
    if (oddsEntryMode()) {
        plat::MsgBox(kx::pickModeNeeded(), this);
        return;
    }
    if (checkFullSystemPicks(state.PickFlag, state.Odds, state.CellCount) == FullSystemPicks::NoPick) {
        plat::MsgBox(noPickMessage(), this);
        return;
    }
    plat::HourGlass hourglass;
    const int shownEvents = int(kx::Val(Label11->text()));
    const auto entries = selectPicks(button, state.PickFlag, state.Odds, state.EventCount, shownEvents);
    if (!entries) {
        plat::MsgBox(badPicksMessage(), this);
        return;
    }
    keys->clearIfTicked();

    // the limit counts the rows kept from before the run too
    int inList = keys->list.sorted.count();
    bool stopped = false;
    const float maxOdds = state.MaxOdds;
    forEachButtonRow(button, *entries, [&](std::span<const RowCell> row, float odds) {
        if (button.rowLimit && inList >= kCombinationRowLimit) {
            stopped = true;
            return false;
        }
        keys->addRow(row, kx::oddsFromSingle(odds), button.marksOverMax && odds > maxOdds, false);
        ++inList;
        return true;
    });
    if (stopped) {
        plat::MsgBox(rowLimitMessage(), this);
        keys->blankFigures();
        return;
    }

    keys->refreshStatistics(kCombinationFigureMask);
    const kx::SortedOdds& sorted = keys->list.sorted;
    if (button.rule == SelectionRule::MultiPick && shownEvents == button.eventsPerRow) {
        // with exactly N events no hit of N + 1 events exists
        keys->setBindFigure(QString());
    } else if (auto figure = bindPlusOneFigure(
                   sorted.count(), [&sorted](int i) { return sorted.line(i); }, button.eventsPerRow)) {
        keys->setBindFigure(*figure);
    }
}

void KALVEX::Command3D58_Click() { runCombinationButton(oneEventButton()); }
void KALVEX::Command3D8_Click() { runCombinationButton(singlePickButton(2)); }
void KALVEX::Command3D6_Click() { runCombinationButton(singlePickButton(3)); }
void KALVEX::Command3D7_Click() { runCombinationButton(singlePickButton(4)); }
void KALVEX::Command3D9_Click() { runCombinationButton(singlePickButton(5)); }
void KALVEX::Command3D27_Click() { runCombinationButton(singlePickButton(6)); }
void KALVEX::Command3D28_Click() { runCombinationButton(singlePickButton(7)); }
void KALVEX::Command3D29_Click() { runCombinationButton(singlePickButton(8)); }
void KALVEX::Command3D53_Click() { runCombinationButton(singlePickButton(9)); }
void KALVEX::Command3D54_Click() { runCombinationButton(singlePickButton(10)); }
void KALVEX::Command3D50_Click() { runCombinationButton(multiPickButton(2)); }
void KALVEX::Command3D48_Click() { runCombinationButton(multiPickButton(3)); }
void KALVEX::Command3D49_Click() { runCombinationButton(multiPickButton(4)); }
void KALVEX::Command3D52_Click() { runCombinationButton(multiPickButton(5)); }

}  // namespace kalvex

// The scheme buttons: each writes one pattern of picks after another into
// PickFlag and lets "Számol" add that pattern's full system, then gives the
// user's picks back.
#include <variant>

#include "common/offer_files.h"
#include "kalvex/core/kalvex_window.h"
#include "generators/generator_frame.h"
#include "generators/schemes.h"
#include "platform/dialogs.h"

namespace kalvex {

void KALVEX::startSchemeKey() {
    // a scheme always makes a key of its own, whatever the box showed; the
    // total of "Totál" stays, as the user left it
    keys->startOwnKey();
}

void KALVEX::RunSchemePattern(std::span<const RowCell> pattern) {
    const auto cells = std::size_t(std::min<int>(state.CellCount, int(state.PickFlag.size()) - 1));
    std::fill(state.PickFlag.begin() + 1, state.PickFlag.begin() + std::ptrdiff_t(cells) + 1, qint16(0));
    for (const RowCell& c : pattern) state.PickFlag[std::size_t(kx::cellIndex(c.serial, c.column))] = 1;
    Command3D3_Click();
}

void KALVEX::Command3D30_Click() {
    if (oddsEntryMode()) {
        plat::MsgBox(kx::pickModeNeeded(), this);
        return;
    }
    auto scheme = doubleChanceScheme(state.PickFlag, state.EventCount);
    if (const auto* refusal = std::get_if<kx::Message>(&scheme)) {
        plat::MsgBox(*refusal, this);
        return;
    }
    startSchemeKey();
    // the pick pictures follow the flags cell by cell, so the grid shows the
    // pattern that the engine runs on
    auto setCell = [this](int column, bool picked) {
        Grid1->setCol(column);
        const int cell = kx::cellIndex(Grid1->row(), Grid1->col());
        if (picked) {
            Grid1->setPicture(grid->pickPicture);
        } else {
            Grid1->clearPicture();
            Grid1->setText(kx::oddsCellText(state.Odds[std::size_t(cell)]));
        }
        state.PickFlag[std::size_t(cell)] = picked ? 1 : 0;
    };
    for (const DoubleChance& chance : std::get<std::vector<DoubleChance>>(scheme)) {
        Grid1->setRow(chance.serial);
        const int counter = chance.counter();
        const auto order = doubleChanceSwitchOrder(counter);
        for (int column : order) setCell(column, column == counter);
        Command3D3_Click();
        for (int column : order) setCell(column, column != counter);
    }
    keys->Check3D1->setChecked(true);
    if (keys->list.rows.count() == 0) plat::MsgBox(noCounterRowMessage(), this);
}

void KALVEX::runFixScheme(FixScheme scheme) {
    if (oddsEntryMode()) {
        plat::MsgBox(kx::pickModeNeeded(), this);
        return;
    }
    auto positions = fixSchemePositions(scheme, state.PickFlag, state.EventCount);
    if (const auto* refusal = std::get_if<kx::Message>(&positions)) {
        plat::MsgBox(*refusal, this);
        return;
    }
    const int cells = std::min<int>(state.CellCount, int(state.PickFlag.size()) - 1);
    for (int c = 1; c <= cells; ++c) PickFlagSave[std::size_t(c)] = state.PickFlag[std::size_t(c)] == 1 ? 1 : 0;
    startSchemeKey();

    for (const std::vector<RowCell>& pattern :
         fixSchemePatterns(scheme, std::get<std::vector<FixPosition>>(positions)))
        RunSchemePattern(pattern);

    for (int c = 1; c <= cells; ++c) state.PickFlag[std::size_t(c)] = PickFlagSave[std::size_t(c)];
    const bool guided = scheme == FixScheme::RaisedOmitted || scheme == FixScheme::RaisedTwoOmitted;
    // the row of all the fixes comes last, from the user's own picks
    if (guided) Command3D3_Click();
    keys->Check3D1->setChecked(true);
    // a key typed right after the run asks for the scheme's help box
    if (scheme == FixScheme::RaisedOmitted) Command3D40->setFocus();
    if (scheme == FixScheme::RaisedTwoOmitted) Command3D41->setFocus();
}

void KALVEX::Command3D38_Click() { runFixScheme(FixScheme::TwoCounters); }
void KALVEX::Command3D39_Click() { runFixScheme(FixScheme::OneCounter); }
void KALVEX::Command3D40_Click() { runFixScheme(FixScheme::RaisedOmitted); }
void KALVEX::Command3D41_Click() { runFixScheme(FixScheme::RaisedTwoOmitted); }

void KALVEX::Command3D40_KeyPress(int& /*keyAscii*/) { plat::MsgBox(guidedSchemeHelp(FixScheme::RaisedOmitted), this); }
void KALVEX::Command3D41_KeyPress(int& /*keyAscii*/) {
    plat::MsgBox(guidedSchemeHelp(FixScheme::RaisedTwoOmitted), this);
}

}  // namespace kalvex

// The window's stake and total buttons: "Optimalizálás" with its level box,
// spin button and "A"; "Meghatároz"; "Egyenletes" with its three labels;
// "Totál" and "Talál". The rules live in common/stake_optimisation,
// stake_split, kalvex/random's even_split and row_odds_total, and hit_total.
#include "common/stake_optimisation.h"
#include "common/even_split.h"
#include "platform/dialogs.h"
#include "platform/ui.h"
#include "yieldtune/hit_total.h"
#include "yieldtune/yieldtune_window.h"
#include "yieldtune/saved_offer.h"

namespace yieldtune {

void KALVEX::connectStakeControls() {
    Panel3D1->setHelp(Command3D23, QStringLiteral("A számol után alkalmazható, optimalizálja a nyereséget !!!"));
    Panel3D1->setHelp(SSCommand1, QStringLiteral("Optimalizálás után, a megadott tétet az optimalizálásnak "
                                                 "megfelelően szétbontja !"));
    Panel3D1->setHelp(Command3D15, QStringLiteral("Kétesélyben játszott esemény nyereségének optimalizálása -> "
                                                  "egyik oddst ennyiszer, a másikat annyiszor kell jtszani !"));
    Panel3D1->setHelp(Command3D32, QStringLiteral("Click -> az összes ODDS-t összeadja ( mindent eltaláltam ) !"));
    Panel3D1->setHelp(Command7, QStringLiteral("A kötésszámnál nagyobb találat megadásával a minimális "
                                               "összesített odds számítása!"));

    connect(Command3D23, &QPushButton::clicked, this, &KALVEX::Command3D23_Click);
    connect(Spin1, &plat::SpinButton::SpinUp, this, &KALVEX::Spin1_SpinUp);
    connect(Spin1, &plat::SpinButton::SpinDown, this, &KALVEX::Spin1_SpinDown);
    connect(SSCommand2, &QPushButton::clicked, this, &KALVEX::SSCommand2_Click);
    connect(SSCommand1, &QPushButton::clicked, this, &KALVEX::SSCommand1_Click);
    connect(Command3D15, &QPushButton::clicked, this, &KALVEX::Command3D15_Click);
    connect(Command3D32, &QPushButton::clicked, this, &KALVEX::Command3D32_Click);
    connect(Command7, &QPushButton::clicked, this, &KALVEX::Command7_Click);
    // multipliers of a key that was rebuilt or emptied would split the money
    // over rows they were not made for
    connect(keys, &forms::KeyListPart::rowsChanged, this, [this] { StakeMultiplier.clear(); });
}

void KALVEX::Command3D23_Click() {
    kx::KeyStakes stakes;
    {
        // on a large key one painting run to the table shown: List1 is
        // settled and painted at its end, under the hourglass
        forms::KeyListStep step(keys->list.odds.count(), &keys->list.sorted, keys->List1);
        stakes = kx::optimiseKeyList(Text4->text(), keys->list.odds, state.MaxOdds, stakeForm(), step.working(),
                                      keys->stakeSearch());
        if (stakes.levelReset) Text4->setText(QStringLiteral("2"));
        if (stakes.empty()) return;
        if (const std::function<void()> working = step.working()) working();  // a paint after the spread
        List4->Clear();
        keys->showStakeTable(stakes.table, stakes.unitTotal, stakes.smallestPayout, stakes.largestPayout);
        StakeMultiplier.take(stakes.run());
    }
    if (stakes.warning) keys->showBox(*stakes.warning, this);
}

void KALVEX::Spin1_SpinUp() {
    Text4->setText(levelStepUp(Text4->text()));
    Command3D23_Click();
}

void KALVEX::Spin1_SpinDown() {
    Text4->setText(levelStepDown(Text4->text()));
    Command3D23_Click();
}

void KALVEX::SSCommand2_Click() {
    keys->searchStakeLevel(Text4, [this] { Command3D23_Click(); });
}

void KALVEX::SSCommand1_Click() {
    const std::optional<QStringList> split = stakeSplit(Text2->text(), StakeMultiplier);
    if (!split) return;
    // the split takes the rows' place; their odds and the figures stay
    keys->List2->Clear();
    for (const QString& line : *split) keys->List2->AddItem(line);
}

void KALVEX::Command3D15_Click() {
    if (grid->oddsEntryMode()) return;
    List4->Clear();
    std::optional<std::array<QString, 3>> labels;
    {
        plat::HourGlass wait;
        labels = kalvex::evenSplitLabels(kalvex::evenSplitOfPicks(state.PickFlag, state.Odds, state.EventCount));
    }
    if (!labels) {
        plat::MsgBox(kalvex::badDoubleChanceMessage(kTitle), this);
        return;
    }
    for (std::size_t i = 0; i < Label2.size(); ++i) Label2[i]->setText((*labels)[i]);
}

void KALVEX::Command3D32_Click() {
    keys->showRowOddsTotal();
}

void KALVEX::Command7_Click() {
    plat::KeyListBox* sorted = keys->List1;
    if (sorted->ListCount() == 0) return;
    const HitSelection hits = hitSelection(Text5->text(), keys->List2->List(0), Label11->text(),
                                           sorted->ListCount(), kTitle);
    if (hits.refusal) {
        plat::MsgBox(*hits.refusal, this);
        return;
    }
    sorted->selectOnly(0, hits.count - 1);
    Command3D32_Click();
}

}  // namespace yieldtune

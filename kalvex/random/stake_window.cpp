// The main window's stake buttons: "Optimalizálás" with its multiplier box,
// spin button and automatic search, "Egyenletes" with its three result
// labels, "Sorrend" with its list, and "Totál". The rules live in
// stake_optimisation, even_split, odds_evenness and (through the key list
// part) row_odds_total.
#include "common/numbers.h"
#include "common/stake_optimisation.h"
#include "kalvex/core/kalvex_window.h"
#include "common/even_split.h"
#include "kalvex/random/odds_evenness.h"
#include "platform/dialogs.h"
#include "platform/spin_button.h"
#include "platform/ui.h"

namespace kalvex {

using kx::multiplierStepDown;
using kx::multiplierStepUp;
using kx::stakeFileFailed;
using kx::stakeFileRefusal;
using kx::StakeRun;
using kx::writeStakeFile;

namespace {

using plat::named;

// the row right above the key list, under the starts of other programs
constexpr int kRowTop = 1995;

QPushButton* stakeButton(QWidget* parent, const char* name, const QString& caption, int left, int width) {
    auto* b = named(new QPushButton(caption, parent), QString::fromLatin1(name));
    plat::place(b, left, kRowTop, width, 315);
    return b;
}

}  // namespace

void KALVEX::createStakeControls() {
    Command3D23 = stakeButton(this, "Command3D23", QStringLiteral("Optimalizálás"), 3780, 1115);
    Text4 = named(new plat::TextBox(this), QStringLiteral("Text4"));
    Text4->setText(QStringLiteral("2"));
    plat::place(Text4, 4900, kRowTop, 420, 315);
    Spin1 = named(new plat::SpinButton(this), QStringLiteral("Spin1"));
    plat::place(Spin1, 5330, kRowTop, 240, 315);
    SSCommand2 = stakeButton(this, "SSCommand2", QStringLiteral("A"), 5590, 300);
    Command3D15 = stakeButton(this, "Command3D15", QStringLiteral("Egyenletes"), 5950, 1000);
    const int labelLeft[] = {6980, 7370, 7760};
    const int labelWidth[] = {360, 360, 600};
    for (std::size_t i = 0; i < Label2.size(); ++i) {
        Label2[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        Label2[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        plat::place(Label2[i], labelLeft[i], kRowTop + 15, labelWidth[i], 285);
        Label2[i]->show();
    }
    Command3D16 = stakeButton(this, "Command3D16", QStringLiteral("Sorrend"), 8400, 1000);
    // in the place of the key rows while it is shown
    List5 = named(new plat::ListBox(this), QStringLiteral("List5"));
    List5->setGeometry(keys->List2->geometry());
    List5->hide();
    // beside the total it shows
    Command3D32 = named(new QPushButton(QStringLiteral("Totál"), this), QStringLiteral("Command3D32"));
    plat::place(Command3D32, 6660, 5205, 900, 300);

    Panel3D1->setHelp(Command3D23, QStringLiteral("A számol után alkalmazható, optimalizálja a nyereséget !!!"));
    Panel3D1->setHelp(SSCommand2, QStringLiteral("Autómatikus optimalizálás (2-20 ig), a számol után "
                                                 "alkalmazható, optimalizálja a nyereséget !!!"));
    Panel3D1->setHelp(Command3D15, QStringLiteral("Kétesélyben játszott esemény nyereségének optimalizálása -> "
                                                  "egyik oddst ennyiszer, a másikat annyiszor kell jtszani !"));
    Panel3D1->setHelp(Label2[0], QStringLiteral("Az első oddst ennyiszer kell játszani  (maximum 10) !"));
    Panel3D1->setHelp(Label2[1], QStringLiteral("A második oddst ennyiszer kell játszani  (maximum 10) !"));
    Panel3D1->setHelp(Label2[2], QStringLiteral("Nyereség - befektetés aránya !"));
    Panel3D1->setHelp(Command3D16, QStringLiteral("A odds-ok egyenletessége szerinti sorrend !"));
    Panel3D1->setHelp(Command3D32, QStringLiteral("Click -> az összes ODDS-t összeadja ( mindent eltaláltam ) !"));

    connect(Command3D23, &QPushButton::clicked, this, &KALVEX::Command3D23_Click);
    connect(Spin1, &plat::SpinButton::SpinUp, this, &KALVEX::Spin1_SpinUp);
    connect(Spin1, &plat::SpinButton::SpinDown, this, &KALVEX::Spin1_SpinDown);
    connect(SSCommand2, &QPushButton::clicked, this, &KALVEX::SSCommand2_Click);
    connect(Text4, &plat::TextBox::DblClick, this, &KALVEX::Text4_DblClick);
    connect(Command3D15, &QPushButton::clicked, this, &KALVEX::Command3D15_Click);
    connect(Command3D16, &QPushButton::clicked, this, &KALVEX::Command3D16_Click);
    connect(List5, &plat::ListBox::DblClick, this, &KALVEX::List5_DblClick);
    connect(Command3D32, &QPushButton::clicked, this, &KALVEX::Command3D32_Click);
}

void KALVEX::Command3D23_Click() {
    kx::KeyList& list = keys->list;
    // on a large key the whole step is one painting run: the stakes, the
    // table into List1 (settled and shown at the end) and "opti.txt"; a
    // message ends it first, so that no box stands under the hourglass
    std::optional<forms::KeyListStep> step(std::in_place, list.odds.count(), &list.sorted, keys->List1);
    // a paint between the passes over every row of the key
    const auto paint = [&step] {
        if (const std::function<void()> working = step->working()) working();
    };
    const kx::KeyStakes stakes =
        kx::optimiseKeyList(Text4->text(), list.odds, state.MaxOdds, {}, step->working(), keys->stakeSearch());
    if (stakes.levelReset) Text4->setText(QStringLiteral("2"));
    if (stakes.empty()) return;
    const StakeRun& run = stakes.run();
    paint();

    List4->Clear();
    keys->showStakeTable(stakes.table, stakes.unitTotal, stakes.smallestPayout, stakes.largestPayout);
    if (stakes.warning) {
        step.reset();
        keys->showBox(*stakes.warning, this);
        step.emplace(list.rows.count());
    }

    const QString path = appFile(QStringLiteral("opti.txt"));
    const std::optional<kx::Message> refusal =
        stakeFileRefusal(run, list.rows, kx::MarkedRows::LeftOut, step->working());
    bool written = false;
    if (!refusal) {
        paint();
        plat::SetAttr(path, plat::FileAttr::Normal);
        written = writeStakeFile(path, run, list.rows, step->working());
    }
    step.reset();
    if (refusal) {
        keys->showBox(*refusal, this);
        return;
    }
    // slip printing would take the stakes of the previous run from an old
    // file without a word, so a failed write is said
    if (!written) keys->showBox(stakeFileFailed(path), this);
}

void KALVEX::Spin1_SpinUp() {
    Text4->setText(multiplierStepUp(Text4->text()));
    Command3D23_Click();
}

void KALVEX::Spin1_SpinDown() {
    Text4->setText(multiplierStepDown(Text4->text()));
    Command3D23_Click();
}

void KALVEX::SSCommand2_Click() {
    // every trial is a full run, so the window and "opti.txt" always show
    // the multiplier last tried, and finally the chosen one
    keys->searchStakeLevel(Text4, [this] { Command3D23_Click(); });
}

void KALVEX::Text4_DblClick() {
    // the box empties itself on a double click; the next run restores "2"
}

void KALVEX::Command3D15_Click() {
    if (oddsEntryMode()) return;
    List4->Clear();
    EvenSplitResult result;
    {
        plat::HourGlass wait;
        result = evenSplitOfPicks(state.PickFlag, state.Odds, state.EventCount);
    }
    if (const auto labels = evenSplitLabels(result)) {
        for (std::size_t i = 0; i < Label2.size(); ++i) Label2[i]->setText((*labels)[i]);
    } else {
        plat::MsgBox(badDoubleChanceMessage(), this);
    }
}

void KALVEX::Command3D16_Click() {
    List5->setGeometry(keys->List2->geometry());
    List5->show();
    keys->List2->hide();
    List5->Clear();
    std::vector<EventOdds> events;
    events.reserve(std::size_t(std::max<int>(state.EventCount, 0)));
    for (int i = 1; i <= state.EventCount; ++i)
        events.push_back({i, kx::Val(Grid1->textAt(i, 1)), kx::Val(Grid1->textAt(i, 2)), kx::Val(Grid1->textAt(i, 3))});
    for (const QString& line : evennessOrder(events)) List5->AddItem(line);
    // the grid's current cell ends where reading the odds left it
    if (state.EventCount >= 1) {
        Grid1->setRow(state.EventCount);
        Grid1->setCol(3);
    }
}

void KALVEX::List5_DblClick() {
    List5->hide();
    keys->List2->show();
}

void KALVEX::Command3D32_Click() {
    keys->showRowOddsTotal();
}

}  // namespace kalvex

#include "kalvex/random/grouped_random_key_dialog.h"

#include "common/numbers.h"
#include "common/text_file.h"
#include "kalvex/random/group_assignment_dialog.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/ui.h"
#include "kalvex/random/spreadsheet_export.h"

namespace kalvex {

namespace {

using plat::named;


// The hourglass over the dialog while a run goes on, the normal pointer over
// "Állj", the one button that acts meanwhile.
class BusyPointer {
public:
    BusyPointer(QWidget& dialog, QWidget* stop) : dialog_(dialog), stop_(stop) {
        dialog_.setCursor(Qt::WaitCursor);
        stop_->setCursor(Qt::ArrowCursor);
    }
    ~BusyPointer() {
        dialog_.unsetCursor();
        stop_->unsetCursor();
    }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    QWidget& dialog_;
    QWidget* stop_;
};

}  // namespace

kiertekel::kiertekel(KalvexState& state, const GroupedPicks& picks, const QString& appFolder, QWidget* parent)
    : RandomKeyForm(QStringLiteral("kiertekel"),
                    QStringLiteral("  CSOPORTOSÍTOTT KALVEX KULCS GENERÁLÁS          Dorvak-Soft/2015"),
                    // the identity box ends before List1, which begins at 2160
                    {1260, 1560, 1260, 600}, parent),
      state_(state), picks_(picks), appFolder_(appFolder) {
    Text6 = box("Text6", "Min. odds:", 3023, 5520, 900);
    Text6->setText(QStringLiteral("0"));
    Text8 = box("Text8", "Max. odds:", 5000, 5520, 900);
    Text8->setText(QStringLiteral("4000"));
    Label14 = named(new QLabel(QStringLiteral("Oddsokra szűrő feltétel"), this), QStringLiteral("Label14"));
    QPalette blue = Label14->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label14->setPalette(blue);
    plat::place(Label14, 2805, 5235, 2400, 255);

    Command3D4 = button("Command3D4", QStringLiteral("Kijelöl"), 480, 3540, 1395);
    Command3D6 = button("Command3D6", QStringLiteral("Mégsem"), 2660, 5940, 1215);
    setSharedHelp();
    Panel3D1->setHelp(Command3D4, QStringLiteral("Itt lehet kiválasztani a eseményeket"));
    connect(Command3D4, &QPushButton::clicked, this, &kiertekel::Command3D4_Click);
    connect(Command3D3, &QPushButton::clicked, this, &kiertekel::Command3D3_Click);
    connect(Command3D2, &QPushButton::clicked, this, &kiertekel::Command3D2_Click);
    connect(Command3D1, &QPushButton::clicked, this, &kiertekel::Command3D1_Click);
    connect(Command3D6, &QPushButton::clicked, this, &kiertekel::Command3D6_Click);
    connect(SSCommand1, &QPushButton::clicked, this, &kiertekel::SSCommand1_Click);
    connect(List1, &plat::ListBox::KeyPress, this, &kiertekel::List1_KeyPress);
}

kiertekel::~kiertekel() = default;

void kiertekel::Form_Load() {
    grouping_.invalid = true;
    Label1->setText(QString());
    const int cells = std::min<int>(state_.CellCount, kx::kOddsTableSize - 1);
    SavedPick.assign(std::size_t(kx::kOddsTableSize), 0);
    for (int p = 1; p <= cells; ++p) SavedPick[std::size_t(p)] = state_.PickFlag[std::size_t(p)];
    Label6->setText(kx::SignForm(picks_.groupEventCount));
    plat::centreOnScreen(this);
}

void kiertekel::Command3D4_Click() {
    if (run_.running()) return;
    if (!valaszt_) {
        valaszt_ = std::make_unique<valaszt>(state_, picks_, grouping_, this);
        valaszt_->Form_Load();
    }
    plat::ShowModal(*valaszt_);
}

std::function<bool()> kiertekel::stopCheck(ThrottledYield& yield) {
    return [this, &yield] {
        yield.poll();
        return run_.stopRequested();
    };
}

void kiertekel::setBoxesEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Check1})
        w->setEnabled(enabled);
}

void kiertekel::Command3D3_Click() {
    if (run_.running()) return;
    if (grouping_.invalid) {
        plat::MsgBox({QStringLiteral("Hibás kiválasztás !"), kx::MsgIcon::Critical, kBanner}, this);
        return;
    }
    RunState::Press press(run_);
    GroupedKeySettings settings;
    std::optional<kx::Message> refused;
    {
        plat::HourGlass hourglass;
        List1->Clear();
        const GroupedKeyBoxes boxes{Text1->text(), Text2->text(), Text7->text(), Text3->text(),
                                    Text6->text(), Text8->text(), Check1->isChecked()};
        refused = checkGroupedKey(boxes, grouping_, picks_.groupEventCount, state_.MaxOdds, settings);
    }
    if (refused) {
        plat::MsgBox(*refused, this);
        return;
    }
    const auto startOddsList = [this] {
        List4->Clear();
        List4->AddItem(QStringLiteral(" Oddsok"));
        List4->AddItem(QString());
    };
    startOddsList();

    BusyPointer busy(*this, SSCommand1);
    run_.startLoop();
    SSCommand1->setFocus();
    setBoxesEnabled(false);
    RandomSource random = RandomSource::forPress();
    ThrottledYield yield;
    GroupedKeyProgress progress;
    progress.shouldStop = stopCheck(yield);
    progress.slotDone = [this](int rows, int slot) {
        Label1->setText(kx::SignForm(rows));
        Label7->setText(kx::SignForm(slot));
        Label1->repaint();
        Label7->repaint();
    };
    progress.runDone = [this](int runsDone) { Text3->setText(kx::Shortest(double(runsDone))); };
    // the rows show as they come, so an export meanwhile takes those made so far
    bool firstRun = true;
    progress.runStarted = [&] {
        // every run starts afresh: a stop that came in the slot completing
        // the previous run did not end the press
        run_.startLoop();
        if (!firstRun) {
            List1->Clear();
            startOddsList();
        }
        firstRun = false;
    };
    progress.rowAccepted = [this](std::span<const int> row, float odds) {
        List1->AddItem(groupedRowText(row));
        List4->AddItem(oddsLine(odds));
    };
    const GroupedKeyResult result = generateGroupedKey(
        {settings, grouping_, state_.PickFlag, state_.Odds, std::min<int>(state_.CellCount, kx::kOddsTableSize - 1)},
        random, progress);

    // the key may be an earlier run put back
    List1->Clear();
    for (const QString& row : result.key.sortedTexts()) List1->AddItem(row);
    startOddsList();
    List2->Clear();
    for (const QString& line : occurrenceLines(result.key.occurrence(state_.CellCount), state_.CellCount))
        List2->AddItem(line);
    // the odds lines belong to the rows the list shows, also when an earlier
    // run was put back
    for (float odds : result.key.odds) List4->AddItem(oddsLine(odds));
    if (result.maxRunsText) Text3->setText(*result.maxRunsText);
    Label7->setText(kx::SignForm(List1->ListCount()));
    setBoxesEnabled(true);
    run_.endLoop();
}

void kiertekel::Command3D2_Click() {
    if (run_.running()) return;
    int hits = 0, runs = 0;
    const QStringList rows = List1->items();
    if (const auto refused = checkGroupedTest(int(rows.size()), Text4->text(), Text5->text(), grouping_.pickCount,
                                              state_.PickFlag, state_.CellCount, hits, runs)) {
        plat::MsgBox(*refused, this);
        return;
    }
    List4->Clear();
    RunState::Press press(run_);
    BusyPointer busy(*this, SSCommand1);
    RandomSource random = RandomSource::forPress();
    run_.startLoop();
    SSCommand1->setFocus();
    ThrottledYield yield;
    const GroupedTestResult result =
        testGroupedKey(rows, hits, runs, state_.PickFlag, state_.CellCount, random, stopCheck(yield));
    for (const QString& line : result.lines) List4->AddItem(line);
    List5->Clear();
    for (const QString& line : result.summary()) List5->AddItem(line);
    run_.endLoop();
}

void kiertekel::leave(bool accepted) {
    const int cells = std::min<int>(state_.CellCount, kx::kOddsTableSize - 1);
    for (int p = 1; p <= cells; ++p) state_.PickFlag[std::size_t(p)] = SavedPick[std::size_t(p)];
    valaszt_.reset();
    DialogCancelled = accepted && List1->ListCount() > 0 ? 0 : 1;
    left_ = true;
    done(accepted ? QDialog::Accepted : QDialog::Rejected);
}

void kiertekel::Command3D1_Click() {
    if (run_.running()) return;
    leave(true);
}

void kiertekel::Command3D6_Click() {
    if (run_.running()) return;
    leave(false);
}

void kiertekel::reject() { Command3D6_Click(); }

void kiertekel::SSCommand1_Click() { run_.requestStop(); }

void kiertekel::List1_KeyPress(int& keyAscii) {
    if (isSpreadsheetExportKey(keyAscii)) exportForSpreadsheet(appFolder_, List1->items());
}

}  // namespace kalvex

#include "kalvex/random/random_base_key_dialog.h"

#include "forms/key_save.h"
#include "common/numbers.h"
#include "common/position_key_file.h"
#include "common/text_file.h"
#include "kalvex/core/startup.h"
#include "platform/dialogs.h"
#include "platform/file_dialog.h"
#include "platform/process.h"
#include "platform/ui.h"
#include "kalvex/random/spreadsheet_export.h"

namespace kalvex {

namespace {

using plat::named;


}  // namespace

KULCS::KULCS(const std::vector<qint16>& pickedEvent, int pickCount, int eventCount, const QString& appFolder,
             QWidget* parent)
    : RandomKeyForm(QStringLiteral("KULCS"),
                    QStringLiteral("   KALVEXKULCS GENERÁLÁS  (minimum 1 eltérés !)                  Dorvak-Soft/2015"),
                    {1380, 1380, 1380}, parent),
      pickedEvent_(pickedEvent), pickCount_(pickCount), eventCount_(eventCount),
      appFolder_(appFolder) {
    Label4 = named(new QLabel(this), QStringLiteral("Label4"));
    // the even share of the largest key whole, with its blank in front
    plat::place(Label4, 1380, 3335, 735, 255);
    Command3D5 = button("Command3D5", QStringLiteral("Állományba ment"), 2160, 5160, 1800);
    Command3D4 = button("Command3D4", QStringLiteral("Mégsem"), 2660, 5940, 1215);
    setSharedHelp();
    Panel3D1->setHelp(Command3D5, QStringLiteral("A generált kulcsot alapkulcsként elmenti !"));
    connect(Command3D3, &QPushButton::clicked, this, &KULCS::Command3D3_Click);
    connect(SSCommand1, &QPushButton::clicked, this, &KULCS::SSCommand1_Click);
    connect(Command3D1, &QPushButton::clicked, this, &KULCS::Command3D1_Click);
    connect(Command3D4, &QPushButton::clicked, this, &KULCS::Command3D4_Click);
    connect(Command3D2, &QPushButton::clicked, this, &KULCS::Command3D2_Click);
    connect(Command3D5, &QPushButton::clicked, this, &KULCS::Command3D5_Click);
    connect(List1, &plat::ListBox::KeyPress, this, &KULCS::List1_KeyPress);
}

void KULCS::Form_Load() {
    Label6->setText(kx::Format(double(pickCount_), u"0"));
    Label1->setText(QString());
    DialogCancelled = 0;
    plat::centreOnScreen(this);
}

void KULCS::setBoxesEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{Text1, Text2, Text3, Text4, Text5, Text7, Check1})
        w->setEnabled(enabled);
}

void KULCS::showKey(const BaseRun& key) {
    List1->Clear();
    for (const BaseRow& row : key.rows) List1->AddItem(baseRowText(row));
    List2->Clear();
    for (const QString& line : occurrenceLines(key.occurrence)) List2->AddItem(line);
}

void KULCS::Command3D3_Click() {
    if (run_.running()) return;
    RunState::Press press(run_);
    const double maxRuns = kx::Val(Text3->text());
    List1->Clear();
    const auto checked = checkBaseKeySettings(Text1->text(), Text2->text(), Text7->text(), pickCount_);
    if (const auto* refused = std::get_if<kx::Message>(&checked)) {
        plat::MsgBox(*refused, this);
        return;
    }
    const BaseKeySettings settings = std::get<BaseKeySettings>(checked);
    GameType = settings.gameType;
    Label4->setText(evenShareText(settings, pickCount_));

    plat::HourGlass hourglass;
    run_.startLoop();
    SSCommand1->setFocus();
    setBoxesEnabled(false);
    RandomSource random = RandomSource::forPress();
    ThrottledYield yield;
    BaseRunHooks hooks;
    hooks.poll = [this, &yield] {
        yield.poll();
        return run_.stopRequested();
    };
    hooks.stopRequested = [this] { return run_.stopRequested(); };
    hooks.afterSlot = [this](int rows, long long slot) {
        Label1->setText(kx::SignForm(rows));
        Label7->setText(kx::SignForm(slot));
        Label1->repaint();
        Label7->repaint();
    };
    const BasePress result =
        pressBaseKey(pickedEvent_, eventCount_, settings, maxRuns, Check1->isChecked(), random, hooks,
                     [this](int runsDone) { Text3->setText(kx::Shortest(double(runsDone))); });
    showKey(result.key);
    if (result.runsShown) Text3->setText(*result.runsShown);
    Label7->setText(kx::SignForm(List1->ListCount()));
    setBoxesEnabled(true);
    run_.endLoop();
}

void KULCS::SSCommand1_Click() { run_.requestStop(); }

void KULCS::Command3D2_Click() {
    if (run_.running()) return;
    int hits = 0, runs = 0;
    if (const auto refused = checkBaseKeyTest(List1->ListCount(), Text4->text(), Text5->text(), pickCount_, hits, runs)) {
        plat::MsgBox(*refused, this);
        return;
    }
    List4->Clear();
    std::vector<BaseRow> rows;
    for (const QString& text : List1->items()) rows.push_back(baseRowSerials(text));
    plat::HourGlass hourglass;
    RandomSource random = RandomSource::forPress();
    const BaseKeyTestResult result = testBaseKey(rows, hits, runs, pickedEvent_, 3 * eventCount_, random);
    for (const QString& line : result.lines) List4->AddItem(line);
    List5->Clear();
    for (const QString& line : result.summary()) List5->AddItem(line);
}

void KULCS::Command3D5_Click() {
    if (run_.running() || List1->ListCount() == 0) return;
    // each event by its place among the events that take part
    std::vector<int> position(pickedEvent_.size(), 0);
    int next = 0;
    for (std::size_t serial = 1; serial < pickedEvent_.size() && serial <= 999; ++serial)
        if (int(serial) <= eventCount_ && pickedEvent_[serial] == 1) position[serial] = ++next;
    std::vector<std::vector<int>> rows;
    for (const QString& text : List1->items()) {
        std::vector<int> row;
        for (int serial : baseRowSerials(text))
            row.push_back(serial >= 0 && std::size_t(serial) < position.size() ? position[std::size_t(serial)] : 0);
        rows.push_back(std::move(row));
    }
    // a position key is no key file: filenev.txt keeps naming the key saved last
    plat::CommonDialog dialog;
    forms::KeySave save{appFolder_, QStringLiteral("kulcs.txt")};
    save.recordLastKey = false;
    forms::saveKey(this, dialog, save, [&rows](const QString& path) { return kx::writePositionKeyFile(path, rows); });
}

void KULCS::leave(bool accepted) {
    DialogCancelled = accepted && List1->ListCount() > 0 ? 0 : 1;
    left_ = true;
    done(accepted ? QDialog::Accepted : QDialog::Rejected);
}

void KULCS::Command3D1_Click() {
    if (run_.running()) return;
    leave(true);
}

void KULCS::Command3D4_Click() {
    if (run_.running()) return;
    leave(false);
}

void KULCS::reject() { Command3D4_Click(); }

void KULCS::List1_KeyPress(int& keyAscii) {
    if (isSpreadsheetExportKey(keyAscii)) exportForSpreadsheet(appFolder_, List1->items());
}

}  // namespace kalvex

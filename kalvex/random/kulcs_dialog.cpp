#include "kalvex/random/kulcs_dialog.h"

#include "common/forms/key_save.h"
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
    : QDialog(parent), pickedEvent_(pickedEvent), pickCount_(pickCount), eventCount_(eventCount),
      appFolder_(appFolder) {
    setObjectName(QStringLiteral("KULCS"));
    setWindowTitle(QStringLiteral("   KALVEXKULCS GENERÁLÁS  (minimum 1 eltérés !)                  Dorvak-Soft/2015"));
    setModal(true);
    plat::setClientSize(this, 7980, 6765);

    const auto box = [this](const char* name, const char* caption, int left, int top, int captionWidth) {
        auto* text = named(new plat::TextBox(this), QString::fromLatin1(name));
        plat::place(text, left, top, 735, 315);
        if (caption) {
            auto* label = new QLabel(QString::fromUtf8(caption), this);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            plat::place(label, left - captionWidth - 60, top, captionWidth, 315);
        }
        return text;
    };
    Text7 = box("Text7", "Azonosság :", 1380, 4440, 1100);
    Text2 = box("Text2", "Játéktipus :", 1380, 4800, 1100);
    Text1 = box("Text1", "Szelv. sz.  :", 1380, 5160, 1100);
    Text3 = box("Text3", nullptr, 1380, 5520, 0);
    auto* maxRuns = new QLabel(QStringLiteral("Max szor"), this);
    plat::place(maxRuns, 120, 5520, 800, 315);
    Check1 = named(new QCheckBox(this), QStringLiteral("Check1"));
    plat::place(Check1, 960, 5565, 195, 195);

    auto* events = new QLabel(QStringLiteral("Esemény db. :"), this);
    plat::place(events, 120, 3035, 1200, 255);
    Label6 = named(new QLabel(this), QStringLiteral("Label6"));
    plat::place(Label6, 1380, 3035, 600, 255);
    Label4 = named(new QLabel(this), QStringLiteral("Label4"));
    plat::place(Label4, 1380, 3335, 600, 255);
    Label1 = named(new QLabel(this), QStringLiteral("Label1"));
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    plat::place(Label1, 1320, 2410, 735, 285);
    Label7 = named(new QLabel(this), QStringLiteral("Label7"));
    Label7->setFrameStyle(QFrame::Box | QFrame::Plain);
    plat::place(Label7, 120, 5940, 600, 285);

    List1 = named(new plat::ListBox(this), QStringLiteral("List1"));
    List1->setSorted(true);
    plat::place(List1, 2160, 120, 3375, 4935);
    List2 = named(new plat::ListBox(this), QStringLiteral("List2"));
    plat::place(List2, 480, 120, 1395, 2010);
    Label11 = named(new QLabel(QStringLiteral("hiba  0  1  2   3"), this), QStringLiteral("Label11"));
    plat::place(Label11, 5820, 60, 1995, 240);
    List4 = named(new plat::ListBox(this), QStringLiteral("List4"));
    plat::place(List4, 5820, 300, 1995, 3765);
    List5 = named(new plat::ListBox(this), QStringLiteral("List5"));
    plat::place(List5, 5820, 4222, 1995, 840);

    const auto button = [this](const char* name, const QString& caption, int left, int top, int width) {
        auto* b = named(new QPushButton(caption, this), QString::fromLatin1(name));
        plat::place(b, left, top, width, 375);
        return b;
    };
    Command3D3 = button("Command3D3", QStringLiteral("Generálás"), 465, 3990, 1395);
    Command3D5 = button("Command3D5", QStringLiteral("Állományba ment"), 2160, 5160, 1800);
    Command3D1 = button("Command3D1", QStringLiteral("Elfogad"), 780, 5940, 1215);
    Command3D4 = button("Command3D4", QStringLiteral("Mégsem"), 2660, 5940, 1215);
    SSCommand1 = button("SSCommand1", QStringLiteral("Állj"), 4240, 5940, 1215);
    Command3D2 = button("Command3D2", QStringLiteral("Random teszt indul"), 5820, 5940, 1995);
    Text4 = box("Text4", "Találat :", 7200, 5220, 700);
    plat::place(Text4, 7200, 5220, 600, 315);
    Text5 = box("Text5", "Teszt :", 6960, 5580, 700);
    plat::place(Text5, 6960, 5580, 840, 315);

    Panel3D1 = named(new plat::StatusPanel(this), QStringLiteral("Panel3D1"));
    plat::place(Panel3D1, 0, 6360, 7995, 375);
    Panel3D1->clearOnBareArea(this);
    Panel3D1->setHelp(Command3D3, QStringLiteral("A feltételek JÓ megadása után a kulcs generálása"));
    Panel3D1->setHelp(SSCommand1, QStringLiteral("Túl hosszú futás leállítása !"));
    Panel3D1->setHelp(Command3D5, QStringLiteral("A generált kulcsot alapkulcsként elmenti !"));
    Panel3D1->setHelp(Check1, QStringLiteral("Ha bejelölt, akkor feltétel nélkül 'max szor'-szor ujragenerál !"));
    Panel3D1->setHelp(Text1, QStringLiteral(
                                 "Itt azt kell megadni, hogy hány szelvényre próbálja a kulcsot előállitani !"));
    Panel3D1->setHelp(Text2, QStringLiteral("Itt a játéktipust kell megadni 1 - 14 !"));
    Panel3D1->setHelp(Text3, QStringLiteral(
                                 "Itt lehet megadni, hogy a kulcs generálást hányszor futtassa (egyenletesség !)"));
    Panel3D1->setHelp(Text4, QStringLiteral("A kiválasztott események közül hányat találtam el !"));
    Panel3D1->setHelp(Text5, QStringLiteral("Hányszor fusson le a teszt !"));
    Panel3D1->setHelp(Text7, QStringLiteral("Itt kell megadni, hogy a generált kulcs sorai maximum hány elemben "
                                            "egyezhetnek meg !"));
    // while a run goes on these lists keep the panel as it was
    const auto idleHelp = [this](QString text) {
        return [this, text] { return running() ? Panel3D1->text() : text; };
    };
    Panel3D1->setHelp(List2, idleHelp(QStringLiteral("Az egyes események előfordulása a kulcsban")));
    Panel3D1->setHelp(List4, idleHelp(QStringLiteral(
                                 "Részletes TESZT eredmény ! 1.o. ssz., 2.o. telitalálat db, 3.o. egyhibás db...")));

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

#include "yieldtune/yieldtune_window.h"

#include <QCloseEvent>

#include "common/decimal_check.h"
#include "common/file_set.h"
#include "common/numbers.h"
#include "common/offer_files.h"
#include "common/odds_editor.h"
#include "common/text_file.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/ui.h"
#include "yieldtune/saved_offer.h"

namespace yieldtune {

namespace {

using plat::TwipRect;

constexpr int kClientWidth = 11490;
constexpr int kClientHeight = 7320;
constexpr int kButtonHeight = 315;

QPushButton* button(QWidget* window, const QString& name, const QString& caption, int left, int top, int width) {
    return plat::control<QPushButton>(window, name, TwipRect{left, top, width, kButtonHeight}, caption);
}

}  // namespace

KALVEX::KALVEX(const QString& appFolder, QWidget* parent) : plat::ProgramWindow(appFolder, parent) {
    setObjectName(QStringLiteral("KALVEX"));
    setWindowTitle(QStringLiteral("   Kalvex  optimalizálás.") + QString(60, u' ') + kTitle);
    plat::setClientSize(this, kClientWidth, kClientHeight);
    createControls();
    createHelpTexts();
}

void KALVEX::createControls() {
    forms::OddsGridOptions options;
    options.serialColumn = true;   // a numbered sheet: no identifiers come
    options.drawnDateMark = true;  // a row mark shows without its picture too
    grid = new forms::OddsGrid(this, state, appFolder_, options);
    grid->placeAt(60, 60, 3660, 5460);
    Grid1 = grid->Grid1;
    Text1 = grid->Text1;
    Text3 = grid->Text3;
    Option3D1 = grid->Option3D1;
    Label1 = grid->Label1;
    Label11 = grid->Label11;
    // two lines: the caption is wider than the room beside the maximum odds
    Label10 = plat::control<QLabel>(this, "Label10", {1380, 5900, 840, 400}, QStringLiteral("Maximális  ODDS:"));
    Label10->setWordWrap(true);

    // the offer rows and their buttons at the upper right
    List5 = plat::control<plat::ListBox>(this, "List5", {3780, 60, 5880, 2130});
    List5->setMultiSelect(plat::ListBox::Select::Extended);
    List5->setHorizontalExtent(3 * List5->width());
    List6 = plat::control<plat::ListBox>(this, "List6", {3780, 60, 5880, 2130});
    List6->hide();
    // the clipboard buttons to the right of the rows they fill
    Command1 = button(this, "Command1", QStringLiteral("Vágólap betölt"), 9720, 60, 1710);
    Command2 = button(this, "Command2", QStringLiteral("Vágólap hozzáfűz"), 9720, 405, 1710);
    Command3 = button(this, "Command3", QStringLiteral("Sor töröl"), 9720, 750, 1710);
    Command6 = button(this, "Command6", QStringLiteral("Edit"), 3780, 2250, 540);
    Text6 = plat::control<plat::TextBox>(this, "Text6", {4350, 2250, 420, kButtonHeight});
    Text6->setText(QStringLiteral("19"));
    Command4 = button(this, "Command4", QStringLiteral("Odds"), 3780, 2610, 600);
    Command5 = button(this, "Command5", QStringLiteral("Re"), 4410, 2610, 420);
    SSCommand3 = button(this, "SSCommand3", QStringLiteral("Kalvex"), 4860, 2610, 780);
    Command8 = button(this, "Command8", QStringLiteral("M"), 5670, 2610, 360);
    Command9 = button(this, "Command9", QStringLiteral("V"), 6060, 2610, 360);

    // the key list under them, its generators at the right
    keys = new forms::KeyListPart(this, {}, [] {
        forms::KeyListNames names;
        names.rowNumber = QString();  // Label4 is the stake split's caption here
        return names;
    }());
    const int statsRight = keys->placeAt(3780, 3000) + 900;
    List4 = plat::control<plat::ListBox>(this, "List4", {3780, 3000, 2520, 2490});
    List4->setSorted(true);
    List4->hide();
    // The generators right of the figures: the one-pick family in two rows
    // ("1 K.", "3 K.", "5 K." over "2 K.", "4 K."), the multi-pick family to
    // their right ("2 K.", "4 K." over "3 K.", "5 K."), "6 K." to "8 K."
    // under them; the total and the hits in a column of their own.
    const int buttonWidth = 570;
    const auto column = [&](int i) { return statsRight + 60 + i * (buttonWidth + 30); };
    Command3D3 = button(this, "Command3D3", QStringLiteral("Számol"), column(0), 3000, 2 * buttonWidth + 30);
    const int upper = 3345, lower = 3690;
    Command3D58 = button(this, "Command3D58", QStringLiteral("1 K."), column(0), upper, buttonWidth);
    const std::array<const char*, 4> singleNames{"Command3D8", "Command3D6", "Command3D7", "Command3D9"};
    const std::array<const char*, 4> multiNames{"Command3D50", "Command3D48", "Command3D49", "Command3D52"};
    for (int i = 0; i < 4; ++i) {
        const QString caption = QStringLiteral("%1 K.").arg(i + 2);
        // 2 and 4 below 1 and 3, 3 and 5 beside 1 in the upper row
        const bool even = i % 2 == 0;
        singlePickButtons[std::size_t(i)] = button(this, QString::fromLatin1(singleNames[std::size_t(i)]), caption,
                                                   column(even ? i / 2 : i / 2 + 1), even ? lower : upper, buttonWidth);
        multiPickButtons[std::size_t(i)] = button(this, QString::fromLatin1(multiNames[std::size_t(i)]), caption,
                                                  column(3 + i / 2), even ? upper : lower, buttonWidth);
    }
    const std::array<const char*, 3> sixToEightNames{"Command3D27", "Command3D28", "Command3D29"};
    for (int i = 0; i < 3; ++i)
        sixToEightButtons[std::size_t(i)] =
            button(this, QString::fromLatin1(sixToEightNames[std::size_t(i)]), QStringLiteral("%1 K.").arg(i + 6),
                   column(i), 4035, buttonWidth);
    // the total just above the hit count, "Talál" just below it
    const int totalWidth = 2 * buttonWidth + 30;
    Command3D32 = button(this, "Command3D32", QStringLiteral("Totál"), column(3), 4035, totalWidth);
    plat::place(keys->Label9, column(3), 4380, totalWidth, 240);
    Text5 = plat::control<plat::TextBox>(this, "Text5", {column(3), 4650, totalWidth, kButtonHeight});
    Command7 = button(this, "Command7", QStringLiteral("Talál"), column(3), 4995, totalWidth);

    // the odds and pick buttons under the key list
    Command3D5 = button(this, "Command3D5", QStringLiteral("Tipp töröl"), 3780, 5880, 900);
    Check3D2 = plat::control<QCheckBox>(this, "Check3D2", {4710, 5895, 240, 285});
    Command3D2 = button(this, "Command3D2", QStringLiteral("Odds mentés"), 4980, 5880, 1110);
    Command3D11 = button(this, "Command3D11", QStringLiteral("Odds töröl"), 6120, 5880, 960);

    // the stake optimisation, the double-chance ratio and the stake split
    Command3D23 = button(this, "Command3D23", QStringLiteral("Optimalizálás"), 3780, 6240, 1200);
    Text4 = plat::control<plat::TextBox>(this, "Text4", {5010, 6240, 420, kButtonHeight});
    Text4->setText(QStringLiteral("2"));
    Spin1 = plat::control<plat::SpinButton>(this, "Spin1", {5445, 6240, 240, kButtonHeight});
    SSCommand2 = button(this, "SSCommand2", QStringLiteral("A"), 5715, 6240, 330);
    Command3D15 = button(this, "Command3D15", QStringLiteral("Egyenletes"), 6090, 6240, 1020);
    for (int i = 0; i < 3; ++i) {
        Label2[std::size_t(i)] =
            plat::control<plat::Label>(this, QStringLiteral("Label2_%1").arg(i), {7140 + i * 510, 6240, 480, 285});
        Label2[std::size_t(i)]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    Label4 = plat::control<QLabel>(this, "Label4", {3780, 6630, 1560, 285}, QStringLiteral("Megjátszandó tét:"));
    Text2 = plat::control<plat::TextBox>(this, "Text2", {5370, 6600, 900, kButtonHeight});
    SSCommand1 = button(this, "SSCommand1", QStringLiteral("Meghatároz"), 6300, 6600, 1110);
    Command3D1 = button(this, "Command3D1", QStringLiteral("KILÉPÉS"), kClientWidth - 60 - 1260, 6600, 1260);

    Panel3D1 = plat::control<plat::StatusPanel>(this, "Panel3D1", {60, 6960, kClientWidth - 120, 300});

    connect(List5, &plat::ListBox::Click, this, &KALVEX::List5_Click);
    connect(Command3D5, &QPushButton::clicked, this, &KALVEX::Command3D5_Click);
    connect(Command3D2, &QPushButton::clicked, this, &KALVEX::Command3D2_Click);
    connect(Command3D11, &QPushButton::clicked, this, &KALVEX::Command3D11_Click);
    connect(Command3D1, &QPushButton::clicked, this, &KALVEX::Command3D1_Click);
    connect(Command8, &QPushButton::clicked, this, &KALVEX::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &KALVEX::Command9_Click);
    connect(Command1, &QPushButton::clicked, this, &KALVEX::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &KALVEX::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &KALVEX::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &KALVEX::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &KALVEX::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &KALVEX::Command6_Click);
    connect(SSCommand3, &QPushButton::clicked, this, &KALVEX::SSCommand3_Click);
    connectGenerators();
    connectStakeControls();
}

void KALVEX::createHelpTexts() {
    Panel3D1->clearOnBareArea(this);
    Panel3D1->setHelp(Option3D1[0], QStringLiteral("Odds felvitel módosítás !"));
    Panel3D1->setHelp(Option3D1[1], QStringLiteral("Tipp megadás - kijelölés !"));
    Panel3D1->setHelp(Text3, [this] { return kx::maxOddsHelpText(state.MaxOdds); });
    Panel3D1->setHelp(List5, QStringLiteral("A kijelölt sornak megfelelően pozícionálja az *odssok* táblázatát!"));
    Panel3D1->setHelp(Text6, QStringLiteral("Az esemény szöveges leírásának kezdő pozíciója adható itt meg!"));
    Panel3D1->setHelp(Command8,
                      QStringLiteral("A rögzített odds és *fogadási ajánlat* MÁS NÉVEN történő mentése !"));
    Panel3D1->setHelp(Command9, QStringLiteral("A MÁS NÉVEN mentett odds és *fogadási ajánlat* betöltése !"));
    Panel3D1->setHelp(Command3D2, QStringLiteral("A rögzített odds és *fogadási ajánlat* mentése !"));
    Panel3D1->setHelp(Command3D11, QStringLiteral("Odds lista törlése - nullázása !"));
    Panel3D1->setHelp(Command3D1, QStringLiteral("A program befejezése !"));
    Panel3D1->setHelp(Command1, QStringLiteral("A kijelölt események betöltése !"));
    Panel3D1->setHelp(Command2, QStringLiteral("A kijelölt eseményeknek a meglévőkhöz fűzése !"));
    Panel3D1->setHelp(Command3, QStringLiteral("A kijelölt sort(sorokat) törli."));
    Panel3D1->setHelp(Command4, QStringLiteral("A listában szereplő oddsokat, a táblázatba tölti !"));
    Panel3D1->setHelp(Command5,
                      QStringLiteral("A listában szereplő eseményeket átsorszámozza (utána *odds* szükséges) !"));
    Panel3D1->setHelp(Command6, QStringLiteral("A betöltött eseményeket tudjuk formázni, szerkeszteni!"));
    Panel3D1->setHelp(SSCommand3, QStringLiteral("A *fogadási ajánlat* KALVEX formátumban (reszlet.txt "
                                                 "azononosito.txt kalvex.txt) történő mentése !"));
    Panel3D1->setHelp(Label2[0], QStringLiteral("Az első oddst ennyiszer kell játszani  (maximum 10) !"));
    Panel3D1->setHelp(Label2[1], QStringLiteral("A második oddst ennyiszer kell játszani  (maximum 10) !"));
    Panel3D1->setHelp(Label2[2], QStringLiteral("Nyereség - befektetés aránya !"));
}

bool KALVEX::Form_Load() {
    plat::setTopmost(this, true);
    // the parameter file must be there; what it records is not used
    if (!kx::readTextFile(appFile(QStringLiteral("kalvex.dat")), nullptr, kx::file_limits::kOffer)) {
        plat::MsgBox(kx::noParameterFile(kTitle), this);
        endProgram();
        return false;
    }
    state.MaxOdds = kStartMaxOdds;
    Text3->setText(kx::Shortest(state.MaxOdds));
    state.EventCount = kEventCount;
    state.CellCount = qint16(kEventCount * 3);
    Grid1->setRows(state.EventCount + 1);

    const kx::DecimalCheck decimal = kx::decimalPointCheck(0);
    state.DecimalSep = decimal.separator;
    state.DecimalChar = decimal.decimalChar;
    if (decimal.warning) plat::MsgBox(*decimal.warning, this);

    state.OddsChanged = 0;
    grid->layOut();
    std::fill(state.EventPickCount.begin(), state.EventPickCount.end(), qint16(0));

    // Without saved odds the editor stays bound to no cell; the saved rows
    // are read all the same, so that the next save does not lose them.
    if (const auto odds = readSavedOdds(appFile(kSavedOddsName), state.EventCount)) showOdds(*odds);
    else grid->EditRow = grid->EditCol = 0;
    addSavedRows(appFile(kSavedRowsName));
    return true;
}

void KALVEX::showOdds(const std::vector<float>& odds) {
    grid->clearOdds();
    state.Odds = odds;
    grid->showOffer({});
    Grid1->setFocus();
}

void KALVEX::addSavedRows(const QString& path) {
    const std::optional<QStringList> rows = plat::readLines(path, this, kTitle);
    if (!rows) return;
    for (const QString& row : *rows) List5->AddItem(row);
}

QStringList KALVEX::oddsLinesOfGrid() const {
    return oddsLinesFromCells([this](int event, int column) { return Grid1->textAt(event, column); },
                              state.EventCount);
}

void KALVEX::List5_Click() {
    if (List5->ListCount() == 0) return;
    Grid1->setTopRow(offerRowTopRow(List5->List(List5->ListIndex()), state.EventCount));
}

void KALVEX::Command3D5_Click() {
    grid->removePicks();
    keys->picksCleared(Check3D2->isChecked());
    for (plat::Label* l : Label2) l->setText(QString());
}

void KALVEX::Command3D2_Click() {
    QString failed;
    if (!writeSavedOffer(appFile(kSavedOddsName), oddsLinesOfGrid(), appFile(kSavedRowsName), List5->items(),
                         &failed)) {
        plat::MsgBox(kx::failedSaveMessage(failed, kx::saveFailed(failed, kTitle)), this);
        return;
    }
    state.OddsChanged = 0;
}

void KALVEX::Command3D11_Click() {
    if (!grid->oddsEntryMode()) {
        plat::MsgBox(kx::oddsEntryModeNeeded(kTitle), this);
        return;
    }
    grid->clearOdds();
    keys->clearRowOdds();
}

void KALVEX::Command3D1_Click() {
    if (forms::mayEndWithOdds(state, kTitle, this)) endProgram();
}

void KALVEX::closeEvent(QCloseEvent* event) {
    // The window's close box asks like "KILÉPÉS" does.
    if (!programEnded_) Command3D1_Click();
    if (programEnded_) event->accept();
    else event->ignore();
}

void KALVEX::setUpDialog() {
    CommonDialog1.InitDir = appFolder_;
    CommonDialog1.Filter = QStringLiteral("Text(*.txo)|*.txo|Minden(*.*)|*.*");
    CommonDialog1.FilterIndex = 1;
    CommonDialog1.DefaultExt = QStringLiteral("txo");
}

void KALVEX::Command8_Click() {
    setUpDialog();
    CommonDialog1.OverwritePrompt = true;
    if (!CommonDialog1.ShowSave(this)) return;
    const QString oddsPath = pairedName(CommonDialog1.FileName, QStringLiteral("txo"));
    const QString rowsPath = pairedName(oddsPath, QStringLiteral("txr"));
    CommonDialog1.FileName = oddsPath;
    QString failed;
    if (!writeSavedOffer(oddsPath, oddsLinesOfGrid(), rowsPath, List5->items(), &failed)) {
        plat::MsgBox(kx::failedSaveMessage(failed, kx::saveFailed(failed, kTitle)), this);
        return;
    }
    CommonDialog1.FileName = rowsPath;
    state.OddsChanged = 0;
}

void KALVEX::Command9_Click() {
    setUpDialog();
    CommonDialog1.OverwritePrompt = false;
    if (!CommonDialog1.ShowOpen(this)) return;
    const QString oddsPath = CommonDialog1.FileName;
    kx::ReadFailure failure = kx::ReadFailure::None;
    const std::optional<std::vector<float>> odds = readSavedOdds(oddsPath, state.EventCount, &failure);
    if (!odds) {
        // nothing has changed; a file that is there and yet was not read whole says so
        plat::sayReadFailure(oddsPath, failure, this, kTitle);
        return;
    }
    List5->Clear();
    showOdds(*odds);
    CommonDialog1.FileName = pairedName(oddsPath, QStringLiteral("txr"));
    addSavedRows(CommonDialog1.FileName);
}

}  // namespace yieldtune

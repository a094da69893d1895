#include "poolkeys/pool_table_window.h"

#include <QScrollBar>
#include <algorithm>

#include "forms/key_open.h"
#include "forms/key_save.h"
#include "common/identifier_sort.h"
#include "common/key_catalogue.h"
#include "common/key_file.h"
#include "common/numbers.h"
#include "common/offer_files.h"
#include "common/text_file.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/keys.h"
#include "platform/ui.h"
#include "poolkeys/pool_exchange_dialog.h"
#include "poolkeys/pairing_dialog.h"
#include "poolkeys/partial_pool_key_file.h"
#include "poolkeys/pool_catalogues.h"
#include "poolkeys/pool_conversion.h"
#include "poolkeys/pool_extension.h"
#include "poolkeys/table_keys.h"
#include "poolkeys/pool_statistics_dialog.h"
#include "poolkeys/wait_box.h"

namespace poolkeys {

namespace {

constexpr int kColumnsRightOfFirst = 20;
// under its two-line heading the table shows all thirteen positions without
// scrolling; what stands below it moves down as far
constexpr int kBelowTable = 210;  // how far right of the first shown column the editor may go

const QString kPositionModeCaption = QStringLiteral("1 esemény, több kimenettel !");
const QString kPairingModeCaption = QStringLiteral("Egy kulcs-sor több esemény !");
const QString kPoolKeyFilter = QStringLiteral("Text(*.txt)|*.txt|Minden(*.*)|*.*");

QPushButton* button(QWidget* parent, const QString& name, const QString& text, plat::TwipRect r) {
    auto* b = plat::control<QPushButton>(parent, name, r, text);
    // Enter belongs to the table and its editor
    b->setAutoDefault(false);
    return b;
}

bool isTipKey(int keyAscii) { return keyAscii == '1' || keyAscii == '2' || keyAscii == 'x' || keyAscii == 'X'; }

}  // namespace

totorogz::totorogz(const QString& appFolder, QWidget* parent) : plat::ProgramWindow(appFolder, parent) {
    setObjectName(QStringLiteral("totorogz"));
    setWindowTitle(QStringLiteral("  TOTO kulcsok, kalvex játékban történő behelyettesítése !"));
    plat::setClientSize(this, 12660, 6660 + kBelowTable);
    useSuiteLook();
    createControls();
}

totorogz::~totorogz() = default;

void totorogz::createControls() {
    Grid1 = plat::control<plat::Grid>(this, QStringLiteral("Grid1"), {120, 120, 8640, 3660 + kBelowTable});
    Command3D7[0] = button(this, QStringLiteral("Command3D7_0"), QStringLiteral("csere"), {8820, 585, 660, 240});

    List5 = plat::control<plat::ListBox>(this, QStringLiteral("List5"), {9600, 120, 2940, 3120});
    List3 = plat::control<plat::ListBox>(this, QStringLiteral("List3"), {9600, 120, 2940, 3120});
    List3->setSorted(true);
    List3->hide();
    SSCommand6 = button(this, QStringLiteral("SSCommand6"), QStringLiteral("Azon->Msz."), {9600, 3360, 1440, 405});
    SSCommand5 = button(this, QStringLiteral("SSCommand5"), QStringLiteral("Azon. rendez"), {11100, 3360, 1440, 405});

    Label7 = plat::control<QLabel>(this, QStringLiteral("Label7"), {120, 3900 + kBelowTable, 1200, 300},
                                   QStringLiteral("cella érték"));
    Label7->setStyleSheet(QStringLiteral("background-color: yellow;"));
    Label7->setAlignment(Qt::AlignCenter);
    Text1 = plat::control<plat::TextBox>(this, QStringLiteral("Text1"), {1380, 3870 + kBelowTable, 720, 345});
    Text1->emptiesOnDoubleClick = false;
    Label2 = plat::control<QLabel>(this, QStringLiteral("Label2"), {2280, 3900 + kBelowTable, 780, 300},
                                   QStringLiteral("Sorok:"));
    Label3 = plat::control<QLabel>(this, QStringLiteral("Label3"), {3060, 3900 + kBelowTable, 660, 300});
    Check3D1 = plat::control<QCheckBox>(this, QStringLiteral("Check3D1"), {3900, 3870 + kBelowTable, 3900, 345},
                                        kPositionModeCaption);
    Check3D1->setChecked(true);
    Label1 = plat::control<QLabel>(this, QStringLiteral("Label1"), {120, 4320 + kBelowTable, 12420, 300});
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);

    constexpr int kLeft = 120, kStep = 1560, kWidth = 1500, kHeight = 405;
    const auto at = [](int column, int row) {
        return plat::TwipRect{kLeft + kStep * column, 4740 + kBelowTable + 450 * row, kWidth, kHeight};
    };
    Command3D1 = button(this, QStringLiteral("Command3D1"), QStringLiteral("Sor beszúr"), at(0, 0));
    Command3D2 = button(this, QStringLiteral("Command3D2"), QStringLiteral("Sor kihagy"), at(1, 0));
    Command3D10 = button(this, QStringLiteral("Command3D10"), QStringLiteral("O. kihagy"), at(2, 0));
    Command3D18 = button(this, QStringLiteral("Command3D18"), QStringLiteral("Rendez"), at(3, 0));
    Command3D20 = button(this, QStringLiteral("Command3D20"), QStringLiteral("Üres"), at(4, 0));
    Command3D6 = button(this, QStringLiteral("Command3D6"), QStringLiteral("Töröl"), at(5, 0));
    SSCommand3 = button(this, QStringLiteral("SSCommand3"), QStringLiteral("Msz. töröl"), at(6, 0));
    Command3D5 = button(this, QStringLiteral("Command3D5"), QStringLiteral("Vége"), at(7, 0));
    Command3D14 = button(this, QStringLiteral("Command3D14"), QStringLiteral("1X2"), at(0, 1));
    Command3D15 = button(this, QStringLiteral("Command3D15"), QStringLiteral("1X"), at(1, 1));
    Command3D16 = button(this, QStringLiteral("Command3D16"), QStringLiteral("12"), at(2, 1));
    Command3D17 = button(this, QStringLiteral("Command3D17"), QStringLiteral("X2"), at(3, 1));
    Command3D12 = button(this, QStringLiteral("Command3D12"), QStringLiteral("Statisztika"), at(4, 1));
    Command3D19 = button(this, QStringLiteral("Command3D19"), QStringLiteral("Kalvex"), at(7, 1));
    Command3D3 = button(this, QStringLiteral("Command3D3"), QStringLiteral("Kulcs betölt I."), at(0, 2));
    Command3D4 = button(this, QStringLiteral("Command3D4"), QStringLiteral("Kulcs rögzít"), at(1, 2));
    Command3D4->setToolTip(QStringLiteral(" A kitöltött táblázat adatait rögzíti "));
    Command3D8 = button(this, QStringLiteral("Command3D8"), QStringLiteral("Megl. kulcsok"), at(2, 2));
    SSCommand1 = button(this, QStringLiteral("SSCommand1"), QStringLiteral("Kulcs betölt II."), at(4, 2));
    SSCommand2 = button(this, QStringLiteral("SSCommand2"), QStringLiteral("Megl. kulcsok"), at(5, 2));
    SSCommand4 = button(this, QStringLiteral("SSCommand4"), QStringLiteral("Megl. kulcsok"), at(6, 2));

    Panel3D1 =
        plat::control<plat::StatusPanel>(this, QStringLiteral("Panel3D1"), {120, 6180 + kBelowTable, 12420, 360});
    Panel3D1->clearOnBareArea(this);
    const struct {
        QWidget* control;
        const char* help;
    } helps[] = {
        {Grid1, "Dupla klick - cella töröl !"},
        {Command3D1, "Egy kijelölt sor elé üres sor beszúrása !"},
        {Command3D2, "Egy kijelölt sor kihagyása !"},
        {Command3D10, "Egy kijelölt oszlop kihagyása !"},
        {Command3D18, "A betöltött kulcsnak az 'Msz'-ben megadott eseményszám szerinti rendezése !"},
        {Command3D20, "Az üres sorok kitörlése, totókulcs-formátumú mentéshez !"},
        {Command3D14, "Egy beépített vagy saját részkulcs futó háromesélyessel történő bővítése (felülír) !"},
        {Command3D15, "Egy beépített vagy saját részkulcs futó kétesélyessel történő bővítése (felűlír) !"},
        {Command3D16, "Egy beépített vagy saját részkulcs futó kétesélyessel történő bővítése (felűlír) !"},
        {Command3D17, "Egy beépített vagy saját részkulcs futó kétesélyessel történő bővítése (felűlír) !"},
        {Command3D3, "Egyéb részkulcs betöltése !"},
        {Command3D4, "Egy módosított vagy új részkulcs mentése !"},
        {Command3D8, "A beépített 1,2,3-hibás kulcsok leírásának karbantartása, betöltése !"},
        {Command3D12, "Egy betöltött/módosított kulcs 1-x-2 statisztikája !"},
        {Command3D19, "Kulcsok KALVEX formátumban történő mentése !"},
        {SSCommand1, "Normál TOTÓ kulcs betöltése !"},
        {SSCommand2, "A beépített hibátlan vezetéses kulcsok leírásának karbantartása, betöltése !"},
        {SSCommand4, "A beépített *egy hibás* vezetéses kulcsok leírásának karbantartása, betöltése !"},
        {SSCommand3, "A mérkőzés számok törlése !"},
        {SSCommand5, "Vorlano Zrt. azonosítója szerinti rendezés !"},
        {Command3D6, "A táblázat törlése !"},
        {Command3D5, "Kilépés !"},
    };
    for (const auto& h : helps) Panel3D1->setHelp(h.control, QString::fromUtf8(h.help));
    Panel3D1->setHelp(Check3D1, std::function<QString()>([this] {
        return Check3D1->isChecked()
                   ? QStringLiteral("Msz-mezőbe soronként 1-999-ig a fogadási sorszámot írjuk !")
                   : QStringLiteral("Soronként 1, x, 2 -höz rendelhetünk különböző eseményt !");
    }));

    connect(Grid1, &plat::Grid::Click, this, &totorogz::Grid1_Click);
    connect(Grid1, &plat::Grid::DblClick, this, &totorogz::Grid1_DblClick);
    connect(Grid1, &plat::Grid::KeyUp, this, &totorogz::Grid1_KeyUp);
    connect(Text1, &plat::TextBox::Change, this, &totorogz::Text1_Change);
    connect(Text1, &plat::TextBox::KeyPress, this, &totorogz::Text1_KeyPress);
    connect(Text1, &plat::TextBox::KeyUp, this, &totorogz::Text1_KeyUp);
    connect(Check3D1, &QCheckBox::clicked, this, &totorogz::Check3D1_Click);
    connect(Command3D6, &QPushButton::clicked, this, &totorogz::Command3D6_Click);
    connect(SSCommand3, &QPushButton::clicked, this, &totorogz::SSCommand3_Click);
    connect(SSCommand6, &QPushButton::clicked, this, &totorogz::SSCommand6_Click);
    connect(SSCommand5, &QPushButton::clicked, this, &totorogz::SSCommand5_Click);
    connect(Command3D5, &QPushButton::clicked, this, &totorogz::Command3D5_Click);
    connect(SSCommand1, &QPushButton::clicked, this, &totorogz::SSCommand1_Click);
    connect(SSCommand2, &QPushButton::clicked, this, &totorogz::SSCommand2_Click);
    connect(SSCommand4, &QPushButton::clicked, this, &totorogz::SSCommand4_Click);
    connect(Command3D1, &QPushButton::clicked, this, &totorogz::Command3D1_Click);
    connect(Command3D2, &QPushButton::clicked, this, &totorogz::Command3D2_Click);
    connect(Command3D10, &QPushButton::clicked, this, &totorogz::Command3D10_Click);
    connect(Command3D18, &QPushButton::clicked, this, &totorogz::Command3D18_Click);
    connect(Command3D20, &QPushButton::clicked, this, &totorogz::Command3D20_Click);
    connect(Command3D19, &QPushButton::clicked, this, &totorogz::Command3D19_Click);
    connect(Command3D14, &QPushButton::clicked, this, &totorogz::Command3D14_Click);
    connect(Command3D15, &QPushButton::clicked, this, &totorogz::Command3D15_Click);
    connect(Command3D16, &QPushButton::clicked, this, &totorogz::Command3D16_Click);
    connect(Command3D17, &QPushButton::clicked, this, &totorogz::Command3D17_Click);
    connect(Command3D3, &QPushButton::clicked, this, &totorogz::Command3D3_Click);
    connect(Command3D8, &QPushButton::clicked, this, &totorogz::Command3D8_Click);
    connect(Command3D4, &QPushButton::clicked, this, &totorogz::Command3D4_Click);
    connect(Command3D12, &QPushButton::clicked, this, &totorogz::Command3D12_Click);
}

bool totorogz::Form_Load() {
    const std::optional<QStringList> identifiers = kx::readIdentifierFile(appFolder_);
    if (!identifiers) {
        plat::MsgBox(kx::critical(QStringLiteral("Nincs AZONOSÍTÓ file !"), QStringLiteral("Dorvak-Soft/2015")), this);
        programEnded_ = true;
        return false;
    }
    for (const QString& line : *identifiers) List5->AddItem(u' ' + line);

    plat::HourGlass wait;
    turelem box(this);
    box.show();
    box.repaint();
    for (int k = 1; k < kPositions; ++k) {
        Command3D7[std::size_t(k)] = button(this, QStringLiteral("Command3D7_") + QString::number(k),
                                            QStringLiteral("csere"), {8820, 585, 660, 240});
        Command3D7[std::size_t(k)]->show();
    }
    for (int k = 0; k < kPositions; ++k) {
        QPushButton* b = Command3D7[std::size_t(k)];
        Panel3D1->setHelp(b, QStringLiteral("Egy betöltött kulcs 1-x-2 cseréje, fix bevitele !"));
        connect(b, &QPushButton::clicked, this, [this, k] { Command3D7_Click(k); });
    }
    layOutTable();
    placeExchangeButtons();
    selectCell(1, kMszColumn);
    return true;
}

// Each "csere" button stands on the pixel row of its position: a step in
// twips would round apart from the grid's rows and drift out of line.
void totorogz::placeExchangeButtons() {
    for (int k = 0; k < kPositions; ++k) {
        const QPoint row = Grid1->mapTo(this, Grid1->cellOrigin(k + 1, 0));
        QPushButton* b = Command3D7[std::size_t(k)];
        b->setGeometry(b->x(), row.y(), b->width(), Grid1->shownRowHeight() - 1);
    }
}

void totorogz::layOutTable() {
    Grid1->setRows(kPositions + 1);
    Grid1->setCols(kLastColumn + 1);
    Grid1->setTextAt(0, 0, QStringLiteral("Ssz."));
    Grid1->setTextAt(0, kMszColumn, QStringLiteral("Msz."));
    Grid1->setColWidth(kMszColumn, 600);
    for (int i = 1; i <= kKeyColumns; ++i) {
        Grid1->setTextAt(0, kMszColumn + i, keyColumnHeading(i));
        Grid1->setColWidth(kMszColumn + i, 300);
    }
    Grid1->setRowHeight(1, 240);
    Grid1->setHeadingHeight(450);
    for (int r = 1; r <= kPositions; ++r) Grid1->setTextAt(r, 0, kx::Format(double(r), u"###"));
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->setFixedAlignment(0, Qt::AlignCenter);
}

// --- the table and its editor ---

PoolTable totorogz::table() const {
    PoolTable t;
    for (int r = 1; r <= kPositions; ++r)
        for (int c = 1; c <= kLastColumn; ++c) t.at(r, c) = Grid1->textAt(r, c);
    return t;
}

void totorogz::showTable(const PoolTable& t) {
    // the cells that differ, set in one go: the views are told once
    plat::Grid::TextBatch batch(*Grid1);
    for (int r = 1; r <= kPositions; ++r)
        for (int c = 1; c <= kLastColumn; ++c)
            if (Grid1->textAt(r, c) != t.at(r, c)) batch.setTextAt(r, c, t.at(r, c));
}

void totorogz::selectCell(int row, int col) {
    Grid1->setRow(row);
    Grid1->setCol(col);
    // the selection stays: a row or column chosen by its heading stays chosen
    CurRow = row;
    CurCol = col;
    Text1->setText(Grid1->textAt(row, col));
}

void totorogz::Text1_Change() { Grid1->setTextAt(CurRow, CurCol, Text1->text()); }

void totorogz::commit(int moveRow, int moveCol) {
    const int row = std::clamp(Grid1->row(), 1, kPositions);
    const int col = std::clamp(Grid1->col(), 1, kLastColumn);
    const QString text = Grid1->textAt(row, col);
    // the cell the editor leaves keeps what was typed; the one committed reads "x"
    Grid1->setTextAt(row, col, text.toLower());
    selectCell(std::clamp(row + moveRow, 1, kPositions), std::clamp(col + moveCol, 1, kLastColumn));
}

void totorogz::Grid1_Click() { commit(0, 0); }

void totorogz::Grid1_DblClick() {
    Grid1->setTextAt(Grid1->row(), Grid1->col(), QString());
    Text1->clear();
    Text1->setFocus();
}

void totorogz::Text1_KeyPress(int& keyAscii) {
    if (keyAscii == plat::VK_RETURN) {
        keyAscii = 0;
        commit(0, 0);
        Grid1->setFocus();
        return;
    }
    if (CurCol < kFirstKeyColumn || keyAscii == plat::VK_BACK) return;
    // a key cell holds one tip
    if (!Text1->text().isEmpty()) {
        keyAscii = 0;
        return;
    }
    if (!isTipKey(keyAscii)) {
        plat::Beep();
        keyAscii = 0;
    }
}

int totorogz::firstShownColumn() const { return std::max(1, Grid1->columnAt(0) + Grid1->fixedCols()); }

void totorogz::showFromColumn(int col) {
    const int viewColumn = std::max(0, col - Grid1->fixedCols());
    QScrollBar* bar = Grid1->horizontalScrollBar();
    bar->setValue(bar->value() + Grid1->columnViewportPosition(viewColumn));
}

void totorogz::Text1_KeyUp(int keyCode) {
    const int first = firstShownColumn();
    switch (keyCode) {
        case plat::VK_LEFT:
            commit(0, -1);
            if (CurCol < first) showFromColumn(first - 1);
            return;
        case plat::VK_RIGHT:
            commit(0, 1);
            if (CurCol > first + kColumnsRightOfFirst) showFromColumn(CurCol - kColumnsRightOfFirst);
            return;
        case plat::VK_UP:
            commit(-1, 0);
            return;
        case plat::VK_DOWN:
            commit(1, 0);
            return;
        default:
            return;
    }
}

void totorogz::Grid1_KeyUp(int keyCode) {
    if (isTableMoveKey(keyCode)) {
        // the grid has moved its cursor; the editor follows
        CurRow = Grid1->row();
        CurCol = Grid1->col();
        Text1->setText(Grid1->text());
        return;
    }
    if (keyCode == plat::VK_RETURN) {
        selectCell(std::min(Grid1->row() + 1, kPositions), kMszColumn);
        Grid1->setSelection(CurRow, CurCol, CurRow, CurCol);
        showFromColumn(1);
        Grid1->setFocus();
        return;
    }
    if (keyCode == plat::VK_BACK) {
        if (Grid1->col() == kMszColumn) Text1->setFocus();
        return;
    }
    const int code = mainKeyboardCode(keyCode);
    QString typed;
    if (Grid1->col() >= kFirstKeyColumn && (code == '1' || code == '2' || code == 'X'))
        typed = QString(QChar(code));
    else if (Grid1->col() == kMszColumn && code >= '0' && code <= '9')
        typed = QString(QChar(code));
    if (typed.isEmpty()) return;
    CurRow = Grid1->row();
    CurCol = Grid1->col();
    Text1->setText(typed);
    Text1->setFocus();
    Text1->setCursorPosition(1);
}

// --- the window's own buttons ---

void totorogz::showCount(int count) { Label3->setText(QString::number(count)); }

void totorogz::Command3D6_Click() {
    plat::HourGlass wait;
    PoolTable empty;
    showTable(empty);
    selectCell(1, kMszColumn);
    Label3->setText(QStringLiteral("0"));
}

void totorogz::SSCommand3_Click() {
    for (int r = 1; r <= kPositions; ++r) Grid1->setTextAt(r, kMszColumn, QString());
    selectCell(1, kMszColumn);
    Grid1->setFocus();
}

void totorogz::SSCommand6_Click() {
    const int selected = List5->ListIndex();
    if (selected < 0 || Grid1->col() != kMszColumn) return;
    const QString serial = kx::trimBlanks(List5->List(selected)).left(3);
    Grid1->setText(serial);
    if (Grid1->row() == CurRow && Grid1->col() == CurCol) Text1->setText(serial);
}

void totorogz::SSCommand5_Click() {
    const QStringList lines = List5->items();
    List3->Clear();
    for (const QString& key : kx::sortedIdentifierKeys(lines)) List3->AddItem(key);
    List5->Clear();
    for (const QString& line : kx::SortIdentifierList(lines)) List5->AddItem(line);
}

void totorogz::Check3D1_Click() { Check3D1->setText(Check3D1->isChecked() ? kPositionModeCaption : kPairingModeCaption); }

void totorogz::Command3D5_Click() { endProgram(); }

// --- loading ---

void totorogz::readPoolKey(const QString& path, const QString& tooLong) {
    kx::ReadFailure failure = kx::ReadFailure::None;
    const std::optional<LoadedPoolKey> key = readPoolKeyFile(path, tooLong, &failure);
    if (!key) {
        plat::sayReadFailure(path, failure, this, kTitle);
        return;
    }
    Command3D6_Click();
    {
        plat::HourGlass wait;
        PoolTable t;
        putPoolKey(t, *key);
        showTable(t);
    }
    if (key->message) plat::MsgBox(*key->message, this);
    selectCell(1, kMszColumn);
    if (key->poolRowCount) {
        PoolRowCount = *key->poolRowCount;
        showCount(PoolRowCount);
    }
}

void totorogz::SSCommand1_Click() {
    // a missing filenev.txt keeps the name the dialog showed last
    forms::KeyOpen open{appFolder_, forms::MissingLastKey::KeepName, kPoolKeyFilter};
    CMDialog1.OverwritePrompt = false;
    if (const std::optional<QString> path = forms::openKey(this, CMDialog1, open))
        readPoolKey(*path, kNormalKeyTooLong);
}

void totorogz::loadBuiltInKey(const forms::CatalogueVariant& catalogue, const QString& folder,
                              const std::function<void(const QString& path)>& read) {
    CatalogueChosen = 0;
    const std::optional<QString> chosen = forms::chooseFromCatalogue(appFolder_, catalogue, this);
    if (!chosen) return;
    CatalogueChosen = 1;
    Label1->setText(*chosen);
    CMDialog1.FileName = chosen->left(12);
    update();
    // only a bare name inside the catalogue's folder is opened
    const std::optional<QString> path = kx::builtInKeyPath(appFolder_, folder, *chosen);
    if (path) read(*path);
}

void totorogz::SSCommand2_Click() {
    loadBuiltInKey(guidedKeyCatalogue(), kGuidedFolder, [this](const QString& path) { readPoolKey(path, kGuidedKeyTooLong); });
}

void totorogz::SSCommand4_Click() {
    loadBuiltInKey(oneErrorKeyCatalogue(), kOneErrorFolder,
                   [this](const QString& path) { readPoolKey(path, kGuidedKeyTooLong); });
}

// --- partial pool keys ---

bool totorogz::readPartialPoolKey(const QString& path) {
    kx::ReadFailure failure = kx::ReadFailure::None;
    const std::optional<LoadedPartialKey> key = readPartialKeyFile(path, &failure);
    if (!key) {
        plat::sayReadFailure(path, failure, this, kTitle);
        return false;
    }
    Command3D6_Click();
    {
        plat::HourGlass wait;
        PoolTable t;
        putPartialKey(t, *key);
        showTable(t);
    }
    if (key->message) plat::MsgBox(*key->message, this);
    if (key->poolRowCount) {
        PoolRowCount = *key->poolRowCount;
        showCount(PoolRowCount);
    }
    if (!key->whole) return false;
    selectCell(1, kMszColumn);
    showFromColumn(1);
    return true;
}

void totorogz::Command3D3_Click() {
    CMDialog1.InitDir = appFolder_;
    CMDialog1.FileName.clear();
    CMDialog1.Filter = kPoolKeyFilter;
    CMDialog1.FilterIndex = 1;
    CMDialog1.DefaultExt = QStringLiteral("txt");
    CMDialog1.OverwritePrompt = false;
    if (!CMDialog1.ShowOpen(this)) return;
    const QString path = CMDialog1.FileName;
    if (readPartialPoolKey(path)) Label1->setText(path);
}

void totorogz::Command3D8_Click() {
    loadBuiltInKey(partialKeyCatalogue(), kPartialFolder, [this](const QString& path) {
        CMDialog1.FileName = path;
        readPartialPoolKey(path);
    });
}

void totorogz::Command3D4_Click() {
    const PartialKeySave save = partialKeyLines(table());
    if (save.refusal) {
        plat::MsgBox(*save.refusal, this);
        return;
    }
    if (save.lines.isEmpty()) return;
    CMDialog1.InitDir = kx::folderInFolder(appFolder_, kPartialFolder);
    CMDialog1.FileName = QStringLiteral("xx_xxxxx.txt");
    CMDialog1.Filter = kx::kKeyFileFilter;
    CMDialog1.FilterIndex = 1;
    CMDialog1.DefaultExt = QStringLiteral("txt");
    CMDialog1.OverwritePrompt = true;
    if (!CMDialog1.ShowSave(this)) return;
    bool written = false;
    {
        plat::HourGlass wait;
        // the key is written whole or not at all, and a failure is told,
        // the hourglass gone
        written = kx::writeLines(CMDialog1.FileName, save.lines);
        if (written)
            for (const auto& [position, column] : save.marked) Grid1->setTextAt(position, column, QStringLiteral("?"));
    }
    if (!written) {
        plat::MsgBox(kx::saveFailed(CMDialog1.FileName, kTitle), this);
        return;
    }
    if (!save.marked.empty()) plat::MsgBox(faultyTipsMessage(), this);
}

// --- row and column editing ---

bool totorogz::wholeRowSelected() {
    if (Grid1->selStartCol() == kMszColumn && Grid1->selEndCol() == kLastColumn) return true;
    plat::MsgBox(kx::critical(QStringLiteral("Nincs sor kíválasztva !"), kTitle), this);
    return false;
}

bool totorogz::wholeColumnSelected() {
    if (Grid1->selStartRow() == 1 && Grid1->selEndRow() == kPositions) return true;
    plat::MsgBox(kx::critical(QStringLiteral("Nincs jól oszlop kíválasztva !"), kTitle), this);
    return false;
}

void totorogz::Command3D1_Click() {
    if (!wholeRowSelected()) return;
    const int s = std::min(Grid1->selStartRow(), Grid1->selEndRow());
    plat::HourGlass wait;
    PoolTable t = table();
    insertRow(t, s, Grid1->row());
    showTable(t);
    selectCell(std::clamp(s, 1, kPositions), kMszColumn);
}

void totorogz::Command3D2_Click() {
    if (!wholeRowSelected()) return;
    const int s = std::min(Grid1->selStartRow(), Grid1->selEndRow());
    plat::HourGlass wait;
    PoolTable t = table();
    removeRow(t, s);
    showTable(t);
    selectCell(std::clamp(s, 1, kPositions), kMszColumn);
}

void totorogz::Command3D10_Click() {
    if (!wholeColumnSelected()) return;
    plat::HourGlass wait;
    PoolTable t = table();
    removeColumn(t, std::min(Grid1->selStartCol(), Grid1->selEndCol()));
    showTable(t);
    PoolRowCount = std::max(0, PoolRowCount - 1);
    showCount(PoolRowCount);
}

bool totorogz::restructure(const std::function<std::optional<kx::Message>(PoolTable&)>& operation) {
    PoolTable t = table();
    return restructure(operation, t);
}

bool totorogz::restructure(const std::function<std::optional<kx::Message>(PoolTable&)>& operation, PoolTable& t) {
    if (const std::optional<kx::Message> refusal = operation(t)) {
        plat::MsgBox(*refusal, this);
        return false;
    }
    // The window ends as if "Töröl" had emptied the grid and the new table
    // then gone in (row 1 of the Msz column chosen, the editor empty, the
    // count kept), without blanking and refilling 13 013 cells: only the
    // cells that differ are set.
    plat::HourGlass wait;
    Grid1->setRow(1);
    Grid1->setCol(kMszColumn);
    CurRow = 1;
    CurCol = kMszColumn;
    Text1->setText(QString());  // its Change empties the chosen cell, which the table then fills
    showTable(t);
    return true;
}

void totorogz::Command3D18_Click() { restructure(sortByEvent); }

void totorogz::Command3D20_Click() {
    EmptyRowsFailed = 0;
    if (!Check3D1->isChecked()) return;
    if (!restructure(closeUpEmptyRows)) EmptyRowsFailed = 1;
}

// --- extension ---

void totorogz::extend(const QStringList& letters) {
    if (!wholeRowSelected()) return;
    const int p = std::clamp(Grid1->row(), 1, kPositions);
    PoolTable t = table();
    int n = firstRunLength(t);
    if (n == 0) {
        const std::optional<int> typed =
            typedColumnCount(plat::InputBox(QStringLiteral("Kérem adja meg az oszlopszámot ?"), kTitle, QString(), this));
        if (!typed) return;
        n = *typed;
    }
    if (const std::optional<kx::Message> refusal = extendByRunningRow(t, p, n, letters)) {
        plat::MsgBox(*refusal, this);
        return;
    }
    plat::HourGlass wait;
    showTable(t);
    PoolRowCount = int(letters.size()) * n;
    showCount(PoolRowCount);
    Grid1->setRow(p);
}

stat* totorogz::statisticsDialog() {
    if (!statistics_)
        statistics_ = std::make_unique<stat>(
            appFolder_, [this] { return table(); }, [this](int n) { PoolRowCount = n; }, this);
    return statistics_.get();
}

void totorogz::Command3D12_Click() {
    if (Grid1->textAt(1, kMszColumn).isEmpty()) return;
    plat::ShowModal(*statisticsDialog());
}

void totorogz::Command3D7_Click(int Index) {
    const int row = Index + 1;
    Grid1->setRow(row);
    PoolTable t = table();
    int count = PoolRowCount;
    csere dialog(t, row, count, this);
    plat::ShowModal(dialog);
    if (!dialog.changed()) return;
    showTable(t);
    PoolRowCount = count;
    if (dialog.counted()) showCount(count);
}

void totorogz::Command3D14_Click() { extend({QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("2")}); }
void totorogz::Command3D15_Click() { extend({QStringLiteral("1"), QStringLiteral("x")}); }
void totorogz::Command3D16_Click() { extend({QStringLiteral("1"), QStringLiteral("2")}); }
void totorogz::Command3D17_Click() { extend({QStringLiteral("x"), QStringLiteral("2")}); }

// --- conversion ---

parosit* totorogz::pairingDialog() {
    if (!pairing_) pairing_ = std::make_unique<parosit>(appFolder_, this);
    return pairing_.get();
}

void totorogz::Command3D19_Click() {
    // "Üres" first, as its own button runs it; the table it leaves in the
    // grid is the one converted
    EmptyRowsFailed = 0;
    Conversion conversion;
    if (Check3D1->isChecked()) {
        PoolTable t = table();
        if (!restructure(closeUpEmptyRows, t)) {
            EmptyRowsFailed = 1;
            return;
        }
        conversion = positionModeKey(t);
        // the faulty tips show their "?"; a key that converts leaves the table as it is
        if (conversion.refusal) showTable(t);
    } else {
        parosit* dialog = pairingDialog();
        plat::ShowModal(*dialog);
        if (dialog->PairingDone == 0) return;
        conversion = pairingModeKey(table(), dialog->pairing);
    }
    if (conversion.refusal) {
        plat::MsgBox(*conversion.refusal, this);
        return;
    }
    if (conversion.silent) return;
    PoolRowCount = conversion.poolRowCount;
    forms::KeySave save{appFolder_, QStringLiteral("kkulcs1.txt")};
    forms::saveKeyRows(this, CMDialog1, save, conversion.lines);
}

}  // namespace poolkeys

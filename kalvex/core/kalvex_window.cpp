#include "kalvex/core/kalvex_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QPainter>

#include "common/numbers.h"
#include "common/text_file.h"
#include "kalvex/core/odds_editor.h"
#include "kalvex/core/pick_state.h"
#include "kalvex/core/startup.h"
#include "platform/dialogs.h"
#include "platform/ui.h"

namespace kalvex {

namespace {

constexpr int kClientWidth = 9720;
constexpr int kClientHeight = 6660;

// Picks must show even when the installation lost its pick picture.
QPixmap drawnPickMark() {
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::darkRed, 2));
    p.drawLine(2, 2, 11, 11);
    p.drawLine(11, 2, 2, 11);
    return pixmap;
}

using plat::named;

}  // namespace

KALVEX::KALVEX(const QString& appFolder, QWidget* parent) : QWidget(parent), appFolder_(appFolder) {
    setObjectName(QStringLiteral("KALVEX"));
    setWindowTitle(QStringLiteral("Kalvex  v15.5") + QString(40, u' ') + kBanner);
    plat::setClientSize(this, kClientWidth, kClientHeight);
    pickPicture = plat::loadPicture(appFolder_, QStringLiteral("XX.BMP"));
    if (pickPicture.isNull()) pickPicture = drawnPickMark();
    datePicture = plat::loadPicture(appFolder_, QStringLiteral("ball1.bmp"));
    createControls();
}

QString KALVEX::appFile(const QString& name) const { return kx::fileInFolder(appFolder_, name); }

void KALVEX::createControls() {
    Grid1 = named(new plat::Grid(this), "Grid1");
    plat::place(Grid1, 60, 60, 3660, 5460);

    Text1 = named(new plat::TextBox(this), "Text1");
    plat::place(Text1, 60, 5580, 900, 315);

    Option3D1[0] = named(new QRadioButton(QStringLiteral("Adat felv."), this), "Option3D1_0");
    Option3D1[1] = named(new QRadioButton(QStringLiteral("Kalvex"), this), "Option3D1_1");
    plat::place(Option3D1[0], 1020, 5580, 1200, 315);
    plat::place(Option3D1[1], 2220, 5580, 1000, 315);
    Option3D1[1]->setChecked(true);

    Label1 = named(new plat::Label(this), "Label1");
    plat::place(Label1, 60, 5940, 600, 285);
    Label11 = named(new plat::Label(this), "Label11");
    plat::place(Label11, 720, 5940, 600, 285);
    for (plat::Label* l : {Label1, Label11}) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    Text3 = named(new plat::TextBox(this), "Text3");
    Text3->setText(QStringLiteral("2000"));
    plat::place(Text3, 2220, 5940, 900, 315);

    List11 = named(new plat::ListBox(this), "List11");
    plat::place(List11, 3780, 2400, 1200, 3120);

    List7 = named(new plat::ListBox(this), "List7");
    List7->hide();

    Command3D1 = named(new QPushButton(QStringLiteral("KILÉPÉS"), this), "Command3D1");
    plat::place(Command3D1, 8400, 5580, 1260, 420);

    Panel3D1 = named(new plat::StatusPanel(this), "Panel3D1");
    plat::place(Panel3D1, 60, 6300, 9600, 300);

    Panel3D1->clearOnBareArea(this);
    Panel3D1->setHelp(Grid1, QStringLiteral("Odds beírása, vagy tipp kijelölése...     ( a beírásnál a "
                                            "tizedespont valóban PONT legyen !! )"));
    Panel3D1->setHelp(Option3D1[0], QStringLiteral("Odds felvitel módosítás !"));
    Panel3D1->setHelp(Option3D1[1], QStringLiteral("Tipp megadás - kijelölés !"));
    Panel3D1->setHelp(Text3, [this] { return maxOddsHelpText(state.MaxOdds); });
    Panel3D1->setHelp(Command3D1, QStringLiteral("A program befejezése !"));

    connect(Command3D1, &QPushButton::clicked, this, &KALVEX::Command3D1_Click);
    connect(Grid1, &plat::Grid::Click, this, &KALVEX::Grid1_Click);
    connect(Grid1, &plat::Grid::DblClick, this, &KALVEX::Grid1_DblClick);
    connect(Grid1, &plat::Grid::KeyUp, this, &KALVEX::Grid1_KeyUp);
    connect(Text1, &plat::TextBox::Change, this, &KALVEX::Text1_Change);
    connect(Text1, &plat::TextBox::KeyPress, this, &KALVEX::Text1_KeyPress);
    connect(Text1, &plat::TextBox::KeyUp, this, &KALVEX::Text1_KeyUp);
    connect(Text1, &plat::TextBox::DblClick, this, &KALVEX::Text1_DblClick);
    connect(Option3D1[0], &QRadioButton::clicked, this, [this] { Option3D1_Click(0); });
    connect(Option3D1[1], &QRadioButton::clicked, this, [this] { Option3D1_Click(1); });
    connect(Text3, &plat::TextBox::LostFocus, this, &KALVEX::Text3_LostFocus);
    connect(Text3, &plat::TextBox::DblClick, this, &KALVEX::Text3_DblClick);
    createKeyListControls();
    createViewControls();
    createStakeControls();
    createBaseKeyControls();
    createEngineControls();
    createGroupedKeyControls();
}

bool KALVEX::Form_Load() {
    state.OddsView = 1;
    state.ResultView = 1;

    kx::LoadedOffer offer;
    const kx::LoadOfferSpec& spec = loadOfferSpec();
    if (auto failure = kx::loadOfferHead(appFolder_, spec, offer); failure != kx::LoadFailure::None) {
        plat::MsgBox(kx::failureMessage(spec, failure), this);
        endProgram();
        return false;
    }
    state.MaxOdds = offer.parameters.MaximumOdds;
    Text3->setText(kx::Shortest(state.MaxOdds));
    state.EventCount = qint16(offer.eventCount);
    state.CellCount = qint16(offer.cellCount);
    state.SerialByIdentifier = offer.serialByIdentifier;
    List11->Clear();
    for (const QString& line : offer.identifierList) List11->AddItem(line);

    Grid1->setRows(state.EventCount + 1);
    plat::centreOnScreen(this);

    const DecimalCheck decimal = decimalPointCheck(state.DecimalChar);
    state.DecimalSep = decimal.separator;
    state.DecimalChar = decimal.decimalChar;
    if (decimal.warning) plat::MsgBox(*decimal.warning, this);

    state.FixFillMode = -1;
    state.OddsChanged = 0;
    layOutGrid();
    std::fill(state.EventPickCount.begin(), state.EventPickCount.end(), qint16(0));

    if (kx::loadOfferTail(appFolder_, offer) != kx::LoadFailure::None) {
        plat::MsgBox(spec.noIdentifiers2, this);
        endProgram();
        return false;
    }
    for (int r = 1; r <= offer.gridIdentifiers.size(); ++r) Grid1->setTextAt(r, 0, offer.gridIdentifiers[r - 1]);
    state.Odds = offer.odds;
    for (int r = 1; r <= state.EventCount; ++r)
        for (int k = 1; k <= 3; ++k)
            Grid1->setTextAt(r, k, kx::oddsCellText(state.Odds[std::size_t(kx::cellIndex(r, k))]));

    Label1->setText(QString());
    clearPicks(state);

    Grid1->setRow(1);
    Grid1->setCol(1);
    Grid1->setSelection(1, 1, 1, 1);
    EditRow = EditCol = 1;
    Text1->setText(kx::Format(state.Odds[1], u"0.00"));

    if (auto lines = kx::readLines(appFile(QStringLiteral("reszlet.txt")))) {
        for (const QString& line : programmeList(*lines)) List7->AddItem(line);
    }
    plat::place(List7, 3750, 60, 5700, 2175);
    List7->raise();
    return true;
}

void KALVEX::layOutGrid() {
    Grid1->setCols(4);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->setTextAt(0, 0, QStringLiteral("Ssz."));
    Grid1->setColWidth(0, 620);
    Grid1->setFixedAlignment(0, Qt::AlignHCenter);
    for (int c = 1; c <= 3; ++c) {
        Grid1->setTextAt(0, c, state.ColumnTitle[std::size_t(c)]);
        Grid1->setColWidth(c, 890);
        Grid1->setColAlignment(c, Qt::AlignHCenter);
        Grid1->setFixedAlignment(c, Qt::AlignHCenter);
    }
    Grid1->setRowHeight(1, 320);
    for (int r = 1; r <= state.EventCount; ++r) Grid1->setTextAt(r, 0, kx::Format(double(r), u"####"));
}

void KALVEX::endProgram() {
    programEnded_ = true;
    hide();
    QCoreApplication::exit(0);
}

bool KALVEX::oddsEntryMode() const { return Option3D1[0]->isChecked(); }

void KALVEX::selectPickMode() {
    Option3D1[1]->setChecked(true);
    Option3D1_Click(1);
}

void KALVEX::selectOddsEntryMode() {
    Option3D1[0]->setChecked(true);
    Option3D1_Click(0);
}

void KALVEX::showPickCounters() {
    Label1->setText(kx::SignForm(state.PickTotal));
    Label11->setText(kx::SignForm(state.PickedEventTotal));
}

void KALVEX::Form_MouseMove() { Panel3D1->setText(QString()); }

void KALVEX::Command3D1_Click() {
    if (state.OddsChanged == 1 &&
        plat::MsgBox(QStringLiteral("Mentés nélkül lép ki ?"), kx::MsgIcon::Question, kx::MsgButtons::OkCancel,
                     kBanner, this) == kx::MsgAnswer::Cancel)
        return;
    endProgram();
}

void KALVEX::closeEvent(QCloseEvent* event) {
    // The window's close box asks like "KILÉPÉS" does.
    if (!programEnded_) {
        Command3D1_Click();
        if (!programEnded_) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

void KALVEX::Grid1_Click() {
    if (Grid1->selStartCol() == 1 && Grid1->selEndCol() == 3) {
        Grid1->setCol(0);
        if (Grid1->hasPicture()) {
            Grid1->clearPicture();
        } else if (!datePicture.isNull()) {
            Grid1->setPicture(datePicture);
        }
        return;
    }
    if (oddsEntryMode()) {
        CursorRow = EditRow = qint16(Grid1->row());
        CursorCol = EditCol = qint16(Grid1->col());
        Text1->setText(Grid1->text());
        return;
    }
    const int event = Grid1->row();
    const int column = Grid1->col();
    const int k = kx::cellIndex(event, column);
    switch (togglePick(state, event, column)) {
        case PickToggle::Unpicked:
            Grid1->clearPicture();
            Grid1->setText(kx::Format(state.Odds[std::size_t(k)], u"0.00"));
            showPickCounters();
            break;
        case PickToggle::Picked:
            Grid1->setPicture(pickPicture);
            showPickCounters();
            break;
        case PickToggle::NotOffered: break;
    }
}

void KALVEX::Grid1_DblClick() {
    if (!oddsEntryMode()) return;
    Grid1->setText(QString());
    CursorRow = EditRow = qint16(Grid1->row());
    CursorCol = EditCol = qint16(Grid1->col());
    Text1->setFocus();
    Text1->clear();
}

void KALVEX::Grid1_KeyUp(int c) {
    if (!oddsEntryMode()) return;
    state.OddsChanged = 1;
    if (c == 33 || c == 34 || (c >= 37 && c <= 40)) {
        CursorRow = EditRow = qint16(Grid1->row());
        CursorCol = EditCol = qint16(Grid1->col());
        Text1->setText(Grid1->text());
    }
    if (c >= 96 && c <= 105) c -= 48;
    if (c >= 48 && c <= 57) {
        Text1->setText(QString(QChar(c)));
        Text1->setFocus();
        Text1->setCursorPosition(1);
        Text1_KeyPress(c);
    }
}

void KALVEX::Text1_Change() {
    if (Grid1->selStartCol() == 1 && Grid1->selEndCol() == 3) return;
    Grid1->setText(Text1->text());
}

void KALVEX::Text1_KeyPress(int& a) {
    if (a == 13) {
        MoveCol = 0;
        MoveRow = 0;
        MoveEditCell();
        const CellPos next = cellAfterEnter(CursorRow, Grid1->col(), state.EventCount);
        CursorRow = qint16(next.row);
        CursorCol = qint16(next.col);
        Grid1->setRow(CursorRow);
        Grid1->setCol(CursorCol);
        Text1->setText(Grid1->text());
        EditRow = CursorRow;
        EditCol = CursorCol;
        Grid1->setFocus();
        Grid1->setSelection(CursorRow, CursorCol, CursorRow, CursorCol);
        if (CursorRow - Grid1->topRow() > 13) Grid1->setTopRow(Grid1->topRow() + 1);
        a = 0;
        return;
    }
    a = filterEditorKey(Text1->text(), a, state.DecimalChar);
    if (a == 0) plat::Beep();
}

void KALVEX::Text1_KeyUp(int c) {
    MoveCol = 0;
    MoveRow = 0;
    switch (c) {
        case 37: MoveCol = 2; break;
        case 39: MoveCol = 1; break;
        case 40: MoveRow = 1; break;
        case 38: MoveRow = 2; break;
        default: return;
    }
    MoveEditCell();
    Grid1->setFocus();
    if (c == 40 && CursorRow - Grid1->topRow() > 13) Grid1->setTopRow(Grid1->topRow() + 1);
    if (c == 38 && CursorRow - Grid1->topRow() < 0) Grid1->setTopRow(Grid1->topRow() - 1);
}

void KALVEX::Text1_DblClick() {
    // the box empties itself on a double click; its Change fills the cell
}

void KALVEX::MoveEditCell() {
    if (!oddsEntryMode()) return;
    CursorRow = qint16(Grid1->row());
    CursorCol = qint16(Grid1->col());
    Grid1->setRow(EditRow);
    Grid1->setCol(EditCol);
    Grid1->setText(kx::Format(kx::Val(Text1->text()), u"0.00"));
    const CellPos to = editorMove({CursorRow, CursorCol}, MoveCol, MoveRow, state.EventCount);
    CursorRow = qint16(to.row);
    CursorCol = qint16(to.col);
    Grid1->setRow(CursorRow);
    Grid1->setCol(CursorCol);
    Text1->setText(Grid1->text());
    EditRow = CursorRow;
    EditCol = CursorCol;
}

void KALVEX::Option3D1_Click(int /*index*/) {
    for (int i = 1; i <= state.EventCount; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const float value = float(kx::Val(Grid1->textAt(i, j)));
            state.Odds[std::size_t(kx::cellIndex(i, j))] = value;
            if (value == 0) Grid1->setTextAt(i, j, QString());
        }
    }
    Grid1->setRow(1);
    Grid1->setCol(1);
    EditRow = EditCol = CursorRow = CursorCol = 1;
    Grid1->setFocus();
    Text1->setText(kx::Format(state.Odds[1], u"0.00"));
}

void KALVEX::Text3_LostFocus() {
    const MaxOddsEntry entry = readMaxOdds(Text3->text(), state.MaxOdds);
    state.MaxOdds = entry.value;
    if (entry.boxText) Text3->setText(*entry.boxText);
}

void KALVEX::Text3_DblClick() {
    // the box empties itself on a double click
}

}  // namespace kalvex

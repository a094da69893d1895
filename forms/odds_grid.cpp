#include "forms/odds_grid.h"

#include <QPainter>

#include "common/identifier_order.h"
#include "common/numbers.h"
#include "common/odds_editor.h"
#include "common/pick_state.h"
#include "common/uniform_odds.h"
#include "platform/dialogs.h"
#include "platform/list_box.h"
#include "platform/ui.h"

namespace forms {

namespace {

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

// A row mark must show even when the installation lost its ball picture.
QPixmap drawnDateMark() {
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkBlue, 1));
    p.setBrush(Qt::yellow);
    p.drawEllipse(2, 2, 10, 10);
    return pixmap;
}

}  // namespace

OddsGrid::OddsGrid(QWidget* window, kx::OddsSheet& sheet, const QString& appFolder, const OddsGridOptions& options)
    : QObject(window), options_(options), sheet_(sheet) {
    pickPicture = plat::loadPicture(appFolder, QStringLiteral("XX.BMP"));
    if (pickPicture.isNull()) pickPicture = drawnPickMark();
    datePicture = plat::loadPicture(appFolder, QStringLiteral("ball1.bmp"));
    if (datePicture.isNull() && options.drawnDateMark) datePicture = drawnDateMark();

    Grid1 = plat::named(new plat::Grid(window), QStringLiteral("Grid1"));
    Label1 = plat::named(new plat::Label(window), QStringLiteral("Label1"));
    Label1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    connect(Grid1, &plat::Grid::Click, this, &OddsGrid::Grid1_Click);
    connect(Grid1, &plat::Grid::DblClick, this, &OddsGrid::Grid1_DblClick);
    connect(Grid1, &plat::Grid::KeyUp, this, &OddsGrid::Grid1_KeyUp);
    if (!options.oddsEntry) return;

    Text1 = plat::named(new plat::TextBox(window), QStringLiteral("Text1"));
    Option3D1[0] = plat::named(new QRadioButton(QStringLiteral("Adat felv."), window), QStringLiteral("Option3D1_0"));
    Option3D1[1] = plat::named(new QRadioButton(QStringLiteral("Kalvex"), window), QStringLiteral("Option3D1_1"));
    Option3D1[1]->setChecked(true);
    Label11 = plat::named(new plat::Label(window), QStringLiteral("Label11"));
    Label11->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Text3 = plat::named(new plat::TextBox(window), QStringLiteral("Text3"));
    Text3->setText(QStringLiteral("2000"));

    connect(Text1, &plat::TextBox::Change, this, &OddsGrid::Text1_Change);
    connect(Text1, &plat::TextBox::KeyPress, this, &OddsGrid::Text1_KeyPress);
    connect(Text1, &plat::TextBox::KeyUp, this, &OddsGrid::Text1_KeyUp);
    connect(Text1, &plat::TextBox::DblClick, this, &OddsGrid::Text1_DblClick);
    connect(Option3D1[0], &QRadioButton::clicked, this, [this] { Option3D1_Click(0); });
    connect(Option3D1[1], &QRadioButton::clicked, this, [this] { Option3D1_Click(1); });
    connect(Text3, &plat::TextBox::LostFocus, this, &OddsGrid::Text3_LostFocus);
    connect(Text3, &plat::TextBox::DblClick, this, &OddsGrid::Text3_DblClick);
}

void OddsGrid::placeAt(int left, int top, int gridWidth, int gridHeight) {
    plat::place(Grid1, left, top, gridWidth, gridHeight);
    if (!Text1) return;
    const int row1 = top + gridHeight + 60, row2 = row1 + 360;
    plat::place(Text1, left, row1, 900, 315);
    plat::place(Option3D1[0], left + 960, row1, 1200, 315);
    plat::place(Option3D1[1], left + 2160, row1, 1000, 315);
    plat::place(Label1, left, row2, 600, 285);
    plat::place(Label11, left + 660, row2, 600, 285);
    plat::place(Text3, left + 2160, row2, 900, 315);
}

void OddsGrid::layOut() {
    Grid1->setCols(4);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->setTextAt(0, 0, QStringLiteral("Ssz."));
    Grid1->setColWidth(0, 620);
    Grid1->setFixedAlignment(0, options_.serialColumn ? Qt::AlignRight : Qt::AlignHCenter);
    for (int c = 1; c <= 3; ++c) {
        Grid1->setTextAt(0, c, sheet_.ColumnTitle[std::size_t(c)]);
        Grid1->setColWidth(c, 890);
        Grid1->setColAlignment(c, Qt::AlignHCenter);
        Grid1->setFixedAlignment(c, Qt::AlignHCenter);
    }
    Grid1->setRowHeight(1, 320);
    for (int r = 1; r <= sheet_.EventCount; ++r) Grid1->setTextAt(r, 0, kx::Format(double(r), u"####"));
}

void OddsGrid::showOffer(const QStringList& identifiers) {
    for (int r = 1; r <= identifiers.size(); ++r) Grid1->setTextAt(r, 0, identifiers[r - 1]);
    for (int r = 1; r <= sheet_.EventCount; ++r)
        for (int k = 1; k <= 3; ++k)
            Grid1->setTextAt(r, k, kx::oddsCellText(sheet_.Odds[std::size_t(kx::cellIndex(r, k))]));

    Label1->setText(QString());
    kx::clearPicks(sheet_);

    Grid1->setRow(1);
    Grid1->setCol(1);
    Grid1->setSelection(1, 1, 1, 1);
    EditRow = EditCol = 1;
    if (Text1) Text1->setText(kx::Format(sheet_.Odds[1], u"0.00"));
}

void OddsGrid::resetEditorToFirstCell(bool focusGrid) {
    Grid1->setRow(1);
    Grid1->setCol(1);
    EditRow = EditCol = 1;
    if (Text1) Text1->setText(kx::Format(sheet_.Odds[1], u"0.00"));
    if (focusGrid) Grid1->setFocus();
}

void OddsGrid::removePicks() {
    for (int event = 1; event <= sheet_.EventCount; ++event) {
        for (int column = 1; column <= 3; ++column) {
            Grid1->setTextAt(event, column, kx::oddsCellText(sheet_.Odds[std::size_t(kx::cellIndex(event, column))]));
            Grid1->setPictureAt(event, column, QPixmap());
        }
    }
    kx::clearPicks(sheet_);
    Label1->setText(QString());
    if (Label11) Label11->setText(QString());
}

void OddsGrid::clearOdds() {
    for (int event = 1; event <= sheet_.EventCount; ++event) {
        for (int column = 1; column <= 3; ++column) {
            const auto k = std::size_t(kx::cellIndex(event, column));
            sheet_.Odds[k] = 0;
            sheet_.PickFlag[k] = 0;
            Grid1->setTextAt(event, column, QString());
            Grid1->setPictureAt(event, column, QPixmap());
        }
    }
    kx::clearPicks(sheet_);
    Label1->setText(QString());
    if (Label11) Label11->setText(QString());
    Grid1->setRow(1);
    Grid1->setCol(1);
    EditRow = EditCol = 1;
    if (Text1) {
        Text1->setText(QString());
        Text1->setFocus();
    }
}

void OddsGrid::selectPickMode() {
    Option3D1[1]->setChecked(true);
    Option3D1_Click(1);
}

void OddsGrid::selectOddsEntryMode() {
    Option3D1[0]->setChecked(true);
    Option3D1_Click(0);
}

void OddsGrid::showPickCounters() {
    Label1->setText(kx::SignForm(sheet_.PickTotal));
    if (Label11) Label11->setText(kx::SignForm(sheet_.PickedEventTotal));
}

void OddsGrid::Grid1_Click() {
    if (dateMarkClick()) {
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
    if (pickRule) {
        pickRule(Grid1->row(), Grid1->col());
        return;
    }
    togglePickAtCurrentCell();
}

void OddsGrid::fillOddsFromBox(plat::TextBox* box) {
    const kx::FixValue fix = kx::fixValue(box->text());
    if (fix.boxReset) box->setText(QStringLiteral("1.00"));
    const QString text = kx::fixCellText(fix.value);
    for (int r = 1; r <= sheet_.EventCount; ++r) {
        for (int k = 1; k <= 3; ++k) {
            Grid1->setTextAt(r, k, text);
            sheet_.Odds[std::size_t(kx::cellIndex(r, k))] = float(fix.value);
        }
    }
    Label1->setText(QString());
    Grid1->setRow(1);
    Grid1->setCol(1);
    box->setText(kx::Format(sheet_.Odds[1], u"0.00"));
    Grid1->setFocus();
}

void OddsGrid::togglePickAtCurrentCell() {
    const int event = Grid1->row();
    const int column = Grid1->col();
    const int k = kx::cellIndex(event, column);
    switch (kx::togglePick(sheet_, event, column)) {
        case kx::PickToggle::Unpicked:
            Grid1->clearPicture();
            Grid1->setText(kx::Format(sheet_.Odds[std::size_t(k)], u"0.00"));
            showPickCounters();
            emit picksChanged();
            break;
        case kx::PickToggle::Picked:
            Grid1->setPicture(pickPicture);
            showPickCounters();
            emit picksChanged();
            break;
        case kx::PickToggle::NotOffered: break;
    }
}

void OddsGrid::Grid1_DblClick() {
    if (!oddsEntryMode()) return;
    Grid1->setText(QString());
    CursorRow = EditRow = qint16(Grid1->row());
    CursorCol = EditCol = qint16(Grid1->col());
    Text1->setFocus();
    Text1->clear();
}

void OddsGrid::Grid1_KeyUp(int c) {
    if (!oddsEntryMode()) return;
    sheet_.OddsChanged = 1;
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

void OddsGrid::Text1_Change() {
    if (dateMarkClick()) return;
    Grid1->setText(Text1->text());
}

void OddsGrid::Text1_KeyPress(int& a) {
    if (a == 13) {
        MoveCol = 0;
        MoveRow = 0;
        MoveEditCell();
        const kx::CellPos next = kx::cellAfterEnter(CursorRow, Grid1->col(), sheet_.EventCount);
        CursorRow = qint16(next.row);
        CursorCol = qint16(next.col);
        Grid1->setRow(CursorRow);
        Grid1->setCol(CursorCol);
        Text1->setText(Grid1->text());
        EditRow = CursorRow;
        EditCol = CursorCol;
        Grid1->setFocus();
        Grid1->setSelection(CursorRow, CursorCol, CursorRow, CursorCol);
        if (CursorRow - Grid1->topRow() > visibleRows) Grid1->setTopRow(Grid1->topRow() + 1);
        a = 0;
        return;
    }
    a = kx::filterEditorKey(Text1->text(), a, sheet_.DecimalChar);
    if (a == 0) plat::Beep();
}

void OddsGrid::Text1_KeyUp(int c) {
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
    if (c == 40 && CursorRow - Grid1->topRow() > visibleRows) Grid1->setTopRow(Grid1->topRow() + 1);
    if (c == 38 && CursorRow - Grid1->topRow() < 0) Grid1->setTopRow(Grid1->topRow() - 1);
}

void OddsGrid::Text1_DblClick() {
    // the box empties itself on a double click; its Change fills the cell
}

void OddsGrid::MoveEditCell() {
    if (!oddsEntryMode()) return;
    CursorRow = qint16(Grid1->row());
    CursorCol = qint16(Grid1->col());
    Grid1->setRow(EditRow);
    Grid1->setCol(EditCol);
    Grid1->setText(kx::Format(kx::Val(Text1->text()), u"0.00"));
    const kx::CellPos to = kx::editorMove({CursorRow, CursorCol}, MoveCol, MoveRow, sheet_.EventCount);
    CursorRow = qint16(to.row);
    CursorCol = qint16(to.col);
    Grid1->setRow(CursorRow);
    Grid1->setCol(CursorCol);
    Text1->setText(Grid1->text());
    EditRow = CursorRow;
    EditCol = CursorCol;
}

void OddsGrid::takeOddsFromCells() {
    for (int i = 1; i <= sheet_.EventCount; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const float value = float(kx::Val(Grid1->textAt(i, j)));
            sheet_.Odds[std::size_t(kx::cellIndex(i, j))] = value;
            if (value == 0) Grid1->setTextAt(i, j, QString());
        }
    }
}

void OddsGrid::Option3D1_Click(int /*index*/) {
    takeOddsFromCells();
    Grid1->setRow(1);
    Grid1->setCol(1);
    EditRow = EditCol = CursorRow = CursorCol = 1;
    Grid1->setFocus();
    Text1->setText(kx::Format(sheet_.Odds[1], u"0.00"));
    emit modeChanged();
}

void OddsGrid::Text3_LostFocus() {
    const kx::MaxOddsEntry entry = kx::readMaxOdds(Text3->text(), sheet_.MaxOdds);
    sheet_.MaxOdds = entry.value;
    if (entry.boxText) Text3->setText(*entry.boxText);
}

void OddsGrid::Text3_DblClick() {
    // the box empties itself on a double click
}

bool mayEndWithOdds(const kx::OddsSheet& sheet, const QString& title, QWidget* parent) {
    return sheet.OddsChanged != 1 || plat::MsgBox(QStringLiteral("Mentés nélkül lép ki ?"), kx::MsgIcon::Question,
                                                  kx::MsgButtons::OkCancel, title, parent) != kx::MsgAnswer::Cancel;
}

std::optional<kx::Message> loadOfferOntoGrid(OddsGrid& grid, kx::OddsSheet& sheet, const QString& appFolder,
                                             const kx::LoadOfferSpec& spec, plat::ListBox* identifierList,
                                             kx::LoadedOffer& offer) {
    if (auto failure = kx::loadOfferHead(appFolder, spec, offer); failure != kx::LoadFailure::None)
        return kx::failureMessage(spec, failure);
    identifierList->Clear();
    for (const QString& line : kx::identifierListLines(offer.identifierLines)) identifierList->AddItem(line);
    sheet.EventCount = qint16(offer.eventCount);
    sheet.CellCount = qint16(offer.cellCount);

    grid.Grid1->setRows(sheet.EventCount + 1);
    grid.layOut();
    if (kx::loadOfferTail(appFolder, offer) != kx::LoadFailure::None) return spec.noIdentifiers2;
    sheet.Odds = offer.odds;
    grid.showOffer(offer.gridIdentifiers);
    // the odds as the cells show them, two decimals
    grid.takeOddsFromCells();
    return std::nullopt;
}

}  // namespace forms

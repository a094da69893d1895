#include "offerentry/manual_entry_window.h"

#include <QCoreApplication>

#include "common/decimal_check.h"
#include "common/file_set.h"
#include "common/numbers.h"
#include "common/offer_files.h"
#include "common/text_file.h"
#include "offerentry/manual_offer.h"
#include "offerentry/messages.h"
#include "platform/dialogs.h"
#include "platform/ui.h"

namespace manualentry {

using offerentry::kEntryCols;
using offerentry::kEntryRows;

namespace {

using plat::named;

void makeBold(QPushButton* button) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    button->setFont(font);
}

}  // namespace

Form1::Form1(const QString& appFolder, QWidget* parent) : plat::ProgramWindow(appFolder, parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("  Kalvex ajánlat kézi felvitele!") + QString(41, u' ') + offerentry::kBanner);
    plat::setClientSize(this, 9420, 5520);
    createControls();
}

void Form1::createControls() {
    Grid1 = named(new plat::Grid(this), "Grid1");
    plat::place(Grid1, 188, 158, 7575, 5205);
    Text1 = named(new plat::TextBox(this), "Text1");
    plat::place(Text1, 7960, 360, 1245, 285);
    Command1 = named(new QPushButton(QStringLiteral("Teljes törlés"), this), "Command1");
    plat::place(Command1, 7960, 945, 1245, 345);
    Command2 = named(new QPushButton(QStringLiteral("Mentés"), this), "Command2");
    plat::place(Command2, 7960, 1585, 1245, 345);
    makeBold(Command2);
    Command5 = named(new QPushButton(QStringLiteral("Visszatölt"), this), "Command5");
    plat::place(Command5, 7960, 2205, 1245, 345);
    Command4 = named(new QPushButton(QStringLiteral("Vége"), this), "Command4");
    plat::place(Command4, 7960, 5030, 1245, 345);
    makeBold(Command4);
    List1 = named(new plat::ListBox(this), "List1");
    List1->hide();

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(Grid1, &plat::Grid::Click, this, &Form1::Grid1_Click);
    connect(Grid1, &plat::Grid::DblClick, this, &Form1::Grid1_DblClick);
    connect(Grid1, &plat::Grid::KeyUp, this, &Form1::Grid1_KeyUp);
    connect(Grid1, &plat::Grid::KeyPress, this, &Form1::Grid1_KeyPress);
    connect(Text1, &plat::TextBox::Change, this, &Form1::Text1_Change);
    connect(Text1, &plat::TextBox::DblClick, this, &Form1::Text1_DblClick);
    connect(Text1, &plat::TextBox::KeyPress, this, &Form1::Text1_KeyPress);
    connect(Text1, &plat::TextBox::KeyUp, this, &Form1::Text1_KeyUp);
}

bool Form1::Form_Load() {
    const kx::DecimalCheck decimal = kx::decimalPointCheck(0, kx::MsgIcon::Exclamation, offerentry::kBanner);
    if (decimal.warning) plat::MsgBox(*decimal.warning, this);
    DecimalChar = decimal.decimalChar;
    layOutGrid();
    CurRow = CurCol = EditRow = EditCol = 1;
    MoveCol = MoveRow = 0;
    Grid1->setRow(1);
    Grid1->setCol(1);
    Grid1->setSelection(1, 1, 1, 1);
    Text1->clear();
    return true;
}

void Form1::layOutGrid() {
    Grid1->setRows(kEntryRows + 1);
    Grid1->setCols(kEntryCols + 1);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    struct Column {
        const char* heading;
        int width;
        Qt::Alignment align;
    };
    const Column columns[] = {{"Ssz.", 620, Qt::AlignHCenter},       {"Azonosító", 870, Qt::AlignHCenter},
                              {"VZRt. ajánlat", 3000, Qt::AlignLeft}, {"hazai", 890, Qt::AlignHCenter},
                              {"döntetlen", 890, Qt::AlignHCenter},   {"vendég", 890, Qt::AlignHCenter}};
    for (int c = 0; c <= kEntryCols; ++c) {
        const Column& col = columns[c];
        Grid1->setTextAt(0, c, QString::fromUtf8(col.heading));
        Grid1->setColWidth(c, col.width);
        Grid1->setFixedAlignment(c, Qt::AlignHCenter);
        if (c == 0) Grid1->setFixedAlignment(0, Qt::AlignHCenter);
        else Grid1->setColAlignment(c, col.align);
    }
    Grid1->setRowHeight(1, 320);
    for (int r = 1; r <= kEntryRows; ++r) Grid1->setTextAt(r, 0, kx::Format(double(r), u"####"));
}

bool Form1::wholeRowSelected() const { return Grid1->selStartCol() == 1 && Grid1->selEndCol() == kEntryCols; }

void Form1::takeCurrentAsEditCell() {
    CurRow = EditRow = qint16(Grid1->row());
    CurCol = EditCol = qint16(Grid1->col());
}

void Form1::CommitCell() {
    CurCol = qint16(Grid1->col());
    CurRow = qint16(Grid1->row());
    Grid1->setRow(EditRow);
    Grid1->setCol(EditCol);
    Grid1->setText(offerentry::committedCellText(EditCol, Text1->text()));
    const offerentry::EntryCell to = offerentry::commitMove({CurRow, CurCol}, MoveCol, MoveRow);
    CurRow = qint16(to.row);
    CurCol = qint16(to.col);
    Grid1->setRow(CurRow);
    Grid1->setCol(CurCol);
    Text1->setText(Grid1->text());
    Text1->setFocus();
    EditRow = CurRow;
    EditCol = CurCol;
}

void Form1::homeCell() {
    Grid1->setRow(1);
    Grid1->setCol(1);
    Grid1->setSelection(1, 1, 1, 1);
    CurRow = CurCol = EditRow = EditCol = 1;
    Text1->setText(Grid1->text());
    Grid1->setFocus();
}

void Form1::clearGrid() {
    for (int r = 1; r <= kEntryRows; ++r)
        for (int c = 1; c <= kEntryCols; ++c) Grid1->setTextAt(r, c, QString());
    MoveCol = MoveRow = 0;
    homeCell();
    Text1->clear();
}

void Form1::Command1_Click() { clearGrid(); }

void Form1::Command2_Click() {
    std::vector<offerentry::EntryRow> rows(static_cast<std::size_t>(kEntryRows));
    for (int r = 1; r <= kEntryRows; ++r)
        for (int c = 1; c <= kEntryCols; ++c) rows[std::size_t(r - 1)].cells[std::size_t(c - 1)] = Grid1->textAt(r, c);
    // The grid's current cell stays where the user left it, so typing after a
    // refused save still goes to the edit cell.
    const offerentry::SaveCheck check = offerentry::checkEntryRows(rows);
    if (check.refusal) {
        plat::MsgBox(*check.refusal, this);
        return;
    }
    if (check.events.empty()) return;

    for (const QString& name : {kx::kProgrammeFileName, kx::kIdentifierFileName, kx::kOddsFileName})
        plat::SetAttr(kx::offerFilePath(appFolder_, name), plat::FileAttr::Normal);
    QString failed;
    if (!kx::writeOfferFiles(appFolder_,
                             {kx::programmeFileLines(check.events), kx::identifierFileLines(check.events),
                              kx::oddsFileLines(check.events, kx::OddsForm::Blank)},
                             &failed)) {
        plat::MsgBox(kx::failedSaveMessage(failed, offerentry::openFailure(failed)), this);
        return;
    }
    homeCell();
    plat::MsgBox(offerentry::savedMessage(), this);
}

void Form1::Command5_Click() {
    const QString programmePath = kx::offerFilePath(appFolder_, kx::kProgrammeFileName);
    const auto programme = kx::readLines(programmePath, nullptr, kx::file_limits::kOffer);
    if (!programme) {
        plat::MsgBox(offerentry::openFailure(programmePath), this);
        return;
    }
    List1->Clear();
    for (const QString& line : *programme) List1->AddItem(line);
    const QString identifierPath = kx::offerFilePath(appFolder_, kx::kIdentifierFileName);
    const auto identifiers = kx::readLines(identifierPath, nullptr, kx::file_limits::kOffer);
    if (!identifiers) {
        plat::MsgBox(offerentry::openFailure(identifierPath), this);
        return;
    }
    clearGrid();
    const std::vector<offerentry::EntryRow> rows = offerentry::reloadEntryRows(List1->items(), *identifiers);
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int c = 1; c <= kEntryCols; ++c) Grid1->setTextAt(int(i) + 1, c, rows[i].cell(c));
    homeCell();
}

void Form1::Command4_Click() { endProgram(); }

void Form1::Grid1_Click() {
    if (wholeRowSelected()) return;
    takeCurrentAsEditCell();
    Text1->setText(Grid1->text());
}

void Form1::Grid1_DblClick() {
    if (wholeRowSelected()) return;  // a row number is no cell to empty
    Grid1->setText(QString());
    takeCurrentAsEditCell();
    Text1->setFocus();
    Text1->clear();
}

void Form1::Grid1_KeyUp(int code) {
    if (code == 33 || code == 34 || (code >= 37 && code <= 40)) {
        takeCurrentAsEditCell();
        Text1->setText(Grid1->text());
        return;
    }
    const int character = offerentry::gridStartCharacter(Grid1->col(), code);
    if (character == 0) return;
    Text1->setText(QString(QChar(character)));
    Text1->setFocus();
    Text1->setCursorPosition(1);
}

void Form1::Grid1_KeyPress(int& a) {
    // Enter on the grid (after an Enter the grid has the focus) goes on as in
    // the editor, so a row entered with Enter alone is filled and left.
    if (a == 13) {
        enterAndMoveOn();
        a = 0;
        return;
    }
    // The editor starts with the key's whole character at once: taken from
    // the release, an accented letter had no code and was lost.
    const QString start = offerentry::gridStartText(Grid1->col(), a);
    if (start.isEmpty()) return;
    a = 0;
    Text1->setText(start);
    Text1->setFocus();
    Text1->setCursorPosition(1);
}

void Form1::Text1_Change() {
    if (wholeRowSelected()) return;
    Grid1->setText(Text1->text());
}

void Form1::Text1_DblClick() {
    // the box empties itself on a double click; its Change empties the cell
}

void Form1::Text1_KeyPress(int& a) {
    if (a == 13) {
        enterAndMoveOn();
        a = 0;
        return;
    }
    a = offerentry::filterEntryKey(Grid1->col(), Text1->text(), a, DecimalChar);
}

void Form1::enterAndMoveOn() {
    MoveCol = MoveRow = 0;
    CommitCell();
    const offerentry::EntryCell next = offerentry::cellAfterEnter(CurRow, Grid1->col());
    CurRow = qint16(next.row);
    CurCol = qint16(next.col);
    Grid1->setRow(CurRow);
    Grid1->setCol(CurCol);
    Text1->setText(Grid1->text());
    EditRow = CurRow;
    EditCol = CurCol;
    Grid1->setFocus();
    Grid1->setSelection(CurRow, CurCol, CurRow, CurCol);
    if (CurRow - Grid1->topRow() >= 14) Grid1->setTopRow(Grid1->topRow() + 1);
}

void Form1::Text1_KeyUp(int code) {
    MoveCol = MoveRow = 0;
    switch (code) {
        case 37: MoveCol = 2; break;
        case 39: MoveCol = 1; break;
        case 40: MoveRow = 1; break;
        case 38: MoveRow = 2; break;
        default: return;
    }
    CommitCell();
    Grid1->setFocus();
    if (code == 40 && CurRow - Grid1->topRow() >= 14) Grid1->setTopRow(Grid1->topRow() + 1);
    if (code == 38 && CurRow < Grid1->topRow()) Grid1->setTopRow(Grid1->topRow() - 1);
}

}  // namespace manualentry

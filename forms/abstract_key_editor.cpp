#include "forms/abstract_key_editor.h"

#include <QFont>
#include <algorithm>

#include "common/abstract_key_grid.h"
#include "common/numbers.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/keys.h"
#include "platform/ui.h"

namespace forms {

namespace {

using kx::kKeyGridPositions;
using kx::kKeyGridRows;
using plat::named;

const QString kKeyFilter = QStringLiteral("Minden(*.*)|*.*|Text(*.txt)|*.txt");
const QString kProposedName = QStringLiteral("kkulcs.txt");

// A new row started by Enter shows at the bottom of the rows in view.
constexpr int kRowsAboveNewRow = 13;

bool isDigitKey(int keyCode) {
    return (keyCode >= '0' && keyCode <= '9') || (keyCode >= plat::VK_NUMPAD0 && keyCode <= plat::VK_NUMPAD0 + 9);
}

}  // namespace

const AbstractKeyEditorVariant& keyswapEditorVariant() {
    static const AbstractKeyEditorVariant variant = [] {
        AbstractKeyEditorVariant v;
        v.caption = QStringLiteral("Kalvex kulcsok rögzítése");
        v.openDefaultExt = QStringLiteral("txt");
        v.fieldCount = kx::FieldCountRule::Nearest;
        v.saveFilter = kKeyFilter;
        v.rowForm = kx::PositionKeyForm::Plain;
        v.noPositionCells = kx::NoPositionCell::Saved;
        v.enterStaysOnEmptiedCell = true;
        v.rightArrowTestsCellLeft = true;
        return v;
    }();
    return variant;
}

tipprogz::tipprogz(const QString& appFolder, const AbstractKeyEditorVariant& variant, QWidget* parent)
    : QDialog(parent), appFolder_(appFolder), variant_(variant) {
    setObjectName(QStringLiteral("tipprogz"));
    setWindowTitle(variant_.caption);
    setModal(true);
    plat::setClientSize(this, 6660, 5400);

    Grid1 = named(new plat::Grid(this), QStringLiteral("Grid1"));
    plat::place(Grid1, 60, 60, 6540, 4110);

    Label7 = named(new QLabel(QStringLiteral("cella érték"), this), QStringLiteral("Label7"));
    Label7->setStyleSheet(QStringLiteral("background-color: yellow;"));
    Label7->setAlignment(Qt::AlignCenter);
    plat::place(Label7, 60, 4290, 1260, 300);
    Text2 = named(new plat::TextBox(this), QStringLiteral("Text2"));
    Text2->setToolTip(QStringLiteral(" Számok bevitele "));
    plat::place(Text2, 1380, 4260, 720, 345);
    Command3D1 = named(new QPushButton(QStringLiteral("Sor beszúr"), this), QStringLiteral("Command3D1"));
    plat::place(Command3D1, 3060, 4245, 1680, 375);
    Command3D2 = named(new QPushButton(QStringLiteral("Sor kihagy"), this), QStringLiteral("Command3D2"));
    plat::place(Command3D2, 4860, 4245, 1680, 375);

    Betolt = named(new QPushButton(QStringLiteral("Betölt"), this), QStringLiteral("Betölt"));
    plat::place(Betolt, 60, 4800, 1320, 480);
    Label1 = named(new QLabel(QStringLiteral("Sor vége"), this), QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    plat::place(Label1, 1440, 4890, 960, 300);
    Text1 = named(new plat::TextBox(this), QStringLiteral("Text1"));
    plat::place(Text1, 2460, 4860, 540, 345);
    Command3D5 = named(new QPushButton(QStringLiteral("Mégsem"), this), QStringLiteral("Command3D5"));
    Command3D5->setToolTip(QStringLiteral(" Rögzítés nélkül kilép"));
    plat::place(Command3D5, 3120, 4800, 1440, 480);
    Command3D4 = named(new QPushButton(QStringLiteral("Rögzít"), this), QStringLiteral("Command3D4"));
    Command3D4->setToolTip(QStringLiteral(" A kitöltött táblázat adatait rögzíti "));
    QFont bold = Command3D4->font();
    bold.setBold(true);
    bold.setPointSize(12);
    Command3D4->setFont(bold);
    plat::place(Command3D4, 4680, 4740, 1860, 600);

    // Enter belongs to the edit box and the grid, never to a default button.
    for (QPushButton* b : {Command3D1, Command3D2, Betolt, Command3D5, Command3D4}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(Betolt, &QPushButton::clicked, this, &tipprogz::Betolt_Click);
    connect(Command3D4, &QPushButton::clicked, this, &tipprogz::Command3D4_Click);
    connect(Command3D5, &QPushButton::clicked, this, &tipprogz::Command3D5_Click);
    connect(Command3D1, &QPushButton::clicked, this, &tipprogz::Command3D1_Click);
    connect(Command3D2, &QPushButton::clicked, this, &tipprogz::Command3D2_Click);
    connect(Grid1, &plat::Grid::Click, this, &tipprogz::Grid1_Click);
    connect(Grid1, &plat::Grid::DblClick, this, &tipprogz::Grid1_DblClick);
    connect(Grid1, &plat::Grid::KeyUp, this, &tipprogz::Grid1_KeyUp);
    connect(Text2, &plat::TextBox::KeyPress, this, &tipprogz::Text2_KeyPress);
    connect(Text2, &plat::TextBox::KeyUp, this, &tipprogz::Text2_KeyUp);
    connect(Text2, &plat::TextBox::Change, this, &tipprogz::Text2_Change);
    connect(Text1, &plat::TextBox::LostFocus, this, &tipprogz::Text1_LostFocus);
    connect(Text1, &plat::TextBox::DblClick, this, &tipprogz::Text1_DblClick);

    Form_Load();
}

void tipprogz::Form_Load() {
    plat::HourGlass wait;
    RowEnd = kKeyGridPositions;
    RowEndReached = 0;
    Text1->setText(QStringLiteral("14"));
    Grid1->setRows(kKeyGridRows + 1);
    Grid1->setCols(kKeyGridPositions + 1);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->setTextAt(0, 0, QStringLiteral("Ssz."));
    for (int c = 0; c <= kKeyGridPositions; ++c) {
        if (c > 0) Grid1->setTextAt(0, c, kx::Format(double(c), u"00"));
        Grid1->setColWidth(c, 395);
        Grid1->setColAlignment(c, Qt::AlignCenter);
        Grid1->setFixedAlignment(c, Qt::AlignCenter);
    }
    Grid1->setFixedAlignment(0, Qt::AlignRight);
    for (int r = 1; r <= kKeyGridRows; ++r) Grid1->setTextAt(r, 0, kx::Format(double(r), u"###"));
    editCell(1, 1);
    selectCurrentCell();
}

void tipprogz::editCell(int row, int col) {
    Grid1->setRow(row);
    Grid1->setCol(col);
    EditRow = row;
    EditCol = col;
    Text2->setText(Grid1->textAt(row, col));
}

void tipprogz::selectCurrentCell() { Grid1->setSelection(Grid1->row(), Grid1->col(), Grid1->row(), Grid1->col()); }

bool tipprogz::commit() {
    const int targetRow = std::clamp(Grid1->row(), 1, kKeyGridRows);
    int targetCol = Grid1->col();
    Grid1->setTextAt(EditRow, EditCol, kx::positionCellText(Text2->text()));
    if (MoveMode == 1) ++targetCol;
    if (MoveMode == 2) --targetCol;
    targetCol = std::clamp(targetCol, 1, kKeyGridPositions);
    editCell(targetRow, targetCol);
    if (targetCol >= 2 &&
        kx::breaksAscent(Grid1->textAt(targetRow, targetCol), Grid1->textAt(targetRow, targetCol - 1))) {
        Grid1->setTextAt(targetRow, targetCol, QString());
        Text2->clear();
        return true;
    }
    return false;
}

void tipprogz::Grid1_Click() { commit(); }

void tipprogz::Grid1_DblClick() {
    Text2->clear();
    Text2->setFocus();
}

void tipprogz::Grid1_KeyUp(int keyCode) {
    switch (keyCode) {
        case plat::VK_RETURN: {
            if (RowEndReached != 1) return;
            const int next = Grid1->row() + 1;
            if (next > kKeyGridRows) return;  // the last row has no next one: Enter stays
            editCell(next, 1);
            if (next - kRowsAboveNewRow >= 1) Grid1->setTopRow(next - kRowsAboveNewRow);
            Grid1->setFocus();
            selectCurrentCell();
            return;
        }
        case plat::VK_LEFT:
        case plat::VK_RIGHT:
        case plat::VK_UP:
        case plat::VK_DOWN:
        case plat::VK_PRIOR:
        case plat::VK_NEXT:
        case plat::VK_HOME:
        case plat::VK_END:
            // the grid has moved its cursor itself: the edit box follows,
            // nothing is committed
            EditRow = Grid1->row();
            EditCol = Grid1->col();
            Text2->setText(Grid1->text());
            return;
        default:
            if (!isDigitKey(keyCode)) return;
            const int digit = keyCode >= plat::VK_NUMPAD0 ? keyCode - plat::VK_NUMPAD0 : keyCode - '0';
            Text2->setText(QString(QChar(u'0' + digit)));
            Text2->setFocus();
            Text2->setCursorPosition(1);
    }
}

void tipprogz::Text2_KeyPress(int& keyAscii) {
    if (keyAscii == plat::VK_RETURN) {
        // Enter commits here and hands the focus to the grid; at the row end
        // the next row starts only when the key is released over the grid,
        // so a typed row never runs into the next one on a single press.
        RowEndReached = 0;
        MoveMode = 0;
        const bool emptied = commit();
        const kx::EnterStep step = kx::stepAfterEnter(Grid1->col(), emptied, RowEnd, variant_.enterStaysOnEmptiedCell);
        RowEndReached = step.rowEndReached ? 1 : 0;
        editCell(Grid1->row(), step.col);
        Grid1->setFocus();
        selectCurrentCell();
        return;
    }
    if (keyAscii == plat::VK_BACK) return;
    // positions are typed with one or two digits
    if (Text2->text().size() >= 2 || keyAscii < '0' || keyAscii > '9') {
        plat::Beep();
        keyAscii = 0;
    }
}

void tipprogz::Text2_KeyUp(int keyCode) {
    if (keyCode == plat::VK_LEFT) {
        MoveMode = 2;
        commit();
    } else if (keyCode == plat::VK_RIGHT) {
        const int row = Grid1->row(), col = Grid1->col();
        if (variant_.rightArrowTestsCellLeft && col >= 3 &&
            kx::breaksAscent(Grid1->textAt(row, col), Grid1->textAt(row, col - 1))) {
            Grid1->setTextAt(row, col, QString());
            Text2->clear();
        } else {
            MoveMode = 1;
            commit();
        }
    } else {
        return;
    }
    selectCurrentCell();
    MoveMode = 0;
}

void tipprogz::Text2_Change() { Grid1->setText(Text2->text()); }

void tipprogz::Text1_LostFocus() {
    const kx::RowEndEntry entry = kx::readRowEnd(Text1->text());
    RowEnd = entry.rowEnd;
    if (entry.reset) Text1->setText(QStringLiteral("14"));
}

bool tipprogz::wholeRowSelected() const {
    return Grid1->selStartCol() == 1 && Grid1->selEndCol() == kKeyGridPositions &&
           std::min(Grid1->selStartRow(), Grid1->selEndRow()) >= 1;
}

void tipprogz::moveRow(int from, int to) {
    for (int c = 1; c <= kKeyGridPositions; ++c) Grid1->setTextAt(to, c, Grid1->textAt(from, c));
}

void tipprogz::emptyRow(int row) {
    for (int c = 1; c <= kKeyGridPositions; ++c) Grid1->setTextAt(row, c, QString());
}

void tipprogz::Command3D1_Click() {
    if (!wholeRowSelected()) {
        plat::MsgBox(kx::noRowSelected(), this);
        return;
    }
    const int first = std::min(Grid1->selStartRow(), Grid1->selEndRow());
    const int last = kx::lastUsedRow([this](int r) { return Grid1->textAt(r, 1); });
    // row 999 in use has no row to move to: its positions would be lost
    if (last >= kKeyGridRows) {
        plat::Beep();
        return;
    }
    for (int r = last; r >= first; --r) moveRow(r, r + 1);
    emptyRow(first);
    Grid1->setRow(first);
    Grid1->setCol(1);
    EditRow = first;
    EditCol = 1;
    Text2->clear();
}

void tipprogz::Command3D2_Click() {
    if (!wholeRowSelected()) {
        plat::MsgBox(kx::noRowSelected(), this);
        return;
    }
    const int first = std::min(Grid1->selStartRow(), Grid1->selEndRow());
    const int last = kx::lastUsedRow([this](int r) { return Grid1->textAt(r, 1); });
    if (first > last) return;
    for (int r = first + 1; r <= last; ++r) moveRow(r, r - 1);
    emptyRow(last);
    editCell(first, 1);
}

void tipprogz::Betolt_Click() {
    CMDialog1.InitDir = appFolder_;
    CMDialog1.FileName = kProposedName;
    CMDialog1.Filter = kKeyFilter;
    CMDialog1.FilterIndex = 1;
    CMDialog1.DefaultExt = variant_.openDefaultExt;
    CMDialog1.OverwritePrompt = false;
    if (!CMDialog1.ShowOpen(this)) return;
    const kx::KeyGridFile file = kx::readKeyGridFile(CMDialog1.FileName, variant_.fieldCount);
    if (file.result == kx::KeyGridLoad::CannotOpen) {
        plat::sayReadFailure(CMDialog1.FileName, file.failure, this);
        return;
    }
    if (file.result == kx::KeyGridLoad::TooLarge) {
        plat::MsgBox(kx::keyGridTooLarge(), this);
        return;
    }
    for (int r = 1; r <= kKeyGridRows; ++r) emptyRow(r);
    setWindowTitle(CMDialog1.FileName);
    for (std::size_t i = 0; i < file.rows.size(); ++i)
        for (std::size_t j = 0; j < file.rows[i].size(); ++j)
            Grid1->setTextAt(int(i) + 1, int(j) + 1, kx::loadedPositionText(file.rows[i][j]));
    editCell(1, 1);
}

void tipprogz::Command3D4_Click() {
    CMDialog1.InitDir = appFolder_;
    CMDialog1.FileName = kProposedName;
    CMDialog1.Filter = variant_.saveFilter;
    CMDialog1.FilterIndex = 1;
    CMDialog1.DefaultExt = QStringLiteral("txt");
    CMDialog1.OverwritePrompt = true;
    if (!CMDialog1.ShowSave(this)) return;
    // the cells as they show, a number still being typed included
    const auto rows = kx::keyGridRows([this](int r, int c) { return Grid1->textAt(r, c); }, variant_.noPositionCells);
    if (!kx::writePositionKeyFile(CMDialog1.FileName, rows, variant_.rowForm)) {
        // the rows stay in the editor, so the user can save them elsewhere
        plat::MsgBox(kx::saveFailed(CMDialog1.FileName, QStringLiteral("Dorvak-Soft/2010")), this);
        return;
    }
    accept();
}

void tipprogz::Command3D5_Click() { reject(); }

void tipprogz::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (variant_.paint) variant_.paint(*this);
}

}  // namespace forms

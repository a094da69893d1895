#include "poolkeys/pairing_dialog.h"

#include <QLabel>
#include <algorithm>

#include "common/message.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "platform/dialogs.h"
#include "platform/file_reads.h"
#include "platform/keys.h"
#include "platform/ui.h"
#include "poolkeys/pool_table.h"
#include "poolkeys/table_keys.h"

namespace poolkeys {

namespace {

const QString kFilter = QStringLiteral("Minden(*.*)|*.*|Text(*.txt)|*.txt");
const char* const kPictures[] = {nullptr, "h.bmp", "d.bmp", "v.bmp"};

// A cell's serial as the grid shows it: digits without leading zeros, none for 0.
QString serialText(double value) { return kx::Format(value, u"##"); }

int serialOf(const QString& text) {
    const std::optional<long long> v = kx::CheckedRound(kx::Val(text), 0, 9999);
    return v ? int(*v) : 0;
}

}  // namespace

parosit::parosit(const QString& appFolder, QWidget* parent) : QDialog(parent), appFolder_(appFolder) {
    setObjectName(QStringLiteral("parosit"));
    setWindowTitle(QStringLiteral("Események párosítása."));
    setModal(true);
    plat::setClientSize(this, 5220, 5400);

    Grid1 = plat::control<plat::Grid>(this, QStringLiteral("Grid1"), {60, 60, 3600, 3900});
    Label7 = plat::control<QLabel>(this, QStringLiteral("Label7"), {60, 4080, 1260, 300}, QStringLiteral("cella érték"));
    Label7->setStyleSheet(QStringLiteral("background-color: yellow;"));
    Label7->setAlignment(Qt::AlignCenter);
    Text2 = plat::control<plat::TextBox>(this, QStringLiteral("Text2"), {1380, 4050, 720, 345});
    Text2->setToolTip(QStringLiteral(" Számok bevitele "));

    const char* const options[] = {":H", ":D", ":V", ""};
    for (int i = 0; i < 4; ++i) {
        Option3D1[std::size_t(i)] = plat::control<QRadioButton>(
            this, QStringLiteral("Option3D1_") + QString::number(i), {3780, 120 + 420 * i, 1320, 330},
            QString::fromLatin1(options[i]));
    }
    Command3D4 = plat::control<QPushButton>(this, QStringLiteral("Command3D4"), {3780, 1860, 1320, 420},
                                            QStringLiteral("Kijelöl"));
    Command3D1 = plat::control<QPushButton>(this, QStringLiteral("Command3D1"), {3780, 2400, 1320, 420},
                                            QStringLiteral("Töröl"));
    Command3D3 = plat::control<QPushButton>(this, QStringLiteral("Command3D3"), {3780, 2940, 1320, 420},
                                            QStringLiteral("Rögzít"));
    Betolt = plat::control<QPushButton>(this, QStringLiteral("Betölt"), {3780, 3480, 1320, 420},
                                        QStringLiteral("Betölt"));
    Command3D2 = plat::control<QPushButton>(this, QStringLiteral("Command3D2"), {2220, 4620, 1440, 480},
                                            QStringLiteral("Párosít"));
    Command3D2->setToolTip(QStringLiteral(" Rögzítés nélkül kilép"));
    Command3D5 = plat::control<QPushButton>(this, QStringLiteral("Command3D5"), {3780, 4620, 1320, 480},
                                            QStringLiteral("Mégsem"));
    Command3D5->setToolTip(QStringLiteral(" Rögzítés nélkül kilép"));
    // Enter belongs to the grid and the editor, never to a default button
    for (QPushButton* b : {Command3D4, Command3D1, Command3D3, Betolt, Command3D2, Command3D5}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(Grid1, &plat::Grid::Click, this, &parosit::Grid1_Click);
    connect(Grid1, &plat::Grid::DblClick, this, &parosit::Grid1_DblClick);
    connect(Grid1, &plat::Grid::KeyPress, this, &parosit::Grid1_KeyPress);
    connect(Grid1, &plat::Grid::KeyUp, this, &parosit::Grid1_KeyUp);
    connect(Text2, &plat::TextBox::Change, this, &parosit::Text2_Change);
    connect(Text2, &plat::TextBox::DblClick, this, &parosit::Text2_DblClick);
    connect(Text2, &plat::TextBox::KeyPress, this, &parosit::Text2_KeyPress);
    connect(Text2, &plat::TextBox::KeyUp, this, &parosit::Text2_KeyUp);
    connect(Command3D1, &QPushButton::clicked, this, &parosit::Command3D1_Click);
    connect(Command3D2, &QPushButton::clicked, this, &parosit::Command3D2_Click);
    connect(Command3D3, &QPushButton::clicked, this, &parosit::Command3D3_Click);
    connect(Command3D4, &QPushButton::clicked, this, &parosit::Command3D4_Click);
    connect(Command3D5, &QPushButton::clicked, this, &parosit::Command3D5_Click);
    connect(Betolt, &QPushButton::clicked, this, &parosit::Betolt_Click);
    Form_Load();
}

void parosit::Form_Load() {
    plat::HourGlass wait;
    plat::centreOnScreen(this);
    PairingDone = 0;
    pairing = Pairing{};
    Grid1->setRows(kPositions + 1);
    Grid1->setCols(kTipColumns + 1);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->setTextAt(0, 0, QStringLiteral("Ssz."));
    const char* const headings[] = {"1", "x", "2"};
    for (int j = 1; j <= kTipColumns; ++j) {
        Grid1->setTextAt(0, j, QString::fromLatin1(headings[j - 1]));
        Grid1->setColWidth(j, 895);
        Grid1->setColAlignment(j, Qt::AlignCenter);
        Grid1->setFixedAlignment(j, Qt::AlignCenter);
    }
    for (int r = 1; r <= kPositions; ++r) Grid1->setTextAt(r, 0, kx::Format(double(r), u"###"));
    Grid1->setFixedAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    home();
}

void parosit::home() {
    moveTo(1, 1);
    Grid1->setFocus();
}

void parosit::moveTo(int row, int col) {
    Grid1->setRow(row);
    Grid1->setCol(col);
    EditRow = row;
    EditCol = col;
    Text2->setText(Grid1->textAt(row, col));
}

void parosit::nextCell() {
    int row = Grid1->row(), col = Grid1->col() + 1;
    if (col > kTipColumns) {
        col = 1;
        row = std::min(row + 1, kPositions);
    }
    moveTo(row, col);
    Grid1->setSelection(row, col, row, col);
    Grid1->setFocus();
}

void parosit::Grid1_Click() {
    const int row = std::clamp(Grid1->row(), 1, kPositions);
    int col = Grid1->col();
    Grid1->setTextAt(EditRow, EditCol, serialText(kx::Val(Text2->text())));
    if (MoveCol == 1) col = std::min(col + 1, kTipColumns);
    if (MoveCol == 2) col = std::max(col - 1, 1);
    moveTo(row, std::clamp(col, 1, kTipColumns));
}

void parosit::Grid1_DblClick() {
    Text2->setFocus();
    Text2->clear();
}

void parosit::Grid1_KeyPress(int& keyAscii) {
    if (keyAscii != plat::VK_RETURN) return;
    Grid1_Click();
    nextCell();
}

void parosit::Grid1_KeyUp(int keyCode) {
    if (isTableMoveKey(keyCode)) {
        EditRow = Grid1->row();
        EditCol = Grid1->col();
        Text2->setText(Grid1->text());
        return;
    }
    const int code = mainKeyboardCode(keyCode);
    if (code < '0' || code > '9') return;
    Text2->setText(QString(QChar(code)));
    Text2->setFocus();
    Text2->setCursorPosition(1);
}

void parosit::Text2_Change() { Grid1->setTextAt(EditRow, EditCol, Text2->text()); }

void parosit::Text2_DblClick() {
    Text2->clear();
    Text2->setFocus();
}

void parosit::Text2_KeyPress(int& keyAscii) {
    if (keyAscii == plat::VK_RETURN) {
        keyAscii = 0;
        Grid1_Click();
        nextCell();
        return;
    }
    if (keyAscii == plat::VK_BACK) return;
    if (Text2->text().size() >= 3 || keyAscii < '0' || keyAscii > '9') {
        plat::Beep();
        keyAscii = 0;
    }
}

void parosit::Text2_KeyUp(int keyCode) {
    if (keyCode != plat::VK_LEFT && keyCode != plat::VK_RIGHT) return;
    MoveCol = keyCode == plat::VK_LEFT ? 2 : 1;
    Grid1_Click();
    Grid1->setFocus();
    MoveCol = 0;
}

void parosit::showOutcome(int row, int col) {
    const int code = pairing.outcomes[std::size_t(row)][std::size_t(col)];
    if (code >= 1 && code <= 3)
        Grid1->setPictureAt(row, col, plat::loadPicture(appFolder_, QString::fromLatin1(kPictures[code])));
    else
        Grid1->setPictureAt(row, col, QPixmap());
}

void parosit::Command3D4_Click() {
    const int row = Grid1->row(), col = Grid1->col();
    for (int i = 0; i < 4; ++i)
        if (Option3D1[std::size_t(i)]->isChecked() && row >= 1 && col >= 1) {
            pairing.outcomes[std::size_t(row)][std::size_t(col)] = i < 3 ? i + 1 : 0;
            showOutcome(row, col);
        }
    MoveCol = 0;
    Grid1_Click();
    nextCell();
}

void parosit::Command3D2_Click() {
    PairingDone = 1;
    pairing.events = PairingCells{};
    for (int i = 1; i <= kPositions; ++i)
        for (int j = 1; j <= kTipColumns; ++j) {
            const int e = serialOf(Grid1->textAt(i, j));
            pairing.events[std::size_t(i)][std::size_t(j)] = e;
            if (e != 0 && pairing.outcomes[std::size_t(i)][std::size_t(j)] == 0) {
                plat::MsgBox(kx::critical(QStringLiteral("Nincs miden párosításhoz TIPP kijelölve !"), kTitle), this);
                return;
            }
        }
    hide();
    done(Accepted);
}

void parosit::Command3D5_Click() {
    PairingDone = 0;
    hide();
    done(Rejected);
}

void parosit::reject() { Command3D5_Click(); }

void parosit::Command3D1_Click() {
    for (int i = 1; i <= kPositions; ++i)
        for (int j = 1; j <= kTipColumns; ++j) {
            Grid1->setTextAt(i, j, QString());
            pairing.outcomes[std::size_t(i)][std::size_t(j)] = 0;
            showOutcome(i, j);
        }
    Grid1->setRow(1);
    Grid1->setCol(1);
    EditRow = EditCol = 1;
    Text2->clear();
    Text2->setFocus();
}

void parosit::setUpFileDialog() {
    CMDialog1.InitDir = appFolder_;
    CMDialog1.FileName = kPairingFileName;
    CMDialog1.Filter = kFilter;
    CMDialog1.FilterIndex = 1;
    CMDialog1.DefaultExt = QStringLiteral("txt");
}

void parosit::Command3D3_Click() {
    setUpFileDialog();
    CMDialog1.OverwritePrompt = true;
    if (!CMDialog1.ShowSave(this)) return;
    Pairing saved = pairing;
    for (int i = 1; i <= kPositions; ++i)
        for (int j = 1; j <= kTipColumns; ++j)
            saved.events[std::size_t(i)][std::size_t(j)] = serialOf(Grid1->textAt(i, j));
    if (!writePairingFile(CMDialog1.FileName, saved)) {
        plat::MsgBox(kx::saveFailed(CMDialog1.FileName, kTitle), this);
        return;
    }
    home();
}

void parosit::Betolt_Click() {
    setUpFileDialog();
    CMDialog1.OverwritePrompt = false;
    if (!CMDialog1.ShowOpen(this)) return;
    kx::ReadFailure failure = kx::ReadFailure::None;
    const std::optional<Pairing> loaded = readPairingFile(CMDialog1.FileName, &failure);
    if (!loaded) {
        plat::sayReadFailure(CMDialog1.FileName, failure, this, kTitle);
        return;
    }
    for (int i = 1; i <= kPositions; ++i)
        for (int j = 1; j <= kTipColumns; ++j) {
            Grid1->setTextAt(i, j, serialText(loaded->events[std::size_t(i)][std::size_t(j)]));
            pairing.outcomes[std::size_t(i)][std::size_t(j)] = loaded->outcomes[std::size_t(i)][std::size_t(j)];
            showOutcome(i, j);
        }
    home();
}

}  // namespace poolkeys

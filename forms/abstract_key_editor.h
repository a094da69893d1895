#pragma once
// The abstract-key editor tipprogz: an abstract key typed into a grid, one
// key row per grid row and one position per cell, loaded from and saved as a
// position key file. It is typed without the mouse: digits, Enter, the next
// number, and Enter at the chosen row end starts the next row.
//
// A program opens it modally and reads nothing back; a saved key is loaded
// afterwards through the program's own loading. Programs differ in a few
// points, given as an AbstractKeyEditorVariant; the rules of the cells live
// in common/abstract_key_grid.h.
#include <QDialog>
#include <QPushButton>
#include <functional>

#include "common/abstract_key_grid.h"
#include "common/position_key_file.h"
#include "platform/controls.h"
#include "platform/file_dialog.h"
#include "platform/grid.h"

namespace forms {

class tipprogz;

struct AbstractKeyEditorVariant {
    QString caption;  // until a key is loaded; then the file's full path

    // Load ("Betölt"): the open dialog's default extension, and how a line
    // gives its fields.
    QString openDefaultExt;
    kx::FieldCountRule fieldCount = kx::FieldCountRule::Nearest;

    // Save ("Rögzít"): the save dialog's filter, how a row is written, and
    // whether a cell holding no position (a loaded "00", pasted text) is
    // written as "000" or left out of its row.
    QString saveFilter;
    kx::PositionKeyForm rowForm = kx::PositionKeyForm::Plain;
    kx::NoPositionCell noPositionCells = kx::NoPositionCell::Saved;

    // Cell click: after the click has emptied a cell that broke the ascent,
    // Enter keeps the cursor on that cell (true) or moves past it (false).
    bool enterStaysOnEmptiedCell = true;

    // Edit box keys: before the right arrow moves on, the cell it leaves is
    // tested against its left neighbour (from column 3 on) and emptied when
    // it breaks the ascent.
    bool rightArrowTestsCellLeft = true;

    // Paint: drawn over the window on every repaint; nothing when empty.
    std::function<void(tipprogz&)> paint;
};

// keyswap's editor ("Új kulcs rögz."): rows written plain.
const AbstractKeyEditorVariant& keyswapEditorVariant();

class tipprogz : public QDialog {
    Q_OBJECT
public:
    explicit tipprogz(const QString& appFolder, const AbstractKeyEditorVariant& variant = keyswapEditorVariant(),
                      QWidget* parent = nullptr);

    const AbstractKeyEditorVariant& variant() const { return variant_; }

    plat::Grid* Grid1 = nullptr;
    QLabel* Label7 = nullptr;           // "cella érték"
    plat::TextBox* Text2 = nullptr;     // the edit box of the cell EditRow, EditCol
    QPushButton* Command3D1 = nullptr;  // "Sor beszúr"
    QPushButton* Command3D2 = nullptr;  // "Sor kihagy"
    QPushButton* Betolt = nullptr;      // "Betölt" (object name "Betölt")
    QLabel* Label1 = nullptr;           // "Sor vége"
    plat::TextBox* Text1 = nullptr;     // the row end
    QPushButton* Command3D5 = nullptr;  // "Mégsem"
    QPushButton* Command3D4 = nullptr;  // "Rögzít"
    plat::CommonDialog CMDialog1;

    // The cell the edit box belongs to; the current cell between operations.
    int EditRow = 1;
    int EditCol = 1;
    // The direction of the next commit: 0 stay, 1 right, 2 left.
    int MoveMode = 0;
    // The last column Enter advances to, and whether Enter has reached it.
    int RowEnd = 14;
    int RowEndReached = 0;

public slots:
    void Form_Load();
    void Betolt_Click();
    void Command3D4_Click();
    void Command3D5_Click();
    void Command3D1_Click();
    void Command3D2_Click();
    void Grid1_Click();
    void Grid1_DblClick();
    void Grid1_KeyUp(int keyCode);
    void Text2_KeyPress(int& keyAscii);
    void Text2_KeyUp(int keyCode);
    void Text2_Change();
    void Text1_LostFocus();
    void Text1_DblClick() {}  // the box empties itself

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The commit of a click, Enter or an arrow key; true when it emptied the
    // cell it moved to for breaking the ascent.
    bool commit();
    // (row, col) becomes the current cell and the edit box's cell, the edit
    // box showing its text.
    void editCell(int row, int col);
    void selectCurrentCell();
    bool wholeRowSelected() const;
    void moveRow(int from, int to);
    void emptyRow(int row);

    QString appFolder_;
    AbstractKeyEditorVariant variant_;
};

}  // namespace forms

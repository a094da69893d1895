#pragma once
// manualentry's window Form1: a grid of 999 rows in which the offer is typed
// (identifier, name, home, draw and away odds), an editor box beside it that
// every cell is edited in, and the buttons that clear, save and reload the
// grid. The rules live in offerentry/manual_offer.h; the handlers move the
// editor and call them.
#include <QPushButton>
#include <QWidget>

#include "platform/program.h"

#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/list_box.h"

namespace manualentry {

class Form1 : public plat::ProgramWindow {
    Q_OBJECT
public:
    explicit Form1(const QString& appFolder, QWidget* parent = nullptr);

    // The window's load: the decimal check and the grid's layout. The
    // program always goes on.
    bool Form_Load() override;


    plat::Grid* Grid1 = nullptr;
    plat::TextBox* Text1 = nullptr;      // the editor box
    QPushButton* Command1 = nullptr;     // "Teljes törlés"
    QPushButton* Command2 = nullptr;     // "Mentés"
    QPushButton* Command5 = nullptr;     // "Visszatölt"
    QPushButton* Command4 = nullptr;     // "Vége"
    plat::ListBox* List1 = nullptr;      // reszlet.txt during a reload, never shown

    int DecimalChar = 0;
    qint16 CurRow = 1, CurCol = 1;
    qint16 EditRow = 1, EditCol = 1;
    qint16 MoveCol = 0, MoveRow = 0;

public slots:
    void Command1_Click();
    void Command2_Click();
    void Command5_Click();
    void Command4_Click();
    void Grid1_Click();
    void Grid1_DblClick();
    void Grid1_KeyUp(int keyCode);
    void Grid1_KeyPress(int& keyAscii);
    void Text1_Change();
    void Text1_DblClick();
    void Text1_KeyPress(int& keyAscii);
    void Text1_KeyUp(int keyCode);

private:
    void createControls();
    void layOutGrid();
    void CommitCell();
    void enterAndMoveOn();  // Enter in the editor or on the grid
    void clearGrid();
    void homeCell();
    bool wholeRowSelected() const;
    void takeCurrentAsEditCell();

};

}  // namespace manualentry

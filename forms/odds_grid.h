#pragma once
// The odds grid as a part of a window, over a plain sheet of the offer and
// the picks (common/odds_sheet.h): the grid Grid1 (identifier and H, D, V odds
// of every event, the date mark on an identifier, the pick mark on an odds
// cell), the in-cell editor Text1 with its key filter and moves, the mode
// pair Option3D1 (0 "Adat felv." odds entry, 1 "Kalvex" picks), the counters
// Label1 (picked cells) and Label11 (events with a pick) and the maximum-odds
// box Text3.
//
// The window places the part, sets its help texts and gives its own click
// rule in pick mode (pickRule; without one a click toggles the pick); the
// part says when the picks or the mode changed. A program that only marks
// picks (OddsGridOptions::oddsEntry false) has the grid and Label1 alone:
// no editor, mode pair, Label11 or Text3 (those members stay null).
#include <QObject>
#include <QPixmap>
#include <QRadioButton>
#include <array>
#include <functional>
#include <optional>

#include "common/message.h"
#include "common/odds_sheet.h"
#include "common/offer_files.h"
#include "platform/controls.h"
#include "platform/grid.h"

namespace plat {
class ListBox;
}

namespace forms {

struct OddsGridOptions {
    // The odds editor Text1, the mode pair Option3D1, Label11 and Text3.
    bool oddsEntry = true;
    // A drawn row mark when "ball1.bmp" is missing, so that a mark can
    // always be set (otherwise no mark can be set without the picture).
    bool drawnDateMark = false;
    // Column 0 keeps the event serials ("####", right-aligned) for good: a
    // program whose grid is a fixed sheet of numbered rows, with no offer
    // identifiers to show there.
    bool serialColumn = false;
};

class OddsGrid : public QObject {
    Q_OBJECT
public:
    // Creates the controls on the window, unplaced, and loads the pick mark
    // "XX.BMP" (a drawn mark when it is missing) and the date mark
    // "ball1.bmp" (see OddsGridOptions::drawnDateMark when it is missing).
    OddsGrid(QWidget* window, kx::OddsSheet& sheet, const QString& appFolder, const OddsGridOptions& options = {});

    // The main program's arrangement: the grid at left, top (gridWidth x
    // gridHeight twips), the editor and the mode pair under it, the counters
    // and the maximum-odds box under those.
    void placeAt(int left, int top, int gridWidth, int gridHeight);

    plat::Grid* Grid1 = nullptr;
    plat::TextBox* Text1 = nullptr;  // the in-cell odds editor
    plat::TextBox* Text3 = nullptr;  // maximum odds
    std::array<QRadioButton*, 2> Option3D1{};
    plat::Label* Label1 = nullptr;   // picked cells
    plat::Label* Label11 = nullptr;  // events with a pick

    QPixmap pickPicture;
    QPixmap datePicture;

    // Editor state: the editor cell, the cell it moves from and to, the step.
    qint16 EditRow = 1, EditCol = 1;
    qint16 CursorRow = 1, CursorCol = 1;
    qint16 MoveCol = 0, MoveRow = 0;
    // Rows the editor's moves keep in view before the grid scrolls.
    int visibleRows = 13;

    // The program's click on an odds cell in pick mode, instead of the
    // pick toggle.
    std::function<void(int event, int column)> pickRule;

    // The layout for sheet.EventCount events: headings, widths, the row
    // numbers in column 0 until the identifiers come.
    void layOut();
    // The identifiers and the sheet's odds on the grid, no picks, the editor
    // on the first cell.
    void showOffer(const QStringList& identifiers);
    // The odds as the cells show them (two decimals); a cell of 0 is emptied.
    void takeOddsFromCells();
    // "Fix": every odds cell, offered or not, shows the value of the box
    // (1 when it reads as 0, the box then shows "1.00") and the sheet takes it
    // as the cell's odds; the picks' counter is emptied, the first cell is
    // current, the box shows its odds and the grid takes the focus. The
    // window drops its picks first.
    void fillOddsFromBox(plat::TextBox* box);
    // The pick toggle of the current cell, with its mark and counters.
    void togglePickAtCurrentCell();
    // Back to the first odds cell with its odds in the editor.
    void resetEditorToFirstCell(bool focusGrid);
    // Every pick goes: each odds cell loses its mark and shows its odds
    // again, the counters are 0 and their labels empty.
    void removePicks();
    // Every odds cell emptied, unpicked and at odds 0, the counters and their
    // labels empty, the editor emptied on the first cell with the focus. The
    // row marks of column 0 stay.
    void clearOdds();

    bool oddsEntryMode() const { return Option3D1[0] && Option3D1[0]->isChecked(); }
    // Selects a mode from code; runs the mode switch as a click would.
    void selectPickMode();
    void selectOddsEntryMode();
    // Label1 and Label11 (when there is one) from the sheet's counters.
    void showPickCounters();

signals:
    void picksChanged();
    void modeChanged();

public slots:
    void Grid1_Click();
    void Grid1_DblClick();
    void Grid1_KeyUp(int keyCode);
    void Text1_Change();
    void Text1_KeyPress(int& keyAscii);
    void Text1_KeyUp(int keyCode);
    void Text1_DblClick();
    void Option3D1_Click(int index);
    void Text3_LostFocus();
    void Text3_DblClick();
    void MoveEditCell();

private:
    const OddsGridOptions options_;
    bool dateMarkClick() const { return Grid1->selStartCol() == 1 && Grid1->selEndCol() == 3; }
    kx::OddsSheet& sheet_;
};

// The exit of a window whose typed odds may be unsaved: true when the
// program may end, at once when nothing was typed since the last save,
// otherwise after the question "Mentés nélkül lép ki ?" was answered OK.
bool mayEndWithOdds(const kx::OddsSheet& sheet, const QString& title, QWidget* parent);
// The start-up of a window whose grid only marks picks: the offer read with
// the program's limits and messages, its identifier list (the file's lines
// led by a blank) in identifierList, the grid laid out with the odds as the
// cells show them. The message to show before the program ends, when it must.
std::optional<kx::Message> loadOfferOntoGrid(OddsGrid& grid, kx::OddsSheet& sheet, const QString& appFolder,
                                             const kx::LoadOfferSpec& spec, plat::ListBox* identifierList,
                                             kx::LoadedOffer& offer);

}  // namespace forms

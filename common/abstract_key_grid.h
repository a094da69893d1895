#pragma once
// The rules of the abstract-key editor's grid, apart from its window: one key
// row per grid row, one position per cell, the positions of a row ascending
// from left to right. A cell holds text; a row ends at its first empty cell
// and the key at its first row whose first cell is empty.
#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

#include "common/message.h"
#include "common/position_key_file.h"

namespace kx {

inline constexpr int kKeyGridRows = 999;      // key rows 1..999
inline constexpr int kKeyGridPositions = 14;  // positions 1..14 of a row

// What a cell holds for a value typed or committed: the number the text
// begins with, in at least two digits ("7" gives "07", "123" stays "123");
// empty when that is below 1 (an empty box, 0, no number), since a position
// is at least 1.
QString positionCellText(QStringView typed);
// A field read from a file is shown as it reads, "00" for a field without a
// number.
QString loadedPositionText(int position);
// The number a cell holds, 0 for an empty cell or one without a number.
int cellPosition(QStringView cell);

// A cell breaks the ascent when it holds a number other than 0 that is not
// greater than its left neighbour's (an empty neighbour counts 0).
bool breaksAscent(QStringView cell, QStringView left);

// The "Sor vége" box: the last column Enter advances to, the box's number
// rounded to whole; 0, below 1 or above 14 (an empty or non-numeric box too)
// gives 14, and the box must show "14" again.
struct RowEndEntry {
    int rowEnd;
    bool reset;
};
RowEndEntry readRowEnd(QStringView text);

// Enter in the edit box, after its commit: the column it moves to in the same
// row, and whether that is the row end (the next Enter on the grid then
// starts the next row). A cell the commit has just emptied for breaking the
// ascent keeps the cursor when `staysOnEmptied`, so the value can be typed
// again.
struct EnterStep {
    int col;
    bool rowEndReached;
    bool operator==(const EnterStep&) const = default;
};
EnterStep stepAfterEnter(int col, bool cellEmptied, int rowEnd, bool staysOnEmptied);

// The last used row: scanning up from row 999, the first whose first cell
// holds a number other than 0; 0 when there is none.
int lastUsedRow(const std::function<QString(int row)>& firstCell);

// A position key file for the grid, each line one row of fields counted by
// `rule`. A file with more rows or fields than the grid holds is refused as a
// whole: cutting it would change the key without a word. The read stops at
// the first row too long for the grid and holds no row past its last.
enum class KeyGridLoad { Loaded, CannotOpen, TooLarge };
struct KeyGridFile {
    KeyGridLoad result = KeyGridLoad::CannotOpen;
    ReadFailure failure = ReadFailure::None;  // why, when CannotOpen
    std::vector<std::vector<int>> rows;
};
KeyGridFile readKeyGridFile(const QString& path, FieldCountRule rule);

// What a save does with a cell that holds text but no position (a loaded
// field without a number shows "00", pasted text): writes its number as it
// reads (Saved, so "000"), or leaves the cell out and goes on with the row
// (LeftOut); a row left without a position is then not written either.
enum class NoPositionCell { Saved, LeftOut };

// The rows the grid saves: rows 1, 2, ... up to the first whose first cell is
// empty, each up to its first empty cell, every cell as the number it holds.
std::vector<std::vector<int>> keyGridRows(const std::function<QString(int row, int col)>& cellText,
                                          NoPositionCell noPosition = NoPositionCell::Saved);

// "A táblázatba legfeljebb 999 sor és soronként 14 szám fér !"
Message keyGridTooLarge();
// "Nincs sor kíválasztva !": a row button without a whole row selected.
Message noRowSelected();

}  // namespace kx

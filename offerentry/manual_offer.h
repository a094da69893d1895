#pragma once
// The rules of manualentry's grid editor, without widgets: what a committed
// cell holds, which keys the editor takes, where the editor moves, the checks
// of a save and the rows a reload fills.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "common/message.h"
#include "common/offer_files.h"

namespace offerentry {

inline constexpr int kEntryRows = 999;  // grid rows 1..999, one event each
inline constexpr int kEntryCols = 5;    // 1 identifier, 2 name, 3..5 odds H, D, V

// The text CommitCell writes into a cell of `col`: the identifier with mask
// "00000", the name as typed, odds with mask "0.00" (an empty entry is 0).
QString committedCellText(int col, const QString& text);

// The editor's key filter: the key to type, or 0 when it is refused. The name
// column takes every key; the number columns turn a comma into a point, take
// nothing but Backspace once five characters stand, and otherwise only
// digits, Backspace and the system's decimal character. Enter always passes.
int filterEntryKey(int col, const QString& text, int keyAscii, int decimalChar);

// The character a key released on the grid starts the editor with, 0 for
// none: a digit of either keyboard in any column; in the name column also a
// letter (as its capital) and the space bar.
int gridStartCharacter(int col, int keyCode);
// The text a character typed on the grid starts the editor with, "" for
// none: a digit in any column; in the name column any character, a letter as
// its capital ("ú" starts "Ú"). keyAscii is the typed character's code page
// 1250 code.
QString gridStartText(int col, int keyAscii);

struct EntryCell {
    int row;
    int col;
    bool operator==(const EntryCell&) const = default;
};
// The cell after a commit: moveCol 1 right, 2 left; moveRow 1 down, 2 up; a
// step at the edge of the grid leaves the value at the edge.
EntryCell commitMove(EntryCell from, int moveCol, int moveRow);
// The cell Enter goes to: the next column, after the last column the first
// column of the next row, never beyond the last row.
EntryCell cellAfterEnter(int row, int currentCol);

// The texts of one grid row, columns 1 to 5.
struct EntryRow {
    std::array<QString, kEntryCols> cells;
    const QString& cell(int col) const { return cells[std::size_t(col - 1)]; }
};

// The checks of "Mentés" over the grid rows (index 0 is grid row 1). Rows
// whose identifier reads 0 are empty and closed up. The first offending row
// refuses the whole save: an identifier outside 1..99999, an identifier used
// twice, or an event without any odds.
struct SaveCheck {
    std::vector<kx::OfferEvent> events;
    std::optional<kx::Message> refusal;
};
SaveCheck checkEntryRows(const std::vector<EntryRow>& rows);

// The rows a reload fills from the lines of reszlet.txt and azonosito.txt:
// programme lines are matched in order against the identifier expected for
// the next row, every other line is passed over.
std::vector<EntryRow> reloadEntryRows(const QStringList& programme, const QStringList& identifiers);

// "Az állományok mentése megtörtént!"
kx::Message savedMessage();

}  // namespace offerentry

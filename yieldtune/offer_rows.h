#pragma once
// The offer rows of yieldtune: lines copied off a betting web page, each
// "001  event text 1,45 3,20 4,50" (the serial "000", two blanks, the line).
// How the clipboard's text becomes rows, how a row's odds are read off its
// end and how the rows are renumbered.
#include <QString>
#include <QStringList>

namespace yieldtune {

// The rows of a copied text, numbered on from `lastNumber` (0 for a new
// list). A CR ends a line, an LF is dropped. Empty lines and "&nbsp;" lines
// use no number; every other line uses one even when the rules then empty
// it: the link "ÖSSZES FOGADÁS" and a time at the line's end are cut off,
// lines that begin with a time (" óra " in the first eight characters) and
// the table's header ("Időpont...") give no row.
QStringList clipboardRows(const QString& text, int lastNumber);

// A blank, a tab or a no-break space (character 160): what stands between
// the cells of a row. A page's table copied off a browser puts tabs and
// no-break spaces there, and no typed number holds one.
bool separatesCells(QChar c);

// What "Odds" reads off one row: up to three numbers at its end, each
// separator before one counting on its own, a comma as the decimal point.
// Tabs and no-break spaces at the row's end are passed over; a blank there
// is an empty last number. Two numbers are home and away, one is away; a
// first number of 0 gives its place to the middle one.
struct RowOdds {
    int serial = 0;  // the leading number of the row's first four characters
    float home = 0, draw = 0, away = 0;  // as read, unrounded
    // Position (from 1) of the first character after the event text: the
    // blank before the first of three numbers, else one past the row's end.
    int textEnd = 0;
};
RowOdds readRowOdds(const QString& row);

// The texts the grid shows for a row's odds ("0.00"): home and draw are
// empty when they show 0.00, the away cell only when draw and away are both
// 0, so that a zero away beside a draw stays visible.
struct OddsCellTexts {
    QString home, draw, away;
};
OddsCellTexts oddsCellTexts(const RowOdds& odds);

// The rows numbered 001, 002, ... in list order: each trimmed, its first
// three characters replaced by its position.
QStringList renumberedRows(const QStringList& rows);

}  // namespace yieldtune

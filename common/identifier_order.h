#pragma once
// The identifier list's two forms. A line is ten characters: serial-first
// ("007  01234": the serial in three digits, two blanks, the identifier) or
// identifier-first ("01234  007"). All lines share one form, told by the
// first line: only the serial-first form has blanks at characters 4 and 5.
// Both fields are fixed-width digits, so the sorted list's plain character
// order is serial order in the one form and identifier order, ties by serial,
// in the other. Programs that show the identifier file's lines as they are
// keep them led by a blank (" 007 01234"); their serial is the number in the
// first four characters.
#include <QString>
#include <QStringList>

namespace kx {

bool isSerialFirst(const QString& line);

// The serial a line stands for, in any of the forms.
int identifierLineSerial(const QString& line);

// The grid's top row for a click on the line, the click rule of every
// program's identifier list: its event, moved up so that the last screen of
// visibleRows rows stays full, never below 1.
int identifierTopRow(const QString& line, int eventCount, int visibleRows = 13);
// The same for an event already known (a grid scrolled to the row clicked in
// another grid beside it).
int eventTopRow(int event, int eventCount, int visibleRows = 13);

// The identifier list of those programs: every line of the identifier file
// with a blank in front (" 001 12345").
QStringList identifierListLines(const QStringList& fileLines);
// Every line rebuilt in the other form than the first line's.
QStringList switchIdentifierForm(const QStringList& lines);

}  // namespace kx

#pragma once
// The key listing on A4 paper: each key row becomes a numbered line of its
// events' identifiers and picks (a row of more than eleven events a second
// line, after "*"), printed in columns side by side under a page header.
// The page is laid out in twips.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <vector>

#include "slipprint/slip_run.h"

namespace plat {
class Printer;
}

namespace slipprint {

inline constexpr int kListingCellsPerLine = 11;
inline constexpr int kListingMaxCells = 20;
inline constexpr int kListingLinePitch = 240;  // twips
inline constexpr int kListingCharWidth = 120;
inline constexpr int kListingDefaultLines = 60;
// The longest column an A4 sheet holds below the header (the last line at
// 16080 twips of the sheet's 16838).
inline constexpr int kListingMaxLines = 62;

// "01234:H " cells of a row: cells 1 to 11 as the first line, "*" and cells
// 12 to 20 as the continuation line; blanks around each line cut off.
QStringList listingLines(const QString& row, const IdentifierTable& identifiers);

// The same lines for a whole key. What each serial shows never changes
// during a listing, so its text is made once, and each line is written into
// one buffer before it becomes a string: a row then costs an allocation per
// line, not one per cell.
class ListingLineWriter {
public:
    explicit ListingLineWriter(const IdentifierTable& identifiers);
    void appendLines(QStringView row, QStringList& lines) const;

private:
    QStringView shown(int serial) const;

    // an event the offer does not hold shows no made-up identifier
    std::vector<QString> shown_;
};

struct ListingLayout {
    int columns = 0;  // per page; 0: one column a page
    int width = 0;    // of a column, twips
};
ListingLayout listingLayout(int firstLineLength);

// Lines per column from the box's text: its number, a fraction counting as a
// whole line. A text that cannot be read, 0 or less gives the default of 60;
// more lines than a sheet holds are cut to the longest column.
int listingLinesPerColumn(const QString& boxText);

kx::Message listingQuestion();

// Prints the lines. numberWidth gives the width in twips of a line number's
// text in the window's own font, which places the numbers.
void printListing(plat::Printer& printer, const QStringList& lines, int linesPerColumn, const QDate& today,
                  const std::function<double(const QString&)>& numberWidth);

}  // namespace slipprint

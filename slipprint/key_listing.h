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
#include <memory>
#include <span>
#include <vector>

#include "common/key_list.h"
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
// during a listing, so its text is made once, and each line is written
// straight into its string: a row then costs at most an allocation per line,
// none where the string is reused.
class ListingLineWriter {
public:
    explicit ListingLineWriter(const IdentifierTable& identifiers);
    void appendLines(QStringView row, QStringList& lines) const;

    // The lines of a row of this many cells: a second one past eleven.
    static int lineCount(int cells);
    // Line part (0, or 1 the continuation) of a row, after what out holds:
    // of its text, or of its cells as codes (serial * 4 + column - 1).
    void appendLine(QStringView row, int part, QString& out) const;
    void appendLine(std::span<const quint16> codes, int part, QString& out) const;

private:
    QStringView shown(int serial) const;
    template <class Cell>
    void writeLine(int cells, int part, const Cell& cell, QString& out) const;

    // an event the offer does not hold shows no made-up identifier
    std::vector<QString> shown_;
    qsizetype longestShown_ = 0;
};

// The listing's lines of a key as they are at the moment of the listing,
// made one at a time when read: the rows' cells are copied (two bytes a
// cell) with the identifiers' shown texts, so that a later change of the key
// or of the offer leaves the listing as it was. A list of nine million lines
// thus holds no text of them.
class ListingLines : public kx::LineList {
public:
    // The lines of these rows, each serial shown by the table as it is now.
    void take(const kx::KeyRows& rows, const IdentifierTable& identifiers);

    int count() const override;
    QString line(int index) const override;
    void appendLine(int index, QString& out) const override;
    // A line added or removed by hand turns the listing into plain texts.
    void addLine(const QString& text) override;
    void removeLine(int index) override;
    void clear() override;

    std::size_t bytesUsed() const;

private:
    struct Place {
        int row;
        int part;
    };
    Place place(int index) const;
    void makeTexts();
    void dropRows();

    kx::KeyRows rows_;
    // the lines are made from rows_; without it, texts_ holds them
    std::unique_ptr<ListingLineWriter> writer_;
    int lines_ = 0;
    // every row gives this many lines; 0: firstLines_ tells, the first line
    // of each row
    int linesPerRow_ = 0;
    std::vector<quint32> firstLines_;
    std::vector<QString> texts_;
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
// text in the window's own font, which places the numbers. working, when
// given, is called now and then on the way (a long listing keeps its window
// painting).
void printListing(plat::Printer& printer, const kx::LineList& lines, int linesPerColumn, const QDate& today,
                  const std::function<double(const QString&)>& numberWidth,
                  const std::function<void()>& working = {});
void printListing(plat::Printer& printer, const QStringList& lines, int linesPerColumn, const QDate& today,
                  const std::function<double(const QString&)>& numberWidth);

}  // namespace slipprint

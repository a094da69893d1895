#pragma once
// The key listing on A4 paper: each key row becomes a numbered line of its
// events' identifiers and picks (a row of more than eleven events a second
// line, after "*"), printed in columns side by side under a page header.
// The page is laid out in twips.
#include <QDate>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "common/flat_buffer.h"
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
// during a listing, so the text of every cell code ("01234:H ") is made
// once, and each line is written straight into its string a cell text at a
// time: a row then costs at most an allocation per line, none where the
// string is reused.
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
    // The same line of codes written from place `at` of out on, which then
    // ends with it (at 0: out becomes the line, its room kept).
    void putLine(std::span<const quint16> codes, int part, QString& out, qsizetype at) const;
    // The line of these cells, the line's own, "*" before them on a
    // continuation line, written so.
    void putCells(std::span<const quint16> cells, bool continuation, QString& out, qsizetype at) const {
        if (!eightWide_) {
            putOtherCells(cells, continuation, out, at);
            return;
        }
        // the line's length known, its text written once in place
        const qsizetype n = qsizetype(cells.size());
        out.resize(at + (continuation ? 1 : 0) + (n > 0 ? 8 * n - 1 : 0));
        char16_t* p = reinterpret_cast<char16_t*>(out.data()) + at;
        if (continuation) *p++ = u'*';
        if (n > 0) writeEightWide(cells.data(), n, p);
    }

    // putCells while not eightWide(): the cells' texts of their own lengths.
    void putOtherCells(std::span<const quint16> cells, bool continuation, QString& out, qsizetype at) const;

    // Every cell text is eight characters that begin with no blank (the
    // identifiers five digits).
    bool eightWide() const { return eightWide_; }
    // The text of a cell code ("01234:H ", its blank after it).
    QStringView cellText(quint16 code) const {
        const std::size_t e = cellIndex(code, tableCodes_);
        return QStringView(cellTexts_.data() + cellStarts_[e], cellLengths_[e]);
    }
    // While eightWide(): the texts of n > 0 cells of codes, the last without
    // its blank, at out (8 n - 1 characters).
    void writeEightWide(const quint16* codes, qsizetype n, char16_t* out) const {
        const char16_t* texts = cellTexts_.data();
        const std::size_t table = tableCodes_;  // read once: the copies could alias it
        for (qsizetype i = 0; i + 1 < n; ++i, out += 8)
            std::memcpy(out, texts + 8 * cellIndex(codes[i], table), 8 * sizeof(char16_t));
        std::memcpy(out, texts + 8 * cellIndex(codes[n - 1], table), 7 * sizeof(char16_t));
    }

private:
    QStringView shown(int serial) const;
    template <class Cell>
    void writeLine(int cells, int part, const Cell& cell, QString& out) const;
    void makeCellTexts();
    // The entry of a code in the cell texts: a serial past the table shows
    // as an event the offer does not hold.
    static std::size_t cellIndex(quint16 code, std::size_t tableCodes) {
        return code < tableCodes ? code : tableCodes + (code & 3u);
    }

    // an event the offer does not hold shows no made-up identifier
    std::vector<QString> shown_;
    qsizetype longestShown_ = 0;
    // the text of every code (serial * 4 + column - 1) one after the other,
    // each in room of whole runs of eight characters (copied a run at a
    // time), where each begins and its length; then the four of a serial
    // past the table
    std::vector<char16_t> cellTexts_;
    std::vector<std::size_t> cellStarts_;
    std::vector<qsizetype> cellLengths_;
    std::size_t tableCodes_ = 0;
    // every cell text eight wide: entry i begins at 8 i, and a line's
    // length is known from its cells alone
    bool eightWide_ = false;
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
    // out becomes line index, keeping its room: the printing reads the
    // lines so, one string for all.
    void lineInto(int index, QString& out) const;
    // The cells of line index as codes, first to last, and whether it is a
    // row's continuation line ("*" before its cells); false for a line held
    // as text (a row that is no cells, a line added by hand), which only its
    // text gives. The line is then the cells' texts (writer()) side by side,
    // the blanks around it cut off.
    bool lineCells(int index, std::span<const quint16>& cells, bool& continuation) const;
    const ListingLineWriter* writer() const { return writer_.get(); }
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
    int lines() const { return writer_ ? lines_ : int(texts_.size()); }
    // line index written from place `at` of out on
    void putLine(int index, QString& out, qsizetype at) const;
    // the row of the line read last: the printing reads them in order
    mutable std::size_t lastRow_ = 0;
    void makeTexts();
    void dropRows();
    // rows of their own lengths, all cells: their lines as cells_ and
    // lineStarts_; false, nothing taken, for rows of other kinds
    bool takeCells(const kx::KeyRows& rows);

    kx::KeyRows rows_;
    // the lines are made from rows_; without it, texts_ holds them
    std::unique_ptr<ListingLineWriter> writer_;
    int lines_ = 0;
    // every row gives this many lines, 1 or 2, its cells rowLength_ codes
    // of uniform_; 0: firstLines_ tells, the first line of each row
    int linesPerRow_ = 0;
    const quint16* uniform_ = nullptr;
    std::size_t rowLength_ = 0;
    // the rows of one length: each line part's first cell, cells and, every
    // cell eight wide, length
    struct EightWidePart {
        std::size_t from = 0;
        qsizetype cells = 0;
        qsizetype length = 0;
    };
    bool eightWide_ = false;
    EightWidePart parts_[2];
    // rows of their own lengths, every one its cells alone: their listed
    // cells one after the other, and where each line begins (kContinuation
    // marks a row's second line), one more for the end of the last
    static constexpr quint32 kContinuation = 0x80000000u;
    kx::FlatBuffer<quint16> cells_;
    kx::FlatBuffer<quint32> lineStarts_;
    // rows of other kinds (marked, held as text): each row's first line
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

// Prints the lines. A line number is placed by its width in numberFont, the
// window's own font (in whole pixels, as the window measures its texts).
// Every text is printed from pieces laid out once (text_pieces.h): each
// cell's text, each digit, the header. working, when given, is called now
// and then on the way (a long listing keeps its window painting).
void printListing(plat::Printer& printer, const ListingLines& lines, int linesPerColumn, const QDate& today,
                  const QFont& numberFont, const std::function<void()>& working = {});
// The same for lines given as texts, each printed as a whole.
void printListing(plat::Printer& printer, const QStringList& lines, int linesPerColumn, const QDate& today,
                  const QFont& numberFont);

}  // namespace slipprint

#pragma once
// The key list: a program's current key, as three lists.
//
//   List2  the key rows, in the order added (marked rows "* ..." included);
//   List3  the odds text of each row, at the same index as its row;
//   List1  the same odds texts kept sorted ascending (or, after the stake
//          optimisation, its stake table: free lines, sorted as text).
//
// A full system of 14 events with three picks each has 4 782 969 rows, so
// nothing here holds a row as text: a row is its cells (two bytes each) and
// its row odds a double; texts are made when a list shows or saves a line.
// About 48 bytes a row of 14 cells over the three lists. Appends cost O(1);
// the sorted list sorts what was added since its last read in one go.
//
// The three lists are separate lists, as the window's handlers know them
// (a handler may change one and not the others: "E" replaces List2 alone,
// the stake table replaces List1 alone); KeyList bundles the operations that
// keep them together.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "common/key_file.h"

namespace kx {

// The letter of an odds column: 'H', 'D', 'V' (the column letters without
// their blank).
QChar columnLetter(int column);

// The mark in front of a row whose row odds exceed the maximum odds.
inline constexpr QStringView kOverMaxMark = u"* ";
// Strictly greater marks the row.
inline bool overMaxOdds(double rowOdds, float maxOdds) { return rowOdds > double(maxOdds); }

// How a program writes a row's odds: the product with its mask, right
// aligned in a field of its width. The main program's "######.00" in ten
// characters gives "      4.00" and "       .50"; a product too large for the
// field is the whole formatted value, longer than the width.
struct RowOddsForm {
    QString mask = QStringLiteral("######.00");
    int width = 10;
};

// The odds text of a row in the program's form. Texts of the field's width
// sort as their values.
QString rowOddsText(double rowOdds, const RowOddsForm& form = {});
// The number an odds text shows (the product rounded to two decimals).
double roundedRowOdds(double rowOdds);
// A single-precision product as the double whose shortest text is the
// single's own (2.675f stays 2.675, not 2.67499995...), so that its odds text
// rounds as the single's text does.
double oddsFromSingle(float rowOdds);

// The statistics labels over List1 (refresh after a generator, "Sor töröl",
// "II"): Label6 the line count; Label7 the first line read as a number
// divided by the count, Label5 the last line likewise, with the mask. A
// figure that cannot be made (empty list, a line that is not a number) is
// empty: its label keeps its text.
struct KeyListStatistics {
    QString count;
    std::optional<QString> minimum;
    std::optional<QString> maximum;
};
KeyListStatistics keyListStatistics(int count, QStringView firstLine, QStringView lastLine,
                                    QStringView mask = u"###0.00");

// A list of lines as a list box shows it. Views register `changed`, called on
// every change; `resets` grows on every change that is not an append, so a
// view can tell an append (keep the selection) from a rebuild.
class LineList {
public:
    virtual ~LineList() = default;
    virtual int count() const = 0;
    virtual QString line(int index) const = 0;  // "" outside the list
    virtual void addLine(const QString& text) = 0;
    virtual void removeLine(int index) = 0;
    virtual void clear() = 0;

    quint64 resets() const { return resets_; }
    std::function<void()> changed;

protected:
    void appended() const {
        if (changed) changed();
    }
    void reset() {
        ++resets_;
        if (changed) changed();
    }

private:
    quint64 resets_ = 0;
};

// List2: key rows held as cells; a line that is no key row (the check lines
// of "E", a row read from elsewhere) is kept as text.
class KeyRows : public LineList {
public:
    int count() const override { return int(rows_.size()); }
    QString line(int index) const override;
    // A line as text: stored as cells when it is a key row of H/D/V cells
    // (with or without the mark and the blank after the last cell).
    void addLine(const QString& text) override;
    void removeLine(int index) override;
    void clear() override;

    // A generated row. trailingBlank false: no blank after the last cell.
    void addRow(std::span<const KeyCell> cells, bool marked, bool trailingBlank = true);
    void reserve(std::size_t rows, std::size_t cellsPerRow);

    // Row i as cells, when it is held as cells.
    bool holdsCells(int index) const;
    bool marked(int index) const;
    std::vector<KeyCell> cells(int index) const;
    // Rows the save writes: those whose line does not begin with "*".
    bool beginsWithMark(int index) const;

    std::size_t bytesUsed() const;

private:
    struct Row {
        quint32 start;   // into cells_, or into texts_ for a text line
        quint16 length;  // cells
        quint16 flags;
    };
    enum : quint16 { Marked = 1, NoTrailingBlank = 2, Text = 4 };
    std::vector<Row> rows_;
    std::vector<quint16> cells_;  // serial * 4 + column - 1
    std::vector<QString> texts_;
};

// List3: the odds texts of the rows, held as their values.
class OddsColumn : public LineList {
public:
    int count() const override { return int(values_.size()); }
    QString line(int index) const override;
    // An odds text is held as the number it shows.
    void addLine(const QString& text) override;
    void removeLine(int index) override;
    void clear() override;

    void add(double rowOdds);
    double value(int index) const;  // the number the line shows
    void reserve(std::size_t n) { values_.reserve(n); }
    std::size_t bytesUsed() const { return values_.capacity() * sizeof(double); }
    void setForm(const RowOddsForm& form) { form_ = form; }

private:
    RowOddsForm form_;
    std::vector<double> values_;
};

// List1: sorted ascending. While it holds only odds texts it holds their
// values and orders them by value (for texts of the field's width the order
// of the texts too, and the right one for a product too wide for it); a line
// that is no odds text (the stake table) turns it into a list of texts sorted
// by their code page 1250 codes, until it is emptied.
class SortedOdds : public LineList {
public:
    int count() const override;
    QString line(int index) const override;
    void addLine(const QString& text) override;
    void removeLine(int index) override;
    void clear() override;

    void add(double rowOdds);
    void reserve(std::size_t n) { values_.reserve(n); }
    bool holdsOddsOnly() const { return !textMode_; }
    std::size_t bytesUsed() const { return values_.capacity() * sizeof(double); }
    void setForm(const RowOddsForm& form) { form_ = form; }

private:
    void sortPending() const;
    RowOddsForm form_;
    bool textMode_ = false;
    mutable std::vector<double> values_;
    mutable std::size_t sortedValues_ = 0;
    mutable std::vector<QString> texts_;
    mutable std::size_t sortedTexts_ = 0;
};

// The three lists and the operations that keep them together.
struct KeyList {
    KeyRows rows;       // List2
    OddsColumn odds;    // List3
    SortedOdds sorted;  // List1

    // Empties List1, List3 and List2.
    void clear();
    // A generated row: its text into List2 (marked when markOverMax and its
    // odds exceed maxOdds), its odds text into List3 and List1.
    void addRow(std::span<const KeyCell> cells, double rowOdds, bool marked, bool trailingBlank = true);
    void reserve(std::size_t rows, std::size_t cellsPerRow);
    // List1 made anew from the lines of List3.
    void rebuildSorted();
    // The statistics over List1.
    KeyListStatistics statistics(QStringView mask = u"###0.00") const;
    // The program's odds texts for List3 and List1.
    void setRowOddsForm(const RowOddsForm& form);
};

// --- rules of the key list's handlers ---

// "Sor töröl": removes row i of List2 and line i of List3 (when it has one)
// and rebuilds List1. False when i is no row.
bool deleteKeyRow(KeyList& list, int index);

// "II": the fixed pick's cell, serial e and column k.
struct FixedPick {
    int serial = 0;
    int column = 0;
    double odds = 0;
};
enum class FixedPickResult { Extended, Overlap };
// Checks every row for the fixed pick's event first; when no row holds it,
// every row gets the cell (cells in ascending order), its odds text becomes
// old odds text x the pick's odds, and List1 is rebuilt. No row is marked. A
// marked row is extended behind its mark. Nothing changes on Overlap.
FixedPickResult extendByFixedPick(KeyList& list, const FixedPick& pick);

}  // namespace kx

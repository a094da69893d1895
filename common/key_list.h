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
// its row odds a single or a double; texts are made when a list shows or
// saves a line. About 36 bytes a row of 14 generated cells over the three
// lists. Appends cost O(1);
// the sorted list sorts what was added since its last read in one go.
//
// The three lists are separate lists, as the window's handlers know them
// (a handler may change one and not the others: "E" replaces List2 alone,
// the stake table replaces List1 alone); KeyList bundles the operations that
// keep them together.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "common/flat_buffer.h"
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
    // line(index) after what out holds, without a text of its own on the way
    // where the list can write it there (a key save's million rows).
    virtual void appendLine(int index, QString& out) const { out += line(index); }
    // line(index) in code page 1250 after what out holds, where the list can
    // write its bytes without a text (a key save's million rows); false, and
    // nothing appended, where the line is to be taken as text.
    virtual bool appendLineBytes(int /*index*/, QByteArray& /*out*/) const { return false; }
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
//
// While every row is cells of one length and blank (a generator's key, a key
// file of one row length) the rows are their cells alone, one after the
// other, and a bit for their mark: 28 bytes a row of 14 cells. A first row
// that differs from the rest by its last blank alone (a key whose first line
// is trimmed) keeps that. The first row of another kind gives every row its
// own place in an index.
class KeyRows : public LineList {
public:
    int count() const override { return int(count_); }
    QString line(int index) const override;
    void appendLine(int index, QString& out) const override;
    // A row held as cells (appendCellsText); a line held as text is not.
    bool appendLineBytes(int index, QByteArray& out) const override { return appendCellsText(index, out); }
    // A line as text: stored as cells when it is a key row of H/D/V cells
    // (with or without the mark and the blank after the last cell).
    void addLine(const QString& text) override;
    void removeLine(int index) override;
    void clear() override;

    // A generated row. trailingBlank false: no blank after the last cell.
    void addRow(std::span<const KeyCell> cells, bool marked, bool trailingBlank = true);
    // The same, the views not told: for rows added by the million, whose
    // views hear of them once (KeyListAppender).
    void appendRow(std::span<const KeyCell> cells, bool marked, bool trailingBlank = true) {
        if (!indexed_ && count_ > 0 && cells.size() == length_ && trailingBlank == trailingBlank_) {
            quint16* out = cells_.grow(cells.size());
            for (const KeyCell& c : cells) *out++ = cellCode(c);
            marks_.push_back(marked);
            markedRows_ += marked ? 1 : 0;
            ++count_;
            return;
        }
        appendOther(cells, marked, trailingBlank);
    }
    // An unmarked row as its codes (serial * 4 + column - 1), the views not
    // told: a key file's rows as its reader parses them.
    void appendCodes(std::span<const quint16> codes, bool trailingBlank) {
        if (!indexed_ && count_ > 0 && codes.size() == length_ && trailingBlank == trailingBlank_) {
            std::memcpy(cells_.grow(codes.size()), codes.data(), codes.size() * sizeof(quint16));
            marks_.push_back(false);
            ++count_;
            return;
        }
        appendOtherCodes(codes, trailingBlank);
    }
    // Rows of rowLength codes each, one after the other, the views not told:
    // a step's new rows a block at a time, as appendCodes would take them
    // one by one. marked, when given, says row by row which are marked; no
    // row is otherwise.
    void appendCodeRows(std::span<const quint16> codes, std::size_t rowLength, bool trailingBlank,
                        std::span<const bool> marked = {});
    // For a step that writes its new rows' codes in place: room at the end
    // for the codes of up to `rows` unmarked rows of rowLength codes, to be
    // written there and then taken with takeWrittenRows; nullptr where the
    // list holds rows of another kind, which go through appendCodeRows.
    quint16* codeRowRoom(std::size_t rows, std::size_t rowLength, bool trailingBlank);
    // The first n rows written into the last room given (n at most its
    // rows), the views not told.
    void takeWrittenRows(std::size_t n, std::size_t rowLength, bool trailingBlank);
    void reserve(std::size_t rows, std::size_t cellsPerRow);
    // Takes the rows of other, which gets these; the views of this list hear
    // of it once, other's not at all.
    void swapRows(KeyRows& other);

    // Row i as cells, when it is held as cells.
    bool holdsCells(int index) const;
    bool marked(int index) const;
    std::vector<KeyCell> cells(int index) const;
    // The same into out (emptied first), which keeps its room from row to row.
    void cellsInto(int index, std::vector<KeyCell>& out) const;
    // Rows the save writes: those whose line does not begin with "*".
    bool beginsWithMark(int index) const;
    // Row i's text appended to out as its bytes, when it is held as cells
    // (their text is plain ASCII, the same in every code page); false for a
    // line held as text (or a serial too large for its text to stay ASCII),
    // and nothing appended.
    bool appendCellsText(int index, QByteArray& out) const;

    // For a pass over millions of rows: the cells of row i as their codes,
    // serial * 4 + column - 1 (codeSerial, codeColumn), when its line is its
    // cells alone; empty for a row held as text or marked (and one of no
    // cells), whose line the pass reads instead.
    std::span<const quint16> plainCellCodes(int index) const {
        if (!indexed_) {
            if (marks_[std::size_t(index)]) return {};
            return {cells_.data() + std::size_t(index) * length_, length_};
        }
        const Row& r = rows_[std::size_t(index)];
        if (r.flags & (Text | Marked)) return {};
        return {cells_.data() + r.start, r.length};
    }
    // While every row is cells of one length without a mark: the codes of
    // all rows, one row after the other, rowLength() a row; empty otherwise.
    // (A first row that differs from the others by its blank alone, as a
    // key trimmed at its first line has, makes it empty too.)
    std::span<const quint16> uniformCellCodes() const {
        if (indexed_ || markedRows_ > 0 || length_ == 0 || firstBlankDiffers_) return {};
        return {cells_.data(), count_ * length_};
    }
    std::size_t rowLength() const { return indexed_ ? 0 : length_; }
    // Whether the line of row i, held as cells, ends in the blank after its
    // last cell.
    bool endsInBlank(int index) const {
        return indexed_ ? !(rows_[std::size_t(index)].flags & NoTrailingBlank) : uniformBlank(std::size_t(index));
    }
    static int codeSerial(quint16 code) { return code >> 2; }
    static int codeColumn(quint16 code) { return (code & 3) + 1; }
    // The pick letter of a cell code, as columnLetter gives it for its column.
    static QChar codeLetter(quint16 code) {
        static constexpr char16_t kLetters[4] = {u'H', u'D', u'V', u'?'};
        return QChar(kLetters[code & 3]);
    }

    std::size_t bytesUsed() const;

    // Tells the views of rows appended without a word.
    void tellAppended() const { appended(); }

private:
    static quint16 cellCode(const KeyCell& c) { return quint16(c.serial * 4 + (c.column - 1)); }
    struct Row {
        quint32 start;   // into cells_, or into texts_ for a text line
        quint16 length;  // cells
        quint16 flags;
    };
    enum : quint16 { Marked = 1, NoTrailingBlank = 2, Text = 4 };
    struct Place {
        std::size_t start;
        std::size_t length;
        quint16 flags;
    };
    Place place(std::size_t index) const;
    void appendOther(std::span<const KeyCell> cells, bool marked, bool trailingBlank);
    void appendOtherCodes(std::span<const quint16> codes, bool trailingBlank, bool marked = false);
    // Before a row of this kind is added: false when it needs the index.
    bool fitsUniform(std::size_t length, bool trailingBlank);
    bool uniformBlank(std::size_t index) const { return index == 0 && firstBlankDiffers_ ? !trailingBlank_ : trailingBlank_; }
    void makeIndex();

    std::size_t count_ = 0;
    // false: every row is length_ cells, with the blank after the last one
    // when trailingBlank_ (the first row the other way when
    // firstBlankDiffers_), marked when its bit in marks_ is set
    bool indexed_ = false;
    std::size_t length_ = 0;
    bool trailingBlank_ = true;
    bool firstBlankDiffers_ = false;
    std::vector<bool> marks_;
    std::size_t markedRows_ = 0;  // the bits set in marks_
    std::vector<Row> rows_;  // indexed_: every row's place
    FlatBuffer<quint16> cells_;  // serial * 4 + column - 1
    std::vector<QString> texts_;
};

// New rows written as their codes a block at a time: rows of one length
// gather in room of their own and go into the key rows in one copy
// (appendCodeRows, the views not told), so that a step writing millions of
// rows neither decodes a row into cells nor appends one at a time. Each row
// ends with the blank after its last cell.
class KeyRowBlock {
public:
    explicit KeyRowBlock(KeyRows& rows) : rows_(rows) {}
    ~KeyRowBlock() { flush(); }
    KeyRowBlock(const KeyRowBlock&) = delete;
    KeyRowBlock& operator=(const KeyRowBlock&) = delete;

    // Room for the next row, of n codes, to be written and then added.
    quint16* room(std::size_t n) {
        if (n != length_ || used_ + n > codes_.size()) {
            flush();
            length_ = n;
            if (codes_.size() < n) codes_.resize(n);
        }
        return codes_.data() + used_;
    }
    // The row written into the room is one of the key.
    void add() { used_ += length_; }
    // The row added last, while no room was asked for since.
    std::span<const quint16> last() const { return {codes_.data() + used_ - length_, length_}; }
    // The rows gathered go into the key rows.
    void flush() {
        if (used_ > 0) rows_.appendCodeRows({codes_.data(), used_}, length_, true);
        used_ = 0;
    }

private:
    KeyRows& rows_;
    std::vector<quint16> codes_ = std::vector<quint16>(std::size_t(1) << 14);
    std::size_t length_ = 0;
    std::size_t used_ = 0;
};

// The odds of the rows as List3 and List1 hold them: as singles while every
// row's odds came as a single-precision product (the generators' rows), each
// standing for the double oddsFromSingle makes of it, in half the room;
// singles sort in the order of those doubles. The first value of another kind
// turns them into doubles.
class RowOddsValues {
public:
    std::size_t size() const { return singles_ ? floats_.size() : doubles_.size(); }
    double value(std::size_t i) const { return singles_ ? oddsFromSingle(floats_[i]) : doubles_[i]; }
    void addSingle(float rowOdds) {
        if (singles_) {
            floats_.push_back(rowOdds);
        } else {
            doubles_.push_back(oddsFromSingle(rowOdds));
        }
    }
    void add(double rowOdds);
    void erase(std::size_t index);
    void clear();
    void reserve(std::size_t n);
    // Sorts the values from `from` on and merges them into those before.
    void sortFrom(std::size_t from);
    std::size_t bytesUsed() const {
        return floats_.capacity() * sizeof(float) + doubles_.capacity() * sizeof(double);
    }

private:
    bool singles_ = true;
    FlatBuffer<float> floats_;
    std::vector<double> doubles_;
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
    std::size_t bytesUsed() const { return values_.bytesUsed(); }
    void setForm(const RowOddsForm& form) { form_ = form; }

    // A single-precision product, the views not told (KeyListAppender).
    void appendSingle(float rowOdds) { values_.addSingle(rowOdds); }
    void tellAppended() const { appended(); }
    const RowOddsValues& values() const { return values_; }

private:
    RowOddsForm form_;
    RowOddsValues values_;
};

// Lines that stand in their list's order already and are made only when
// read: a list of millions of them holds what makes them, not their texts.
class OrderedLines {
public:
    virtual ~OrderedLines() = default;
    virtual int count() const = 0;
    virtual QString line(int index) const = 0;
};

// List1: sorted ascending. While it holds only odds texts it holds their
// values and orders them by value (for texts of the field's width the order
// of the texts too, and the right one for a product too wide for it); a line
// that is no odds text (the stake table) turns it into a list of texts sorted
// by their code page 1250 codes, until it is emptied. Lines shown whole at
// once in their order (showOrdered, the stake table) are held as what makes
// them until a line is added or removed; then they become texts like any.
class SortedOdds : public LineList {
public:
    int count() const override;
    QString line(int index) const override;
    void addLine(const QString& text) override;
    void removeLine(int index) override;
    void clear() override;

    void add(double rowOdds);
    void reserve(std::size_t n) { values_.reserve(n); }
    bool holdsOddsOnly() const { return !textMode_ && !ordered_; }
    // The list made anew of these lines, which must stand in the list's
    // order (ascending by their code page 1250 codes).
    void showOrdered(std::shared_ptr<const OrderedLines> lines);
    std::size_t bytesUsed() const { return values_.bytesUsed(); }
    void setForm(const RowOddsForm& form) { form_ = form; }

    // A single-precision product, the views not told (KeyListAppender).
    void appendSingle(float rowOdds) {
        if (ordered_) makeTexts();
        if (textMode_) {
            texts_.push_back(rowOddsText(oddsFromSingle(rowOdds), form_));
        } else {
            values_.addSingle(rowOdds);
        }
    }
    void tellAppended() { reset(); }  // a sorted list puts a new line anywhere
    // The list made anew of these values.
    void assign(const RowOddsValues& values);

private:
    void sortPending() const;
    void makeTexts();  // the ordered lines become texts
    RowOddsForm form_;
    bool textMode_ = false;
    std::shared_ptr<const OrderedLines> ordered_;
    mutable RowOddsValues values_;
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

// A generator's rows into the key list, each row's cells written straight
// into List2 and its single-precision odds into List3 and List1; the views
// hear of the rows once, when the appender goes.
class KeyListAppender {
public:
    explicit KeyListAppender(KeyList& list) : list_(list), before_(list.rows.count()) {}
    KeyListAppender(const KeyListAppender&) = delete;
    KeyListAppender& operator=(const KeyListAppender&) = delete;
    ~KeyListAppender() {
        if (list_.rows.count() == before_) return;
        list_.rows.tellAppended();
        list_.odds.tellAppended();
        list_.sorted.tellAppended();
    }
    void add(std::span<const KeyCell> cells, float rowOdds, bool marked, bool trailingBlank = true) {
        list_.rows.appendRow(cells, marked, trailingBlank);
        list_.odds.appendSingle(rowOdds);
        list_.sorted.appendSingle(rowOdds);
    }

private:
    KeyList& list_;
    int before_;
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
// `working`, when given, is called every few thousand rows while the rows are
// read and the new ones made, before the list itself changes (a window's
// paint now and then, which reads the list as it was).
FixedPickResult extendByFixedPick(KeyList& list, const FixedPick& pick, const std::function<void()>& working = {});

}  // namespace kx

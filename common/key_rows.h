#pragma once
// The key rows (List2) held as their cells' codes, and the block in which a
// step writes its new rows.
#include <QChar>
#include <QString>
#include <algorithm>
#include <cstring>
#include <functional>
#include <span>
#include <vector>

#include "common/flat_buffer.h"
#include "common/key_file.h"
#include "common/line_list.h"

namespace kx {

// The letter of an odds column: 'H', 'D', 'V' (the column letters without
// their blank).
QChar columnLetter(int column);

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
    void removeLine(int index) override { removeRow(index); }
    // The same, `working` called between its passes over the rows (each of
    // them a key's worth on a key of millions).
    void removeRow(int index, const std::function<void()>& working = {});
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
        std::memcpy(rowRoom(codes.size()), codes.data(), codes.size() * sizeof(quint16));
        takeWrittenRow(codes.size(), trailingBlank);
    }
    // For a step that writes its new rows' codes where the rows keep them,
    // a row at a time: room at the end for a row of up to n codes, to be
    // written there and then taken with takeWrittenRow.
    quint16* rowRoom(std::size_t n) {
        if (cells_.size() + n > cells_.capacity()) cells_.reserve(std::max(cells_.size() + n, 2 * cells_.capacity()));
        return cells_.data() + cells_.size();
    }
    // The unmarked row of n codes just written into the room, as appendCodes
    // takes it, the views not told. Rows of several lengths take their
    // places here too: millions of them come this way.
    void takeWrittenRow(std::size_t n, bool trailingBlank) {
        if (!indexed_ && count_ > 0 && n == length_ && trailingBlank == trailingBlank_) {
            cells_.grow(n);  // inside the room: the codes stay where they were written
            marks_.push_back(false);
            ++count_;
            return;
        }
        if (indexed_) {
            rows_.push_back({quint32(cells_.size()), quint16(n), trailingBlank ? quint16(0) : quint16(NoTrailingBlank)});
            cells_.grow(n);
            ++count_;
            return;
        }
        takeOtherWrittenRow(n, trailingBlank);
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
    // rows), the views not told. marked, when given, says row by row which
    // are marked, as appendCodeRows takes it.
    void takeWrittenRows(std::size_t n, std::size_t rowLength, bool trailingBlank, std::span<const bool> marked = {});
    // Unmarked rows of these lengths, their codes written one after the
    // other into the room rowRoom gave, as takeWrittenRow would take them one
    // by one, the views not told: a step's new rows of several lengths a
    // block at a time.
    void takeWrittenRows(std::span<const quint8> lengths, bool trailingBlank);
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
    // The marks of n rows of one length, one after the other: none when
    // marked is empty.
    void appendMarks(std::size_t n, std::span<const bool> marked);
    void takeOtherWrittenRow(std::size_t n, bool trailingBlank, bool marked = false);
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

// A fix pick put into a row of codes (serial * 4 + column - 1): in front of
// the first cell whose serial is past its own, the cells copied around it
// into out (room for row.size() + 1 codes), in plain loops the compiler runs
// on several cells at once. Held when the row holds the pick's serial;
// Unordered when the row's serials do not ascend (an event twice among
// them), out then holding nothing of use: such a row is put in order by the
// step's own rule.
enum class PickInsertion { Inserted, Held, Unordered };
inline PickInsertion insertBySerial(std::span<const quint16> row, quint16 pick, quint16* out) {
    const unsigned serial = pick >> 2u;
    const std::size_t length = row.size();
    unsigned unordered = 0;
    for (std::size_t j = 1; j < length; ++j) unordered |= unsigned((row[j] >> 2u) <= (row[j - 1] >> 2u));
    std::size_t j = 0;
    for (; j < length && unsigned(row[j] >> 2u) < serial; ++j) out[j] = row[j];
    const bool held = j < length && unsigned(row[j] >> 2u) == serial;
    out[j] = pick;
    for (; j < length; ++j) out[j + 1] = row[j];
    if (unordered != 0) return PickInsertion::Unordered;
    return held ? PickInsertion::Held : PickInsertion::Inserted;
}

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

}  // namespace kx

#pragma once
// A sorted row list: key rows kept in text order, as a sorted list box keeps
// them (compared character by character by their code page 1250 codes), fast
// with millions of rows. For rows of aligned "ddd:L " cells that is the order
// of the first cell's serial, then its letter ("D" before "H" before "V"),
// then the second cell, and so on; a row that is the beginning of another
// comes first.
//
// Programs build keys into it (a product, a breakdown, an extension) and then
// may take out repeated rows, which stand next to each other: the
// equal-neighbour pass. Without that pass every row added stays, duplicates
// included.
//
// While every row is one of at most 15 H/D/V cells with serials 0 to 999
// (what the programs build), a row is held as one packed value of one to
// three words that orders as its text, and the sort moves these values
// themselves: no per-row record, no index, no cells to chase. Any other row
// turns the list into rows of cells, two bytes each, in an order that
// compares as the text does, and lines kept as their code page 1250 bytes.
// Rows added since the last read are sorted and merged in one go on the next
// read, so filling the list costs one sort.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "common/key_reader.h"
#include "common/line_list.h"

namespace kx {

// A cell's code in text order: serial * 4 + its letter's rank (D 0, H 1, V 2).
inline constexpr int kLargestCellCode = kMaxSerial * 4 + 2;

// A row of at most 5 * Words cells as words that order as the row's text:
// each cell's code plus one in twelve bits, five to a word from the high bits
// down, 0 where the row has ended (so a row that is the beginning of another
// comes first); the lowest bit of the last word 1 when the row ends with its
// blank (so "001:H" comes before "001:H ").
template <int Words>
struct PackedRow {
    static constexpr int kCells = 5 * Words;
    std::array<quint64, Words> words{};
    // word by word, the last two in one expression the compiler need not
    // branch on: the sorts compare millions of rows
    friend bool operator<(const PackedRow& a, const PackedRow& b) {
        for (int w = 0; w < Words - 2; ++w)
            if (a.words[w] != b.words[w]) return a.words[w] < b.words[w];
        if constexpr (Words == 1) {
            return a.words[0] < b.words[0];
        } else {
            constexpr std::size_t l = Words - 1;
            return a.words[l - 1] < b.words[l - 1] || (a.words[l - 1] == b.words[l - 1] && a.words[l] < b.words[l]);
        }
    }
    bool operator==(const PackedRow&) const = default;

    static constexpr int shift(int j) { return 4 + 12 * (4 - j % 5); }
    // The slot of cell j: its code plus one, 0 past the row's end.
    unsigned slot(int j) const { return unsigned(words[std::size_t(j / 5)] >> shift(j)) & 0xFFF; }
    bool trailingBlank() const { return words[Words - 1] & 1; }
    int cellCount() const {
        int n = 0;
        while (n < kCells && slot(n) != 0) ++n;
        return n;
    }
    // The codes of its cells; how many. (Word by word, five slots at fixed
    // shifts: passes unpack millions of rows.)
    int codes(quint16* out) const {
        int n = 0;
        for (int w = 0; w < Words; ++w)
            for (int k = 0; k < 5; ++k, ++n) {
                const unsigned s = unsigned(words[std::size_t(w)] >> shift(k)) & 0xFFF;
                if (s == 0) return n;
                out[n] = quint16(s - 1);
            }
        return n;
    }
};

// The codes (each at most kLargestCellCode) as a packed row; false when they
// do not fit.
template <int Words>
bool packCodes(std::span<const quint16> codes, bool trailingBlank, PackedRow<Words>& row) {
    if (codes.size() > std::size_t(PackedRow<Words>::kCells)) return false;
    row = {};
    for (std::size_t j = 0; j < codes.size(); ++j) {
        if (codes[j] > kLargestCellCode) return false;
        row.words[j / 5] |= quint64(codes[j] + 1u) << PackedRow<Words>::shift(int(j));
    }
    if (trailingBlank) row.words[Words - 1] |= 1;
    return true;
}

// The same for a row of N codes, N known to the compiler, and so each cell's
// place in its word: a product packs millions of rows of one length, each in
// the loop that makes it.
template <int N, int Words>
[[gnu::always_inline]] inline bool packCodesOf(const quint16* codes, bool trailingBlank, PackedRow<Words>& row) {
    static_assert(N <= PackedRow<Words>::kCells);
    unsigned widest = 0;
    for (int j = 0; j < N; ++j) widest = std::max<unsigned>(widest, codes[j]);
    if (widest > unsigned(kLargestCellCode)) return false;
    row = {};
    for (int j = 0; j < N; ++j) row.words[std::size_t(j / 5)] |= quint64(codes[j] + 1u) << PackedRow<Words>::shift(j);
    if (trailingBlank) row.words[Words - 1] |= 1;
    return true;
}

class SortedRows : public LineList, public KeyRowTarget {
public:
    int count() const override { return general_ ? int(order_.size()) : packedCount(); }
    QString line(int index) const override;  // "" outside the list
    // A row of cells as its bytes (plain ASCII); a line of text is taken as text.
    bool appendLineBytes(int index, QByteArray& out) const override;
    void addLine(const QString& text) override;
    void removeLine(int index) override;
    void clear() override;
    void settle(const std::function<void()>& working) const override { sortPending(working); }

    // A row of cells; trailingBlank false: no blank after its last cell.
    void addRow(std::span<const KeyCell> cells, bool trailingBlank = true);
    void reserve(std::size_t rows, std::size_t cellsPerRow);
    // Many rows at once (in any order), taken over without a copy when the
    // list is empty.
    void addRows(std::vector<PackedRow<3>>&& rows);
    void addRows(std::vector<PackedRow<2>>&& rows);
    void addRows(std::vector<PackedRow<1>>&& rows);

    // Takes out every row that has the same text as the row before it; the
    // number of rows taken out. working, when given, is called as the rows
    // added since the last sort are sorted and gone over.
    int removeEqualNeighbours(const std::function<void()>& working = {});

    // For a pass over millions of rows, in the list's order: cells(codes,
    // trailingBlank) for a row held as cells, its codes in text order
    // (serial * 4 + letter rank, as kLargestCellCode counts them), read where
    // they lie; text(index) for a line held as text.
    template <class OnCells, class OnText>
    void forEachRow(OnCells&& cells, OnText&& text) const {
        sortPending();
        if (!general_) {
            const auto each = [&cells](const auto& packed) {
                quint16 codes[PackedRow<3>::kCells];
                for (const auto& row : packed)
                    cells(std::span<const quint16>(codes, std::size_t(row.codes(codes))), row.trailingBlank());
            };
            if (width_ == 1) each(packed1_);
            else if (width_ == 2) each(packed2_);
            else each(packed3_);
            return;
        }
        for (std::size_t i = 0; i < order_.size(); ++i) {
            const Row& r = rows_[order_[i]];
            if (r.flags & Text) text(int(i));
            else cells(std::span<const quint16>(cells_.data() + r.start, r.length), !(r.flags & NoTrailingBlank));
        }
    }
    // For a pass over millions of rows that reads their cells where they lie:
    // f(rows) once, every row in the list's order as a packed row (a span of
    // PackedRow<1>, <2> or <3>), while every row is held packed; false, and f
    // not called, while they are not.
    template <class F>
    bool withPackedRows(F&& f) const {
        if (general_) return false;
        sortPending();
        if (width_ == 1) f(std::span<const PackedRow<1>>(packed1_));
        else if (width_ == 2) f(std::span<const PackedRow<2>>(packed2_));
        else f(std::span<const PackedRow<3>>(packed3_));
        return true;
    }
    // The same pass with f(codes) alone: empty codes for a line held as text.
    template <class F>
    void forEachRowCodes(F&& f) const {
        forEachRow([&f](std::span<const quint16> codes, bool) { f(codes); },
                   [&f](int) { f(std::span<const quint16>()); });
    }
    // Takes the rows of other, which gets these; the views of this list hear
    // of it once, other's not at all.
    void swapRows(SortedRows& other);

    // Row i as cells (in their order in the row), when it is held as cells.
    bool holdsCells(int index) const;
    std::vector<KeyCell> cells(int index) const;
    // Its cell count: integer part of (length + 1) / 6 of its text.
    int cellCount(int index) const;
    // For a pass over millions of rows: the cells of the rows from first on
    // (in list order) as the codes addCodes takes, serial * 4 + column - 1,
    // rowLength a row, into out, which has room for them all; false when one
    // of them is no row of rowLength cells (what out then holds is no row).
    bool codesOfRows(int first, int rows, std::size_t rowLength, quint16* out) const;
    // The same for rows of any lengths: the rows from first on (at most
    // `rows`) one after the other into out, which has room for `room`
    // codes, and each row's cell count into lengths. It stops before a line
    // held as text, a row of more than 255 cells and a row that would not
    // fit (a packed row needs room for its 5 * words cells); how many rows
    // it gave. seen, when given, has a place for every code, and each code
    // given sets its place to 1: a pass that notes a key's picks as it goes.
    int codesOfRowsOfAnyLength(int first, int rows, quint16* out, std::size_t room, quint8* lengths,
                               char* seen = nullptr) const;

    std::size_t bytesUsed() const;

    // A key file's rows, when they are read straight into the list.
    void reserveRows(std::size_t rows, std::size_t cellsPerRow) override { reserve(rows, cellsPerRow); }
    void addCells(std::span<const KeyCell> cells, bool trailingBlank) override { addRow(cells, trailingBlank); }
    void addCodes(std::span<const quint16> codes, bool trailingBlank) override;
    void addText(const QString& text) override { addLine(text); }

private:
    // --- packed rows ---
    template <int Words>
    void takeRows(std::vector<PackedRow<Words>>&& rows);
    template <class F>
    decltype(auto) withPacked(F&& f) const;
    template <class F>
    decltype(auto) withPacked(F&& f);
    bool addPacked(std::span<const KeyCell> cells, bool trailingBlank);
    // The same of codes in text order, which always have three-digit serials.
    bool addPackedCodes(std::span<const quint16> codes, bool trailingBlank);
    void widenTo(int words);
    // Gives up the packed rows for rows of cells, order kept.
    void unpackAll();
    int packedCount() const;

    // --- rows of cells and lines of text ---
    struct Row {
        quint32 start;   // into cells_, or into texts_ for a text line
        quint16 length;  // cells
        quint16 flags;
    };
    enum : quint16 { NoTrailingBlank = 1, Text = 2 };

    void sortPending(const std::function<void()>& working = {}) const;
    // Rows of cells by their cells, four at a time (see the .cpp).
    struct KeyedRow {
        quint64 cells;  // four cells from a row's `from`th on
        quint32 row;
        quint32 after;  // what follows them: End, EndWithBlank or More
    };
    enum : quint32 { End = 0, EndWithBlank = 1, More = 2 };
    KeyedRow keyOf(quint32 row, std::size_t from) const;
    void sortByCellKeys(std::vector<KeyedRow>& keyed, const std::function<void()>& working) const;
    // Asks for row's cells from `from` on and for nextRow's place.
    void prefetchRow(quint32 row, quint32 nextRow, std::size_t from) const;
    int compare(quint32 a, quint32 b) const;
    QByteArray bytes(quint32 row) const;

    bool general_ = false;  // rows of cells and texts, not packed rows
    int width_ = 0;         // words of the packed rows, 0 before the first
    mutable std::vector<PackedRow<1>> packed1_;  // in the list's order up to sorted_
    mutable std::vector<PackedRow<2>> packed2_;
    mutable std::vector<PackedRow<3>> packed3_;

    std::vector<Row> rows_;       // in the order added
    std::vector<quint16> cells_;  // serial * 4 + letter rank (D 0, H 1, V 2): text order
    std::vector<QByteArray> texts_;
    // the rows in the list, in text order up to sorted_; rows added since
    // the last read follow it
    mutable std::vector<quint32> order_;
    mutable std::size_t sorted_ = 0;

public:
    // cells(index) into out (emptied first), which keeps its room from row to row.
    void cellsInto(int index, std::vector<KeyCell>& out) const;
};

// Reads a key file straight into the sorted list (after the rows it holds);
// its views hear of the rows once, when they are all in.
KeyReadReport readKeyRows(const QString& path, const KeyReadRules& rules, SortedRows& rows);

}  // namespace kx

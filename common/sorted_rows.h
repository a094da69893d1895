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
// A row of H/D/V cells is held as its cells, two bytes each, in an order
// that compares as the text does; any other line is kept as its code page
// 1250 bytes. Rows added since the last read are sorted and merged in one go
// on the next read, so filling the list costs one sort.
#include <QByteArray>
#include <QString>
#include <span>
#include <vector>

#include "common/key_list.h"
#include "common/key_reader.h"

namespace kx {

class SortedRows : public LineList, public KeyRowTarget {
public:
    int count() const override { return int(order_.size()); }
    QString line(int index) const override;  // "" outside the list
    void addLine(const QString& text) override;
    void removeLine(int index) override;
    void clear() override;

    // A row of cells; trailingBlank false: no blank after its last cell.
    void addRow(std::span<const KeyCell> cells, bool trailingBlank = true);
    void reserve(std::size_t rows, std::size_t cellsPerRow);

    // Takes out every row that has the same text as the row before it; the
    // number of rows taken out.
    int removeEqualNeighbours();

    // Row i as cells (in their order in the row), when it is held as cells.
    bool holdsCells(int index) const;
    std::vector<KeyCell> cells(int index) const;
    // Its cell count: integer part of (length + 1) / 6 of its text.
    int cellCount(int index) const;

    std::size_t bytesUsed() const;

    // A key file's rows, when they are read straight into the list.
    void reserveRows(std::size_t rows, std::size_t cellsPerRow) override { reserve(rows, cellsPerRow); }
    void addCells(std::span<const KeyCell> cells, bool trailingBlank) override { addRow(cells, trailingBlank); }
    void addText(const QString& text) override { addLine(text); }

private:
    struct Row {
        quint32 start;   // into cells_, or into texts_ for a text line
        quint16 length;  // cells
        quint16 flags;
    };
    enum : quint16 { NoTrailingBlank = 1, Text = 2 };

    void sortPending() const;
    // Rows of cells by their cells, four at a time (see the .cpp).
    struct KeyedRow {
        quint64 cells;  // four cells from a row's `from`th on
        quint32 row;
        quint32 after;  // what follows them: End, EndWithBlank or More
    };
    enum : quint32 { End = 0, EndWithBlank = 1, More = 2 };
    KeyedRow keyOf(quint32 row, std::size_t from) const;
    void sortByCellKeys(std::vector<KeyedRow>& keyed) const;
    // Asks for row's cells from `from` on and for nextRow's place.
    void prefetchRow(quint32 row, quint32 nextRow, std::size_t from) const;
    int compare(quint32 a, quint32 b) const;
    QByteArray bytes(quint32 row) const;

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

#pragma once
// Rows of cells in the order a sorted list box keeps their texts: cell by
// cell, serial first, then the letter in the order D, H, V (the order of
// their codes); a row whose cells begin another's comes first, and of two
// rows of the same cells the one without the blank after its last cell.
#include <span>
#include <vector>

#include "common/key_file.h"
#include "common/key_list.h"

namespace bankextend {

// -1, 0 or 1 as the row texts compare.
int compareCells(std::span<const kx::KeyCell> a, std::span<const kx::KeyCell> b);

// The cells of a row in the order of their texts ("003:H 005:D 012:V "):
// what the sorted work list does to the pieces of a row.
void sortCells(std::vector<kx::KeyCell>& cells);

// Rows gathered before they are put in text order.
class RowTable {
public:
    void reserve(std::size_t rows, std::size_t cellsPerRow);
    void add(std::span<const kx::KeyCell> cells, bool trailingBlank);
    int count() const { return int(rows_.size()); }
    std::span<const kx::KeyCell> cells(int index) const;
    // Every row into list, in text order (rows of equal text keep their order).
    void appendInTextOrder(kx::KeyRows& list) const;

private:
    struct Row {
        quint64 prefix;  // the first four cells, ordered as the rows
        quint32 start;
        quint32 length;
        bool trailingBlank;
    };
    std::vector<Row> rows_;
    std::vector<kx::KeyCell> cells_;
    std::vector<quint16> codes_;  // each cell's place in the text order
};

}  // namespace bankextend

#include "keytransform/bankextend/row_order.h"

#include <algorithm>
#include <numeric>

namespace bankextend {

namespace {

// The letter's place among the codes of "D", "H", "V".
int letterRank(int column) {
    switch (column) {
        case 2: return 0;  // D
        case 1: return 1;  // H
        default: return 2;  // V
    }
}

int compareCell(const kx::KeyCell& a, const kx::KeyCell& b) {
    if (a.serial != b.serial) return a.serial < b.serial ? -1 : 1;
    const int ra = letterRank(a.column), rb = letterRank(b.column);
    return ra == rb ? 0 : (ra < rb ? -1 : 1);
}

// A cell's place in the text order, from 1; 0 stands for no cell, which
// comes before every cell.
quint64 cellCode(const kx::KeyCell& c) { return quint64(c.serial) * 3 + quint64(letterRank(c.column)) + 1; }

// The first four cells as one number that orders rows as their texts, as far
// as those cells go (codes below 4096).
quint64 prefixOf(std::span<const kx::KeyCell> cells) {
    quint64 key = 0;
    for (std::size_t i = 0; i < 4; ++i) key = (key << 12) | (i < cells.size() ? cellCode(cells[i]) : 0);
    return key;
}

}  // namespace

int compareCells(std::span<const kx::KeyCell> a, std::span<const kx::KeyCell> b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (const int c = compareCell(a[i], b[i])) return c;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void sortCells(std::vector<kx::KeyCell>& cells) {
    std::stable_sort(cells.begin(), cells.end(),
                     [](const kx::KeyCell& a, const kx::KeyCell& b) { return compareCell(a, b) < 0; });
}

void RowTable::reserve(std::size_t rows, std::size_t cellsPerRow) {
    rows_.reserve(rows);
    cells_.reserve(rows * cellsPerRow);
    codes_.reserve(rows * cellsPerRow);
}

void RowTable::add(std::span<const kx::KeyCell> cells, bool trailingBlank) {
    rows_.push_back({prefixOf(cells), quint32(cells_.size()), quint32(cells.size()), trailingBlank});
    cells_.insert(cells_.end(), cells.begin(), cells.end());
    for (const kx::KeyCell& c : cells) codes_.push_back(quint16(cellCode(c)));
}

std::span<const kx::KeyCell> RowTable::cells(int index) const {
    const Row& r = rows_[std::size_t(index)];
    return {cells_.data() + r.start, r.length};
}

void RowTable::appendInTextOrder(kx::KeyRows& list) const {
    std::vector<quint32> order(rows_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [this](quint32 a, quint32 b) {
        if (rows_[a].prefix != rows_[b].prefix) return rows_[a].prefix < rows_[b].prefix;
        const Row& ra = rows_[a];
        const Row& rb = rows_[b];
        const quint16* ca = codes_.data() + ra.start;
        const quint16* cb = codes_.data() + rb.start;
        const quint32 n = std::min(ra.length, rb.length);
        for (quint32 i = 4; i < n; ++i)
            if (ca[i] != cb[i]) return ca[i] < cb[i];
        if (ra.length != rb.length) return ra.length < rb.length;
        // "001:H" before "001:H "
        return !rows_[a].trailingBlank && rows_[b].trailingBlank;
    });
    list.reserve(list.count() + order.size(), rows_.empty() ? 0 : cells_.size() / rows_.size());
    for (quint32 i : order) list.addRow(cells(int(i)), false, rows_[i].trailingBlank);
}

}  // namespace bankextend

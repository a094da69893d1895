#pragma once
// The pick exchanges with nothing but what they must do, on compact rows of
// two-byte codes in text order (serial * 4 + D 0, H 1, V 2) whose serials
// rise from cell to cell, as in every row the suite writes: the swap pick's
// code taken out and the replacement codes (in text order) merged into its
// place (one code moved from the swap pick's place to its own), every new
// row tested for two cells of one event as the merge leaves them side by
// side, and packed twelve bits a cell into three words, each cell at its
// fixed place. The benchmarks sort all rows after (Less) and make them
// unique for the column exchange.
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstddef>

namespace bare_exchange {

using Packed = std::array<quint64, 3>;

// Text order: word by word, the last two in one expression the compiler need
// not branch on (the tightest compare of three words found).
struct Less {
    bool operator()(const Packed& a, const Packed& b) const {
        if (a[0] != b[0]) return a[0] < b[0];
        return a[1] < b[1] || (a[1] == b[1] && a[2] < b[2]);
    }
};

// At most 15 codes.
inline Packed pack(const quint16* codes, std::size_t n) {
    std::array<quint16, 15> cell{};
    for (std::size_t j = 0; j < n; ++j) cell[j] = quint16(codes[j] + 1);
    Packed row;
    for (std::size_t w = 0; w < 3; ++w) {
        const quint16* s = cell.data() + 5 * w;
        row[w] = quint64(s[0]) << 52 | quint64(s[1]) << 40 | quint64(s[2]) << 28 | quint64(s[3]) << 16 |
                 quint64(s[4]) << 4;
    }
    row[2] |= 1;  // the blank after the last cell
    return row;
}

// The new row of the row [row, end), its cell `swap` (end for none) taken
// out and [with, withEnd) merged in, into out; its length, or 0 when two of
// its cells stand on one event.
inline std::size_t exchange(const quint16* row, const quint16* end, const quint16* swap, const quint16* with,
                            const quint16* withEnd, quint16* out) {
    quint16* o = out;
    for (const quint16* a = row; a != end; ++a) {
        if (a == swap) continue;
        while (with != withEnd && *with < *a) *o++ = *with++;
        *o++ = *a;
    }
    while (with != withEnd) *o++ = *with++;
    const std::size_t n = std::size_t(o - out);
    for (std::size_t j = 1; j < n; ++j)
        if (out[j] >> 2 == out[j - 1] >> 2) return 0;
    return n;
}

// The same with the one code q in place of the cell at `at` (not end): the
// rest of the row keeps its order, so only q's new neighbours are looked at.
inline std::size_t exchangeOne(const quint16* row, const quint16* end, const quint16* at, quint16 q, quint16* out) {
    const std::size_t n = std::size_t(end - row);
    std::size_t j = std::size_t(at - row);
    std::copy(row, end, out);
    for (; j > 0 && out[j - 1] > q; --j) out[j] = out[j - 1];
    for (; j + 1 < n && out[j + 1] < q; ++j) out[j] = out[j + 1];
    out[j] = q;
    if ((j > 0 && out[j - 1] >> 2 == q >> 2) || (j + 1 < n && out[j + 1] >> 2 == q >> 2)) return 0;
    return n;
}

}  // namespace bare_exchange

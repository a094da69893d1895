#pragma once
// What the stake optimisation of a key must do at least, on compact arrays:
// each row's odds in hundredths from its single, the same greedy spread (the
// return below which every unit goes, found by bisection, ties to the lower
// row), the figures, and "opti.txt" written as bytes a large piece at a time,
// synced and put in place. The benchmarks of the windows' steps run beside it.
#include <fcntl.h>
#include <unistd.h>

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "common/key_list.h"
#include "common/stake_optimisation.h"

namespace bench_support {

inline std::vector<std::int64_t> bareOddsCents(const std::vector<float>& singles) {
    std::vector<std::int64_t> cents(singles.size());
    for (std::size_t i = 0; i < singles.size(); ++i)
        cents[i] = kx::rowOddsCents(kx::roundedRowOdds(kx::oddsFromSingle(singles[i])));
    return cents;
}

struct BareSpread {
    std::vector<std::int32_t> units;
    std::int64_t total = 0, smallest = 0, largest = 0;
    int divisor = 1;
};

// Odds above 0, multiplier × rows further units.
inline BareSpread bareSpread(const std::vector<std::int64_t>& cents, double multiplier) {
    BareSpread s;
    const std::size_t n = cents.size();
    const auto steps = std::int64_t(multiplier * double(n));
    const std::int64_t least = *std::min_element(cents.begin(), cents.end());
    const auto countUpTo = [&](std::int64_t t) {
        std::int64_t count = 0;
        for (std::size_t i = 0; i < n && count < steps; ++i) count += t / cents[i];
        return count;
    };
    // the same narrowed start: between steps / H and (steps + rows) / H
    std::int64_t below = 0, threshold = steps * least;
    double h = 0;
    for (std::int64_t c : cents) h += 1.0 / double(c);
    const auto low = std::int64_t(std::floor(double(steps) / h) - 1);
    const auto high = std::int64_t(std::ceil(double(steps) / h + double(n) / h) + 1);
    if (low > below && low < threshold && countUpTo(low) < steps) below = low;
    if (high > below && high < threshold && countUpTo(high) >= steps) threshold = high;
    while (threshold - below > 1) {
        const std::int64_t mid = below + (threshold - below) / 2;
        (countUpTo(mid) >= steps ? threshold : below) = mid;
    }
    s.units.resize(n);
    std::int64_t left = steps;
    for (std::size_t i = 0; i < n; ++i) {
        s.units[i] = std::int32_t(1 + (threshold - 1) / cents[i]);
        left -= s.units[i] - 1;
    }
    for (std::size_t i = 0; i < n && left > 0; ++i)
        if (threshold % cents[i] == 0) ++s.units[i], --left;
    bool even = true;
    s.smallest = s.largest = s.units[0] * cents[0];
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t r = s.units[i] * cents[i];
        s.total += s.units[i];
        s.smallest = std::min(s.smallest, r);
        s.largest = std::max(s.largest, r);
        even = even && s.units[i] % 2 == 0;
    }
    s.divisor = even ? 2 : 1;
    return s;
}

// A right-aligned number of `width` places.
inline char* bareField(char* p, std::int64_t n, int width, char fill) {
    for (int i = width - 1; i >= 0; --i, n /= 10) p[i] = n > 0 || i == width - 1 ? char('0' + n % 10) : fill;
    return p + width;
}

// "opti.txt" of rows of `cellsPerRow` cells (serial * 4 + column - 1), none
// marked; the bytes written.
inline std::size_t bareStakeFile(const char* path, const BareSpread& s, const std::vector<std::int64_t>& cents,
                                 const std::vector<quint16>& cells, std::size_t cellsPerRow) {
    const std::string temp = std::string(path) + ".bare";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return 0;
    std::vector<char> chunk(1 << 20);
    std::size_t used = 0, written = 0;
    const std::size_t lineLength = 21 + cellsPerRow * 6 + 2;
    for (std::size_t i = 0; i < s.units.size(); ++i) {
        if (used + lineLength > chunk.size()) {
            written += std::size_t(::write(fd, chunk.data(), used));
            used = 0;
        }
        char* p = chunk.data() + used;
        const std::int64_t units = s.units[i] / s.divisor, ret = units * cents[i];
        const auto row = std::int64_t(i + 1);
        *p++ = '*';
        p = row > 9999 ? bareField(p, row % 10000, 4, '0') : bareField(p, row, 4, ' ');
        p = bareField(p, units, 4, ' ');
        p = bareField(p, ret / 100, 5, ' ');
        *p++ = '.';
        p = bareField(p, ret % 100, 2, '0');
        for (int k = 0; k < 4; ++k) *p++ = ' ';
        for (std::size_t j = 0; j < cellsPerRow; ++j) {
            const quint16 c = cells[i * cellsPerRow + j];
            const int serial = c >> 2;
            *p++ = char('0' + serial / 100);
            *p++ = char('0' + serial / 10 % 10);
            *p++ = char('0' + serial % 10);
            *p++ = ':';
            *p++ = "HDV?"[c & 3];
            *p++ = ' ';
        }
        *p++ = '\r';
        *p++ = '\n';
        used = std::size_t(p - chunk.data());
    }
    written += std::size_t(::write(fd, chunk.data(), used));
    ::fdatasync(fd);
    ::close(fd);
    std::rename(temp.c_str(), path);
    return written;
}

// The compact arrays of a key list of rows of one length: the singles of
// its odds and its cells.
struct CompactKey {
    std::vector<float> singles;
    std::vector<quint16> cells;
    std::size_t cellsPerRow = 0;
};
inline CompactKey compactKey(const kx::KeyList& list) {
    CompactKey key;
    const int n = list.rows.count();
    std::vector<kx::KeyCell> row;
    key.singles.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        key.singles.push_back(float(list.odds.value(i)));
        list.rows.cellsInto(i, row);
        key.cellsPerRow = row.size();
        for (const kx::KeyCell& c : row) key.cells.push_back(quint16(c.serial * 4 + c.column - 1));
    }
    return key;
}

}  // namespace bench_support

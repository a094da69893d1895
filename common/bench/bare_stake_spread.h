#pragma once
// What the stake optimisation of a key must do at least, on compact arrays:
// each row's odds in hundredths from its single, the same greedy spread (the
// return below which every unit goes known, ties to the lower row), the
// figures, and "opti.txt" written as bytes a large piece at a time, synced
// and put in place. The benchmarks of the windows' steps run beside it.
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

inline std::int64_t bareSteps(const std::vector<std::int64_t>& cents, double multiplier) {
    return std::int64_t(multiplier * double(cents.size()));
}

// The return below which multiplier × rows further units go (ties at it to
// the lower rows), found by bisection once before a bare loop runs: the
// spread's search for it is the step's own work, which the bare loop does not
// repeat (it is measured beside one pass over the rows in
// common/bench/stake_optimisation_bench.cpp).
inline std::int64_t bareThreshold(const std::vector<std::int64_t>& cents, double multiplier) {
    const std::int64_t steps = bareSteps(cents, multiplier);
    const auto countUpTo = [&](std::int64_t t) {
        std::int64_t count = 0;
        for (std::size_t i = 0; i < cents.size() && count < steps; ++i) count += t / cents[i];
        return count;
    };
    std::int64_t below = 0, threshold = steps * *std::min_element(cents.begin(), cents.end());
    while (threshold - below > 1) {
        const std::int64_t mid = below + (threshold - below) / 2;
        (countUpTo(mid) >= steps ? threshold : below) = mid;
    }
    return threshold;
}

// The thresholds of the multipliers 2 to 20, at index multiplier - 2.
inline std::vector<std::int64_t> bareSearchThresholds(const std::vector<std::int64_t>& cents) {
    std::vector<std::int64_t> thresholds;
    for (int m = 2; m <= 20; ++m) thresholds.push_back(bareThreshold(cents, m));
    return thresholds;
}

// The spread of multiplier × rows further units over odds above 0, its
// threshold known: one pass dividing it by every row's odds gives the units,
// the rows that tie at it take the units left in row order, then the
// figures.
inline BareSpread bareSpread(const std::vector<std::int64_t>& cents, double multiplier, std::int64_t threshold) {
    BareSpread s;
    const std::size_t n = cents.size();
    s.units.resize(n);
    std::int64_t left = bareSteps(cents, multiplier);
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t taken = (threshold - 1) / cents[i];
        s.units[i] = std::int32_t(1 + taken);
        left -= taken;
    }
    for (std::size_t i = 0; i < n && left > 0; ++i)
        if (s.units[i] * cents[i] == threshold) ++s.units[i], --left;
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

#include "itemcheck/guarantee_reference.h"

#include <algorithm>
#include <limits>

#include "common/numbers.h"
#include "common/subsets.h"
#include "common/guarantee_check.h"

namespace itemcheck {

namespace {
// "not met yet"
constexpr std::int64_t kNotMet = std::numeric_limits<std::int64_t>::max();
constexpr int kMarks = 90;
}  // namespace

WorstCases referenceWorstCases(const QStringList& lines, int n, int m, int k, std::int64_t limit) {
    const std::size_t levels = std::size_t(std::max(m, k)) + 1;
    WorstCases worst{std::vector<std::int64_t>(levels, 0), QStringList(qsizetype(levels))};
    for (int t = 1; t <= k; ++t) worst.rows[std::size_t(t)] = kNotMet;
    std::vector<std::int64_t> hitRows(levels + 1);
    std::vector<bool> mark(kMarks + 1);

    std::vector<int> subset = kx::firstSubset(k);
    std::int64_t done = 0;
    do {
        if (limit >= 0 && done >= limit) break;
        std::fill(hitRows.begin(), hitRows.end(), 0);
        for (const QString& line : lines) {
            std::fill(mark.begin(), mark.end(), false);
            for (int j = 1; j <= m; ++j) {
                // past the end of the row the field is empty and reads as 0
                const double value = kx::Val(QStringView(line).mid(std::min<qsizetype>(4 * (j - 1), line.size()), 4));
                if (value <= -1 || value >= kMarks + 1) continue;
                const long long p = kx::RoundBankers(value);
                if (p >= 0 && p <= kMarks) mark[std::size_t(p)] = true;
            }
            int h = 0;
            for (int a : subset) h += mark[std::size_t(a)] ? 1 : 0;
            ++hitRows[std::size_t(h)];
        }
        const QString example = subsetText(subset);
        if (hitRows[std::size_t(k)] == 0) {
            int b = k;
            while (b > 0 && hitRows[std::size_t(b)] == 0) --b;
            for (int t = k; t > b; --t) {
                if (worst.rows[std::size_t(t)] > 0) {
                    worst.rows[std::size_t(t)] = 0;
                    worst.examples[t] = example;
                }
            }
            if (b >= 1 && hitRows[std::size_t(b)] < worst.rows[std::size_t(b)]) {
                worst.rows[std::size_t(b)] = hitRows[std::size_t(b)];
                worst.examples[b] = example;
            }
        } else if (hitRows[std::size_t(k)] < worst.rows[std::size_t(k)]) {
            // every subset held whole by a row: the first one with the fewest such rows
            worst.rows[std::size_t(k)] = hitRows[std::size_t(k)];
            worst.examples[k] = example;
        }
        ++done;
    } while (kx::nextSubset(subset, n));
    return worst;
}

}  // namespace itemcheck

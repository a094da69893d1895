#include "keytrim/covering_reference.h"

#include <algorithm>
#include <array>

#include "common/position_key_file.h"
#include "common/subsets.h"
#include "common/text_file.h"

namespace keytrim {

namespace {

// The row table: cell 0 the out flag, cells 1 to m the first m fields.
class RowTable {
public:
    RowTable(const QStringList& lines, int m) : m_(m), cells_(std::size_t(lines.size()) * std::size_t(m + 1), 0) {
        for (qsizetype r = 0; r < lines.size(); ++r) {
            const std::vector<int> fields = kx::positionFields(lines[r]);
            for (int j = 1; j <= m && std::size_t(j) <= fields.size(); ++j) cell(int(r), j) = fields[std::size_t(j - 1)];
        }
    }
    int& cell(int r, int j) { return cells_[std::size_t(r) * std::size_t(m_ + 1) + std::size_t(j)]; }
    int rows() const { return int(cells_.size() / std::size_t(m_ + 1)); }

    // Whether the subset sets the needed flag.
    bool subsetNeeds(const std::vector<int>& subset) {
        const int k = int(subset.size());
        // a cell equals one of the subset's positions when its mark is set
        std::array<bool, kx::kMaxPosition + 1> mark{};
        for (int a : subset) mark[std::size_t(a)] = true;
        int best = k;
        std::array<int, 11> tally{};
        for (int r = 0; r < rows(); ++r) {
            int hits = 0;
            if (cell(r, 0) == 0)
                for (int j = 1; j <= m_; ++j) {
                    const int value = cell(r, j);
                    if (value >= 1 && value <= kx::kMaxPosition && mark[std::size_t(value)]) ++hits;
                }
            const int value = m_ - hits + 1;
            if (value < best) best = value;
            if (value < 2) break;
        }
        // a best value above 10 has no counter, and it never sets the flag
        if (best >= 0 && best <= 10) ++tally[std::size_t(best)];
        return tally[1] < 1 && (tally[2] > 0 || tally[3] > 0 || tally[4] > 0);
    }

    // How many of the first `limit` subsets of 1..n set the flag, all gone through.
    std::int64_t needingSubsets(int n, int k, std::int64_t limit) {
        std::int64_t needing = 0;
        if (k > n) return 0;
        std::vector<int> subset = kx::firstSubset(k);
        std::int64_t done = 0;
        do {
            if (limit >= 0 && done >= limit) break;
            needing += subsetNeeds(subset) ? 1 : 0;
            ++done;
        } while (kx::nextSubset(subset, n));
        return needing;
    }

private:
    int m_;
    std::vector<int> cells_;
};

bool lessCp1250(const QString& a, const QString& b) { return kx::compareCp1250(a, b) < 0; }

}  // namespace

Reduction referenceReduceKey(const QStringList& lines, int n, int k) {
    const int count = int(lines.size());
    Reduction result;
    result.removed.assign(std::size_t(count), false);
    if (count == 0) return result;
    const int m = runRowLength(lines);
    RowTable table(lines, m);
    std::vector<QString> list(lines.begin(), lines.end());
    int i = 0;
    for (int t = 0;; ++t) {
        const QString text = i < int(list.size()) ? list[std::size_t(i)] : QString();
        if (text.isEmpty()) break;
        ++result.tested;
        list.erase(list.begin() + i);
        table.cell(t, 0) = 1;
        const bool needed = table.needingSubsets(n, k, -1) > 0;
        if (needed) {
            list.insert(std::upper_bound(list.begin(), list.end(), text, lessCp1250), text);
            table.cell(t, 0) = 0;
            ++i;
        } else {
            result.removed[std::size_t(t)] = true;
            ++result.removedCount;
        }
        if (i > count - 1) break;
    }
    return result;
}

std::int64_t referenceKeepingSubsets(const QStringList& lines, int n, int k, std::int64_t limit) {
    if (lines.isEmpty()) return 0;
    RowTable table(lines, runRowLength(lines));
    table.cell(0, 0) = 1;
    return table.needingSubsets(n, k, limit);
}

}  // namespace keytrim

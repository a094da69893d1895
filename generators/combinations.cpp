#include "generators/combinations.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kalvex {

namespace {

int usableCells(const std::vector<qint16>& pickFlag, const std::vector<float>& odds, int cellCount) {
    return std::clamp(cellCount, 0, int(std::min(pickFlag.size(), odds.size())) - 1);
}

constexpr int kMostEventsPerRow = 64;

// Walks the tuples depth first. `distinctFrom[i]` counts the events owning
// entries i..K-1, so a branch that cannot reach N different events is cut
// before any of its tuples is formed.
class CombinationWalk {
public:
    CombinationWalk(const std::vector<PickEntry>& entries, int n, OddsProduct product, RowSink sink)
        : e_(entries), n_(n), product_(product), sink_(sink), distinctFrom_(entries.size() + 1, 0) {
        for (std::size_t i = entries.size(); i-- > 0;) {
            const bool lastOfEvent = i + 1 == entries.size() || entries[i].serial != entries[i + 1].serial;
            distinctFrom_[i] = distinctFrom_[i + 1] + (lastOfEvent ? 1 : 0);
        }
        single_[0] = 1.0f;
        wide_[0] = 1.0;
    }

    std::uint64_t run() {
        choose(0, 0);
        return rows_;
    }

private:
    bool choose(int level, std::size_t start) {
        const int needed = n_ - level;
        for (std::size_t i = start; i < e_.size() && distinctFrom_[i] >= needed; ++i) {
            const PickEntry& p = e_[i];
            // entries of one event are neighbours: only the previous cell can share it
            if (level > 0 && p.serial == cells_[std::size_t(level) - 1].serial) continue;
            const auto l = std::size_t(level);
            cells_[l] = RowCell{p.serial, p.column};
            single_[l + 1] = single_[l] * p.odds;
            wide_[l + 1] = wide_[l] * double(p.odds);
            if (level + 1 == n_) {
                ++rows_;
                const float odds = product_ == OddsProduct::SingleStepwise ? single_[l + 1] : float(wide_[l + 1]);
                if (!sink_(std::span<const RowCell>(cells_.data(), std::size_t(n_)), odds)) return false;
            } else if (!choose(level + 1, i + 1)) {
                return false;
            }
        }
        return true;
    }

    const std::vector<PickEntry>& e_;
    const int n_;
    const OddsProduct product_;
    RowSink sink_;
    std::vector<int> distinctFrom_;
    std::array<RowCell, kMostEventsPerRow> cells_{};
    std::array<float, kMostEventsPerRow + 1> single_{};
    std::array<double, kMostEventsPerRow + 1> wide_{};
    std::uint64_t rows_ = 0;
};

std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b) {
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}
std::uint64_t saturatingMul(std::uint64_t a, std::uint64_t b) {
    if (a == 0 || b == 0) return 0;
    return a > std::numeric_limits<std::uint64_t>::max() / b ? std::numeric_limits<std::uint64_t>::max() : a * b;
}

}  // namespace

std::optional<std::vector<PickEntry>> singlePickSelection(const std::vector<qint16>& pickFlag,
                                                          const std::vector<float>& odds, int eventCount,
                                                          int leastEvents) {
    std::vector<PickEntry> entries;
    const int events = usableCells(pickFlag, odds, 3 * eventCount) / 3;
    for (int e = 1; e <= events; ++e) {
        int picks = 0;
        for (int k = 1; k <= 3; ++k) {
            const auto cell = std::size_t(3 * (e - 1) + k);
            if (pickFlag[cell] != 1) continue;
            if (++picks > 1) return std::nullopt;
            entries.push_back(PickEntry{qint16(e), qint8(k), odds[cell]});
        }
    }
    if (int(entries.size()) < leastEvents) return std::nullopt;
    return entries;
}

std::optional<std::vector<PickEntry>> multiPickSelection(const std::vector<qint16>& pickFlag,
                                                         const std::vector<float>& odds, int cellCount,
                                                         int leastCells, int shownEvents, int leastEvents) {
    std::vector<PickEntry> entries;
    const int cells = usableCells(pickFlag, odds, cellCount);
    for (int c = 1; c <= cells; ++c) {
        if (pickFlag[std::size_t(c)] != 1) continue;
        entries.push_back(PickEntry{qint16((c - 1) / 3 + 1), qint8((c - 1) % 3 + 1), odds[std::size_t(c)]});
    }
    if (int(entries.size()) < leastCells || shownEvents < leastEvents) return std::nullopt;
    return entries;
}

std::uint64_t forEachCombinationRow(const std::vector<PickEntry>& entries, int eventsPerRow, OddsProduct product,
                                    RowSink sink) {
    if (eventsPerRow <= 0 || eventsPerRow > kMostEventsPerRow || std::size_t(eventsPerRow) > entries.size())
        return 0;
    return CombinationWalk(entries, eventsPerRow, product, sink).run();
}

std::uint64_t combinationRowCount(const std::vector<PickEntry>& entries, int eventsPerRow) {
    if (eventsPerRow < 0) return 0;
    // e[j]: rows of j events over the events seen so far
    std::vector<std::uint64_t> e(std::size_t(eventsPerRow) + 1, 0);
    e[0] = 1;
    for (std::size_t i = 0; i < entries.size();) {
        std::size_t j = i;
        while (j < entries.size() && entries[j].serial == entries[i].serial) ++j;
        const std::uint64_t picks = j - i;
        for (std::size_t k = e.size() - 1; k > 0; --k) e[k] = saturatingAdd(e[k], saturatingMul(e[k - 1], picks));
        i = j;
    }
    return e.back();
}

std::uint64_t forEachOneEventRow(const std::vector<PickEntry>& entries, RowSink sink) {
    std::uint64_t rows = 0;
    for (const PickEntry& p : entries) {
        const RowCell cell{p.serial, p.column};
        ++rows;
        if (!sink(std::span<const RowCell>(&cell, 1), p.odds)) break;
    }
    return rows;
}

}  // namespace kalvex

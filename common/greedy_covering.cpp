#include "common/greedy_covering.h"

#include <cstddef>

namespace kx {

namespace {

using Mask = unsigned;

// The k-subsets of 1..n as bit masks (bit p - 1 for position p), in the
// lexicographic order of their position lists.
std::vector<Mask> subsetMasks(int n, int k) {
    std::vector<Mask> masks;
    if (k < 0 || k > n) return masks;
    std::vector<int> pick(static_cast<std::size_t>(k));
    for (int i = 0; i < k; ++i) pick[std::size_t(i)] = i;
    while (true) {
        Mask m = 0;
        for (int p : pick) m |= Mask(1) << p;
        masks.push_back(m);
        int i = k - 1;
        while (i >= 0 && pick[std::size_t(i)] == n - k + i) --i;
        if (i < 0) break;
        ++pick[std::size_t(i)];
        for (int j = i + 1; j < k; ++j) pick[std::size_t(j)] = pick[std::size_t(j - 1)] + 1;
    }
    return masks;
}

std::vector<int> positionsOf(Mask m) {
    std::vector<int> row;
    for (int p = 0; m >> p; ++p)
        if (m >> p & 1) row.push_back(p + 1);
    return row;
}

Mask maskOf(const std::vector<int>& row) {
    Mask m = 0;
    for (int p : row)
        if (p >= 1 && p <= 31) m |= Mask(1) << (p - 1);
    return m;
}

}  // namespace

PositionRows allSubsets(int n, int k) {
    PositionRows rows;
    for (Mask m : subsetMasks(n, k)) rows.push_back(positionsOf(m));
    return rows;
}

PositionRows greedyCovering(int v, int k, int t) {
    const std::vector<Mask> candidates = subsetMasks(v, k);
    std::vector<Mask> open = subsetMasks(v, t);
    PositionRows rows;
    while (!open.empty()) {
        Mask best = 0;
        std::size_t bestGain = 0;
        for (Mask r : candidates) {
            std::size_t gain = 0;
            for (Mask s : open) gain += (r & s) == r;
            if (gain > bestGain) {
                bestGain = gain;
                best = r;
            }
        }
        if (bestGain == 0) break;  // t < k: no row fits in a t-subset
        rows.push_back(positionsOf(best));
        std::erase_if(open, [best](Mask s) { return (best & s) == best; });
    }
    return rows;
}

bool everySubsetHoldsARow(const PositionRows& rows, int v, int t) {
    std::vector<Mask> masks;
    for (const auto& row : rows) masks.push_back(maskOf(row));
    for (Mask s : subsetMasks(v, t)) {
        bool held = false;
        for (Mask r : masks) held = held || (r & s) == r;
        if (!held) return false;
    }
    return true;
}

}  // namespace kx

#pragma once
// The key statistics: how many pool rows put each tip on each position,
// counted over the positions with an Msz number and the pool rows from key
// column 1 up to the first empty one.
#include <array>

#include "poolkeys/pool_table.h"

namespace poolkeys {

struct TipStatistics {
    std::array<std::array<int, 4>, kPositions + 1> TipCounts{};  // [position][1 "1", 2 "x", 3 "2"]
    int positions = 0;  // m
    int poolRows = 0;   // n
    // The tip columns of a position that hold its largest count (all ties).
    std::array<bool, 4> largest(int position) const;
};

TipStatistics countTips(const PoolTable& table);

}  // namespace poolkeys

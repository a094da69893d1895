#include "poolkeys/pool_statistics.h"

#include <algorithm>

namespace poolkeys {

std::array<bool, 4> TipStatistics::largest(int position) const {
    const auto& c = TipCounts[std::size_t(position)];
    const int top = std::max({c[1], c[2], c[3]});
    return {false, c[1] == top, c[2] == top, c[3] == top};
}

TipStatistics countTips(const PoolTable& table) {
    TipStatistics s;
    while (s.positions < kPositions && !table.at(s.positions + 1, kMszColumn).isEmpty()) ++s.positions;
    s.poolRows = table.poolRowCount();
    for (int k = 0; k < s.poolRows; ++k)
        for (int i = 1; i <= s.positions; ++i) {
            const int column = tipColumn(table.at(i, kFirstKeyColumn + k));
            if (column > 0) ++s.TipCounts[std::size_t(i)][std::size_t(column)];
        }
    return s;
}

}  // namespace poolkeys

#include "kalvex/core/odds_range.h"

#include <cmath>

#include "common/numbers.h"

namespace kalvex {

OddsRangeResult selectOddsRange(const OddsRangeInput& input, const KalvexState& state) {
    OddsRangeResult r;
    const double minimum = kx::Val(input.minimum);
    const double maximum = kx::Val(input.maximum);
    if (maximum == 0 || minimum > maximum) return r;

    // serials are whole; below 1 counts as not given
    long long first = kx::RoundBankers(std::trunc(kx::Val(input.first)));
    if (first < 1 || first > state.EventCount) {
        first = 1;
        r.firstText = QStringLiteral("1");
    }
    long long last = kx::RoundBankers(std::trunc(kx::Val(input.last)));
    if (last < 1 || last > state.EventCount) {
        last = state.EventCount;
        r.lastText = QString::number(state.EventCount);
    }
    if (first > last) return r;

    for (long long serial = first; serial <= last; ++serial) {
        for (int column = 1; column <= 3; ++column) {
            const int index = kx::cellIndex(int(serial), column);
            const float odds = state.Odds[std::size_t(index)];
            if (!(odds > 0)) continue;
            const double value = kx::Val(kx::Shortest(odds));
            if (value >= minimum && value <= maximum) r.cells.push_back(index);
        }
    }
    r.valid = true;
    return r;
}

}  // namespace kalvex

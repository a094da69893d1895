#pragma once
// The odds-range selection: every offered outcome whose odds lie between a
// minimum and a maximum, on the events of a range of serials.
#include <QString>
#include <optional>
#include <vector>

#include "kalvex/core/kalvex_state.h"

namespace kalvex {

struct OddsRangeInput {
    QString minimum, maximum, first, last;  // the texts of the four boxes
};

struct OddsRangeResult {
    bool valid = false;  // false: "Hibás paraméterek !"
    // The texts the event boxes show when their value was replaced.
    std::optional<QString> firstText, lastText;
    std::vector<int> cells;  // cell indices (serial - 1) * 3 + column to mark, in order
};

// Checks in this order: maximum 0; minimum above maximum; then an event box
// of 0 (or below 1) or beyond the offer is replaced (first by 1, last by the
// event count); first above last. Serials are taken as whole numbers. Odds
// are compared at their own shortest decimal value, so 1.7 in the offer lies
// within a maximum of 1.7; bounds are included, odds 0 never count.
OddsRangeResult selectOddsRange(const OddsRangeInput& input, const KalvexState& state);

}  // namespace kalvex

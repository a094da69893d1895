#include "kalvex/core/stake_plan.h"

#include <cmath>

namespace kalvex {

std::optional<double> nextStake(double paid, double odds, double profit) {
    if (odds == 0 || odds == 1) return std::nullopt;
    const double x = (paid + profit) / (odds - 1);
    return std::floor((x + 99.99) / 100) * 100;
}

}  // namespace kalvex

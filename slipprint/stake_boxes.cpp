#include "slipprint/stake_boxes.h"

#include <cmath>

#include "common/numbers.h"

namespace slipprint {

double stakeTotal(const StakeTicks& ticked) {
    double total = 0;
    for (int j = 0; j < 4; ++j)
        for (int r = 0; r < 4; ++r)
            if (ticked[std::size_t(r)][std::size_t(j)]) total += stakeBoxValue(r, j);
    return total;
}

QString stakeTotalText(double total) { return kx::SignForm(static_cast<long long>(total)); }

StakeTicks splitStake(double amount) {
    StakeTicks ticked{};
    double left = amount;
    for (int r = 3; r >= 0; --r) {
        for (int j = 3; j >= 0; --j) {
            const double value = stakeBoxValue(r, j);
            const bool take = std::floor(left / value) >= 1;
            ticked[std::size_t(r)][std::size_t(j)] = take;
            if (take) left -= value;
        }
    }
    return ticked;
}

}  // namespace slipprint

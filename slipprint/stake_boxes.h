#pragma once
// The slip's stake area: four rows worth 10, 100, 1 000 and 10 000, each in
// four columns that multiply the row's value by 1, 2, 3 and 5. A stake is
// shown by ticking the boxes whose values add up to it.
#include <QString>
#include <array>

namespace slipprint {

// ticked[r][j]: row r (0 the tens ... 3 the ten thousands), column j (1x, 2x,
// 3x, 5x).
using StakeTicks = std::array<std::array<bool, 4>, 4>;

inline constexpr std::array<int, 4> kStakeRowValue = {10, 100, 1000, 10000};
inline constexpr std::array<int, 4> kStakeColumnWeight = {1, 2, 3, 5};
inline constexpr int kLargestStake = 122210;  // all 16 boxes

constexpr int stakeBoxValue(int row, int column) {
    return kStakeRowValue[std::size_t(row)] * kStakeColumnWeight[std::size_t(column)];
}

// The sum of the ticked boxes.
double stakeTotal(const StakeTicks& ticked);

// The total as Label8 shows it: a blank and the whole number (" 1350").
QString stakeTotalText(double total);

// The greedy split of an amount: from the largest box down, a box is ticked
// when what is left still holds its value. Every multiple of 10 up to 122 210
// comes out exactly; a remainder under 10 and an excess over all 16 boxes are
// dropped. A negative amount ticks nothing.
StakeTicks splitStake(double amount);

}  // namespace slipprint

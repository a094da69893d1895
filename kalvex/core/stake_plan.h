#pragma once
// The stake calculator: the stake x of the next bet at odds b such that a win
// pays back everything paid (a and x) plus the profit wanted c:
// x * b - (a + x) = c, so x = (a + c) / (b - 1).
#include <optional>

namespace kalvex {

// x rounded up to whole hundreds of forints (a remainder below 0.01 above a
// hundred is dropped); nothing for odds 0 or 1.
std::optional<double> nextStake(double paid, double odds, double profit);

}  // namespace kalvex

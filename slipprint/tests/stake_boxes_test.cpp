#include <gtest/gtest.h>

#include "slipprint/stake_boxes.h"

using namespace slipprint;

namespace {
// The ticked boxes as their values, largest first.
std::vector<int> tickedValues(const StakeTicks& t) {
    std::vector<int> values;
    for (int r = 3; r >= 0; --r)
        for (int j = 3; j >= 0; --j)
            if (t[std::size_t(r)][std::size_t(j)]) values.push_back(stakeBoxValue(r, j));
    return values;
}
}  // namespace

TEST(StakeBoxes, GreedySplitTicksTheBoxesThatAddUpToTheAmount) {
    struct Case {
        double amount;
        std::vector<int> boxes;
    };
    const std::vector<int> all = {50000, 30000, 20000, 10000, 5000, 3000, 2000, 1000,
                                  500,   300,   200,   100,   50,   30,   20,   10};
    const Case cases[] = {
        {0, {}},
        {10, {10}},
        {15, {10}},  // a remainder under 10 is dropped
        {40, {30, 10}},
        {450, {300, 100, 50}},
        {1350, {1000, 300, 50}},
        {115000, {50000, 30000, 20000, 10000, 5000}},
        {122210, all},
        {122220, all},  // the excess over all 16 boxes is dropped
        {200000, all},
        {9.99, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(tickedValues(splitStake(c.amount)), c.boxes) << c.amount;
}

TEST(StakeBoxes, EveryMultipleOfTenUpToTheLargestStakeComesOutExactly) {
    for (int amount = 0; amount <= kLargestStake; amount += 10)
        ASSERT_EQ(stakeTotal(splitStake(amount)), amount) << amount;
}

TEST(StakeBoxes, TotalTextHasTheSignBlank) {
    StakeTicks t{};
    EXPECT_EQ(stakeTotalText(stakeTotal(t)), QStringLiteral(" 0"));
    t[3][3] = true;
    t[0][0] = true;
    EXPECT_EQ(stakeTotalText(stakeTotal(t)), QStringLiteral(" 50010"));
}

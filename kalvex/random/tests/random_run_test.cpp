#include "kalvex/random/random_run.h"

#include <gtest/gtest.h>

#include <vector>

namespace kalvex {
namespace {

TEST(RandomSource, FixedSeedRepeatsThePressAndDrawsStayInRange) {
    std::vector<int> first;
    std::vector<int> seen(8, 0);
    {
        ScopedFixedSeed seed(42);
        RandomSource a = RandomSource::forPress();
        RandomSource b = RandomSource::forPress();
        for (int i = 0; i < 2000; ++i) {
            const int p = a.draw(7);
            ASSERT_GE(p, 1);
            ASSERT_LE(p, 7);
            ++seen[std::size_t(p)];
            first.push_back(p);
            EXPECT_EQ(b.draw(7), p);
            const double r = a.next();
            EXPECT_GE(r, 0.0);
            EXPECT_LT(r, 1.0);
            b.next();
        }
    }
    // every element of 1..n is reached, the ends included
    for (int p = 1; p <= 7; ++p) EXPECT_GT(seen[std::size_t(p)], 200) << p;
    EXPECT_EQ(RandomSource(5).draw(1), 1);
}

TEST(RunState, APressGuardsUntilItEndsAndLeavesTheStopFlagSet) {
    RunState run;
    EXPECT_FALSE(run.running());
    EXPECT_TRUE(run.stopRequested());
    {
        RunState::Press press(run);
        EXPECT_TRUE(run.running());
        run.startLoop();
        EXPECT_FALSE(run.stopRequested());
        run.requestStop();
        EXPECT_TRUE(run.stopRequested());
        run.startLoop();
    }
    EXPECT_FALSE(run.running());
    EXPECT_TRUE(run.stopRequested());
}

}  // namespace
}  // namespace kalvex

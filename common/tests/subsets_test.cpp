#include "common/subsets.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace kx {
namespace {

TEST(SubsetCount, IsExactUpTo64BitsAndReportsWhatDoesNotFit) {
    struct Case {
        int n, k;
        std::optional<std::int64_t> count;
    };
    const Case cases[] = {
        {90, 3, 117480},
        {90, 6, 622614630},
        {90, 7, 7471375560},             // beyond 32 bits
        {90, 16, 214667221708410075},    // the largest check
        {66, 33, 7219428434016265740},   // the largest middle count that fits
        {67, 33, std::nullopt},
        {83, 20, 8179808679272664720},
        {84, 20, std::nullopt},
        {90, 45, std::nullopt},
        {5, 5, 1},
        {5, 0, 1},
        {0, 0, 1},
        {5, 6, 0},
        {5, -1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(subsetCount(c.n, c.k), c.count) << c.n << " " << c.k;
    EXPECT_NEAR(subsetCountApprox(90, 20) / 50980740277700939310.0, 1.0, 1e-12);
}

TEST(BinomialCount, IsTheNearestDoubleForEveryCountOfEvents) {
    struct Case {
        int n, k;
        double count;
    };
    const Case cases[] = {
        {255, 3, 2731135},
        {171, 3, 818805},   // n! alone passes the double range here
        {255, 252, 2731135},
        {60, 30, 0x1.a42902a5af0bfp+56},    // beyond 53 bits: rounded once, not per factor
        {200, 100, 0x1.cd9b5350c56aep+195},
        {255, 127, 0x1.981e3efc87952p+250},  // the largest of 255 events
        {1020, 510, 0x1.993781256c779p+1014},
        {7, 7, 1},
        {7, 0, 1},
        {0, 0, 1},
        {5, 6, 0},
        {5, -1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(BinomialCount(c.n, c.k), c.count) << c.n << " " << c.k;
    EXPECT_EQ(BinomialCount(1100, 550), std::numeric_limits<double>::infinity());
}

TEST(Subsets, StepInLexicographicOrderWithRanksThatMatchTheirPlaces) {
    std::vector<int> subset = firstSubset(3);
    std::vector<std::vector<int>> seen;
    do {
        ASSERT_EQ(subsetRank(subset, 6), std::int64_t(seen.size()));
        ASSERT_EQ(subsetAtRank(std::int64_t(seen.size()), 6, 3), subset);
        seen.push_back(subset);
    } while (nextSubset(subset, 6));
    ASSERT_EQ(seen.size(), 20u);
    EXPECT_EQ(seen[1], (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(seen[4], (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(seen.back(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(subset, seen.back());  // the last one stays

    // the far end of the largest check
    std::vector<int> last;
    for (int p = 75; p <= 90; ++p) last.push_back(p);
    EXPECT_EQ(subsetRank(last, 90), 214667221708410075 - 1);
    EXPECT_EQ(subsetAtRank(214667221708410075 - 1, 90, 16), last);
    EXPECT_EQ(subsetAtRank(214667221708410075, 90, 16), std::nullopt);
    EXPECT_EQ(subsetAtRank(-1, 6, 3), std::nullopt);
    EXPECT_EQ(subsetAtRank(0, 90, 45), std::nullopt);
    EXPECT_EQ(subsetRank(std::vector<int>{2, 2, 3}, 6), std::nullopt);
    EXPECT_EQ(subsetRank(std::vector<int>{1, 2, 7}, 6), std::nullopt);
}

TEST(PositionSet, HoldsPositionsOneToNinetyWithHowOftenTheRowNamesThem) {
    const std::vector<int> fields{5, 0, 7, 5, 91, -3, 90, 5, 7};
    const PositionSet row(fields);
    EXPECT_TRUE(row.contains(5));
    EXPECT_TRUE(row.contains(90));
    EXPECT_FALSE(row.contains(0));
    EXPECT_FALSE(row.contains(91));
    EXPECT_EQ(row.multiplicity(5), 3);
    EXPECT_EQ(row.multiplicity(7), 2);
    EXPECT_EQ(row.multiplicity(6), 0);
    EXPECT_EQ(row.bits().count(), 3);

    PositionBits subset;
    for (int p : {5, 7, 8, 90}) subset.set(p);
    EXPECT_EQ(row.distinctHits(subset), 3);
    EXPECT_EQ(row.hits(subset), 6);
}

}  // namespace
}  // namespace kx

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "common/numbers.h"

using namespace kx;

TEST(CheckedRound, OutOfRangeOrNoNumberGivesNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        long long lowest, highest;
        std::optional<long long> rounded, truncated;
    } cases[] = {
        {2.5, 0, 10, 2, 2},    // a half goes to the even neighbour
        {3.5, 0, 10, 4, 3},
        {-2.7, -5, 5, -3, -2},
        {10.4, 0, 10, 10, 10},
        {10.6, 0, 10, std::nullopt, 10},
        {-0.4, 0, 10, 0, 0},
        {1e9, kInt16Min, kInt16Max, std::nullopt, std::nullopt},
        {1e300, LLONG_MIN, LLONG_MAX, std::nullopt, std::nullopt},
        {-1e300, LLONG_MIN, LLONG_MAX, std::nullopt, std::nullopt},
        {9.3e18, LLONG_MIN, LLONG_MAX, std::nullopt, std::nullopt},  // just beyond long long
        {inf, LLONG_MIN, LLONG_MAX, std::nullopt, std::nullopt},
        {nan, LLONG_MIN, LLONG_MAX, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CheckedRound(c.value, c.lowest, c.highest), c.rounded);
        EXPECT_EQ(CheckedTrunc(c.value, c.lowest, c.highest), c.truncated);
    }
}

TEST(CheckedRound, RoundBankersStaysDefinedForHugeValues) {
    EXPECT_EQ(RoundBankers(2.5), 2);
    EXPECT_GT(RoundBankers(1e300), 0);
    EXPECT_LT(RoundBankers(-1e300), 0);
    EXPECT_EQ(RoundBankers(std::nan("")), 0);
}

TEST(IsNumber, TrimsBlanksOnlyAsReadingSkipsThem) {
    // web copies are full of no-break spaces: one in front is not a blank, so
    // the text is no number, just as reading finds no number in it
    const QChar nbsp(0x00A0);
    EXPECT_FALSE(IsNumber(QString(nbsp) + QStringLiteral("12345")));
    EXPECT_EQ(Val(QString(nbsp) + QStringLiteral("12345")), 0.0);
    EXPECT_FALSE(IsNumber(QStringLiteral("12345") + nbsp));
    EXPECT_FALSE(IsNumber(u"\t12"));
    EXPECT_FALSE(IsNumber(QString(QChar(0x2003)) + QStringLiteral("12")));  // em space
    EXPECT_TRUE(IsNumber(u"  12345  "));
}

#include <gtest/gtest.h>

#include "evaluation/lead_stakes.h"

using namespace fivelead;

namespace {

// The boxes as the window starts: 2.00, 2.40, 2.80, no loss, 1000, 4.
LeadInputs startInputs(double lossSoFar = 0) { return {2.0, 2.4, 2.8, lossSoFar, 1000, 4}; }

struct Expected {
    double lead, draw, away, total, net, profit;
    std::int32_t runningLoss;
};

void expectTurn(const LeadTurn& turn, const Expected& e) {
    EXPECT_EQ(turn.leadStake, e.lead);
    EXPECT_EQ(turn.drawStake, e.draw);
    EXPECT_EQ(turn.awayStake, e.away);
    ASSERT_TRUE(turn.total && turn.net && turn.profit);
    EXPECT_EQ(*turn.total, e.total);
    EXPECT_DOUBLE_EQ(*turn.net, e.net);
    EXPECT_EQ(*turn.profit, e.profit);
    EXPECT_EQ(turn.runningLoss, e.runningLoss);
}

}  // namespace

TEST(LeadStakes, TwoTurnsCarryTheRunningLoss) {
    const LeadTurn first = leadTurn(startInputs(), 0);
    expectTurn(first, {1400, 200, 200, 1800, 1320, 1000, 1320});
    // the second turn's draw stake comes out as 400.37 and goes down to 400
    const LeadTurn second = leadTurn(startInputs(first.runningLoss), first.runningLoss);
    expectTurn(second, {3100, 400, 400, 3900, 2940, 980, 4260});
}

TEST(LeadStakes, InputsThatBreakAStepGiveZeroStakesAndTheTurnGoesOn) {
    struct Case {
        const char* what;
        LeadInputs in;
        std::int32_t runningLoss;
        Expected e;
    };
    const Case cases[] = {
        // no stake at all: the running loss stays and the profit is its negative
        {"home odds of 1", {1, 2.4, 2.8, 0, 1000, 4}, 500, {0, 0, 0, 0, 0, -500, 500}},
        {"Q of 0", {2, 2, 2, 0, 1000, 1}, 500, {0, 0, 0, 0, 0, -500, 500}},
        {"d of 0", {3, 1, 1, 0, 1000, 3}, 0, {0, 0, 0, 0, 0, 0, 0}},
        // the lead stake as usual, the covers 0
        {"away odds of 0", {2, 2.4, 0, 0, 1000, 4}, 0, {500, 0, 0, 500, 500, 500, 500}},
        // a negative draw stake, shown and counted as computed
        {"draw odds of 0", {2, 0, 2.8, 0, 1000, 4}, 0, {500, -500, 0, 0, 0, 1000, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectTurn(leadTurn(c.in, c.runningLoss), c.e);
    }
}

TEST(LeadStakes, RunningLossBeyondThirtyTwoBitsKeepsItsValue) {
    LeadInputs in = startInputs();
    in.profit = 3e9;
    const LeadTurn turn = leadTurn(in, 7);
    EXPECT_GT(turn.leadStake, 3e9);
    EXPECT_EQ(turn.runningLoss, 7);
    ASSERT_TRUE(turn.profit);
    EXPECT_EQ(*turn.profit, std::floor(turn.leadStake * 2 - (7 + turn.drawStake * 2.4)));

    // beyond the range of a double: the draw stake's product fails and is 0,
    // the profit is not shown, the running loss stays
    in.profit = 1e308;
    const LeadTurn huge = leadTurn(in, 7);
    EXPECT_GT(huge.leadStake, 1e308);
    EXPECT_EQ(huge.drawStake, 0);
    EXPECT_EQ(huge.awayStake, 0);
    EXPECT_FALSE(huge.profit);
    EXPECT_EQ(huge.runningLoss, 7);

    // a half goes to the even neighbour: stakes 200, 100 and 100 with the
    // draw paying 212.50
    const LeadInputs halves{2, 2.125, 2.8, 0, 100, 4};
    ASSERT_EQ(leadTurn(halves, 0).drawStake, 100);
    EXPECT_EQ(leadTurn(halves, 0).runningLoss, 188);  // 187.5
    EXPECT_EQ(leadTurn(halves, -1).runningLoss, 186);  // 186.5
}

TEST(LeadStakes, StakesRoundToAHundredOnlyFromOneAbove) {
    const double cases[][2] = {{1315.53, 1400}, {401, 500},   {400.37, 400}, {300, 300},
                               {1800.0000000000002, 1800},    {0, 0},        {-401, -400}, {-450, -400}};
    for (const auto& c : cases) EXPECT_EQ(roundedStake(c[0]), c[1]) << c[0];
}

TEST(LeadStakes, BoxesReadACommaAsTheDecimalPoint) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {{"2,40", 2.4}, {"2.40", 2.4},      {"1 000", 1000}, {"", 0},      {"abc", 0},
                          {"12abc", 12}, {" 2\t,5\n", 2.5}, {"-3,5", -3.5},  {"2,4,0", 2.4}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(readBox(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(LeadStakes, ResultsArePlainNumbersWithAPoint) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{1400, "1400"},        {-500, "-500"},         {1800.0000000000002, "1800"},
                          {1319.9999999999998, "1320"}, {2.5, "2.5"},   {0.1 + 0.2, "0.3"},
                          {-0.0, "0"},           {1e20, "100000000000000000000"}};
    for (const Case& c : cases) EXPECT_EQ(resultText(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(LeadStakes, HistoryLineNumbersTheTurnAndRightAlignsTheStakes) {
    EXPECT_EQ(historyLine(0, QStringLiteral("1400"), QStringLiteral("200"), QStringLiteral("200")),
              QStringLiteral("01.    1400     200     200"));
    EXPECT_EQ(historyLine(99, QStringLiteral("0"), QStringLiteral("-500"), QStringLiteral("0")),
              QStringLiteral("100.       0    -500       0"));
    // a text longer than its field loses its leading characters
    EXPECT_EQ(historyLine(1, QStringLiteral("123456789"), QStringLiteral("1"), QStringLiteral("2")),
              QStringLiteral("02.23456789       1       2"));
}

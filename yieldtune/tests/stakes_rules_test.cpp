#include <gtest/gtest.h>

#include "common/message.h"
#include "yieldtune/hit_total.h"
#include "yieldtune/stake_split.h"

using namespace yieldtune;

namespace {

// A run whose rows came out with these units (as shown), each at odds 2.00.
kx::StakeRun runWithUnits(const std::vector<long long>& units) {
    kx::StakeRun run;
    run.units = units;
    for (long long u : units) run.returnCents.push_back(u * 200);
    return run;
}

StakeMultipliers multipliersOf(const std::vector<long long>& units) {
    StakeMultipliers m;
    m.take(runWithUnits(units));
    return m;
}

}  // namespace

TEST(StakeLevel, SpinStepsAreSixteenBitWholeNumbers) {
    struct Case {
        const char* text;
        const char* up;
        const char* down;
    };
    const Case cases[] = {
        {"2", "3", "2"},
        {"3", "4", "2"},
        {"10", "11", "9"},
        {"", "1", "2"},          // reads 0; the run then writes "2"
        {"abc", "1", "2"},
        {"2.5", "3", "2"},       // a half to the even neighbour
        {"3.5", "5", "3"},
        {"  7x", "8", "6"},
        {"32767", "32767", "32766"},
        {"32767.4", "32767", "32766"},
        {"32767.5", "2", "2"},   // rounds past the range
        {"99999", "2", "2"},
        {"-32768", "-32767", "2"},
        {"-40000", "2", "2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(levelStepUp(QString::fromUtf8(c.text)), QString::fromLatin1(c.up)) << c.text;
        EXPECT_EQ(levelStepDown(QString::fromUtf8(c.text)), QString::fromLatin1(c.down)) << c.text;
    }
}

TEST(StakeSplit, SharesTheAmountByTheMultipliersOfTheFirstRows) {
    struct Case {
        const char* what;
        std::vector<long long> units;
        const char* amount;
        QStringList lines;
    };
    const Case cases[] = {
        {"in proportion", {1, 2, 1}, "1000", {"    1.      250", "    2.      500", "    3.      250"}},
        {"shares are not made to add up", {1, 1, 1}, "100", {"    1.      33", "    2.      33", "    3.      33"}},
        {"a half goes away from zero", {1, 1, 2}, "10", {"    1.      3", "    2.      3", "    3.      5"}},
        {"a decimal amount", {3, 1}, "2.5", {"    1.      2", "    2.      1"}},
        {"large units keep every digit", {40000, 10000}, "5000000", {"    1.      4000000", "    2.      1000000"}},
    };
    for (const Case& c : cases) {
        const auto split = stakeSplit(QString::fromLatin1(c.amount), multipliersOf(c.units));
        ASSERT_TRUE(split) << c.what;
        EXPECT_EQ(*split, QStringList{kStakeSplitHeader} + c.lines) << c.what;
    }
}

TEST(StakeSplit, StopsAtTheTwoHundredFiftiethRowAndNeedsAnAmountAndMultipliers) {
    const StakeMultipliers many = multipliersOf(std::vector<long long>(300, 1));
    EXPECT_EQ(many.at(250), 1);
    EXPECT_EQ(many.at(251), 0);
    EXPECT_EQ(many.sum(), 250);
    const auto split = stakeSplit(QStringLiteral("500"), many);
    ASSERT_TRUE(split);
    ASSERT_EQ(split->size(), 251);
    EXPECT_EQ(split->last(), QStringLiteral("    250.      2"));

    const StakeMultipliers some = multipliersOf({2, 1});
    for (const char* amount : {"", "0.99", "abc", "-5", "999999999999999999999999999999999999999999999999999999999999999999"
                                                    "9999999999999999999999999999999999999999999999999999999999999999999999"
                                                    "9999999999999999999999999999999999999999999999999999999999999999999999"
                                                    "9999999999999999999999999999999999999999999999999999999999999999999999"
                                                    "99999999999999999999999999999999999999999999999999"})
        EXPECT_FALSE(stakeSplit(QString::fromLatin1(amount), some)) << amount;
    EXPECT_FALSE(stakeSplit(QStringLiteral("1000"), StakeMultipliers()));
    StakeMultipliers cleared = some;
    cleared.clear();
    EXPECT_FALSE(stakeSplit(QStringLiteral("1000"), cleared));
}

TEST(StakeSplit, MultipliersAreTheUnitsAsTheTableShowsThem) {
    kx::StakeRun halved = runWithUnits({4, 4});
    halved.divisor = 2;
    StakeMultipliers m;
    m.take(halved);
    EXPECT_EQ(m.at(1), 2);
    EXPECT_EQ(m.at(2), 2);
    // a later run with fewer rows leaves nothing of the earlier one
    m.take(runWithUnits({3}));
    EXPECT_EQ(m.at(1), 3);
    EXPECT_EQ(m.at(2), 0);
}

TEST(HitTotal, SelectsTheWinningRowsOfThatManyHitsOrRefusesTheCount) {
    const QString pairRow = QStringLiteral("001:H 002:V ");  // k = 2
    struct Case {
        const char* hits;
        QString firstRow;
        const char* pickedEvents;
        int sorted;
        int selected;  // -1: refused
    };
    const Case cases[] = {
        {"2", pairRow, " 6", 15, 1},   // h = k: the smallest row alone
        {"3", pairRow, " 6", 15, 3},
        {"6", pairRow, " 6", 15, 15},  // every row of the complete key
        {"3.5", pairRow, " 6", 15, 6},  // 4 hits
        {"2.5", pairRow, " 6", 15, 1},  // 2 hits
        {"4,5", pairRow, " 6", 15, 6},  // reading stops at the comma
        {"1 2", pairRow, " 20", 15, 15},  // 12 hits, more rows than the list holds
        {"5", pairRow, " 6", 4, 4},
        {"7", pairRow, " 6", 15, -1},   // more hits than events with a pick
        {"1", pairRow, " 6", 15, -1},   // fewer than a row's picks
        {"0", pairRow, " 6", 15, -1},
        {"abc", pairRow, " 6", 15, -1},
        {"", pairRow, " 6", 15, -1},
        {"-3", pairRow, " 6", 15, -1},
        {"40000", pairRow, " 50000", 15, -1},  // beyond 16 bits
        {"3", pairRow, "", 15, -1},             // no event has a pick
        // k from the first line's length, mark and trailing blank or not
        {"5", QStringLiteral("* 001:H 002:V 003:D 004:H 005:V "), " 6", 9, 1},
        {"5", QStringLiteral("001:H 002:V 003:D 004:H 005:V"), " 6", 9, 1},
        {"6", QStringLiteral("001:H 002:V 003:D 004:H 005:V"), " 6", 9, 6},
        // the stake split's header reads as a row of two
        {"3", kStakeSplitHeader, " 6", 15, 3},
        // a count far beyond the list selects the whole list
        {"255", QStringLiteral("001:H 002:V 003:D 004:H 005:V 006:H 007:H 008:V 009:D 010:H 011:V 012:H "), " 255",
         32736, 32736},
    };
    for (const Case& c : cases) {
        const HitSelection s = hitSelection(QString::fromLatin1(c.hits), c.firstRow, QString::fromLatin1(c.pickedEvents),
                                            c.sorted, QStringLiteral("Dorvak-Soft/2018"));
        if (c.selected < 0) {
            ASSERT_TRUE(s.refusal) << c.hits;
            EXPECT_EQ(s.refusal->text, QStringLiteral("híbás találat megadás!"));
            EXPECT_EQ(s.refusal->icon, kx::MsgIcon::Critical);
            EXPECT_EQ(s.refusal->title, QStringLiteral("Dorvak-Soft/2018"));
        } else {
            EXPECT_FALSE(s.refusal) << c.hits;
            EXPECT_EQ(s.count, c.selected) << c.hits << " " << c.firstRow.toStdString();
        }
    }
}

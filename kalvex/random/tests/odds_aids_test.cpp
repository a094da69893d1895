#include <gtest/gtest.h>

#include "common/offer_files.h"
#include "common/even_split.h"
#include "kalvex/random/odds_evenness.h"
#include "common/row_odds_total.h"

using namespace kalvex;

namespace {

struct Picks {
    std::vector<qint16> flags = std::vector<qint16>(kx::kOddsTableSize, 0);
    std::vector<float> odds = std::vector<float>(kx::kOddsTableSize, 0.0f);
    void event(int serial, float h, float d, float v) {
        odds[std::size_t(kx::cellIndex(serial, 1))] = h;
        odds[std::size_t(kx::cellIndex(serial, 2))] = d;
        odds[std::size_t(kx::cellIndex(serial, 3))] = v;
    }
    void pick(int serial, int column) { flags[std::size_t(kx::cellIndex(serial, column))] = 1; }
    EvenSplitResult split() const { return evenSplitOfPicks(flags, odds, 4); }
};

}  // namespace

TEST(EvenSplit, FindsTheSplitOfEqualPayouts) {
    struct Case {
        float o1, o2;
        int a, b;
        const char* ratio;
    };
    const Case cases[] = {
        {1.50f, 4.00f, 8, 3, "1.09"},  // both pay 12
        {2.00f, 2.00f, 1, 1, "1.00"},  // every a = b ties: the smallest wins
        {1.20f, 35.00f, 10, 1, "1.09"},  // far apart: differences of 10 and more order by value too
    };
    for (const Case& c : cases) {
        const EvenSplit s = bestEvenSplit(c.o1, c.o2);
        EXPECT_EQ(s.first, c.a) << c.o1 << " " << c.o2;
        EXPECT_EQ(s.second, c.b) << c.o1 << " " << c.o2;
        EXPECT_EQ(s.ratio, QString::fromLatin1(c.ratio)) << c.o1 << " " << c.o2;
    }
}

TEST(EvenSplit, TakesTheTwoPickedOutcomesInColumnOrder) {
    Picks p;
    p.event(1, 2.00f, 3.20f, 3.50f);
    p.event(2, 1.50f, 3.00f, 4.00f);
    p.pick(2, 3);
    p.pick(2, 1);
    EvenSplitResult r = p.split();
    ASSERT_EQ(r.outcome, EvenSplitOutcome::Split);
    EXPECT_EQ(r.split.first, 8);  // home first, whatever order they were picked in
    EXPECT_EQ(r.split.second, 3);

    Picks dv;
    dv.event(1, 2.00f, 4.00f, 1.50f);
    dv.pick(1, 2);
    dv.pick(1, 3);
    r = dv.split();
    ASSERT_EQ(r.outcome, EvenSplitOutcome::Split);
    EXPECT_EQ(r.split.first, 3);  // the draw is the first outcome
    EXPECT_EQ(r.split.second, 8);
}

TEST(EvenSplit, RefusesAnythingButTwoPicksOnOneEvent) {
    Picks none;
    EXPECT_EQ(none.split().outcome, EvenSplitOutcome::NoPick);

    Picks one;
    one.pick(1, 1);
    EXPECT_EQ(one.split().outcome, EvenSplitOutcome::BadPicks);

    Picks three;
    for (int c = 1; c <= 3; ++c) three.pick(2, c);
    EXPECT_EQ(three.split().outcome, EvenSplitOutcome::BadPicks);

    Picks twoEvents;
    twoEvents.pick(1, 1);
    twoEvents.pick(1, 2);
    twoEvents.pick(3, 1);
    twoEvents.pick(3, 3);
    EXPECT_EQ(twoEvents.split().outcome, EvenSplitOutcome::BadPicks);

    const kx::Message m = badDoubleChanceMessage();
    EXPECT_EQ(m.text, QStringLiteral("Hibás tippelés !"));
    EXPECT_EQ(m.icon, kx::MsgIcon::Critical);
    EXPECT_EQ(m.title, QStringLiteral("Dorvak-Soft/2015"));
}

TEST(OddsEvenness, LinesShowTheMeasureAndTheOddsInTheirColumns) {
    EXPECT_EQ(evennessLine({7, 2.70, 3.20, 2.60}), QStringLiteral("0243  2.70 3.20 2.60  007"));
    EXPECT_EQ(evennessLine({12, 1.20, 6.00, 12.00}), QStringLiteral("1814  1.20 6.00 12.00  012"));
    EXPECT_EQ(evennessLine({3, 1.50, 0, 2.50}), QStringLiteral("5022  1.50 0.00 2.50  003"));
    EXPECT_EQ(evennessLine({4, 0, 0, 0}), QStringLiteral("4937  0.00 0.00 0.00  004"));
    EXPECT_EQ(evennessLine({5, 10.50, 3.20, 1.30}).left(11), QStringLiteral("1222 10.50 "));
}

TEST(OddsEvenness, MostEvenFirstAndLargeMeasuresByValue) {
    const QStringList order = evennessOrder({{1, 1.20, 6.00, 12.00},
                                             {2, 2.70, 3.20, 2.60},
                                             {3, 1.05, 15.00, 32.00},  // m = 12501: five digits
                                             {4, 1.50, 0, 2.50},
                                             {5, 2.70, 3.20, 2.60}});
    ASSERT_EQ(order.size(), 5);
    EXPECT_TRUE(order[0].endsWith(QStringLiteral("002")));
    EXPECT_TRUE(order[1].endsWith(QStringLiteral("005")));  // equal measure: the rest of the line decides
    EXPECT_TRUE(order[2].endsWith(QStringLiteral("001")));
    EXPECT_TRUE(order[3].endsWith(QStringLiteral("004")));
    EXPECT_TRUE(order[4].startsWith(QStringLiteral("12501 ")));
}

TEST(RowOddsTotal, SumsAllOrTheSelectedLines) {
    const QStringList lines{QStringLiteral("      1.50"), QStringLiteral("      2.00"), QStringLiteral("     10.24")};
    auto line = [&](int i) { return lines[i]; };
    EXPECT_EQ(rowOddsTotal(line, 3, {}), QStringLiteral("13.7"));
    EXPECT_EQ(rowOddsTotal(line, 3, {1, 2}), QStringLiteral("12.2"));
    EXPECT_FALSE(rowOddsTotal(line, 0, {}));

    const QStringList table{QStringLiteral("      db.   odds"), QStringLiteral("   1   2    4.00")};
    EXPECT_EQ(rowOddsTotal([&](int i) { return table[i]; }, 2, {}), QString());
    // an odds text too wide for its ten characters still counts in full
    EXPECT_DOUBLE_EQ(rowOddsOfLine(QStringLiteral("12345678.00")), 12345678.0);
}

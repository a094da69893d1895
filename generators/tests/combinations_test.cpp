#include <gtest/gtest.h>

#include <random>

#include "generators/combinations.h"
#include "generators/tests/engine_test_support.h"

using namespace kalvex;
using namespace engine_test;

namespace {

std::vector<PickEntry> single(const Marking& m, int n) {
    auto entries = singlePickSelection(m.pickFlag, m.odds, m.eventCount, n + 1);
    EXPECT_TRUE(entries.has_value());
    return entries.value_or(std::vector<PickEntry>{});
}

std::vector<PickEntry> multi(const Marking& m, int n, int shownEvents) {
    auto entries = multiPickSelection(m.pickFlag, m.odds, m.cellCount(), n + 1, shownEvents, n);
    EXPECT_TRUE(entries.has_value());
    return entries.value_or(std::vector<PickEntry>{});
}

Capture rows(const std::vector<PickEntry>& entries, int n, OddsProduct product = OddsProduct::DoubleRoundedOnce) {
    Capture c;
    forEachCombinationRow(entries, n, product, c);
    return c;
}

// Every strictly increasing tuple, those with a repeated event passed over:
// what the generators did before they learnt to skip dead tuples.
void referenceTuples(const std::vector<PickEntry>& e, int n, std::vector<int>& tuple, std::size_t from,
                     QStringList& out) {
    if (int(tuple.size()) == n) {
        for (std::size_t a = 0; a < tuple.size(); ++a)
            for (std::size_t b = a + 1; b < tuple.size(); ++b)
                if (e[std::size_t(tuple[a])].serial == e[std::size_t(tuple[b])].serial) return;
        std::vector<RowCell> cells;
        for (int i : tuple) cells.push_back({e[std::size_t(i)].serial, e[std::size_t(i)].column});
        out << cellsText(cells);
        return;
    }
    for (std::size_t i = from; i < e.size(); ++i) {
        tuple.push_back(int(i));
        referenceTuples(e, n, tuple, i + 1, out);
        tuple.pop_back();
    }
}

}  // namespace

TEST(SinglePickCombinations, SixEventsOfSevenInLexicographicOrder) {
    const Marking m{{2, 'H', 1.50f}, {4, 'D', 3.20f}, {5, 'V', 2.00f}, {9, 'H', 1.80f},
                    {10, 'H', 1.25f}, {13, 'D', 3.00f}, {17, 'V', 4.00f}};
    const Capture c = rows(single(m, 6), 6, OddsProduct::SingleStepwise);
    EXPECT_EQ(c.cells(), (QStringList{"002:H 004:D 005:V 009:H 010:H 013:D", "002:H 004:D 005:V 009:H 010:H 017:V",
                                      "002:H 004:D 005:V 009:H 013:D 017:V", "002:H 004:D 005:V 010:H 013:D 017:V",
                                      "002:H 004:D 009:H 010:H 013:D 017:V", "002:H 005:V 009:H 010:H 013:D 017:V",
                                      "004:D 005:V 009:H 010:H 013:D 017:V"}));
    EXPECT_EQ(c.odds(), (QStringList{"64.80", "86.40", "207.36", "144.00", "129.60", "81.00", "172.80"}));
}

TEST(SinglePickCombinations, WorkedExamplesOfTwoThreeAndFourEvents) {
    const Marking three{{1, 'H', 1.45f}, {4, 'D', 3.20f}, {7, 'V', 2.10f}, {9, 'H', 1.85f}, {12, 'D', 2.60f}};
    const Capture c3 = rows(single(three, 3), 3);
    EXPECT_EQ(c3.cells().first(3), (QStringList{"001:H 004:D 007:V", "001:H 004:D 009:H", "001:H 004:D 012:D"}));
    EXPECT_EQ(c3.odds(), (QStringList{"9.74", "8.58", "12.06", "5.63", "7.92", "6.97", "12.43", "17.47", "15.39",
                                      "10.10"}));

    const Marking five{{3, 'H', 1.50f}, {7, 'D', 3.20f}, {12, 'V', 2.10f}, {15, 'H', 1.80f}, {20, 'V', 4.00f}};
    EXPECT_EQ(rows(single(five, 2), 2).odds(),
              (QStringList{"4.80", "3.15", "2.70", "6.00", "6.72", "5.76", "12.80", "3.78", "8.40", "7.20"}));
    EXPECT_EQ(rows(single(five, 4), 4).cells(),
              (QStringList{"003:H 007:D 012:V 015:H", "003:H 007:D 012:V 020:V", "003:H 007:D 015:H 020:V",
                           "003:H 012:V 015:H 020:V", "007:D 012:V 015:H 020:V"}));
}

TEST(SinglePickCombinations, TenOfElevenLeavesOutOneEventPerRowFromTheLast) {
    Marking m;
    for (int e = 1; e <= 11; ++e) m.mark({e * 5, 'H', 1.2f});
    const Capture c = rows(single(m, 10), 10);
    ASSERT_EQ(c.rows.size(), 11u);
    EXPECT_FALSE(c.rows.front().cells.contains(QStringLiteral("055:H")));
    EXPECT_FALSE(c.rows.back().cells.contains(QStringLiteral("005:H")));
    EXPECT_EQ(c.rows.front().cells.size(), 59);
}

TEST(SinglePickCombinations, SelectionRefusals) {
    struct Case {
        const char* name;
        Marking marking;
        int least;
        bool accepted;
    };
    Case cases[] = {
        {"N + 1 events", {{1, 'H', 1.5f}, {2, 'D', 2.f}, {3, 'V', 3.f}}, 3, true},
        {"exactly N events", {{1, 'H', 1.5f}, {2, 'D', 2.f}}, 3, false},
        {"two picks on one event", {{1, 'H', 1.5f}, {2, 'D', 2.f}, {2, 'V', 3.f}, {3, 'V', 3.f}}, 3, false},
        {"three picks on one event",
         {{1, 'H', 1.5f}, {1, 'D', 2.f}, {1, 'V', 3.f}, {3, 'V', 3.f}, {4, 'V', 3.f}},
         2,
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(singlePickSelection(c.marking.pickFlag, c.marking.odds, c.marking.eventCount, c.least).has_value(),
                  c.accepted)
            << c.name;
}

TEST(SinglePickCombinations, RowCountsAroundTheRowLimit) {
    struct Case {
        int events, n;
        std::uint64_t rows;
    };
    for (const Case& c : {Case{19, 6, 27132}, Case{20, 6, 38760}, Case{18, 7, 31824}, Case{17, 8, 24310},
                          Case{17, 10, 19448}, Case{256, 2, 32640}, Case{59, 3, 32509}}) {
        Marking m;
        for (int e = 1; e <= c.events; ++e) m.mark({e, 'D', 1.1f});
        const auto entries = single(m, c.n);
        EXPECT_EQ(combinationRowCount(entries, c.n), c.rows);
        std::uint64_t seen = 0;
        auto count = [&](std::span<const RowCell>, float) { return ++seen, true; };
        EXPECT_EQ(forEachCombinationRow(entries, c.n, OddsProduct::DoubleRoundedOnce, count), c.rows);
        EXPECT_EQ(seen, c.rows) << c.events << " events, " << c.n;
    }
}

TEST(CombinationOdds, ProductRoundingFollowsTheButtonFamily) {
    const Marking m{{1, 'H', 1.01f}, {2, 'H', 1.01f}, {3, 'H', 1.69f}, {4, 'H', 1.0f}};
    const auto entries = single(m, 3);
    const float stepwise = (1.01f * 1.01f) * 1.69f;
    const float once = float(double(1.01f) * double(1.01f) * double(1.69f));
    ASSERT_NE(stepwise, once);
    EXPECT_EQ(rows(entries, 3, OddsProduct::SingleStepwise).rows.front().odds, stepwise);
    EXPECT_EQ(rows(entries, 3, OddsProduct::DoubleRoundedOnce).rows.front().odds, once);
}

TEST(CombinationOdds, AZeroOddsPickMakesZeroRows) {
    Marking m{{1, 'H', 1.5f}, {2, 'D', 2.0f}, {3, 'V', 3.0f}};
    m.odds[std::size_t(kx::cellIndex(2, 2))] = 0;
    EXPECT_EQ(rows(single(m, 2), 2).odds(), (QStringList{".00", "4.50", ".00"}));
}

TEST(MultiPickCombinations, FiveEventsTakeOnePickOfEach) {
    const Marking m{{1, 'H', 1.50f}, {2, 'H', 2.00f}, {2, 'V', 2.20f}, {4, 'D', 3.10f},
                    {5, 'H', 1.80f}, {7, 'V', 2.50f}, {9, 'D', 3.0f}};
    const Capture c = rows(multi(m, 5, 6), 5);
    EXPECT_EQ(c.cells(), (QStringList{
                             "001:H 002:H 004:D 005:H 007:V", "001:H 002:H 004:D 005:H 009:D",
                             "001:H 002:H 004:D 007:V 009:D", "001:H 002:H 005:H 007:V 009:D",
                             "001:H 002:V 004:D 005:H 007:V", "001:H 002:V 004:D 005:H 009:D",
                             "001:H 002:V 004:D 007:V 009:D", "001:H 002:V 005:H 007:V 009:D",
                             "001:H 004:D 005:H 007:V 009:D", "002:H 004:D 005:H 007:V 009:D",
                             "002:V 004:D 005:H 007:V 009:D",
                         }));
    EXPECT_EQ(c.odds().front(), QStringLiteral("41.85"));
}

TEST(MultiPickCombinations, TwoEventsWithADoublePick) {
    const Marking m{{1, 'H', 1.5f}, {1, 'D', 3.0f}, {2, 'V', 2.0f}};
    EXPECT_EQ(rows(multi(m, 2, 2), 2).cells(), (QStringList{"001:H 002:V", "001:D 002:V"}));
}

TEST(MultiPickCombinations, SelectionNeedsNPlusOneCellsAndNShownEvents) {
    const Marking five{{1, 'H', 1.5f}, {2, 'H', 2.f}, {3, 'H', 2.f}, {4, 'H', 2.f}, {5, 'H', 2.f}};
    const Marking doubled{{1, 'H', 1.5f}, {1, 'V', 2.f}, {2, 'H', 2.f}, {3, 'H', 2.f}, {4, 'H', 2.f},
                          {5, 'H', 2.f}};
    auto accepted = [](const Marking& m, int shown) {
        return multiPickSelection(m.pickFlag, m.odds, m.cellCount(), 6, shown, 5).has_value();
    };
    EXPECT_FALSE(accepted(five, 5));    // K = N
    EXPECT_TRUE(accepted(doubled, 5));  // K = N + 1 over N events
    EXPECT_FALSE(accepted(doubled, 4)); // the shown count is what counts
}

TEST(MultiPickCombinations, SameRowsInTheSameOrderAsTheFullTupleWalk) {
    std::mt19937 random(20261215);
    for (int round = 0; round < 40; ++round) {
        Marking m;
        const int events = 4 + int(random() % 9);
        for (int e = 1; e <= events; ++e)
            for (char l : {'H', 'D', 'V'})
                if (random() % 2) m.mark({e * 2, l, 1.0f + float(random() % 300) / 100.0f});
        const auto entries = multiPickSelection(m.pickFlag, m.odds, m.cellCount(), 0, 99, 0).value();
        for (int n = 1; n <= 5; ++n) {
            QStringList expected;
            std::vector<int> tuple;
            referenceTuples(entries, n, tuple, 0, expected);
            const Capture c = rows(entries, n);
            ASSERT_EQ(c.cells(), expected) << "round " << round << ", " << n << " events";
            EXPECT_EQ(combinationRowCount(entries, n), std::uint64_t(expected.size()));
        }
    }
}

TEST(MultiPickCombinations, SinkStopsTheWalkAtTheRowItRefuses) {
    Marking m;
    for (int e = 1; e <= 10; ++e) m.mark({e, 'H', 1.5f});
    int taken = 0;
    auto upToFour = [&](std::span<const RowCell>, float) { return ++taken < 4; };
    EXPECT_EQ(forEachCombinationRow(multi(m, 3, 10), 3, OddsProduct::DoubleRoundedOnce, upToFour), 4u);
    EXPECT_EQ(taken, 4);
}

TEST(OneEventRows, OneRowPerPickInEventOrder) {
    const Marking m{{12, 'V', 2.10f}, {3, 'H', 1.45f}, {7, 'D', 3.20f}};
    auto entries = singlePickSelection(m.pickFlag, m.odds, m.eventCount, 2);
    ASSERT_TRUE(entries);
    Capture c;
    EXPECT_EQ(forEachOneEventRow(*entries, c), 3u);
    EXPECT_EQ(c.cells(), (QStringList{"003:H", "007:D", "012:V"}));
    EXPECT_EQ(c.odds(), (QStringList{"1.45", "3.20", "2.10"}));
    const Marking one{{3, 'H', 1.45f}};
    EXPECT_FALSE(singlePickSelection(one.pickFlag, one.odds, one.eventCount, 2));
}

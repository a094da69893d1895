#include <gtest/gtest.h>

#include "generators/full_system.h"
#include "generators/tests/engine_test_support.h"

using namespace kalvex;
using namespace engine_test;

namespace {
Capture runFullSystem(const Marking& m) {
    Capture capture;
    auto system = fullSystemEvents(m.pickFlag, m.odds, m.eventCount);
    EXPECT_TRUE(system.has_value());
    if (system) forEachFullSystemRow(*system, capture);
    return capture;
}
}  // namespace

TEST(FullSystem, BuildsTheRowsOfEveryPickInOdometerOrder) {
    const Marking m{{3, 'H', 1.50f}, {3, 'V', 4.00f}, {7, 'D', 3.20f},
                    {12, 'H', 2.10f}, {12, 'D', 3.10f}, {12, 'V', 2.90f}};
    const Capture c = runFullSystem(m);
    EXPECT_EQ(c.cells(), (QStringList{"003:H 007:D 012:H", "003:H 007:D 012:D", "003:H 007:D 012:V",
                                      "003:V 007:D 012:H", "003:V 007:D 012:D", "003:V 007:D 012:V"}));
    EXPECT_EQ(c.odds(), (QStringList{"10.08", "14.88", "13.92", "26.88", "39.68", "37.12"}));
}

TEST(FullSystem, SinglePicksGiveOneRowAndOnePickItsOwnOdds) {
    EXPECT_EQ(runFullSystem(Marking{{5, 'D', 3.35f}}).odds(), QStringList{"3.35"});
    Marking fourteen;
    for (int e = 1; e <= 14; ++e) fourteen.mark({e * 2, 'H', 1.1f});
    const Capture c = runFullSystem(fourteen);
    ASSERT_EQ(c.rows.size(), 1u);
    EXPECT_EQ(c.rows[0].cells.count(u':'), 14);
}

TEST(FullSystem, MultipliesInSinglePrecisionStepByStep) {
    const Capture c = runFullSystem(Marking{{1, 'H', 1.01f}, {2, 'H', 1.01f}, {3, 'H', 1.69f}});
    ASSERT_EQ(c.rows.size(), 1u);
    const float stepwise = (1.01f * 1.01f) * 1.69f;
    EXPECT_EQ(c.rows[0].odds, stepwise);
    EXPECT_NE(c.rows[0].odds, float(double(1.01f) * double(1.01f) * double(1.69f)));
}

TEST(FullSystem, FourteenEventsWithThreePicksEach) {
    Marking m;
    for (int e = 1; e <= 14; ++e)
        for (char l : {'H', 'D', 'V'}) m.mark({e, l, 1.5f});
    auto system = fullSystemEvents(m.pickFlag, m.odds, m.eventCount);
    ASSERT_TRUE(system);
    EXPECT_EQ(system->rowCount(), 4782969u);
    std::uint64_t seen = 0;
    RowCell last[14];
    auto count = [&](std::span<const RowCell> cells, float) {
        ++seen;
        std::copy(cells.begin(), cells.end(), last);
        return true;
    };
    EXPECT_EQ(forEachFullSystemRow(*system, count), 4782969u);
    EXPECT_EQ(seen, 4782969u);
    for (const RowCell& cell : last) EXPECT_EQ(cell.column, 3);
}

TEST(FullSystem, AFifteenthPickedEventIsRefused) {
    Marking m;
    for (int e = 1; e <= 15; ++e) m.mark({e * 3, 'D', 2.0f});
    EXPECT_FALSE(fullSystemEvents(m.pickFlag, m.odds, m.eventCount));
    m.pickFlag[std::size_t(kx::cellIndex(45, 2))] = 0;
    EXPECT_TRUE(fullSystemEvents(m.pickFlag, m.odds, m.eventCount));
}

TEST(FullSystem, SinkCanStopTheRun) {
    const Marking m{{1, 'H', 2.0f}, {1, 'D', 3.0f}, {2, 'H', 2.0f}, {2, 'V', 5.0f}};
    auto system = fullSystemEvents(m.pickFlag, m.odds, m.eventCount);
    int taken = 0;
    auto twoOnly = [&](std::span<const RowCell>, float) { return ++taken < 2; };
    EXPECT_EQ(forEachFullSystemRow(*system, twoOnly), 2u);
}

TEST(FullSystemChecks, RefuseZeroOddsSilentlyAndAnEmptyMarking) {
    Marking none;
    EXPECT_EQ(checkFullSystemPicks(none.pickFlag, none.odds, none.cellCount()), FullSystemPicks::NoPick);
    Marking zero{{2, 'H', 1.5f}};
    zero.pickFlag[std::size_t(kx::cellIndex(4, 3))] = 1;  // picked, then its odds were cleared
    EXPECT_EQ(checkFullSystemPicks(zero.pickFlag, zero.odds, zero.cellCount()), FullSystemPicks::PickedWithoutOdds);
    // only the value 1 is a pick
    Marking other{{2, 'H', 1.5f}};
    other.pickFlag[std::size_t(kx::cellIndex(4, 3))] = 2;
    EXPECT_EQ(checkFullSystemPicks(other.pickFlag, other.odds, other.cellCount()), FullSystemPicks::Usable);
    // a cell beyond the offer is not looked at
    Marking beyond{{2, 'H', 1.5f}};
    beyond.eventCount = 3;
    beyond.pickFlag[std::size_t(kx::cellIndex(4, 3))] = 1;
    EXPECT_EQ(checkFullSystemPicks(beyond.pickFlag, beyond.odds, beyond.cellCount()), FullSystemPicks::Usable);
}

struct PayoutCase {
    const char* name;
    std::optional<QString> nextToLast;
    QString last;
    bool warned;
};

TEST(PayoutWarning, OnlyTheRowAddedLastAloneOverTheCapWarns) {
    const PayoutCase cases[] = {
        {"150 then 2400", QStringLiteral("    150.00"), QStringLiteral("   2400.00"), true},
        {"2400 then 150", QStringLiteral("    150.00"), QStringLiteral("    150.00"), false},
        {"2400, 150, 2100: two over", QStringLiteral("   2100.00"), QStringLiteral("   2100.00"), false},
        {"one line over", std::nullopt, QStringLiteral("   2400.00"), true},
        {"one line under", std::nullopt, QStringLiteral("   1999.00"), false},
        {"last equal to the cap", QStringLiteral("    150.00"), QStringLiteral("   2000.00"), false},
        {"next-to-last equal to the cap", QStringLiteral("   2000.00"), QStringLiteral("   2400.00"), false},
        {"a large row keeps its digits", QStringLiteral("    150.00"), QStringLiteral("12500000.00"), true},
    };
    for (const PayoutCase& c : cases) EXPECT_EQ(payoutWarningDue(c.nextToLast, c.last, 2000.0f), c.warned) << c.name;
}

TEST(PayoutWarning, NamesTheCapTimesAHundredWithGroupedThousands) {
    kx::SetGroupSeparator(u',');
    const kx::Message m = payoutWarning(2000.0f);
    EXPECT_EQ(m.text, QStringLiteral("HIBA -> van olyan tippsor, amely 200,000 Ft-nál többet fizetne !"));
    EXPECT_EQ(m.icon, kx::MsgIcon::Critical);
    EXPECT_EQ(m.title, QStringLiteral("Dorvak-Soft/2015"));
    EXPECT_EQ(payoutWarning(5.0f).text, QStringLiteral("HIBA -> van olyan tippsor, amely 500 Ft-nál többet fizetne !"));
}

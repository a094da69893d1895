#include <gtest/gtest.h>

#include "common/offer_files.h"
#include "kalvex/random/random_base_key.h"

using namespace kalvex;

namespace {

std::vector<qint16> picked(std::initializer_list<int> serials) {
    std::vector<qint16> flags(kx::kMaxEvents, 0);
    for (int s : serials) flags[std::size_t(s)] = 1;
    return flags;
}

BaseKeySettings settings(double rows, int gameType, int limit) { return {rows, gameType, limit}; }

// Occurrences agree with the rows and every pair of rows keeps the limit.
void expectSound(const BaseRun& run, int limit) {
    std::vector<int> counted(run.occurrence.size(), 0);
    for (const BaseRow& row : run.rows)
        for (int e : row) ++counted[std::size_t(e)];
    EXPECT_EQ(counted, run.occurrence);
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
        for (std::size_t j = i + 1; j < run.rows.size(); ++j) {
            int common = 0;
            for (int e : run.rows[i]) common += int(std::count(run.rows[j].begin(), run.rows[j].end(), e));
            EXPECT_LE(common, limit);
        }
    }
    EXPECT_TRUE(std::is_sorted(run.rows.begin(), run.rows.end()));
}

}  // namespace

TEST(RandomBaseKey, RowsKeepTheIdentityLimitBetweenEveryPair) {
    struct Case {
        int events, gameType, limit;
        double rows;
    };
    const Case cases[] = {{20, 5, 2, 40}, {12, 6, 3, 30}, {30, 14, 10, 20}, {8, 2, 1, 28}};
    for (const Case& c : cases) {
        std::vector<qint16> flags(kx::kMaxEvents, 0);
        for (int s = 1; s <= c.events; ++s) flags[std::size_t(s * 3)] = 1;  // every third serial takes part
        RandomSource random(42);
        const BaseRun run = runBaseKey(flags, 999, settings(c.rows, c.gameType, c.limit), random);
        EXPECT_FALSE(run.rows.empty());
        for (const BaseRow& row : run.rows) EXPECT_EQ(int(row.size()), c.gameType);
        expectSound(run, c.limit);
    }
}

TEST(RandomBaseKey, FourEventsGiveAtMostTheirFourRowsAfterFiveSlotsARow) {
    RandomSource random(7);
    long long lastSlot = 0;
    BaseRunHooks hooks;
    hooks.afterSlot = [&](int, long long slot) { lastSlot = slot; };
    const BaseRun run = runBaseKey(picked({2, 3, 5, 8}), 10, settings(10, 3, 2), random, hooks);
    EXPECT_LE(run.rows.size(), 4u);
    EXPECT_EQ(lastSlot, 50);
    expectSound(run, 2);

    RandomSource again(7);
    const BaseRun single = runBaseKey(picked({2, 3, 5}), 10, settings(5, 3, 2), again);
    EXPECT_EQ(single.rows, (std::vector<BaseRow>{{2, 3, 5}}));
}

TEST(RandomBaseKey, RunEndsWhenTheRowsWantedAreMade) {
    RandomSource random(3);
    long long slotsSeen = 0;
    BaseRunHooks hooks;
    hooks.afterSlot = [&](int, long long) { ++slotsSeen; };
    const BaseRun run = runBaseKey(picked({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 10, settings(3, 4, 3), random, hooks);
    EXPECT_EQ(run.rows.size(), 3u);
    EXPECT_EQ(slotsSeen, 3);
}

TEST(RandomBaseKey, StopDropsTheCandidateAndKeepsTheRowsMade) {
    RandomSource random(5);
    int polls = 0;
    BaseRunHooks hooks;
    hooks.poll = [&] { return ++polls > 40; };
    const BaseRun run = runBaseKey(picked({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 10, settings(100, 4, 3), random, hooks);
    EXPECT_TRUE(run.stopped);
    EXPECT_LT(run.rows.size(), 100u);
    expectSound(run, 3);
}

TEST(RandomBaseKey, DrawLimitEndsTheRunWithoutAStop) {
    RandomSource random(9);
    const BaseRun run = runBaseKey(picked({1, 450, 900}), 999, settings(3, 2, 1), random);
    EXPECT_FALSE(run.stopped);
    expectSound(run, 1);
    EXPECT_LE(run.rows.size(), 3u);
}

TEST(RandomBaseKey, ChecksRefuseInTheirOrder) {
    struct Case {
        const char* rows;
        const char* gameType;
        const char* limit;
        int picks;
        const char* message;  // empty: accepted
    };
    const Case cases[] = {
        {"10", "15", "2", 20, "A játéktipus 1-14 közötti lehet !"},
        {"10", "", "2", 20, "A játéktipus 1-14 közötti lehet !"},
        {"10", "3", "2", 0, "Nincs esemény kiválasztva !"},
        {"10", "5", "2", 4, "Játéktipus, kiválasztott eseménysor hiba !"},
        {"", "3", "2", 20, "Nincs szelvényszám megadva !"},
        {"10", "3", "", 20, "A kulcs sorai közötti maximális azonosság 1 <-> 13 !"},
        {"10", "3", "3", 20, "A játéktipus és az  azonosság különbsége minimum 1 !"},
        {"10", "-3", "1", 20, "A játéktipus és az  azonosság különbsége minimum 1 !"},
        {"10", "3", "2", 20, ""},
    };
    for (const Case& c : cases) {
        const auto result = checkBaseKeySettings(QString::fromUtf8(c.rows), QString::fromUtf8(c.gameType),
                                                 QString::fromUtf8(c.limit), c.picks);
        if (*c.message == 0) {
            EXPECT_TRUE(std::holds_alternative<BaseKeySettings>(result)) << c.gameType;
        } else {
            ASSERT_TRUE(std::holds_alternative<kx::Message>(result)) << c.message;
            EXPECT_EQ(std::get<kx::Message>(result).text, QString::fromUtf8(c.message));
            EXPECT_EQ(std::get<kx::Message>(result).title, QStringLiteral("Dorvak-Soft/2015"));
        }
    }
    struct Round {
        const char* text;
        int gameType;
    };
    for (const Round& r : {Round{"2.5", 2}, Round{"3.5", 4}, Round{"3,5", 3}}) {
        const auto result = checkBaseKeySettings(QStringLiteral("10"), QString::fromLatin1(r.text), QStringLiteral("1"), 20);
        ASSERT_TRUE(std::holds_alternative<BaseKeySettings>(result)) << r.text;
        EXPECT_EQ(std::get<BaseKeySettings>(result).gameType, r.gameType) << r.text;
    }
}

TEST(RandomBaseKey, RepeatedRunsKeepTheKeyWithTheMostRows) {
    const auto flags = picked({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // a run that reaches the rows wanted ends the press at once without the box
    RandomSource random(11);
    int runs = 0;
    const BasePress quick =
        pressBaseKey(flags, 12, settings(3, 4, 3), 3, false, random, {}, [&](int) { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(quick.key.rows.size(), 3u);
    EXPECT_EQ(quick.runsShown, QStringLiteral("3"));

    // ticked: every run is made and the result is sound
    RandomSource again(11);
    runs = 0;
    const BasePress all = pressBaseKey(flags, 12, settings(40, 4, 1), 4, true, again, {}, [&](int) { ++runs; });
    EXPECT_EQ(runs, 4);
    expectSound(all.key, 1);

    // no "Max szor": one run, the box keeps its text
    RandomSource once(11);
    runs = 0;
    const BasePress one = pressBaseKey(flags, 12, settings(40, 4, 1), 0, true, once, {}, [&](int) { ++runs; });
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(one.runsShown);
}

TEST(RandomBaseKey, RowTextsAndOccurrenceLines) {
    EXPECT_EQ(baseRowText({5, 12, 33}), QStringLiteral(" 0005 0012 0033 "));
    EXPECT_EQ(baseRowSerials(QStringLiteral(" 0005 0012 0033 ")), (BaseRow{5, 12, 33}));
    std::vector<int> occurrence(200, 0);
    occurrence[5] = 3;
    occurrence[150] = 12;
    EXPECT_EQ(occurrenceLines(occurrence), (QStringList{QStringLiteral("05   3"), QStringLiteral("150   12")}));
    EXPECT_EQ(evenShareText(settings(10, 3, 1), 4), QStringLiteral(" 7"));
}

TEST(RandomBaseKeyTest, ChecksRefuseInTheirOrderAndUndrawableHits) {
    struct Case {
        int rows;
        const char* hits;
        const char* runs;
        const char* message;
    };
    const Case cases[] = {
        {0, "", "", "Nincs kombináció generálva !"},
        {3, "", "5", "Nincs megadva, hogy hány eseményt találtam el !"},
        {3, "2.5", "5", "Nincs megadva, hogy hány eseményt találtam el !"},
        {3, "-2", "5", "Nincs megadva, hogy hány eseményt találtam el !"},
        {3, "7", "5", "A találat nem lehet nagyobb a kiválasztott események számától !"},
        {3, "3", "", "Nincs megadva, hogy hányszor teszteljem !"},
    };
    for (const Case& c : cases) {
        int hits = 0, runs = 0;
        const auto m = checkBaseKeyTest(c.rows, QString::fromLatin1(c.hits), QString::fromLatin1(c.runs), 6, hits, runs);
        ASSERT_TRUE(m) << c.message;
        EXPECT_EQ(m->text, QString::fromUtf8(c.message));
    }
    int hits = 0, runs = 0;
    EXPECT_FALSE(checkBaseKeyTest(3, QStringLiteral("4"), QStringLiteral("2.5"), 6, hits, runs));
    EXPECT_EQ(hits, 4);
    EXPECT_EQ(runs, 2);
}

TEST(RandomBaseKeyTest, EveryEventHitGivesFullRowsInEverySimulation) {
    const auto flags = picked({1, 2, 3, 4});
    const std::vector<BaseRow> rows{{1, 2, 3}, {1, 2, 4}, {2, 3, 4}};
    RandomSource random(1);
    const BaseKeyTestResult r = testBaseKey(rows, 4, 4, flags, 12, random);
    EXPECT_EQ(r.lines, (QStringList{QStringLiteral("01   3  0  0  0  "), QStringLiteral("02   3  0  0  0  "),
                                    QStringLiteral("03   3  0  0  0  "), QStringLiteral("04   3  0  0  0  ")}));
    EXPECT_EQ(r.summary(), (QStringList{QStringLiteral("0 hiba :  4"), QStringLiteral("1 hiba :  0"),
                                        QStringLiteral("2 hiba :  0"), QStringLiteral("3 hiba :  0")}));
}

TEST(RandomBaseKeyTest, FewerHitsThanEventsPerRowNeverFillARow) {
    const auto flags = picked({1, 2, 3, 4, 5, 6});
    const std::vector<BaseRow> rows{{1, 2, 3, 4}, {3, 4, 5, 6}};
    RandomSource random(2);
    const BaseKeyTestResult r = testBaseKey(rows, 2, 120, flags, 18, random);
    ASSERT_EQ(r.lines.size(), 120);
    EXPECT_TRUE(r.lines[99].startsWith(QStringLiteral("100   0  ")));
    EXPECT_EQ(r.tally[0], 0);
    EXPECT_EQ(r.tally[2] + r.tally[3], 120);  // two hits leave at least two wrong events in every row
}

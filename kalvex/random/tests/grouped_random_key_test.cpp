#include "kalvex/random/grouped_random_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/numbers.h"
#include "tests/support/printers.h"

namespace kalvex {
namespace {

constexpr int kEvents = 10;
constexpr int kCells = 3 * kEvents;

// Picks put into groups as the group assignment does it, then accepted.
struct GroupFixture {
    Grouping grouping;
    GroupCounts counts;
    std::vector<qint16> pickFlag = std::vector<qint16>(kx::kOddsTableSize, 0);
    std::vector<float> odds = std::vector<float>(kx::kOddsTableSize, 2.0f);
    std::array<QString, kGroupCount> minText, maxText;
    int buttons = 0;

    void add(int group, std::initializer_list<int> cells, int min, int max) {
        for (int p : cells) {
            togglePick(grouping, counts, pickFlag, p, group);
            ++buttons;
        }
        minText[std::size_t(group - 1)] = QString::number(min);
        maxText[std::size_t(group - 1)] = QString::number(max);
    }
    std::optional<kx::Message> accept() { return acceptGrouping(grouping, counts, minText, maxText, buttons, kEvents); }
};

// H of events 1 and 2 in group 1 (1..1), D and V of event 3 and H of event 4
// in group 2 (1..2).
GroupFixture twoGroups() {
    GroupFixture f;
    f.add(1, {1, 4}, 1, 1);
    f.add(2, {8, 9, 10}, 1, 2);
    EXPECT_FALSE(f.accept());
    return f;
}

int shared(const CellRow& a, const CellRow& b) {
    int n = 0;
    for (int p : a) n += int(std::count(b.begin(), b.end(), p));
    return n;
}

GroupedKeyBoxes boxes(QString type, QString rows, QString identity) {
    GroupedKeyBoxes b;
    b.gameType = type;
    b.rowsWanted = rows;
    b.identity = identity;
    b.minOdds = QStringLiteral("0");
    b.maxOdds = QStringLiteral("4000");
    return b;
}

GroupedKeyResult generate(GroupFixture& f, const GroupedKeyBoxes& b, quint32 seed = 7,
                          GroupedKeyProgress progress = {}) {
    GroupedKeySettings s;
    float maxOdds = 0;
    EXPECT_FALSE(checkGroupedKey(b, f.grouping, kEvents, maxOdds, s));
    RandomSource random(seed);
    return generateGroupedKey({s, f.grouping, f.pickFlag, f.odds, kCells}, random, progress);
}

TEST(GroupAssignment, PickButtonsJoinAndLeaveTheirGroup) {
    GroupFixture f;
    EXPECT_EQ(togglePick(f.grouping, f.counts, f.pickFlag, 5, 3), 3);
    EXPECT_EQ(f.counts.countText(3), "1");
    EXPECT_EQ(f.counts.pickCountText(f.grouping.pickCount), " 1");
    // clicked while another group is selected: it only leaves its own
    EXPECT_EQ(togglePick(f.grouping, f.counts, f.pickFlag, 5, 5), 0);
    EXPECT_EQ(f.pickFlag[5], 0);
    EXPECT_EQ(f.counts.countText(3), "0");
    EXPECT_EQ(f.counts.countText(5), "");
    EXPECT_EQ(f.counts.pickCountText(f.grouping.pickCount), " 0");
    EXPECT_EQ(togglePick(f.grouping, f.counts, f.pickFlag, 5, 5), 5);
    EXPECT_EQ(f.grouping.group[5], 5);

    clearGrouping(f.grouping, f.counts, f.pickFlag, kCells);
    EXPECT_EQ(f.pickFlag[5], 0);
    EXPECT_EQ(f.grouping.group[5], 0);
    EXPECT_EQ(f.counts.countText(5), "");
    EXPECT_EQ(f.grouping.pickCount, 0);
}

TEST(GroupAssignment, AcceptChecksEveryGroupInOrder) {
    struct Case {
        int members;
        QString min, max;
        QString message;  // empty: accepted
    } cases[] = {
        {3, "1", "", "Hibás adat összefüggés az 1. csoportban !"},  // MAX 0 < MIN 1
        {3, "0", "0", ""},
        {2, "", "3", "Hibás adat összefüggés az 1. csoportban !"},  // more than its members
        {2, "2", "2", ""},
        {0, "", "", ""},
    };
    for (const Case& c : cases) {
        GroupFixture f;
        for (int i = 0; i < c.members; ++i) {
            togglePick(f.grouping, f.counts, f.pickFlag, 1 + 3 * i, 1);
            ++f.buttons;
        }
        f.minText[0] = c.min;
        f.maxText[0] = c.max;
        const auto m = f.accept();
        EXPECT_EQ(m ? m->text : QString(), c.message) << c.members << " " << c.min.toStdString();
        EXPECT_EQ(f.grouping.invalid, bool(m));
        if (!m) {
            EXPECT_EQ(f.minText[0], " " + kx::Shortest(kx::Val(c.min)));
        }
    }

    // MIN 0, MAX 0: no upper limit, adds nothing to the sum of maxima
    GroupFixture open;
    open.add(1, {1, 4, 7}, 0, 0);
    ASSERT_FALSE(open.accept());
    EXPECT_EQ(open.grouping.max[1], kEvents);
    EXPECT_EQ(open.grouping.maxSum, 0);
    EXPECT_EQ(open.maxText[1], " 0");
}

TEST(GroupAssignment, AFaultyGroupNormalisesTheBoxesUpToItAndWithdrawsTheGrouping) {
    GroupFixture f;
    f.add(1, {1}, 1, 1);
    f.add(2, {4}, 0, 1);
    f.add(3, {7}, 2, 1);
    f.minText[3] = QStringLiteral("2.50");
    f.grouping.invalid = false;
    const auto m = f.accept();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, "Hibás adat összefüggés az 3. csoportban !");
    EXPECT_EQ(m->title, "Dorvak-Soft/2015");
    EXPECT_TRUE(f.grouping.invalid);
    EXPECT_EQ(f.minText[2], " 2");
    EXPECT_EQ(f.minText[3], "2.50");  // after the faulty group: untouched

    // one pick left out of every group
    GroupFixture g;
    g.add(1, {1}, 0, 1);
    ++g.buttons;
    g.minText[0] = QStringLiteral("x");
    EXPECT_EQ(g.accept()->text, "Hibás adat kiválasztás !");
    EXPECT_EQ(g.minText[0], "x");
}

TEST(GroupedKeyChecks, EachCheckInItsOrderWithItsMessage) {
    GroupFixture f = twoGroups();  // minSum 2, maxSum 3, totals 2 and 3, 5 picks
    struct Case {
        GroupedKeyBoxes b;
        int groupEvents;
        QString message;
        QString title;
    } cases[] = {
        {boxes("0", "5", "1"), 4, "A játéktipus 1-4 közötti lehet !", "Dorvak-Soft/2015"},
        {boxes("5", "5", "1"), 4, "A játéktipus 1-4 közötti lehet !", "Dorvak-Soft/2015"},
        {boxes("1", "5", "1"), 4,
         "A játéktipus minimuma a csoportok minimumának összege !\r" + QString(35, u' ') + " 2", "Dorvak-Soft/2010"},
        {boxes("4", "5", "1"), 4,
         "A játéktipus maximuma a csoportok maximumának összege !\r" + QString(35, u' ') + " 3", "Dorvak-Soft/2010"},
        {boxes("3", "", "1"), 4, "Nincs szelvényszám megadva !", "Dorvak-Soft/2015"},
        {boxes("3", "5", "14"), 4, "A kulcs sorai közötti maximális azonosság hiba !", "Dorvak-Soft/2015"},
        {boxes("3", "5", "0"), 4, "A kulcs sorai közötti maximális azonosság hiba !", "Dorvak-Soft/2015"},
        {boxes("3", "5", "3"), 4, "A játéktipus és az  azonosság különbsége minimum 1 !", "Dorvak-Soft/2015"},
        {boxes("2.5", "5", "2"), 4, "A játéktipus és az  azonosság különbsége minimum 1 !", "Dorvak-Soft/2015"},
    };
    for (const Case& c : cases) {
        GroupedKeySettings s;
        float maxOdds = 123;
        const auto m = checkGroupedKey(c.b, f.grouping, c.groupEvents, maxOdds, s);
        ASSERT_TRUE(m) << c.message.toStdString();
        EXPECT_EQ(m->text, c.message);
        EXPECT_EQ(m->title, c.title);
        EXPECT_EQ(maxOdds, 123.0f);  // the odds check was not reached
    }

    // game type 3.5 rounds to 4, beyond the 3 that the maxima allow
    GroupedKeySettings s;
    float maxOdds = 123;
    const auto rounded = checkGroupedKey(boxes("3.5", "5", "1"), f.grouping, 4, maxOdds, s);
    ASSERT_TRUE(rounded);
    EXPECT_EQ(rounded->title, "Dorvak-Soft/2010");
    EXPECT_EQ(s.gameType, 4);

    // the odds check stores the value in the main maximum before it refuses it
    GroupedKeyBoxes zero = boxes("3", "5", "1");
    zero.maxOdds = QStringLiteral("0");
    const auto refused = checkGroupedKey(zero, f.grouping, 4, maxOdds, s);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->text, "Hibás min, max odds beállítás !");
    EXPECT_EQ(maxOdds, 0.0f);
    zero.maxOdds = QStringLiteral("4000");
    EXPECT_FALSE(checkGroupedKey(zero, f.grouping, 4, maxOdds, s));
    EXPECT_EQ(maxOdds, 4000.0f);

    // the totals count typed negative limits that the sums leave out
    GroupFixture n;
    n.add(1, {1, 4}, 1, 2);
    n.add(2, {7, 10}, 1, 2);
    n.add(3, {}, -2, -1);
    ASSERT_FALSE(n.accept());
    EXPECT_EQ(n.grouping.maxSum, 4);
    EXPECT_EQ(checkGroupedKey(boxes("3", "5", "1"), n.grouping, 4, maxOdds, s), std::nullopt);
    const auto totals = checkGroupedKey(boxes("4", "5", "1"), n.grouping, 4, maxOdds, s);
    ASSERT_TRUE(totals);
    EXPECT_EQ(totals->text, "A játéktipus a minimumok 0 és a maximumok 3 között lehet csak !");

    GroupFixture none;
    none.minText[0] = QStringLiteral("0");
    none.maxText[0] = QStringLiteral("2");
    none.grouping.invalid = false;
    none.grouping.maxSum = 3;
    none.grouping.maxTotal = 3;
    auto m = checkGroupedKey(boxes("2", "5", "1"), none.grouping, 4, maxOdds, s);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, "Nincs esemény kiválasztva !");
    none.grouping.pickCount = 1;
    m = checkGroupedKey(boxes("2", "5", "1"), none.grouping, 4, maxOdds, s);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, "Játéktipus, kiválasztott eseménysor hiba !");
}

TEST(GroupedKeyGeneration, RowsKeepEveryGroupLimitOnePickAnEventAndTheIdentity) {
    GroupFixture f = twoGroups();
    const GroupedKeyResult all = generate(f, boxes("3", "4", "2"));
    EXPECT_EQ(all.key.sortedTexts(),
              QStringList({" 0001 0008 0010 ", " 0001 0009 0010 ", " 0004 0008 0010 ", " 0004 0009 0010 "}));
    EXPECT_FALSE(all.maxRunsText);

    const GroupedKeyResult one = generate(f, boxes("3", "4", "1"));
    EXPECT_LE(one.key.rows.size(), 2u);
    EXPECT_GE(one.key.rows.size(), 1u);
    for (std::size_t a = 0; a < one.key.rows.size(); ++a)
        for (std::size_t b = a + 1; b < one.key.rows.size(); ++b)
            EXPECT_LE(shared(one.key.rows[a], one.key.rows[b]), 1);

    // a larger grouping over many seeds
    GroupFixture big;
    big.add(1, {1, 2, 4, 5, 7}, 1, 2);   // events 1..3, two on events 1 and 2
    big.add(2, {10, 13, 16, 19}, 0, 1);  // events 4..7
    big.add(3, {22, 25, 28}, 2, 3);      // events 8..10
    ASSERT_FALSE(big.accept());
    for (quint32 seed = 1; seed <= 20; ++seed) {
        const GroupedKeyResult r = generate(big, boxes("4", "6", "2"), seed);
        ASSERT_FALSE(r.key.rows.empty());
        const std::vector<int> occurrence = r.key.occurrence(kCells);
        int total = 0;
        for (const CellRow& row : r.key.rows) {
            ASSERT_EQ(row.size(), 4u);
            std::array<int, kGroupCount + 1> perGroup{};
            std::set<int> events;
            for (int p : row) {
                ASSERT_EQ(big.pickFlag[std::size_t(p)], 1);
                ++perGroup[std::size_t(big.grouping.group[std::size_t(p)])];
                events.insert((p - 1) / 3);
            }
            EXPECT_EQ(events.size(), 4u);
            for (const CellRow& other : r.key.rows) {
                if (&other != &row) {
                    EXPECT_LE(shared(row, other), 2);
                }
            }
            for (int g = 1; g <= 3; ++g) {
                EXPECT_GE(perGroup[std::size_t(g)], big.grouping.min[std::size_t(g)]);
                EXPECT_LE(perGroup[std::size_t(g)], big.grouping.max[std::size_t(g)]);
            }
            total += 4;
        }
        int counted = 0;
        for (int n : occurrence) counted += n;
        EXPECT_EQ(counted, total);
    }
}

TEST(GroupedKeyGeneration, TheOddsWindowHoldsBothEndsIncluded) {
    GroupFixture f = twoGroups();
    f.odds[1] = 2.0f;
    f.odds[4] = 3.0f;
    f.odds[8] = 1.5f;
    f.odds[9] = 2.5f;
    f.odds[10] = 2.0f;  // rows: 6, 10, 9, 15
    GroupedKeyBoxes b = boxes("3", "4", "2");
    b.minOdds = QStringLiteral("6");
    b.maxOdds = QStringLiteral("10");
    GroupedKeyResult r = generate(f, b);
    EXPECT_EQ(r.key.sortedTexts(), QStringList({" 0001 0008 0010 ", " 0001 0009 0010 ", " 0004 0008 0010 "}));
    QStringList lines;
    for (float o : r.key.odds) lines << oddsLine(o);
    lines.sort();
    EXPECT_EQ(lines, QStringList({"    6", "    9", "   10"}));
}

TEST(GroupedKeyGeneration, RepeatsKeepTheRunWithMostRowsAndAStopEndsThePress) {
    GroupFixture f = twoGroups();
    // three rows wanted, four possible: the first run reaches them at once
    GroupedKeyBoxes b = boxes("3", "3", "2");
    b.maxRuns = QStringLiteral("3");
    std::vector<int> runs;
    GroupedKeyProgress progress;
    progress.runDone = [&](int n) { runs.push_back(n); };
    GroupedKeyResult r = generate(f, b, 3, progress);
    EXPECT_EQ(runs, std::vector<int>({1}));
    EXPECT_EQ(r.maxRunsText, "3");
    EXPECT_EQ(r.key.rows.size(), 3u);

    // ticked: all three runs, whatever they reach
    b.repeatAlways = true;
    runs.clear();
    r = generate(f, b, 3, progress);
    EXPECT_EQ(runs, std::vector<int>({1, 2, 3}));
    EXPECT_EQ(r.key.rows.size(), 3u);

    // a stop in the second run: its rows are the key, "Max szor" keeps 1
    runs.clear();
    int slotsSeen = 0;
    bool stop = false;
    progress.slotDone = [&](int, int) {
        if (!runs.empty() && ++slotsSeen == 1) stop = true;
    };
    progress.shouldStop = [&] { return stop; };
    r = generate(f, b, 3, progress);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(runs, std::vector<int>({1}));
    EXPECT_FALSE(r.maxRunsText);
    EXPECT_EQ(r.key.rows.size(), 1u);

    // too few cells for the game type's draws: the draw limit ends the run
    GroupFixture sparse;
    sparse.add(1, {1, 4}, 0, 2);
    ASSERT_FALSE(sparse.accept());
    sparse.grouping.max[1] = 1;  // no candidate can complete
    GroupedKeySettings s;
    float maxOdds = 0;
    ASSERT_FALSE(checkGroupedKey(boxes("2", "5", "1"), sparse.grouping, 4, maxOdds, s));
    RandomSource random(1);
    r = generateGroupedKey({s, sparse.grouping, sparse.pickFlag, sparse.odds, kCells}, random, {});
    EXPECT_TRUE(r.key.rows.empty());
}

TEST(GroupedKeyTest, ChecksRefuseWhatCouldNeverBeDrawn) {
    std::vector<qint16> inPlay(kx::kOddsTableSize, 0);
    inPlay[1] = inPlay[2] = inPlay[4] = 1;  // two events in play, three picks
    int hits = 0, runs = 0;
    struct Case {
        int rows;
        QString hits, runs, message;
    } cases[] = {
        {0, "2", "5", "Nincs kombináció generálva !"},
        {2, "", "5", "Nincs megadva, hogy hány eseményt találtam el !"},
        {2, "2.5", "5", "Nincs megadva, hogy hány eseményt találtam el !"},
        {2, "-1", "5", "Nincs megadva, hogy hány eseményt találtam el !"},
        {2, "4", "5", "A találat nem lehet nagyobb a kiválasztott események számától !"},
        {2, "3", "5", "A találat nem lehet nagyobb a kiválasztott események számától !"},  // one hit an event
        {2, "2", "", "Nincs megadva, hogy hányszor teszteljem !"},
    };
    for (const Case& c : cases) {
        const auto m = checkGroupedTest(c.rows, c.hits, c.runs, 3, inPlay, kCells, hits, runs);
        EXPECT_EQ(m ? m->text : QString(), c.message) << c.hits.toStdString();
    }
    EXPECT_FALSE(checkGroupedTest(2, "2", "4.5", 3, inPlay, kCells, hits, runs));
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(runs, 4);
}

TEST(GroupedKeyTest, CountsErrorsByBestRowAndNeverHitsTwoPicksOfOneEvent) {
    std::vector<qint16> inPlay(kx::kOddsTableSize, 0);
    for (int p : {1, 2, 4, 7}) inPlay[std::size_t(p)] = 1;  // event 1 twice, events 2 and 3
    RandomSource random(11);
    // every set of three hits is one of H1/D1 with 4 and 7: the row 1 4 7
    // has no error exactly when H of event 1 is hit
    const QStringList rows = {" 0001 0004 0007 "};
    const GroupedTestResult r = testGroupedKey(rows, 3, 200, inPlay, kCells, random, {});
    ASSERT_EQ(r.lines.size(), 200);
    EXPECT_EQ(r.tally[0] + r.tally[1], 200);
    EXPECT_GT(r.tally[0], 50);
    EXPECT_GT(r.tally[1], 50);
    EXPECT_EQ(r.lines[0].left(5), "01   ");
    EXPECT_TRUE(r.lines[0] == "01   1  0  0  0  " || r.lines[0] == "01   0  1  0  0  ") << r.lines[0].toStdString();
    EXPECT_EQ(r.summary()[0], "0 hiba : " + kx::SignForm(r.tally[0]));

    // two hits against rows of three: never a row without an error
    const GroupedTestResult two = testGroupedKey(rows, 2, 30, inPlay, kCells, random, {});
    EXPECT_EQ(two.tally[0], 0);
    for (const QString& line : two.lines) EXPECT_EQ(line.mid(5, 3), "0  ");

    // a stop: the runs finished before it stay
    int calls = 0;
    const GroupedTestResult stopped =
        testGroupedKey(rows, 3, 1000, inPlay, kCells, random, [&] { return ++calls > 40; });
    EXPECT_LT(stopped.lines.size(), 40);
    EXPECT_EQ(stopped.tally[0] + stopped.tally[1], stopped.lines.size());
}

TEST(GroupedRows, TextsAndKeyCells) {
    EXPECT_EQ(groupedRowText(std::vector<int>{4, 15}), " 0004 0015 ");
    EXPECT_EQ(groupedRowCells(" 0004 0015 "), CellRow({4, 15}));
    const std::vector<kx::KeyCell> cells = keyCellsOfGroupedRow(" 0001 0003 0004 0015 ");
    ASSERT_EQ(cells.size(), 4u);
    const std::pair<int, int> expected[] = {{1, 1}, {1, 3}, {2, 1}, {5, 3}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(cells[i].serial, expected[i].first);
        EXPECT_EQ(cells[i].column, expected[i].second);
    }
    std::vector<int> occurrence(31, 0);
    occurrence[7] = 3;
    occurrence[12] = 1;
    EXPECT_EQ(occurrenceLines(occurrence, 30), QStringList({"07   3", "12   1"}));
    EXPECT_EQ(oddsLine(12.9f), "   12");
    EXPECT_EQ(oddsLine(23456.5f), " 23456");
}

}  // namespace
}  // namespace kalvex

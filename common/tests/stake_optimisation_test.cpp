#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <random>

#include "common/numbers.h"
#include "common/stake_optimisation.h"
#include "common/text_file.h"

using namespace kx;

namespace {

// The distribution as a plain scan: every step looks at every row for the
// smallest return, the lower row number first on a tie.
std::vector<long long> unitsByScan(const std::vector<long long>& odds, long long steps) {
    std::vector<long long> units(odds.size(), 1);
    for (long long s = 0; s < steps; ++s) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < odds.size(); ++i)
            if (units[i] * odds[i] < units[best] * odds[best]) best = i;
        ++units[best];
    }
    return units;
}

// The lines of "opti.txt" as the run writes them for these key rows.
QStringList fileLines(const StakeRun& run, const QStringList& keyRows) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("opti.txt"));
    EXPECT_TRUE(writeStakeFile(path, run, keyRowsOf(keyRows)));
    return kx::readLines(path).value_or(QStringList{QStringLiteral("unreadable")});
}

}  // namespace

TEST(StakeOptimisation, TwoRowsWithMultiplierTwoEndHalvedAsTheTableShowsThem) {
    const StakeRun run = optimiseStakes({200, 300}, 2);
    EXPECT_EQ(run.units, (std::vector<long long>{4, 2}));
    EXPECT_EQ(run.totalUnits, 6);
    EXPECT_EQ(run.divisor, 2);
    EXPECT_EQ(stakeTable(run), (QStringList{QStringLiteral("      db.   odds"), QStringLiteral("   1   2    4.00"),
                                            QStringLiteral("   2   1    3.00")}));
    EXPECT_EQ(unitTotalLabel(run), QStringLiteral(" 3"));
    EXPECT_EQ(smallestPayoutLabel(run), QStringLiteral("1.00"));
    EXPECT_EQ(largestPayoutLabel(run), QStringLiteral("1.33"));

    const QStringList keyRows{QStringLiteral("001:H "), QStringLiteral("002:D 003:V ")};
    EXPECT_FALSE(stakeFileRefusal(run, keyRowsOf(keyRows)));
    EXPECT_EQ(fileLines(run, keyRows), (QStringList{QStringLiteral("*   1   2    4.00    001:H "),
                                       QStringLiteral("*   2   1    3.00    002:D 003:V ")}));
}

TEST(StakeOptimisation, HalvesOnceOnlyWhenEveryRowIsEven) {
    const StakeRun odd = optimiseStakes({200, 300}, 3);
    EXPECT_EQ(odd.units, (std::vector<long long>{5, 3}));
    EXPECT_EQ(odd.divisor, 1);
    EXPECT_EQ(unitTotalLabel(odd), QStringLiteral(" 8"));

    const StakeRun even = optimiseStakes({200, 100}, 5);
    EXPECT_EQ(even.units, (std::vector<long long>{4, 8}));
    EXPECT_EQ(even.divisor, 2);
    EXPECT_EQ(even.entry(1).units, 2);
    EXPECT_EQ(even.entry(2).units, 4);
    EXPECT_EQ(even.entry(2).returnCents, 400);
}

// Rows of odds 2.00, 3.00 and 6.00: with the multiplier 3 every row ends even
// (6, 4 and 2 units), which the main program halves and the stake-spreading
// program keeps.
TEST(StakeOptimisation, WithoutHalvingTheUnitsStayAsDistributed) {
    const std::vector<long long> odds{200, 300, 600};
    const StakeRun two = optimiseStakes(odds, 2, StakeHalving::Never);
    EXPECT_EQ(two.units, (std::vector<long long>{4, 3, 2}));
    EXPECT_EQ(two.returnCents, (std::vector<long long>{800, 900, 1200}));
    EXPECT_EQ(unitTotalLabel(two), QStringLiteral(" 9"));
    EXPECT_EQ(smallestPayoutLabel(two), QStringLiteral("0.89"));
    EXPECT_EQ(largestPayoutLabel(two), QStringLiteral("1.33"));

    const StakeRun kept = optimiseStakes(odds, 3, StakeHalving::Never);
    EXPECT_EQ(kept.divisor, 1);
    EXPECT_EQ(stakeTable(kept), (QStringList{QStringLiteral("      db.   odds"), QStringLiteral("   1   6   12.00"),
                                             QStringLiteral("   2   4   12.00"), QStringLiteral("   3   2   12.00")}));
    EXPECT_EQ(unitTotalLabel(kept), QStringLiteral(" 12"));
    EXPECT_EQ(smallestPayoutLabel(kept), QStringLiteral("1.00"));
    EXPECT_EQ(largestPayoutLabel(kept), QStringLiteral("1.00"));
    const QStringList keyRows{QStringLiteral("001:H "), QStringLiteral("002:D "), QStringLiteral("003:V ")};
    EXPECT_EQ(fileLines(kept, keyRows).first(), QStringLiteral("*   1   6   12.00    001:H "));

    const StakeRun halved = optimiseStakes(odds, 3);
    EXPECT_EQ(halved.divisor, 2);
    EXPECT_EQ(stakeTable(halved)[1], QStringLiteral("   1   3    6.00"));
    EXPECT_EQ(unitTotalLabel(halved), QStringLiteral(" 6"));
    // the labels compare returns with the units as staked either way
    EXPECT_EQ(smallestPayoutLabel(halved), QStringLiteral("1.00"));
}

TEST(StakeOptimisation, SearchOverTheLabelsAsShownEndsAtTheFirstEvenSpread) {
    const std::vector<long long> odds{200, 300, 600};
    const int chosen = chooseMultiplier([&](int k) {
        const StakeRun run = optimiseStakes(odds, k, StakeHalving::Never);
        return std::llabs(labelCents(smallestPayoutLabel(run)) - labelCents(largestPayoutLabel(run)));
    });
    EXPECT_EQ(chosen, 3);  // 5, 7, ... spread as evenly but come later
}

TEST(StakeOptimisation, FractionalMultiplierTakesTheWholePartOfTheSteps) {
    EXPECT_EQ(optimiseStakes({150, 200, 1024}, 2.5).totalUnits, 10);  // 3 rows + 7 steps
}

TEST(StakeOptimisation, TiesGoToTheLowerRowNumberBeyondFourDigits) {
    // Rows 9999, 10000 and 10001 are cheap and tie at every round; the one
    // unit left over after the rounds goes to row 9999.
    std::vector<long long> odds(10001, 9000000);
    odds[9998] = odds[9999] = odds[10000] = 100;
    const StakeRun run = optimiseStakes(odds, 2);
    EXPECT_EQ(run.units[9998], 6669);
    EXPECT_EQ(run.units[9999], 6668);
    EXPECT_EQ(run.units[10000], 6668);
    EXPECT_EQ(run.units[0], 1);
    const QStringList table = stakeTable(run);
    EXPECT_EQ(table[9999], QStringLiteral(" 99996669 6669.00"));
    EXPECT_EQ(table[10000], QStringLiteral("100006668 6668.00"));
}

TEST(StakeOptimisation, MatchesTheRowByRowScanAlsoWhenReturnsPassOneHundredThousand) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<long long> oddsCents(100, 99999);
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<long long> odds(std::size_t(1 + trial % 13));
        for (auto& o : odds) o = trial % 4 == 0 ? 200 : oddsCents(rng);  // some trials all tied
        const double k = 2 + trial % 19 + (trial % 3 == 0 ? 0.5 : 0.0);
        const StakeRun run = optimiseStakes(odds, k);
        const long long steps = static_cast<long long>(std::floor(k * double(odds.size())));
        EXPECT_EQ(run.units, unitsByScan(odds, steps)) << "trial " << trial;
    }
    const StakeRun big = optimiseStakes({70000, 99999}, 300);
    EXPECT_EQ(big.units, unitsByScan({70000, 99999}, 600));
    EXPECT_GT(big.largestReturnCents, 10000000);
    // a row of odds 0 never grows: the first such row takes every unit
    EXPECT_EQ(optimiseStakes({300, 0, 0, 200}, 3).units, unitsByScan({300, 0, 0, 200}, 12));
}

TEST(StakeOptimisation, MultiplierBelowTwoOrUnreadableCountsAsTwo) {
    struct Case {
        const char* text;
        double value;
        bool reset;
    };
    const std::string tooLarge(400, '9');
    const Case cases[] = {{"2", 2, false},   {"2.5", 2.5, false}, {"7", 7, false},
                          {"1", 2, true},    {"abc", 2, true},    {"", 2, true},
                          {tooLarge.c_str(), 2, true}};
    for (const Case& c : cases) {
        const Multiplier m = readMultiplier(QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(m.value, c.value) << c.text;
        EXPECT_EQ(m.reset, c.reset) << c.text;
    }
}

TEST(StakeOptimisation, SpinStepsTheMultiplier) {
    struct Case {
        const char* text;
        const char* up;
        const char* down;
    };
    const std::string tooLarge(400, '9');
    const Case cases[] = {{"2", "3", "2"},       {"5", "6", "4"},           {"2.5", "3.5", "2"},
                          {"3.5", "4.5", "2.5"}, {tooLarge.c_str(), "2", "2"}, {"abc", "1", "2"}};
    for (const Case& c : cases) {
        EXPECT_EQ(multiplierStepUp(QString::fromLatin1(c.text)), QString::fromLatin1(c.up)) << c.text;
        EXPECT_EQ(multiplierStepDown(QString::fromLatin1(c.text)), QString::fromLatin1(c.down)) << c.text;
    }
}

TEST(StakeOptimisation, PayoutWarningComparesTheUnhalvedLargestReturnWithTheCap) {
    kx::SetGroupSeparator(u' ');
    const StakeRun run = optimiseStakes({200, 300}, 2);  // largest return 8.00, shown halved as 4.00
    EXPECT_FALSE(payoutWarning(run, 8.0f));
    const auto warning = payoutWarning(run, 5.0f);
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->text, QStringLiteral("HIBA -> van olyan tippsor, amely 500 Ft-nál többet fizetne !"));
    EXPECT_EQ(warning->icon, kx::MsgIcon::Critical);
    EXPECT_EQ(warning->title, QStringLiteral("Dorvak-Soft/2015"));
    EXPECT_EQ(payoutWarning(optimiseStakes({250000}, 2), 2000.0f)->text,
              QStringLiteral("HIBA -> van olyan tippsor, amely 200 000 Ft-nál többet fizetne !"));
}

TEST(StakeOptimisation, FileSkipsMarkedRowsAndKeepsTheirNumbers) {
    const StakeRun run = optimiseStakes({200, 300000, 300}, 2);
    const QStringList keyRows{QStringLiteral("001:H "), QStringLiteral("* 002:D "), QStringLiteral("003:V ")};
    EXPECT_FALSE(stakeFileRefusal(run, keyRowsOf(keyRows)));
    const QStringList lines = fileLines(run, keyRows);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("*   1")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("*   3")));
}

TEST(StakeOptimisation, TableWidensAFieldForEveryLineWhenOneNumberOutgrowsIt) {
    struct Case {
        std::vector<long long> odds;
        double multiplier;
        QStringList lines;  // under the header
    };
    const Case cases[] = {
        // a return of 100 000 or more: the return column grows, the units stay in theirs
        {{12345678, 200}, 2, {"   1   1 123456.78", "   2   5     10.00"}},
        // more than 9999 units on a row, and returns to match
        {{100, 150}, 100000, {"   1 120001 120001.00", "   2  80001 120001.50"}},
    };
    for (const Case& c : cases) {
        const QStringList table = stakeTable(optimiseStakes(c.odds, c.multiplier));
        EXPECT_EQ(table.mid(1), c.lines) << c.lines[0].toStdString();
        EXPECT_EQ(table[0], QStringLiteral("      db.   odds"));
    }
    // the file keeps its fixed fields: the marked row is left out, the other
    // row's line is as in any table
    const StakeRun run = optimiseStakes({12345678, 200}, 2);
    EXPECT_EQ(fileLines(run, {QStringLiteral("* 001:H "), QStringLiteral("002:D ")}),
              QStringList{QStringLiteral("*   2   5   10.00    002:D ")});
}

TEST(StakeOptimisation, FileIsRefusedWhenAWrittenStakeOverflowsItsField) {
    const auto tooManyUnits = stakeFileRefusal(optimiseStakes({100}, 10000), keyRowsOf({QStringLiteral("001:H ")}));
    ASSERT_TRUE(tooManyUnits);
    EXPECT_TRUE(tooManyUnits->text.contains(QStringLiteral("1. sor")));
    EXPECT_EQ(tooManyUnits->icon, kx::MsgIcon::Critical);

    const StakeRun largeReturn = optimiseStakes({200, 10000000}, 2);
    const auto tooLargeReturn =
        stakeFileRefusal(largeReturn, keyRowsOf({QStringLiteral("001:H "), QStringLiteral("002:D ")}));
    ASSERT_TRUE(tooLargeReturn);
    EXPECT_TRUE(tooLargeReturn->text.contains(QStringLiteral("2. sor")));
    // a marked row gets no line, so its stake may be as large as it likes
    EXPECT_FALSE(stakeFileRefusal(largeReturn, keyRowsOf({QStringLiteral("001:H "), QStringLiteral("* 002:D ")})));
}

TEST(StakeOptimisation, SearchKeepsTheFirstMultiplierOfTheSmallestSpread) {
    EXPECT_EQ(chooseMultiplier([](int k) { return k == 7 || k == 12 ? 3LL : 10LL; }), 7);
    EXPECT_EQ(chooseMultiplier([](int) { return 0LL; }), 2);
    EXPECT_EQ(chooseMultiplier([](int k) { return 100LL - k; }), 20);
    int runs = 0;
    chooseMultiplier([&](int) { return ++runs, 1LL; });
    EXPECT_EQ(runs, 19);
}

TEST(StakeOptimisation, LabelFiguresAreComparedAsShown) {
    EXPECT_EQ(labelCents(QStringLiteral("1.33")), 133);
    EXPECT_EQ(labelCents(QStringLiteral("")), 0);
    EXPECT_EQ(rowOddsCents(QStringLiteral("     12.50")), 1250);
    EXPECT_EQ(rowOddsCents(QStringLiteral("  10240.07")), 1024007);
}

namespace {

// The way List1 and "opti.txt" were made before they were made from the run
// itself: every table line a text added to the sorted list one by one, and
// every file line a text built from the row's table line and its row text.
QStringList tableAsTexts(const StakeRun& run, QStringView mask) {
    SortedOdds sorted;
    for (const QString& line : stakeTable(run, mask)) sorted.addLine(line);
    QStringList lines;
    for (int i = 0; i < sorted.count(); ++i) lines.append(sorted.line(i));
    return lines;
}
bool fileAsTexts(const QString& path, const StakeRun& run, const KeyRows& rows) {
    const std::size_t count = std::min(run.rows(), std::size_t(rows.count()));
    std::size_t row = 0;
    return writeStakeFile(path, [&](QString& line) {
        while (++row <= count) {
            if (rows.beginsWithMark(int(row) - 1)) continue;
            line = *stakeLine(run.entry(row), rows.line(int(row) - 1));
            return true;
        }
        return false;
    });
}
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

}  // namespace

TEST(StakeOptimisation, TableAndFileMadeFromTheRunMatchTheirTextsOnRandomKeys) {
    std::mt19937 rng(62);
    QTemporaryDir dir;
    const QString made = dir.filePath(QStringLiteral("opti.txt")), texts = dir.filePath(QStringLiteral("old.txt"));
    const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    for (int key = 0; key < 300; ++key) {
        // a few keys past 9999 rows, whose row numbers widen the table and
        // keep their last four places in the file
        const int rowCount = key % 100 == 7 ? pick(10000, 10100) : pick(1, 120);
        const int cellsPerRow = pick(1, 14);
        KeyList list;
        std::vector<long long> odds;
        for (int r = 0; r < rowCount; ++r) {
            const int kind = pick(0, 19);
            if (kind == 0) {
                list.rows.addLine(QStringLiteral("sor %1 tét ő").arg(r));  // a text row, past ASCII
            } else {
                std::vector<KeyCell> cells;
                for (int c = 0; c < cellsPerRow + (kind == 1); ++c) cells.push_back({qint16(c * 3 + 1), qint8(pick(1, 3))});
                list.rows.addRow(cells, kind == 2, kind != 3);
            }
            odds.push_back(pick(0, 3) == 0 ? pick(101, 300) : pick(101, 99999));
        }
        const double multiplier = pick(0, 3) == 0 ? pick(200, 2099) / 100.0 : pick(2, 20);
        const StakeHalving halving = key % 2 ? StakeHalving::WhenAllEven : StakeHalving::Never;
        const QStringView mask = key % 3 ? kStakeReturnMask : u"####0.0";
        const std::shared_ptr<const StakeTable> table =
            std::make_shared<const StakeTable>(optimiseStakes(odds, multiplier, halving), mask);
        const StakeRun& run = table->run();
        const std::string what = "key " + std::to_string(key);
        // the narrowed bisection hands out what the one-at-a-time scan does
        if (rowCount <= 120) {
            ASSERT_EQ(run.units, unitsByScan(odds, (long long)std::floor(multiplier * rowCount))) << what;
        }

        list.sorted.showOrdered(table);
        QStringList shown;
        for (int i = 0; i < list.sorted.count(); ++i) shown.append(list.sorted.line(i));
        ASSERT_EQ(shown, tableAsTexts(run, mask)) << what;

        const std::optional<Message> refused = stakeFileRefusal(run, list.rows);
        const std::function<bool(std::size_t)> marked = [&](std::size_t r) { return list.rows.beginsWithMark(int(r) - 1); };
        const std::function<QString(std::size_t)> text = [&](std::size_t r) { return list.rows.line(int(r) - 1); };
        EXPECT_EQ(refused.has_value(), stakeFileRefusal(run, KeyRowsView{std::size_t(rowCount), marked, text}).has_value())
            << what;
        if (refused) continue;
        ASSERT_TRUE(writeStakeFile(made, run, list.rows)) << what;
        ASSERT_TRUE(fileAsTexts(texts, run, list.rows)) << what;
        ASSERT_EQ(fileBytes(made), fileBytes(texts)) << what;
        if (key % 3) continue;  // the rows as texts (stakespread's), on a share of the keys
        ASSERT_TRUE(writeStakeFile(made, run, KeyRowsView{std::size_t(rowCount), marked, text})) << what;
        ASSERT_EQ(fileBytes(made), fileBytes(texts)) << what;
    }
}

namespace {

// The search as it was run trial by trial: every trial reads the rows' odds
// into hundredths afresh and makes its run in new arrays.
struct SearchByTrials {
    int chosen = 0;
    StakeRun run;
    std::vector<QString> payouts;  // the two labels of every trial in turn
};
SearchByTrials searchByTrials(const OddsColumn& rowOdds, StakeHalving halving) {
    SearchByTrials search;
    const auto runAt = [&](int k) {
        std::vector<long long> cents;
        for (int i = 0; i < rowOdds.count(); ++i) cents.push_back(rowOddsCents(roundedRowOdds(rowOdds.value(i))));
        search.run = optimiseStakes(std::move(cents), k, halving);
        search.payouts.push_back(smallestPayoutLabel(search.run));
        search.payouts.push_back(largestPayoutLabel(search.run));
    };
    search.chosen = chooseMultiplier([&](int k) {
        runAt(k);
        return std::llabs(labelCents(search.payouts.end()[-2]) - labelCents(search.payouts.back()));
    });
    runAt(search.chosen);
    return search;
}

}  // namespace

TEST(StakeOptimisation, SearchSharingItsTrialsWorkChoosesAndLeavesWhatTrialByTrialDoes) {
    std::mt19937 rng(2026);
    QTemporaryDir dir;
    const QString shared = dir.filePath(QStringLiteral("opti.txt")), byTrials = dir.filePath(QStringLiteral("old.txt"));
    const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    for (int key = 0; key < 100; ++key) {
        const int rowCount = pick(1, 400);
        KeyList list;
        for (int r = 0; r < rowCount; ++r) {
            const std::vector<KeyCell> cells{{qint16(r % 40 + 1), qint8(pick(1, 3))}, {qint16(41 + r % 7), qint8(pick(1, 3))}};
            list.rows.addRow(cells, false);
            // single-precision products of a few odds, so that the shown
            // hundredths come from rounding
            float product = 1;
            for (int e = pick(1, 4); e > 0; --e) product *= float(pick(101, 450)) / 100.0f;
            if (pick(0, 9) == 0) product = float(pick(101, 130)) / 100.0f;  // many equal returns
            list.odds.appendSingle(product);
        }
        const KeyStakeForm form{key % 2 ? StakeHalving::WhenAllEven : StakeHalving::Never,
                                key % 3 ? kStakeReturnMask : u"####0.0", kBanner};
        const std::string what = "key " + std::to_string(key);

        // as the windows run it: each trial shown, its file written
        StakeSearchWork work;
        std::vector<QString> payouts;
        KeyStakes stakes;
        const int chosen = runAutomaticSearch(
            [&](const QString& level) {
                stakes = optimiseKeyList(level, list.odds, 1e9f, form, {}, &work);
                list.sorted.showOrdered(stakes.table);
                payouts.push_back(stakes.smallestPayout);
                payouts.push_back(stakes.largestPayout);
                if (!stakeFileRefusal(stakes.run(), list.rows)) {
                    ASSERT_TRUE(writeStakeFile(shared, stakes.run(), list.rows));
                }
            },
            [&] { return stakes.smallestPayout; }, [&] { return stakes.largestPayout; });

        const SearchByTrials old = searchByTrials(list.odds, form.halving);
        ASSERT_EQ(chosen, old.chosen) << what;
        ASSERT_EQ(payouts, old.payouts) << what;
        ASSERT_EQ(stakes.unitTotal, unitTotalLabel(old.run)) << what;
        QStringList shown;
        for (int i = 0; i < list.sorted.count(); ++i) shown.append(list.sorted.line(i));
        ASSERT_EQ(shown, stakeTable(old.run, form.returnMask)) << what;
        if (stakeFileRefusal(old.run, list.rows)) continue;
        ASSERT_TRUE(writeStakeFile(byTrials, old.run, list.rows)) << what;
        ASSERT_EQ(fileBytes(shared), fileBytes(byTrials)) << what;
    }
}

// The search over odds held already keeps the chosen run in the arrays of
// its trials: the multiplier and the run are those of trial after trial, each
// a run of its own, with either halving, also when no spread is narrower than
// the labels' widest (the first multiplier, made again) and for no rows.
TEST(StakeOptimisation, SearchKeepingItsRunChoosesAndRunsWhatTrialByTrialDoes) {
    std::mt19937 rng(7);
    const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    // among them offers the few passes do not take (a span past 32-bit
    // offsets, odds of 0): those trials are bisected between the others
    std::vector<std::vector<long long>> keys{{},         {150},           {1, 2'000'000'000},
                                             {150, 150, 150}, {200, 300, 600}, {300, 0, 0, 200},
                                             {10'000'000'000LL, 20'000'000'000LL, 30'000'000'000LL}};
    for (int k = 0; k < 300; ++k) {
        std::vector<long long> odds(std::size_t(pick(1, 300)));
        const int kind = pick(0, 9);
        for (long long& o : odds) o = kind == 0 ? pick(101, 103) : kind == 1 ? pick(1, 3) : pick(101, 9000);
        keys.push_back(std::move(odds));
    }
    int atFirst = 0, atLast = 0, halved = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::vector<long long>& odds = keys[k];
        for (const StakeHalving halving : {StakeHalving::Never, StakeHalving::WhenAllEven}) {
            const std::string what = "key " + std::to_string(k) + (halving == StakeHalving::Never ? "" : " halved");
            int trials = 0;
            const int chosen = chooseMultiplier([&](int m) {
                const StakeRun run = optimiseStakes(odds, m, halving);
                return std::llabs(labelCents(smallestPayoutLabel(run)) - labelCents(largestPayoutLabel(run)));
            });
            const StakeRun old = optimiseStakes(odds, chosen, halving);
            const StakeSearch search = searchStakes(odds, halving, [&trials] { ++trials; });
            ASSERT_EQ(search.multiplier, chosen) << what;
            // every trial lets the window paint, between its passes too
            EXPECT_GE(trials, kLastSearchMultiplier - kFirstSearchMultiplier + 1) << what;
            ASSERT_EQ(search.run.units, old.units) << what;
            ASSERT_EQ(search.run.returnCents, old.returnCents) << what;
            ASSERT_EQ(search.run.totalUnits, old.totalUnits) << what;
            ASSERT_EQ(search.run.divisor, old.divisor) << what;
            ASSERT_EQ(search.run.smallestReturnCents, old.smallestReturnCents) << what;
            ASSERT_EQ(search.run.largestReturnCents, old.largestReturnCents) << what;
            atFirst += !odds.empty() && chosen == kFirstSearchMultiplier;
            atLast += chosen == kLastSearchMultiplier;
            halved += old.divisor == 2;
        }
    }
    EXPECT_EQ(searchStakes({1, 2'000'000'000}, StakeHalving::Never).multiplier, kFirstSearchMultiplier);
    EXPECT_GT(atFirst, 20);
    EXPECT_GT(atLast, 20);
    EXPECT_GT(halved, 0);
}

TEST(StakeOptimisation, AStakeTableInTheSortedListBecomesTextsWhenALineIsAdded) {
    SortedOdds sorted;
    sorted.showOrdered(std::make_shared<const StakeTable>(optimiseStakes({200, 300}, 2)));
    EXPECT_FALSE(sorted.holdsOddsOnly());
    sorted.addLine(QStringLiteral("      2.50"));  // sorts among the table's lines as a text
    sorted.add(1.5);
    sorted.removeLine(3);
    QStringList lines;
    for (int i = 0; i < sorted.count(); ++i) lines.append(sorted.line(i));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("      1.50"), QStringLiteral("      2.50"),
                                  QStringLiteral("      db.   odds"), QStringLiteral("   2   1    3.00")}));
    sorted.clear();
    sorted.add(1.5);
    EXPECT_TRUE(sorted.holdsOddsOnly());
}

namespace {

// Offers of every shape the spread meets: odds from 1.01 up to where a
// return no longer fits, all equal, one row, the cheapest row many times;
// multipliers below 1, fractions, 2, 20 and huge, up to the step limit.
struct SpreadCase {
    std::vector<long long> odds;
    double multiplier = 2;
    bool fewPasses = true;  // whether the few passes must take it
};

std::vector<SpreadCase> spreadCases() {
    std::mt19937_64 rng(84);
    const auto pick = [&](long long from, long long to) { return std::uniform_int_distribution<long long>(from, to)(rng); };
    // log-uniform odds from 1.01 up to 10^digits hundredths
    const auto odds = [&](double digits) {
        return (long long)std::llround(101 * std::pow(10.0, std::uniform_real_distribution<double>(0, digits - 2.0043)(rng)));
    };
    const double multipliers[] = {0.5, 2, 2.5, 3.75, 7, 20, 1e3 + 0.25, 1e6};
    std::vector<SpreadCase> cases;
    for (int k = 0; k < 400; ++k) {
        SpreadCase c;
        const int shape = k % 8;
        const std::size_t rows = k % 17 == 0 ? 1 : std::size_t(pick(2, k % 5 == 0 ? 3000 : 60));
        c.odds.resize(rows);
        for (long long& o : c.odds) {
            switch (shape) {
            case 0: o = pick(101, 300); break;              // odds near 1
            case 1: o = odds(7); break;                     // up to 100 000.00
            case 2: o = odds(12); break;                    // up to 10^10
            case 3: o = 200; break;                         // all equal
            case 4: o = pick(0, 3) ? 150 : pick(150, 99999); break;  // the cheapest row repeated
            case 5: o = pick(101, 110) * (pick(0, 1) ? 1 : 1000); break;  // two clusters, many ties
            case 6: o = odds(16); break;                    // up to 10^14
            default: o = pick(101, 250000); break;
            }
        }
        c.multiplier = multipliers[k % 8 == 6 ? 1 : (k / 8) % 8];
        cases.push_back(std::move(c));
    }
    // odds far apart, the span still one cheap row's odds
    cases.push_back({{4'000'000'000'000'000LL, 101, 5'000'000'000'000LL}, 2, true});
    cases.push_back({{250, 7'000'000'000LL, 7'000'000'001LL}, 20, true});
    // odds that do not grow take every unit on the first such row
    cases.push_back({{300, 0, 0, 200}, 3, true});
    // where the few passes give up: a span past 32-bit offsets, the step
    // limit
    cases.push_back({{4'000'000'000'000'000LL, 5'000'000'000'000'000LL, 6'000'000'000'000'000LL}, 2, false});
    cases.push_back({{10'000'000'000LL, 20'000'000'000LL, 30'000'000'000LL}, 20, false});
    cases.push_back({{101, 150, 99999}, 1e17, false});
    cases.push_back({{150, 150}, 3e18, false});
    return cases;
}

}  // namespace

// The spread in a few passes hands out exactly what the bisection (and, on
// small offers, the one-at-a-time scan) does, and where it cannot the
// optimisation takes the bisection.
TEST(StakeOptimisation, SpreadInAFewPassesGivesTheBisectionsUnits) {
    int taken = 0, declined = 0;
    for (const SpreadCase& c : spreadCases()) {
        const std::string what = std::to_string(c.odds.size()) + " rows, first odds " + std::to_string(c.odds[0]) +
                                 ", multiplier " + std::to_string(c.multiplier);
        const std::vector<long long> reference = unitsByBisection(c.odds, c.multiplier);
        const std::optional<std::vector<long long>> few = unitsInFewPasses(c.odds, c.multiplier);
        if (c.fewPasses) {
            ASSERT_TRUE(few) << what;
        }
        if (few) {
            ASSERT_EQ(*few, reference) << what;
            ++taken;
        } else {
            ++declined;
        }
        ASSERT_EQ(optimiseStakes(c.odds, c.multiplier).units, reference) << what;
        const auto steps = (long long)std::floor(c.multiplier * double(c.odds.size()));
        if (c.odds.size() <= 60 && steps <= 200) {
            ASSERT_EQ(reference, unitsByScan(c.odds, steps)) << what;
        }
    }
    EXPECT_GT(taken, 350);
    EXPECT_GE(declined, 4);
}

// The largest key (the full system of 14 events, three picks each, its row
// odds the products of the picks'): the same units both ways, and the window
// is called every few thousand rows of every pass.
TEST(StakeOptimisation, SpreadOfTheLargestKeyInAFewPassesGivesTheBisectionsUnits) {
    constexpr int kEvents = 14;
    constexpr std::size_t kRows = 4782969;
    std::vector<long long> odds(kRows);
    // the product of the picks' odds: event e's pick k is 1.05 + 0.05 × ((7e + 3k) mod 23)
    double prefix[kEvents + 1] = {1};
    int picks[kEvents] = {};
    for (std::size_t r = 0; r < kRows; ++r) {
        int from = 0;
        if (r > 0) {
            from = kEvents - 1;
            while (++picks[from] == 3) picks[from--] = 0;
        }
        for (int e = from; e < kEvents; ++e)
            prefix[e + 1] = prefix[e] * (1.05 + 0.05 * double(((e + 1) * 7 + (picks[e] + 1) * 3) % 23));
        odds[r] = std::llround(prefix[kEvents] * 100);
    }
    int calls = 0;
    const StakeRun run = optimiseStakes(odds, 2, StakeHalving::Never, [&calls] { ++calls; });
    EXPECT_GT(calls, 3 * int(kRows >> 16));
    EXPECT_EQ(run.totalUnits, 3 * (long long)kRows);
    EXPECT_EQ(run.units, unitsByBisection(odds, 2));
}

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <random>
#include <utility>

#include "common/file_operations.h"
#include "common/items.h"
#include "common/numbers.h"
#include "common/stake_line.h"
#include "common/text_file.h"
#include "evaluation/spread_list.h"
#include "evaluation/stake_spread.h"
#include "slipprint/stake_plan.h"
#include "tests/support/app_folder.h"

using namespace stakespread;
using testing_support::AppFolder;

namespace {

// Three events at home odds 2.00, 3.00 and 6.00 and a key of one pick each.
kx::OddsTable workedOdds() {
    kx::OddsTable odds = kx::emptyOddsTable();
    odds[1] = 2.0f;
    odds[4] = 3.0f;
    odds[7] = 6.0f;
    return odds;
}
const QStringList kRows{QStringLiteral("001:H"), QStringLiteral("002:H"), QStringLiteral("003:H")};

kx::KeyRows keyRows(const QStringList& rows) {
    kx::KeyRows key;
    for (const QString& row : rows) key.addLine(row);
    return key;
}

QStringList linesOf(const kx::LineList& list) {
    QStringList lines;
    for (int i = 0; i < list.count(); ++i) lines.append(list.line(i));
    return lines;
}

// The rows a key file appends, read as the load reads them.
QStringList appended(const QStringList& fileLines, KeyAppend* result = nullptr) {
    AppFolder folder;
    folder.write(QStringLiteral("key.txt"), fileLines);
    kx::KeyRows rows;
    const std::optional<KeyAppend> a = appendKeyFile(folder.file(QStringLiteral("key.txt")), rows);
    if (result && a) *result = *a;
    return linesOf(rows);
}

std::vector<long long> centsOf(const QStringList& rows, const kx::OddsTable& odds) {
    return priceRows(keyRows(rows), odds).cents;
}

}  // namespace

TEST(StakeSpread, KeysAppendUntilALineThatIsNoKeyRow) {
    AppFolder folder;
    folder.write(QStringLiteral("key.txt"), {QStringLiteral("  001:H 002:D "), QStringLiteral("\"003:V \"")});
    kx::KeyRows rows = keyRows({QStringLiteral("009:V")});
    KeyAppend a = *appendKeyFile(folder.file(QStringLiteral("key.txt")), rows);
    EXPECT_EQ(a.added, 2);
    EXPECT_FALSE(a.badLine);
    // a closed quote keeps the blanks it holds
    EXPECT_EQ(linesOf(rows), (QStringList{QStringLiteral("009:V"), QStringLiteral("001:H 002:D"), QStringLiteral("003:V ")}));

    for (const QStringList& lines : {QStringList{"001:H", "002:D", "01:V", "004:H"}, QStringList{"001:H", "002:D", "", "004:H"}}) {
        KeyAppend more;
        EXPECT_EQ(appended(lines, &more).size(), 2) << lines.join(u'|').toStdString();
        EXPECT_TRUE(more.badLine) << lines.join(u'|').toStdString();  // an empty line stops the load as a bad one does
    }
    EXPECT_EQ(badKeyMessage().text, QStringLiteral("Hibás kulcsformátun !"));
    EXPECT_EQ(badKeyMessage().title, QStringLiteral("KALVEX'99"));
    EXPECT_FALSE(appendKeyFile(QStringLiteral("/nincs/ilyen.txt"), rows));
}

// Each line's item as the item reader gives it, with nothing trimmed after
// it: a closed quote keeps its blanks, and so the row's text, its odds
// and its line of "opti.txt" keep them too.
TEST(StakeSpread, AClosedQuoteKeepsTheBlanksItHolds) {
    const struct {
        const char* line;
        const char* row;
    } cases[] = {
        {"\"001:H 002:D   \"", "001:H 002:D   "},
        {"  \"001:H 002:D\"  ", "001:H 002:D"},
        {"001:H 002:D   ", "001:H 002:D"},
        {"   001:H 002:D", "001:H 002:D"},
        {"\"001:H 002:D \",x", "001:H 002:D "},
    };
    for (const auto& c : cases) EXPECT_EQ(appended({QString::fromLatin1(c.line)}), QStringList{QString::fromLatin1(c.row)}) << c.line;

    AppFolder folder;
    const QStringList rows = appended({QStringLiteral("\"001:H 002:D   \"")});
    kx::OddsTable odds = workedOdds();
    odds[5] = 1.5f;  // 002:D
    const kx::KeyRows key = keyRows(rows);
    EXPECT_EQ(priceRows(key, odds).odds, std::vector<float>{3.0f});
    const QString opti = folder.file(QStringLiteral("opti.txt"));
    ASSERT_TRUE(spreadStakes(key, priceRows(key, odds).cents, 2, opti).written);
    EXPECT_EQ(folder.raw(QStringLiteral("opti.txt")), QByteArray("*   1   3    9.00    001:H 002:D   \r\n"));
}

// A key that cannot be read whole loads nothing: the rows stay as they were,
// as when the file cannot be opened.
TEST(StakeSpread, AReadFailingOnTheWayAddsNoRow) {
    AppFolder folder;
    // more than a block of the reader, so that rows were read when it fails
    folder.write(QStringLiteral("large.txt"), QStringList(70'000, QStringLiteral("001:H 002:H 003:H")));
    const QString large = folder.file(QStringLiteral("large.txt"));
    kx::KeyRows rows = keyRows(kRows);
    kx::FileFailureScript::reset();
    ASSERT_EQ(appendKeyFile(large, rows)->added, 70'000);
    ASSERT_GT(kx::FileFailureScript::count(kx::FileStep::Read), 1);  // the reader reads a block at a time through the seam

    rows = keyRows(kRows);
    kx::FileFailureScript::reset();
    kx::FileFailureScript::failAt(kx::FileStep::Read, 2);
    EXPECT_FALSE(appendKeyFile(large, rows));
    EXPECT_EQ(linesOf(rows), kRows);
    kx::FileFailureScript::reset();
}

TEST(StakeSpread, RowOddsTextsAreTenWideWithoutAZeroBeforeThePoint) {
    const struct {
        float odds;
        const char* text;
    } cases[] = {{0.0f, "       .00"}, {0.5f, "       .50"}, {2.0f, "      2.00"}, {12345.678f, "  12345.68"},
                 {123456.7f, " 123456.70"}};
    for (const auto& c : cases) EXPECT_EQ(rowOddsText(c.odds), QString::fromLatin1(c.text)) << c.odds;
    EXPECT_EQ(oddsCents(12345.678f), 1234568);
    EXPECT_EQ(oddsCents(0.004f), 0);

    // each factor a single, the product too: 1.1 × 1.1 × 1.1 as singles
    kx::OddsTable odds = kx::emptyOddsTable();
    odds[1] = odds[4] = odds[7] = 1.1f;
    EXPECT_EQ(spreadRowOdds(u"001:H 002:H 003:H", odds), 1.1f * 1.1f * 1.1f);
    EXPECT_EQ(spreadRowOdds(u"001:H 004:H", odds), 0.0f);  // an event beyond the odds read
    const kx::KeyCell cells[] = {{1, 1}, {2, 1}, {3, 1}};
    EXPECT_EQ(spreadRowOdds(cells, odds), 1.1f * 1.1f * 1.1f);
}

TEST(StakeSpread, EveryReadStartsFromAnEmptyTable) {
    AppFolder folder;
    folder.write(QStringLiteral("kalvex.txt"), {QStringLiteral("2.00 3.00 4.00"), QStringLiteral("1.50 3.20 5.00")});
    kx::OddsTable odds = readSpreadOdds(folder.file(QStringLiteral("kalvex.txt")), 5);
    EXPECT_EQ(odds[4], 1.5f);
    folder.write(QStringLiteral("kalvex.txt"), {QStringLiteral("2.00 3.00 4.00")});
    odds = readSpreadOdds(folder.file(QStringLiteral("kalvex.txt")), 5);
    EXPECT_EQ(odds[4], 0.0f);  // the second event is no longer offered
    EXPECT_EQ(readSpreadOdds(folder.file(QStringLiteral("nincs.txt")), 5), kx::emptyOddsTable());
}

// The worked example, written and read back as slipprint reads it.
TEST(StakeSpread, SpreadsTheWorkedExampleAndSlipprintMatchesEveryRow) {
    AppFolder folder;
    const QString opti = folder.file(QStringLiteral("opti.txt"));
    const kx::KeyRows key = keyRows(kRows);
    const RowPrices prices = priceRows(key, workedOdds());
    EXPECT_EQ(prices.odds, (std::vector<float>{2, 3, 6}));
    EXPECT_EQ(prices.cents, (std::vector<long long>{200, 300, 600}));

    Spread s = spreadStakes(key, prices.cents, 2, opti);
    ASSERT_TRUE(s.written);
    EXPECT_EQ(s.run.units, (std::vector<long long>{4, 3, 2}));
    EXPECT_EQ(kx::stakeTable(s.run),
              (QStringList{kx::kStakeTableHeader, "   1   4    8.00", "   2   3    9.00", "   3   2   12.00"}));
    EXPECT_EQ(kx::unitTotalLabel(s.run), QStringLiteral(" 9"));
    EXPECT_EQ(kx::smallestPayoutLabel(s.run), QStringLiteral("0.89"));
    EXPECT_EQ(kx::largestPayoutLabel(s.run), QStringLiteral("1.33"));

    const auto lines = kx::readStakeFile(opti);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 3u);
    EXPECT_EQ(lines->front().text, QStringLiteral("*   1   4    8.00    001:H"));
    const slipprint::StakePlan plan = slipprint::matchStakePlan(*lines, kRows);
    EXPECT_EQ(plan.unmatchedRows(), 0);
    EXPECT_EQ(plan.unitsByRow, (QStringList{"4", "3", "2"}));

    // M = 3 evens every row out, and the search finds it first
    EXPECT_EQ(searchMultiplier(prices.cents), 3);
    s = spreadStakes(key, prices.cents, 3, opti);
    EXPECT_EQ(s.run.units, (std::vector<long long>{6, 4, 2}));
    EXPECT_EQ(kx::smallestPayoutLabel(s.run), QStringLiteral("1.00"));
    EXPECT_EQ(kx::largestPayoutLabel(s.run), QStringLiteral("1.00"));
}

TEST(StakeSpread, RowsPricedZeroOrStakesTooWideLeaveTheFileAsItWas) {
    AppFolder folder;
    folder.write(QStringLiteral("opti.txt"), {QStringLiteral("régi")});
    const QString opti = folder.file(QStringLiteral("opti.txt"));

    const QStringList withGap{kRows[0], QStringLiteral("004:H"), kRows[2]};  // event 4 has no odds
    Spread s = spreadStakes(keyRows(withGap), centsOf(withGap, workedOdds()), 2, opti);
    ASSERT_TRUE(s.refusal);
    EXPECT_EQ(s.refusal->text, QStringLiteral("HIBA -> a(z) 2. sor oddsa 0 - az opti.txt nem frissült !"));
    EXPECT_EQ(s.refusal->title, QStringLiteral("Dorvak-Soft/2010"));
    EXPECT_EQ(s.refusal->icon, kx::MsgIcon::Critical);
    EXPECT_FALSE(s.written);

    // three units of a row at 60000 return 180000, wider than the file's field
    s = spreadStakes(keyRows({kRows[0]}), {6000000}, 2, opti);
    ASSERT_TRUE(s.refusal);
    EXPECT_FALSE(s.written);
    EXPECT_EQ(*folder.lines(QStringLiteral("opti.txt")), QStringList{QStringLiteral("régi")});

    // a file that cannot be written says so
    s = spreadStakes(keyRows(kRows), centsOf(kRows, workedOdds()), 2, folder.path());
    ASSERT_TRUE(s.refusal);
    EXPECT_EQ(s.refusal->text, QStringLiteral("Hiba a ") + folder.path() + QStringLiteral(" mentésekor - sikertelen mentés !"));
}

namespace {

// The steps as they were done on texts, kept to compare with: the file's
// whole text through the item reader, every row's odds text formatted and
// read back for its hundredths, List2 sorted as text, the stake table as
// texts, "opti.txt" from the rows as texts.
struct TextWay {
    QStringList rows;
    bool badLine = false;
    QStringList oddsTexts;   // List3
    QStringList sortedOdds;  // List2 after the load
    std::vector<long long> cents;
};

TextWay loadAsText(const QString& path, const kx::OddsTable& odds) {
    TextWay way;
    kx::ItemReader reader(*kx::readTextFile(path));
    QString item;
    while (reader.readText(item)) {
        if (!kx::hasKeyRowFormat(item)) {
            way.badLine = true;
            break;
        }
        way.rows.append(item);
    }
    for (const QString& row : way.rows) {
        const float o = float(kx::rowOdds(row, odds, {}, kx::ProductPrecision::SingleSteps));
        way.oddsTexts.append(kx::Format(o, u"######.00").rightJustified(10));
        way.cents.push_back(kx::rowOddsCents(way.oddsTexts.back()));
    }
    way.sortedOdds = way.oddsTexts;
    std::stable_sort(way.sortedOdds.begin(), way.sortedOdds.end(),
                     [](const QString& a, const QString& b) { return kx::compareCp1250(a, b) < 0; });
    return way;
}

QStringList sortedTable(const kx::StakeRun& run) {
    QStringList table = kx::stakeTable(run);
    std::stable_sort(table.begin(), table.end(), [](const QString& a, const QString& b) { return kx::compareCp1250(a, b) < 0; });
    return table;
}

// The two kinds of offer a load meets: odds near 1 over short rows, every
// row's odds below a million; and a player's offer like the demo folder's
// (odds of 1.20 to 19.00) over rows of twelve to fifteen cells, most rows'
// odds a million and more, their texts wider than ten.
struct OfferKind {
    const char* name;
    int fewestCells, mostCells;  // of most rows
    int leastCents, mostCents;   // of an event's odds
    int written, wide;           // at least so many keys wrote opti.txt, had wide texts
};
constexpr OfferKind kOfferKinds[] = {{"near 1", 1, 4, 101, 400, 60, 5}, {"demo-like", 12, 15, 120, 1900, 0, 150}};

// A random key file: rows of the kind's cells (now and then one to
// fifteen), now and then with their last blank, in quotes (blanks inside),
// two items on a line, an unknown letter or event, and rarely a line that
// stops the load.
QStringList randomKeyLines(std::mt19937& random, const OfferKind& kind) {
    std::uniform_int_distribution<int> rows(1, 40), fewCells(kind.fewestCells, kind.mostCells), cells(1, 15),
        event(1, 25), letter(0, 3), odd(0, 30);
    QStringList lines;
    for (int r = rows(random); r > 0; --r) {
        QString row;
        for (int c = odd(random) < 24 ? fewCells(random) : cells(random); c > 0; --c) {
            if (!row.isEmpty()) row += u' ';
            row += QStringLiteral("%1:").arg(event(random), 3, 10, QChar(u'0')) +
                   QChar(u"HDVX"[letter(random) % (odd(random) || odd(random) ? 3 : 4)]);
        }
        switch (odd(random)) {
        case 0: row = u'"' + row + QStringLiteral("  \""); break;
        case 1: row += QStringLiteral(" "); break;
        case 2: row = QStringLiteral("  ") + row + QStringLiteral(",003:V"); break;
        case 3: row = QStringLiteral("\"") + row + QStringLiteral("\" "); break;
        case 4: if (r > 1 && odd(random) < 3) row = QStringLiteral("01:V"); break;
        default: break;
        }
        lines.append(row);
    }
    return lines;
}

// Event odds of two decimals in the kind's range, now and then 0 or large.
kx::OddsTable randomOdds(std::mt19937& random, const OfferKind& kind) {
    std::uniform_int_distribution<int> cents(kind.leastCents, kind.mostCents), odd(0, 150);
    kx::OddsTable odds = kx::emptyOddsTable();
    for (int i = 1; i <= 3 * 25; ++i) {
        const int pick = odd(random);
        odds[std::size_t(i)] = pick == 0 ? 0.0f : pick == 1 ? 9000.0f : float(cents(random)) / 100;
    }
    return odds;
}

}  // namespace

// The load, the pricing, List2 and the spread over compact rows give what
// the same steps over texts gave, line for line and byte for byte, on both
// kinds of offer.
TEST(StakeSpread, CompactRowsGiveWhatTheTextsGave) {
    std::mt19937 random(2026);
    AppFolder folder;
    const QString key = folder.file(QStringLiteral("key.txt"));
    const QString newOpti = folder.file(QStringLiteral("opti.txt"));
    const QString oldOpti = folder.file(QStringLiteral("old_opti.txt"));
    std::uniform_int_distribution<int> multiplier(4, 12);
    for (const OfferKind& kind : kOfferKinds) {
        SCOPED_TRACE(kind.name);
        int written = 0, wide = 0;
        for (int k = 0; k < 200; ++k) {
            folder.write(QStringLiteral("key.txt"), randomKeyLines(random, kind));
            const kx::OddsTable odds = randomOdds(random, kind);
            const TextWay old = loadAsText(key, odds);

            kx::KeyRows rows;
            const KeyAppend added = *appendKeyFile(key, rows);
            ASSERT_EQ(linesOf(rows), old.rows) << k;
            ASSERT_EQ(added.badLine, old.badLine) << k;
            ASSERT_EQ(added.added, old.rows.size()) << k;
            if (old.rows.isEmpty()) continue;

            RowPrices prices = priceRows(rows, odds);
            ASSERT_EQ(prices.cents, old.cents) << k;
            SpreadList list3(SpreadList::Order::Kept);
            list3.showOdds(prices.odds);
            ASSERT_EQ(linesOf(list3), old.oddsTexts) << k;
            SpreadList list2;
            list2.showOdds(std::move(prices.odds));
            ASSERT_EQ(linesOf(list2), old.sortedOdds) << k;
            wide += old.sortedOdds.back().size() > 10;

            const double m = multiplier(random) / 4.0;
            QFile::remove(newOpti);
            QFile::remove(oldOpti);
            Spread spread = spreadStakes(rows, prices.cents, m, newOpti);
            // the old rows as texts, none of them a mark
            const kx::KeyRowsView texts{std::size_t(old.rows.size()), [](std::size_t) { return false; },
                                        [&old](std::size_t row) { return old.rows[qsizetype(row - 1)]; }};
            const kx::StakeRun run = kx::optimiseStakes(old.cents, m, kx::StakeHalving::Never);
            if (!spread.run.empty()) {
                ASSERT_EQ(spread.run.units, run.units) << k;
                const bool fits = !kx::stakeFileRefusal(run, texts);
                ASSERT_EQ(spread.written, fits && kx::writeStakeFile(oldOpti, run, texts)) << k;
                ASSERT_EQ(folder.raw(QStringLiteral("opti.txt")), folder.raw(QStringLiteral("old_opti.txt"))) << k;
                written += spread.written;
                list2.showStakes(std::move(spread.run));
                ASSERT_EQ(linesOf(list2), sortedTable(run)) << k;
            }
        }
        EXPECT_GE(written, kind.written);
        EXPECT_GT(wide, kind.wide);  // odds texts wider than ten characters were sorted too
    }
}

// Odds of a million and more up to the largest single: their texts' order
// and hundredths, found without the texts, are the texts' own.
TEST(StakeSpread, WideOddsFiguresAreThoseOfTheirTexts) {
    std::vector<float> odds{1e6f,       1000000.06f, 9999999.0f,  9999999.5f, 1e7f,       10000001.0f,
                            16777216.0f, 16777218.0f, 99999992.0f, 1e8f,       123456792.0f, 1e9f,
                            2e9f,       1e10f,       1.0000001e10f, 3e15f,    9.2e16f,    1e17f,
                            1e22f,      1e23f,       1e30f,       std::numeric_limits<float>::max()};
    std::mt19937 random(69);
    std::uniform_int_distribution<std::uint32_t> bits(std::bit_cast<std::uint32_t>(1e6f),
                                                      std::bit_cast<std::uint32_t>(std::numeric_limits<float>::max()));
    std::uniform_int_distribution<std::uint32_t> nearMillion(std::bit_cast<std::uint32_t>(1e6f),
                                                             std::bit_cast<std::uint32_t>(1e11f));
    for (int i = 0; i < 4000; ++i) odds.push_back(std::bit_cast<float>(bits(random)));
    for (int i = 0; i < 8000; ++i) odds.push_back(std::bit_cast<float>(nearMillion(random)));

    std::vector<std::pair<std::string, float>> texts;
    for (const float o : odds) {
        ASSERT_TRUE(wideOdds(o)) << o;
        const QString text = rowOddsText(o);
        ASSERT_EQ(wideOddsFigures(o).cents, kx::rowOddsCents(text)) << text.toStdString();
        texts.emplace_back(text.toStdString(), o);
    }
    std::sort(texts.begin(), texts.end());
    for (std::size_t i = 1; i < texts.size(); ++i) {
        const std::uint64_t before = wideOddsFigures(texts[i - 1].second).order;
        const std::uint64_t at = wideOddsFigures(texts[i].second).order;
        if (texts[i - 1].first == texts[i].first) {
            EXPECT_EQ(before, at) << texts[i].first;
        } else {
            EXPECT_LT(before, at) << texts[i - 1].first << " " << texts[i].first;
        }
    }
    EXPECT_FALSE(wideOdds(999999.94f));
    EXPECT_FALSE(wideOdds(std::numeric_limits<float>::infinity()));
}

namespace {

// "Optimalizál" and "Autómatikus" as they were done before the search kept
// its runs: every trial a run of its own, the chosen multiplier spread once
// more, and "opti.txt" written from each row's text.
struct OldSpread {
    int chosen = kx::kFirstSearchMultiplier;
    kx::StakeRun run;
    std::optional<kx::Message> refusal;
    bool written = false;
};

OldSpread oldSpread(const kx::LineList& rows, const std::vector<long long>& cents, double multiplier,
                    const QString& path) {
    OldSpread old;
    if ((old.refusal = zeroOddsRefusal(cents))) return old;
    old.run = kx::optimiseStakes(cents, multiplier, kx::StakeHalving::Never);
    const kx::KeyRowsView texts{std::size_t(rows.count()), [](std::size_t) { return false; },
                                [&rows](std::size_t row) { return rows.line(int(row - 1)); }};
    if ((old.refusal = kx::stakeFileRefusal(old.run, texts))) return old;
    old.written = kx::writeStakeFile(path, old.run, texts);
    return old;
}

OldSpread oldAutomatic(const kx::LineList& rows, const std::vector<long long>& cents, const QString& path) {
    int chosen = kx::kFirstSearchMultiplier;
    if (!zeroOddsRefusal(cents)) {
        chosen = kx::chooseMultiplier([&](int m) {
            const kx::StakeRun run = kx::optimiseStakes(cents, m, kx::StakeHalving::Never);
            return std::llabs(kx::labelCents(kx::smallestPayoutLabel(run)) - kx::labelCents(kx::largestPayoutLabel(run)));
        });
    }
    OldSpread old = oldSpread(rows, cents, chosen, path);
    old.chosen = chosen;
    return old;
}

void expectSameRun(const kx::StakeRun& run, const kx::StakeRun& old, const std::string& what) {
    EXPECT_EQ(run.units, old.units) << what;
    EXPECT_EQ(run.returnCents, old.returnCents) << what;
    EXPECT_EQ(run.totalUnits, old.totalUnits) << what;
    EXPECT_EQ(run.divisor, old.divisor) << what;
    EXPECT_EQ(kx::unitTotalLabel(run), kx::unitTotalLabel(old)) << what;
    EXPECT_EQ(kx::smallestPayoutLabel(run), kx::smallestPayoutLabel(old)) << what;
    EXPECT_EQ(kx::largestPayoutLabel(run), kx::largestPayoutLabel(old)) << what;
}

}  // namespace

// The search that keeps its chosen run and the spread written from the rows'
// cells give what trial after trial and the rows' texts gave: the
// multiplier, the run, the labels, the refusal and "opti.txt" byte for byte,
// over rows held as texts or marked, rows priced 0 and stakes too wide.
TEST(StakeSpread, SearchKeepingItsRunAndFileFromCellsGiveWhatTrialByTrialGave) {
    std::mt19937 random(1999);
    AppFolder folder;
    const QString key = folder.file(QStringLiteral("key.txt"));
    const QString newOpti = folder.file(QStringLiteral("opti.txt")), oldOpti = folder.file(QStringLiteral("old_opti.txt"));
    std::uniform_int_distribution<int> odd(0, 19), extreme(0, 2), quarters(8, 80);
    int atFirst = 0, atLast = 0, zero = 0, tooWide = 0, written = 0, withText = 0;
    for (int k = 0; k < 300; ++k) {
        const std::string what = "key " + std::to_string(k);
        folder.write(QStringLiteral("key.txt"), randomKeyLines(random, kOfferKinds[0]));
        kx::KeyRows rows;
        ASSERT_TRUE(appendKeyFile(key, rows)) << what;
        // rows led by "*", as cells and as text: no mark here
        if (odd(random) < 4) rows.addLine(QStringLiteral("* 001:H 002:D"));
        if (odd(random) < 4) rows.addLine(QStringLiteral("*x 001:H"));
        if (rows.count() == 0) continue;
        bool text = false;
        for (int i = 0; i < rows.count(); ++i) text = text || !rows.holdsCells(i);
        withText += text;

        std::vector<long long> cents = priceRows(rows, randomOdds(random, kOfferKinds[0])).cents;
        switch (odd(random)) {
        case 0:  // every row alike: every spread the same, the first multiplier
            std::fill(cents.begin(), cents.end(), 150);
            break;
        case 1:  // payouts so far apart that no spread is below the labels' widest
            for (std::size_t i = 0; i < cents.size(); ++i) cents[i] = i % 2 ? 1 : 2'000'000'000;
            break;
        case 2:  // now and then a return too wide for the file
            cents[std::size_t(k) % cents.size()] = 10'000'000 * extreme(random) + 1;
            break;
        default: break;
        }

        QFile::remove(newOpti);
        QFile::remove(oldOpti);
        const OldSpread old = oldAutomatic(rows, cents, oldOpti);
        // the window's own step
        const AutomaticSpread automatic = automaticSpread(rows, cents, newOpti);
        const std::optional<Spread> spread = automatic.spread;
        const int chosen = automatic.multiplier;
        if (!zeroOddsRefusal(cents)) {
            EXPECT_EQ(searchMultiplier(cents), chosen) << what;
        }
        ASSERT_EQ(chosen, old.chosen) << what;
        expectSameRun(spread->run, old.run, what);
        ASSERT_EQ(spread->refusal.has_value(), old.refusal.has_value()) << what;
        if (old.refusal) {
            EXPECT_EQ(spread->refusal->text, old.refusal->text) << what;
        }
        ASSERT_EQ(spread->written, old.written) << what;
        ASSERT_EQ(folder.exists(QStringLiteral("opti.txt")), folder.exists(QStringLiteral("old_opti.txt"))) << what;
        ASSERT_EQ(folder.raw(QStringLiteral("opti.txt")), folder.raw(QStringLiteral("old_opti.txt"))) << what;
        atFirst += !old.run.empty() && chosen == kx::kFirstSearchMultiplier;
        atLast += chosen == kx::kLastSearchMultiplier;
        zero += old.run.empty();
        tooWide += !old.run.empty() && old.refusal.has_value();
        written += old.written;

        // "Optimalizál" at the search's bounds and between them
        for (const double m : {2.0, 20.0, quarters(random) / 4.0}) {
            QFile::remove(newOpti);
            QFile::remove(oldOpti);
            const Spread s = spreadStakes(rows, cents, m, newOpti);
            const OldSpread o = oldSpread(rows, cents, m, oldOpti);
            expectSameRun(s.run, o.run, what);
            ASSERT_EQ(s.refusal.has_value(), o.refusal.has_value()) << what;
            ASSERT_EQ(s.written, o.written) << what;
            ASSERT_EQ(folder.raw(QStringLiteral("opti.txt")), folder.raw(QStringLiteral("old_opti.txt"))) << what;
        }
    }
    EXPECT_GT(atFirst, 20);
    EXPECT_GT(atLast, 50);
    EXPECT_GT(zero, 50);
    EXPECT_GT(tooWide, 20);
    EXPECT_GT(written, 50);
    EXPECT_GT(withText, 100);
}

// List2 as a sorted list of texts: the stake table of a key of a million rows
// and more (a row field of seven) still leads with its header, and a line of
// another kind goes to its place among the others.
TEST(StakeSpread, TheSpreadListSortsAsText) {
    kx::StakeRun run;
    run.units.assign(1'000'001, 1);
    run.returnCents.assign(run.units.size(), 150);
    run.totalUnits = 1'000'001;
    run.smallestReturnCents = run.largestReturnCents = 150;
    SpreadList list;
    list.showStakes(run);
    ASSERT_EQ(list.count(), 1'000'002);
    EXPECT_EQ(list.line(0), kx::kStakeTableHeader);
    for (int i : {1, 2, 9, 10, 11, 999'999, 1'000'001}) {
        EXPECT_EQ(list.line(i), kx::stakeTableLine(run.entry(std::size_t(i)), 7)) << i;
        EXPECT_LT(kx::compareCp1250(list.line(i - 1), list.line(i)), 0) << i;
    }

    list.showOdds({2.5f, 0.5f, 12.0f});
    list.addLine(QStringLiteral("     3.00"));
    EXPECT_EQ(linesOf(list), (QStringList{"       .50", "      2.50", "     12.00", "     3.00"}));
    list.removeLine(0);
    EXPECT_EQ(list.count(), 3);
    list.clear();
    EXPECT_EQ(list.count(), 0);
}

// A list of tens of thousands of odds, from 0 to beyond a million, zero and
// equal odds among them, shows its texts in the order sorting the texts
// gives, both in its order and as they came.
TEST(StakeSpread, ALargeListOfOddsShowsItsTextsSorted) {
    std::mt19937 random(70);
    std::uniform_int_distribution<int> kind(0, 9), cents(0, 99'999'999);
    std::uniform_real_distribution<float> wide(1e6f, 1e12f);
    std::vector<float> odds;
    for (int i = 0; i < 30'000; ++i) {
        const int k = kind(random);
        odds.push_back(k == 0 ? 0.0f : k < 4 ? float(cents(random)) / 100 : k < 6 ? 2.5f : wide(random));
    }
    QStringList texts;
    for (const float o : odds) texts.append(rowOddsText(o));
    SpreadList kept(SpreadList::Order::Kept);
    kept.showOdds(odds);
    EXPECT_EQ(linesOf(kept), texts);
    std::stable_sort(texts.begin(), texts.end(),
                     [](const QString& a, const QString& b) { return kx::compareCp1250(a, b) < 0; });
    SpreadList sorted;
    sorted.showOdds(std::move(odds));
    EXPECT_EQ(linesOf(sorted), texts);
}

// A step over every row of a large key lets the window paint now and then.
TEST(StakeSpread, LongStepsPollAsTheyGo) {
    AppFolder folder;
    QStringList lines(70'000, QStringLiteral("001:H 002:H"));
    folder.write(QStringLiteral("key.txt"), lines);
    int polls = 0;
    const Poll poll = [&polls] { ++polls; };
    kx::KeyRows rows;
    ASSERT_EQ(appendKeyFile(folder.file(QStringLiteral("key.txt")), rows, poll)->added, 70'000);
    EXPECT_GT(std::exchange(polls, 0), 0);
    const RowPrices prices = priceRows(rows, workedOdds(), poll);
    EXPECT_GT(std::exchange(polls, 0), 0);
    EXPECT_TRUE(spreadStakes(rows, prices.cents, 2, folder.file(QStringLiteral("opti.txt")), poll).written);
    EXPECT_GT(std::exchange(polls, 0), 1);
    EXPECT_EQ(searchMultiplier(prices.cents, poll), 2);
    EXPECT_GE(polls, 19);  // every trial polls, between its passes too
}

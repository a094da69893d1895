#include <gtest/gtest.h>

#include "common/stake_line.h"
#include "common/text_file.h"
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

}  // namespace

TEST(StakeSpread, KeysAppendUntilALineThatIsNoKeyRow) {
    QStringList rows{QStringLiteral("009:V")};
    KeyAppend a = appendKeyRows(QStringLiteral("  001:H 002:D \r\n\"003:V \"\r\n"), rows);
    EXPECT_EQ(a.added, 2);
    EXPECT_FALSE(a.badLine);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("009:V"), QStringLiteral("001:H 002:D"), QStringLiteral("003:V")}));

    for (const char* text : {"001:H\r\n002:D\r\n01:V\r\n004:H\r\n", "001:H\r\n002:D\r\n\r\n004:H\r\n"}) {
        QStringList more;
        a = appendKeyRows(QString::fromLatin1(text), more);
        EXPECT_TRUE(a.badLine) << text;  // an empty line stops the load as a bad one does
        EXPECT_EQ(more.size(), 2) << text;
    }
    EXPECT_EQ(badKeyMessage().text, QStringLiteral("Hibás kulcsformátun !"));
    EXPECT_EQ(badKeyMessage().title, QStringLiteral("KALVEX'99"));
    EXPECT_FALSE(appendKeyFile(QStringLiteral("/nincs/ilyen.txt"), rows));
}

TEST(StakeSpread, RowOddsTextsAreTenWideWithoutAZeroBeforeThePoint) {
    const struct {
        float odds;
        const char* text;
    } cases[] = {{0.0f, "       .00"}, {0.5f, "       .50"}, {2.0f, "      2.00"}, {12345.678f, "  12345.68"},
                 {123456.7f, " 123456.70"}};
    for (const auto& c : cases) EXPECT_EQ(rowOddsText(c.odds), QString::fromLatin1(c.text)) << c.odds;

    // each factor a single, the product too: 1.1 × 1.1 × 1.1 as singles
    kx::OddsTable odds = kx::emptyOddsTable();
    odds[1] = odds[4] = odds[7] = 1.1f;
    EXPECT_EQ(spreadRowOdds(u"001:H 002:H 003:H", odds), 1.1f * 1.1f * 1.1f);
    EXPECT_EQ(spreadRowOdds(u"001:H 004:H", odds), 0.0f);  // an event beyond the odds read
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
    const QStringList texts = rowOddsTexts(kRows, workedOdds());
    EXPECT_EQ(texts, (QStringList{"      2.00", "      3.00", "      6.00"}));

    Spread s = spreadStakes(kRows, oddsCentsOf(texts), 2, opti);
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
    EXPECT_EQ(searchMultiplier(oddsCentsOf(texts)), 3);
    s = spreadStakes(kRows, oddsCentsOf(texts), 3, opti);
    EXPECT_EQ(s.run.units, (std::vector<long long>{6, 4, 2}));
    EXPECT_EQ(kx::smallestPayoutLabel(s.run), QStringLiteral("1.00"));
    EXPECT_EQ(kx::largestPayoutLabel(s.run), QStringLiteral("1.00"));
}

TEST(StakeSpread, RowsPricedZeroOrStakesTooWideLeaveTheFileAsItWas) {
    AppFolder folder;
    folder.write(QStringLiteral("opti.txt"), {QStringLiteral("régi")});
    const QString opti = folder.file(QStringLiteral("opti.txt"));

    const QStringList withGap{kRows[0], QStringLiteral("004:H"), kRows[2]};  // event 4 has no odds
    Spread s = spreadStakes(withGap, oddsCentsOf(rowOddsTexts(withGap, workedOdds())), 2, opti);
    ASSERT_TRUE(s.refusal);
    EXPECT_EQ(s.refusal->text, QStringLiteral("HIBA -> a(z) 2. sor oddsa 0 - az opti.txt nem frissült !"));
    EXPECT_EQ(s.refusal->title, QStringLiteral("Dorvak-Soft/2010"));
    EXPECT_EQ(s.refusal->icon, kx::MsgIcon::Critical);
    EXPECT_FALSE(s.written);

    // three units of a row at 60000 return 180000, wider than the file's field
    s = spreadStakes({kRows[0]}, {6000000}, 2, opti);
    ASSERT_TRUE(s.refusal);
    EXPECT_FALSE(s.written);
    EXPECT_EQ(*folder.lines(QStringLiteral("opti.txt")), QStringList{QStringLiteral("régi")});

    // a file that cannot be written says so
    s = spreadStakes(kRows, oddsCentsOf(rowOddsTexts(kRows, workedOdds())), 2, folder.path());
    ASSERT_TRUE(s.refusal);
    EXPECT_EQ(s.refusal->text, QStringLiteral("Hiba a ") + folder.path() + QStringLiteral(" mentésekor - sikertelen mentés !"));
}

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/key_rows.h"
#include "common/text_file.h"
#include "common/stake_line.h"
#include "slipprint/stake_plan.h"

using namespace slipprint;

namespace {
// The plan line of a row as the stake optimisation writes it.
kx::StakeLine planLine(long long number, long long units, const QString& row) {
    return kx::readStakeLine(kx::stakeLine({number, units, 123}, row).value());
}
const QString A = QStringLiteral("001:H 002:D ");
const QString B = QStringLiteral("001:D 002:D ");
const QString C = QStringLiteral("001:V 002:H ");
const QString D = QStringLiteral("003:H 004:V ");
}  // namespace

TEST(StakePlan, EachRowTakesTheUnitsOfTheLineWrittenForIt) {
    struct Case {
        const char* what;
        std::vector<kx::StakeLine> plan;
        QStringList rows;
        QStringList units;
        std::vector<int> shownRows;
    };
    const Case cases[] = {
        {"the plan of the key", {planLine(1, 3, A), planLine(2, 1, B), planLine(3, 12, C)}, {A, B, C}, {"3", "1", "12"},
         {0, 1, 2}},
        {"a line missing in the middle", {planLine(1, 3, A), planLine(3, 12, C), planLine(4, 7, D)}, {A, B, C, D},
         {"3", "", "12", "7"}, {0, 2, 3}},
        {"a row deleted since", {planLine(1, 3, A), planLine(2, 1, B), planLine(3, 12, C)}, {A, C}, {"3", "12"},
         {0, 1}},
        {"a plan for another key", {planLine(1, 3, D), planLine(2, 1, D)}, {A, B}, {"", ""}, {}},
        {"a line more at the end", {planLine(1, 3, A), planLine(2, 4, B)}, {A}, {"3"}, {0}},
        {"units of a thousand and more are read whole", {planLine(1, 1000, A), planLine(2, 2345, B)}, {A, B},
         {"1000", "2345"}, {0, 1}},
        {"trailing blank on one side only", {planLine(1, 5, A.trimmed())}, {A}, {"5"}, {0}},
        {"a lower-case pick is another row", {planLine(1, 5, QStringLiteral("001:h 002:D"))}, {A}, {""}, {}},
        {"equal rows take their lines in turn", {planLine(1, 2, A), planLine(2, 9, A)}, {A, A}, {"2", "9"}, {0, 1}},
        {"the leading cells of a row", {planLine(1, 6, QStringLiteral("001:H"))}, {A}, {"6"}, {0}},
    };
    for (const Case& c : cases) {
        const StakePlan plan = matchStakePlan(c.plan, c.rows);
        EXPECT_EQ(plan.unitsByRow, c.units) << c.what;
        EXPECT_EQ(plan.shownRow, c.shownRows) << c.what;
        EXPECT_EQ(plan.lines.size(), qsizetype(c.plan.size())) << c.what;
        int unmatched = 0;
        for (const QString& u : c.units) unmatched += u.isEmpty();
        EXPECT_EQ(plan.unmatchedRows(), unmatched) << c.what;
        // the rows of a key list, painting, match the same lines
        kx::KeyRows keyRows;
        for (const QString& row : c.rows) keyRows.addLine(row);
        const StakePlan listed = matchStakePlan(c.plan, keyRows, [] {});
        EXPECT_EQ(listed.unitsByRow, plan.unitsByRow) << c.what;
        EXPECT_EQ(listed.lineOfRow, plan.lineOfRow) << c.what;
        EXPECT_EQ(listed.shown, plan.shown) << c.what;
        EXPECT_EQ(listed.shownRow, plan.shownRow) << c.what;
        EXPECT_EQ(listed.lines, plan.lines) << c.what;
    }
}

// A plan of many rows, read and matched painting, gives what it gives
// without: over the pieces the read decodes one at a time, with every kind
// of line end, lines of a row missing and rows out of the plan's order.
TEST(StakePlan, APlanReadAndMatchedPaintingIsTheSame) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("opti.txt"));
    constexpr int kRows = 60000;  // some 6 MB
    QStringList rows;
    QByteArray bytes;
    for (int r = 0; r < kRows; ++r) {
        QString row;
        for (int c = 0; c < 12; ++c) row += QStringLiteral("%1:%2 ").arg(c + 1, 3, 10, QChar(u'0')).arg(QChar(u"HDV"[(r >> c) % 3]));
        row += QString(QChar(0x151));  // a letter of code page 1250 beyond ASCII
        rows << row;
        if (r % 997 == 5) continue;
        const int written = r % 1001 == 7 ? r - 3 : r;
        bytes += kx::toCp1250(kx::stakeLine({written + 1, 1 + r % 50, 100}, rows.value(written, row)).value());
        bytes += r % 3 == 0 ? "\r\n" : (r % 3 == 1 ? "\n" : "\r");
    }
    bytes += kx::toCp1250(kx::stakeLine({1, 2, 100}, rows[0]).value());  // a last line without its end
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    const auto plain = kx::readStakeFile(path);
    int polls = 0;
    const auto painted = kx::readStakeFile(path, nullptr, [&polls] { ++polls; });
    ASSERT_TRUE(plain && painted);
    EXPECT_GT(polls, 2 * kRows / 4096);  // the split and the parse, each a poll every few thousand lines
    ASSERT_EQ(painted->size(), plain->size());
    for (std::size_t i = 0; i < plain->size(); ++i) ASSERT_EQ((*painted)[i].text, (*plain)[i].text) << i;
    kx::KeyRows keyRows;
    for (const QString& row : rows) keyRows.addLine(row);
    polls = 0;
    const StakePlan listed = matchStakePlan(*painted, keyRows, [&polls] { ++polls; });
    EXPECT_GE(polls, kRows / 4096);
    const StakePlan plan = matchStakePlan(*plain, rows);
    EXPECT_GT(plan.unmatchedRows(), 0);
    EXPECT_EQ(listed.unitsByRow, plan.unitsByRow);
    EXPECT_EQ(listed.lineOfRow, plan.lineOfRow);
    EXPECT_EQ(listed.shown, plan.shown);
}

TEST(StakePlan, ShownLinesCarryTheNumberOfTheRowTheyMatched) {
    const std::vector<kx::StakeLine> lines = {planLine(1, 3, A), planLine(3, 12, C)};
    const StakePlan plan = matchStakePlan(lines, {A, B, C});
    ASSERT_EQ(plan.shown.size(), 2);
    EXPECT_EQ(plan.shown[0], QStringLiteral("1  ") + lines[0].text);
    EXPECT_EQ(plan.shown[1], QStringLiteral("3  ") + lines[1].text);
    EXPECT_EQ(plan.lineOfRow, (std::vector<int>{0, -1, 1}));
    // a line too short for a row part belongs to no row
    EXPECT_EQ(matchStakePlan({kx::readStakeLine(QStringLiteral("*   1   3"))}, {A}).unmatchedRows(), 1);
}

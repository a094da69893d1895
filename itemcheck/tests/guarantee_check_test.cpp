#include "common/guarantee_check.h"

#include <gtest/gtest.h>

#include <random>

#include "itemcheck/guarantee_reference.h"
#include "common/item_key.h"

using namespace itemcheck;

namespace {

// Key list lines from rows of positions: one blank and "000 " fields.
QStringList keyLines(const std::vector<std::vector<int>>& rows) {
    QStringList lines;
    for (const auto& row : rows) {
        QString line = QStringLiteral(" ");
        for (int p : row) line += QStringLiteral("%1 ").arg(p, 3, 10, QChar(u'0'));
        line.chop(1);
        lines.append(line);
    }
    return lines;
}

GuaranteeListing fastListing(const QStringList& lines, int k, std::int64_t limit = -1) {
    const ItemKey key = itemKeyFromLines(lines);
    const auto guarantee =
        checkGuarantee(checkRows(key.rows, key.rowLength), key.positionCount, k, {}, limit);
    EXPECT_TRUE(guarantee.has_value());
    return guaranteeListing(guarantee.value_or(Guarantee{}), key.rowLength);
}

GuaranteeListing referenceListing(const QStringList& lines, int k, std::int64_t limit = -1) {
    const ItemKey key = itemKeyFromLines(lines);
    const WorstCases worst = referenceWorstCases(key.rows.lines(), key.positionCount, key.rowLength, k, limit);
    return guaranteeListing(worst.rows, worst.examples, key.rowLength);
}

TEST(GuaranteeCheck, ListsTheWorkedKeys) {
    struct Case {
        std::vector<std::vector<int>> rows;
        int k;
        QStringList counts, examples;
    };
    const std::vector<std::vector<int>> four{{1, 2, 3}, {1, 4, 5}, {2, 4, 6}, {3, 5, 6}};
    const Case cases[] = {
        {four, 3, {"  3    0", "  2    2", "  1    0"}, {"  3   ", "  2   01 02 05", "  1   "}},
        {four, 4, {"  3    0", "  2    4", "  1    0"}, {"  3   ", "  2   01 02 05 06", "  1   "}},
        {{{1, 2}, {3, 4}}, 3, {"  2    1", "  1    0"}, {"  2   01 02 03", "  1   "}},
        // every subset lies whole in a row: the first one with the fewest is the example
        {{{1, 2, 3, 4, 5}}, 3,
         {"  5    0", "  4    0", "  3    1", "  2    0", "  1    0"},
         {"  5   ", "  4   ", "  3   01 02 03", "  2   ", "  1   "}},
        // a subset that touches no row: every level reads 0
        {{{1, 2, 7, 8, 9}}, 3,
         {"  5    0", "  4    0", "  3    0", "  2    0", "  1    0"},
         {"  5   ", "  4   ", "  3   ", "  2   ", "  1   "}},
    };
    for (const Case& c : cases) {
        const GuaranteeListing fast = fastListing(keyLines(c.rows), c.k);
        EXPECT_EQ(fast.counts, c.counts);
        EXPECT_EQ(fast.examples, c.examples);
        const GuaranteeListing reference = referenceListing(keyLines(c.rows), c.k);
        EXPECT_EQ(reference.counts, c.counts);
        EXPECT_EQ(reference.examples, c.examples);
    }
}

TEST(GuaranteeCheck, ListsLevelsFromTenWithOneCharacterMoreAndCountsPast9999) {
    const std::vector<std::vector<int>> rows(10000, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const GuaranteeListing listing = fastListing(keyLines(rows), 3);
    ASSERT_EQ(listing.counts.size(), 10);
    EXPECT_EQ(listing.counts[0], "  10    0");
    EXPECT_EQ(listing.counts[7], "  3    10000");
    EXPECT_EQ(listing.examples[7], "  3   01 02 03");

    // a row longer than seventeen fields: the levels go up to its length
    std::vector<int> twenty;
    for (int p = 1; p <= 20; ++p) twenty.push_back(p);
    const GuaranteeListing longRow = fastListing(keyLines({twenty}), 3);
    ASSERT_EQ(longRow.counts.size(), 20);
    EXPECT_EQ(longRow.counts[0], "  20    0");
    EXPECT_EQ(longRow.counts[17], "  3    1");
}

// Small random keys with everything the reading must get right: repeated
// positions, rows longer and shorter than the last, positions 0 and above 90,
// gaps, and fields that are no number.
TEST(GuaranteeCheck, FastCheckListsWhatTheLiteralOneLists) {
    std::mt19937 random(20261216);
    const auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int trial = 0; trial < 160; ++trial) {
        const int positions = draw(3, 11);
        const int rowCount = draw(1, 24);
        QStringList lines;
        for (int r = 0; r < rowCount; ++r) {
            QString line = QStringLiteral(" ");
            const int fields = draw(1, 7);
            for (int f = 0; f < fields; ++f) {
                const int kind = draw(0, 19);
                int p = draw(1, positions);
                if (kind == 0) p = 0;
                if (kind == 1) p = draw(91, 999);
                if (kind == 2) p = positions + 2;  // leaves a gap
                line += kind == 3 ? QStringLiteral("abc ") : QStringLiteral("%1 ").arg(p, 3, 10, QChar(u'0'));
            }
            if (draw(0, 1) == 1) line.chop(1);
            lines.append(line);
        }
        const ItemKey key = itemKeyFromLines(lines);
        if (key.positionCount < 3) continue;
        const int k = draw(3, std::min(key.positionCount, 7));
        const std::int64_t limit = draw(0, 3) == 0 ? draw(1, 40) : -1;
        const GuaranteeListing fast = fastListing(lines, k, limit);
        const GuaranteeListing reference = referenceListing(lines, k, limit);
        ASSERT_EQ(fast.counts, reference.counts) << lines.join('|').toStdString() << " k " << k << " limit " << limit;
        ASSERT_EQ(fast.examples, reference.examples) << lines.join('|').toStdString() << " k " << k;
    }
}

TEST(GuaranteeCheck, StopsWhenThePollSaysSoAndCountsEverySubsetItSkips) {
    // one block of positions per row: no subset is ever left out early
    std::vector<std::vector<int>> blocks;
    for (int first = 1; first <= 90; first += 15) {
        std::vector<int> row;
        for (int p = first; p < first + 15; ++p) row.push_back(p);
        blocks.push_back(row);
    }
    const std::vector<kx::PositionSet> rows = checkRows(keyLines(blocks), 15);
    int polls = 0;
    std::int64_t lastDone = 0;
    const auto stopped = checkGuarantee(rows, 90, 16, [&](std::int64_t done) {
        EXPECT_GE(done, lastDone);
        lastDone = done;
        return ++polls == 3;
    });
    EXPECT_FALSE(stopped.has_value());
    EXPECT_EQ(polls, 3);

    // a key that decides its worst case early: the rest is counted, not tested
    const auto whole = checkGuarantee(checkRows(keyLines({{1, 2, 3}, {4, 5, 6}}), 3), 6, 3);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->level, 2);
    EXPECT_EQ(whole->rows, 1);
    EXPECT_EQ(whole->example, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(whole->subsets, 20);
    const auto first = checkGuarantee(rows, 90, 16, {}, 1000);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->subsets, 1000);
}

}  // namespace

#include <gtest/gtest.h>

#include "kalvex/core/odds_range.h"
#include "kalvex/core/pick_shortcuts.h"

using namespace kalvex;

namespace {
KalvexState offer(const std::vector<std::array<float, 3>>& events) {
    KalvexState s;
    s.EventCount = qint16(events.size());
    s.CellCount = qint16(events.size() * 3);
    for (std::size_t e = 0; e < events.size(); ++e)
        for (int k = 1; k <= 3; ++k) s.Odds[std::size_t(kx::cellIndex(int(e) + 1, k))] = events[e][std::size_t(k - 1)];
    return s;
}
std::vector<std::pair<int, int>> cellsOf(const std::vector<RankedCell>& cells) {
    std::vector<std::pair<int, int>> out;
    for (const RankedCell& c : cells) out.emplace_back(c.serial, c.column);
    return out;
}
using Cells = std::vector<std::pair<int, int>>;
}  // namespace

TEST(PickShortcuts, CountOfEvents) {
    struct Case {
        const char* text;
        double n;
        bool reset;
    };
    const Case cases[] = {{"", 30, true}, {"0", 30, true}, {"abc", 30, true}, {"45", 30, true},
                          {"5", 5, false}, {"-2", -2, false}, {"40", 40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ShortcutCount got = shortcutCount(QString::fromLatin1(c.text), 40);
        EXPECT_EQ(got.n, c.n);
        EXPECT_EQ(got.reset, c.reset);
    }
}

TEST(PickShortcuts, FavouritesAndSurprisesRankTheOfferedCells) {
    const KalvexState s = offer({{2.0f, 3.0f, 1.5f}, {1.5f, 0, 4.0f}, {0, 0, 0}, {120.0f, 1.2f, 150.0f}});
    const auto favourites = rankCells(s, false);
    // equal odds: the home cell first even on the later event, then the lower serial
    EXPECT_EQ(cellsOf(favourites), (Cells{{4, 2}, {2, 1}, {1, 3}, {1, 1}, {1, 2}, {2, 3}, {4, 1}, {4, 3}}));
    EXPECT_EQ(favourites[0].key, QStringLiteral("01.20002004"));
    EXPECT_EQ(cellsOf(shortcutPicks(favourites, 30)), (Cells{{4, 2}, {2, 1}, {1, 3}}));
    EXPECT_EQ(cellsOf(shortcutPicks(favourites, 2)), (Cells{{4, 2}, {2, 1}}));
    EXPECT_TRUE(shortcutPicks(favourites, -1).empty());
    // the highest odds first, also above 100
    EXPECT_EQ(cellsOf(shortcutPicks(rankCells(s, true), 30)), (Cells{{4, 3}, {2, 3}, {1, 2}}));
}

TEST(PickShortcuts, PickFileRoundTrip) {
    KalvexState s = offer({{2, 3, 4}, {2, 3, 4}, {2, 3, 4}});
    s.PickFlag[2] = 1;
    s.PickFlag[4] = s.PickFlag[5] = s.PickFlag[6] = 1;
    const QStringList lines = pickFileLines(s);
    EXPECT_EQ(lines, (QStringList{"0,1,0", "1,1,1", "0,0,0"}));
    const auto records = readPickRecords(lines.join("\r\n") + "\r\n");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(records[1], (std::array<bool, 3>{true, true, true}));
}

TEST(PickShortcuts, PickRecordsStopAtWhatCannotBeRead) {
    struct Case {
        const char* content;
        std::size_t records;
    };
    const Case cases[] = {
        {"", 0},
        {"1 0 0\r\n0,1,0\r\n", 2},     // blanks and commas alike
        {"1,0\r\n0,1,0\r\n", 1},       // items are taken three at a time across lines
        {"1,0,0\r\n0,x,0\r\n1,1,1", 1},  // a damaged record ends the reading
        {"1,0,0\r\n0,1", 1},           // a record cut short
        {"2,1,0\r\n", 1},              // only 1 is a pick
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(readPickRecords(QString::fromLatin1(c.content)).size(), c.records);
    }
    EXPECT_EQ(readPickRecords("2,1,0")[0], (std::array<bool, 3>{false, true, false}));
}

TEST(OddsRange, MarksTheOfferedCellsInRange) {
    const KalvexState s = offer({{1.5f, 3.2f, 2.0f}, {1.7f, 0, 1.49f}, {2.01f, 1.6f, 5.0f}});
    OddsRangeResult r = selectOddsRange({"1.5", "2", "", ""}, s);
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(r.firstText, QStringLiteral("1"));
    EXPECT_EQ(r.lastText, QStringLiteral("3"));
    EXPECT_EQ(r.cells, (std::vector<int>{1, 3, 4, 8}));
    r = selectOddsRange({"", "1.7", "2", "9"}, s);  // minimum 0; 1.7 equals the bound
    EXPECT_EQ(r.cells, (std::vector<int>{4, 6, 8}));
    EXPECT_FALSE(r.firstText);
    EXPECT_EQ(r.lastText, QStringLiteral("3"));
    EXPECT_TRUE(selectOddsRange({"1", "1.1", "", ""}, s).cells.empty());
}

TEST(OddsRange, BadParameters) {
    const KalvexState s = offer({{1.5f, 3.2f, 2.0f}, {1.7f, 0, 1.49f}, {2.01f, 1.6f, 5.0f}});
    for (OddsRangeInput in : {OddsRangeInput{"1", "", "", ""}, OddsRangeInput{"1", "abc", "", ""},
                              OddsRangeInput{"3", "2", "", ""}, OddsRangeInput{"1", "2", "3", "2"}}) {
        SCOPED_TRACE(in.minimum.toStdString() + "/" + in.maximum.toStdString());
        const OddsRangeResult r = selectOddsRange(in, s);
        EXPECT_FALSE(r.valid);
        EXPECT_TRUE(r.cells.empty());
    }
    // negative and fractional serials
    const OddsRangeResult r = selectOddsRange({"1", "9", "-4", "2.7"}, s);
    EXPECT_EQ(r.firstText, QStringLiteral("1"));
    EXPECT_EQ(r.cells, (std::vector<int>{1, 2, 3, 4, 6}));
}

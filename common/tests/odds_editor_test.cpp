#include <gtest/gtest.h>

#include "common/numbers.h"
#include "common/odds_editor.h"

using namespace kx;

TEST(OddsEditor, KeyFilter) {
    struct Case {
        const char* text;
        int key;
        int decimalChar;
        int result;
    } cases[] = {
        {"1", ',', '.', '.'},   // a comma becomes a point
        {"1", '.', '.', '.'},
        {"1", '.', ',', 0},     // with another separator no decimal can be typed
        {"1", ',', ',', 0},
        {"", '7', '.', '7'},
        {"", 'a', '.', 0},
        {"12.34", '5', '.', 0},  // a sixth character
        {"12.34", 8, '.', 8},    // backspace always works
        {"123456", 8, '.', 8},
        {"", 8, 0, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filterEditorKey(QString::fromLatin1(c.text), c.key, c.decimalChar), c.result)
            << c.text << " " << c.key;
}

TEST(OddsEditor, MovesStayInsideTheOddsArea) {
    const int events = 5;
    EXPECT_EQ(editorMove({2, 1}, 2, 0, events), (CellPos{2, 1}));  // left in H
    EXPECT_EQ(editorMove({1, 2}, 0, 2, events), (CellPos{1, 2}));  // up on event 1
    EXPECT_EQ(editorMove({2, 3}, 1, 0, events), (CellPos{2, 3}));  // right in V
    EXPECT_EQ(editorMove({5, 1}, 0, 1, events), (CellPos{5, 1}));  // down on the last
    EXPECT_EQ(editorMove({2, 2}, 1, 0, events), (CellPos{2, 3}));
    EXPECT_EQ(editorMove({0, 0}, 0, 0, events), (CellPos{1, 1}));  // clamped even without a step
}

TEST(OddsEditor, EnterGoesRightThenWraps) {
    EXPECT_EQ(cellAfterEnter(4, 3, 10), (CellPos{5, 1}));
    EXPECT_EQ(cellAfterEnter(10, 3, 10), (CellPos{10, 1}));
    EXPECT_EQ(cellAfterEnter(4, 1, 10), (CellPos{4, 2}));
}

TEST(OddsEditor, MaximumOdds) {
    EXPECT_EQ(readMaxOdds("1500").value, 1500.0f);
    EXPECT_FALSE(readMaxOdds("1500").reset);
    EXPECT_EQ(readMaxOdds("0").value, 0.0f);
    EXPECT_EQ(readMaxOdds("-5").value, -5.0f);
    for (const char* bad : {"", "12abc", "1e999"}) {
        EXPECT_TRUE(readMaxOdds(bad).reset) << bad;
        EXPECT_EQ(readMaxOdds(bad).value, 2000.0f) << bad;
    }
}

TEST(OddsEditor, HelpTextShowsThePayoutCap) {
    kx::SetGroupSeparator(u' ');
    EXPECT_EQ(maxOddsHelpText(2000), QStringLiteral("A maximális ODDS állítható be (200 000 Ft -> 2000-odds) !"));
}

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
    const QString beyondSingle = QStringLiteral("1") + QString(39, u'0');  // 1e39: a double, not a single
    const struct {
        QString text;
        float value;
        std::optional<QString> boxText;
    } cases[] = {
        {"1500", 1500.0f, std::nullopt},
        {"0", 0.0f, std::nullopt},
        {"-5", -5.0f, std::nullopt},
        {"123456792", 123456792.0f, std::nullopt},
        {"", 2000.0f, "2000"},
        {"12abc", 2000.0f, "2000"},
        {"1e3", 2000.0f, "2000"},
        {QString(400, u'9'), 2000.0f, "2000"},
        {beyondSingle, 1500.0f, "1500"},
        {u'-' + beyondSingle, 1500.0f, "1500"},
    };
    for (const auto& c : cases) {
        const MaxOddsEntry entry = readMaxOdds(c.text, 1500.0f);
        EXPECT_EQ(entry.value, c.value) << c.text.toStdString();
        EXPECT_EQ(entry.boxText, c.boxText) << c.text.toStdString();
    }
}

TEST(OddsEditor, HelpTextShowsThePayoutCap) {
    kx::SetGroupSeparator(u' ');
    EXPECT_EQ(maxOddsHelpText(2000), QStringLiteral("A maximális ODDS állítható be (200 000 Ft -> 2000-odds) !"));
}

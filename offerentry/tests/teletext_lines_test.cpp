#include <gtest/gtest.h>

#include "offerentry/teletext_lines.h"

using namespace offerentry;

TEST(TeletextLines, SplitEndsLinesAtCarriageReturnsOnly) {
    EXPECT_EQ(splitPageText("a\r\nb\r\n\r\n  &nbsp;  \r   \rc"), (QStringList{"a", "b", "   ", "c"}));
    // a line feed alone neither ends a line nor stays in it
    EXPECT_EQ(splitPageText("a\nb\nc"), QStringList{"abc"});
    EXPECT_EQ(splitPageText(""), QStringList{});
}

TEST(TeletextLines, DropRules) {
    const QString blanks24(24, u' '), blanks25(25, u' ');
    struct Case {
        QString line;
        int rule;
    } cases[] = {
        {blanks25 + "12345 text", 1},
        {blanks24 + "x", 0},
        {QString(20, u' '), 10},  // shorter than 25: only the empty rule takes it
        {"---- -----", 2},
        {" ----", 0},  // rule 2 looks at the line itself
        {"  www.teletext.example", 3},
        {"WWW.TELETEXT", 0},  // case-sensitive
        {" net.info", 4},
        {"Lotrix 5 nyer", 5},
        {"\"A\": valami", 6},
        {"\"B\":", 7},
        {"\"C\": valami", 0},
        {"878 Kalvex", 8},
        {"12345 Tovább ugrás", 9},
        {"Oldal UGRÁS  ", 9},  // accented capitals too
        {"12345 ugrás x", 0},
        {"   ", 10},
        {"12345 Fradi-Újpest     1.45 3.20 5.50", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(dropRule(c.line), c.rule) << c.line.toStdString();
}

TEST(TeletextLines, KeptLinesStayUntrimmed) {
    EXPECT_EQ(keptPageLines({"  12345 a ", "www.x", "  "}), QStringList{"  12345 a "});
}

TEST(TeletextLines, RepeatIsTheTextTakenLast) {
    const QString pageA = "12345 A\r\nwww.x\r\n", pageB = "67890 B\r\n";
    PageTake first = takePage(pageA, {});
    EXPECT_FALSE(first.repeat);
    EXPECT_EQ(first.work, (QStringList{"12345 A", "www.x"}));
    EXPECT_EQ(first.kept, QStringList{"12345 A"});
    PageTake again = takePage(pageA, first.work);
    EXPECT_TRUE(again.repeat);
    EXPECT_TRUE(again.kept.isEmpty());
    EXPECT_EQ(again.work, first.work);
    EXPECT_FALSE(takePage(pageB, first.work).repeat);
    // two empty texts are equal
    EXPECT_TRUE(takePage("", {}).repeat);
}

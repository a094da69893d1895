#include "yieldtune/offer_rows.h"

#include <gtest/gtest.h>

#include "yieldtune/offer_export.h"
#include "yieldtune/row_editor_text.h"

using namespace yieldtune;

TEST(ClipboardRows, CleaningRulesNumberEveryLineThatCarriesContent) {
    struct Case {
        const char* what;
        const char* text;
        int lastNumber;
        QStringList rows;
    };
    const Case cases[] = {
        {"header, nbsp and a link",
         "Időpont Esemény Hazai Döntetlen Vendég\r\n&nbsp;\r\nAlfa - Beta 2.10 3.30 3.10 ÖSSZES FOGADÁS\r\n", 0,
         {"002  Alfa - Beta 2.10 3.30 3.10"}},
        {"a time at the end", "Alfa - Beta 18 óra 30\r\n", 0, {"001  Alfa - Beta"}},
        {"a time line uses its number", "18 óra 30\r\n9 óra 30\r\n", 0, {"002  9 óra 30"}},
        {"blanks and a bare link use numbers, empty and nbsp lines do not",
         "   \r\nÖSSZES FOGADÁS\r\n\r\n  &nbsp; \r\n&nbsp;&nbsp;\r\n", 0, {"003  &nbsp;&nbsp;"}},
        {"LF alone ends no line", "a\nb\nc", 0, {"001  abc"}},
        {"a lone CR ends a line", "a\rb", 0, {"001  a", "002  b"}},
        {"appending numbers on from the row count", "x\r\n", 2, {"003  x"}},
        {"four digits from 1000 on", "x\r\n", 999, {"1000  x"}},
        {"tabs stay inside", "\tA\tB \r\n", 0, {"001  \tA\tB"}},
        {"no text", "", 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clipboardRows(QString::fromUtf8(c.text), c.lastNumber), c.rows) << c.what;
}

TEST(RowOdds, TheLastThreeNumbersOfARowAreItsOdds) {
    struct Case {
        const char* row;
        float home, draw, away;
        int textEnd;  // 0: one past the row's end
        QStringList cells;
    };
    const Case cases[] = {
        {"001  Team A - Team B 1,45 3,20 4,50", 1.45f, 3.2f, 4.5f, 21, {"1.45", "3.20", "4.50"}},
        {"002  Team C - Team D 1,30 3,40", 1.3f, 0, 3.4f, 0, {"1.30", "", "3.40"}},
        {"003  Team E - Team F 2,10 0 0", 2.1f, 0, 0, 21, {"2.10", "", ""}},
        {"004  Team 1 - Team 2 1,45 2,80", 2, 1.45f, 2.8f, 19, {"2.00", "1.45", "2.80"}},
        {"005  A - B 1,45  3,20 4,50", 3.2f, 0, 4.5f, 16, {"3.20", "", "4.50"}},
        {"006  A - B 9 1,45 3,20 ", 1.45f, 3.2f, 0, 13, {"1.45", "3.20", "0.00"}},
        {"007  A - B 1,45 3,20 0", 1.45f, 3.2f, 0, 11, {"1.45", "3.20", "0.00"}},
        {"008  A - B 1.450,5 2 3", 1.45f, 2, 3, 11, {"1.45", "2.00", "3.00"}},
        {"009  A - B", 0, 0, 0, 0, {"", "", ""}},
        // rows of a table copied off a browser: tabs and no-break spaces between the cells
        {"010  Újpest - Fradi\t2.10\t3.40\t3.10", 2.1f, 3.4f, 3.1f, 20, {"2.10", "3.40", "3.10"}},
        {"011  Újpest - Fradi\u00A02,10\u00A03,40\u00A03,10", 2.1f, 3.4f, 3.1f, 20, {"2.10", "3.40", "3.10"}},
        {"012  Újpest - Fradi \t2.10\u00A03.40\t3.10", 2.1f, 3.4f, 3.1f, 21, {"2.10", "3.40", "3.10"}},
        {"013  Újpest - Fradi\t2.10\t3.40\t3.10\t", 2.1f, 3.4f, 3.1f, 20, {"2.10", "3.40", "3.10"}},
        {"014  Újpest - Fradi\t2.10\t3.40\t3.10\u00A0\t", 2.1f, 3.4f, 3.1f, 20, {"2.10", "3.40", "3.10"}},
        {"015  A - B\t1,30\t\t3,40", 1.3f, 0, 3.4f, 11, {"1.30", "", "3.40"}},
        {"016  A - B\t1,30\t3,40\t", 1.3f, 0, 3.4f, 0, {"1.30", "", "3.40"}},
    };
    for (const Case& c : cases) {
        const QString row = QString::fromUtf8(c.row);
        const RowOdds odds = readRowOdds(row);
        EXPECT_FLOAT_EQ(odds.home, c.home) << c.row;
        EXPECT_FLOAT_EQ(odds.draw, c.draw) << c.row;
        EXPECT_FLOAT_EQ(odds.away, c.away) << c.row;
        EXPECT_EQ(odds.textEnd, c.textEnd ? c.textEnd : int(row.size()) + 1) << c.row;
        EXPECT_EQ(odds.serial, QString::fromUtf8(c.row).left(3).toInt()) << c.row;
        const OddsCellTexts t = oddsCellTexts(odds);
        EXPECT_EQ((QStringList{t.home, t.draw, t.away}), c.cells) << c.row;
    }
}

TEST(RowOdds, RenumberingGivesThePositions) {
    EXPECT_EQ(renumberedRows({"005  A", " 007  B ", "12"}), (QStringList{"001  A", "002  B", "003"}));
}

TEST(RowEditor, JoinsMakeOneRowAnEvent) {
    struct Case {
        const char* what;
        const char* text;
        int lines;
        const char* joined;
    };
    const Case cases[] = {
        {"two lines, serials cut from the further line", "001  Alfa - Beta\r\n002  1.45\r\n", 2,
         "   001  Alfa - Beta 1.45 0 0\r\n"},
        {"four lines, blank lines skipped", "001  A\r\n\r\n002  1.5\r\n003  3.2\r\n  \r\n004  4.1\r\n", 4,
         "   001  A 1.5 3.2 4.1\r\n"},
        {"an incomplete last group is dropped", "001  a\r\n002  b\r\n003  c\r\n", 2, "   001  a b 0 0\r\n"},
        {"an unended last line stays as it is", "001  A\r\n002  1.5\r\n  last  ", 2,
         "   001  A 1.5 0 0\r\nlast\r\n"},
        {"one line a row, twice", "   x 0 0\r\n", 1, "   x 0 0 0 0\r\n"},
        {"tabs become blanks", "\ta\tb\t\r\n", 1, "   a b 0 0\r\n"},
        {"no-break spaces become blanks", "\u00A0001  A - B\u00A02,10\u00A0\r\n", 1, "   001  A - B 2,10 0 0\r\n"},
        {"a short further line adds a blank", "001  A\r\n002\r\n", 2, "   001  A  0 0\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(joinedText(QString::fromUtf8(c.text), c.lines), QString::fromUtf8(c.joined)) << c.what;
    EXPECT_FALSE(joinedText(QString(), 4));
}

TEST(RowEditor, LoadingLeavesOutPlusRowsAndKeszCleansUp) {
    EXPECT_EQ(editorText({"001  A", "002  +B", "003  C"}), "001  A\r\n003  C\r\n");
    EXPECT_EQ(writtenBackRows(QString::fromUtf8("   001  A 1.5 0 0\r\nB\r\nÖsszes kijelölése 002  C\r\n"
                                               "Összes kijelölése\r\n\r\nÖsszes kijelölése 003")),
              (QStringList{"001  A 1.5 0 0", "002  C", QString::fromUtf8("Összes kijelölése 003")}));
    EXPECT_TRUE(writtenBackRows("\r\n  \r\nB\r\n").isEmpty());
}

TEST(RowEditor, TheCaretCountsALineBreakAsTwo) {
    const QString box = QStringLiteral("001  A\n002  B");
    EXPECT_EQ(caretPosition(box, 0), 1);
    EXPECT_EQ(caretPosition(box, 7), 6 + 3);
}

TEST(OfferExport, EachRowGoesOutWithItsOwnOdds) {
    const QStringList rows{"001  Team A - Team B 1,45 3,20 4,50", "002  X - Y 2,10 0 0", "004  Team C - Team D 1,30 3,40",
                           "003  P - Q 1,455 3 0"};
    const kx::OfferFileSet files = exportedOffer(rows, 6);
    EXPECT_EQ(*files.programme,
              (QStringList{"00001 Team A - Team B 1.45 3.20 4.50", "00002 X - Y 2.10 0.00 0.00",
                           "00003 Team C - Team D 1,30 3,40 1.30 0.00 3.40", "00004 P - Q 1.46 3.00 0.00"}));
    EXPECT_EQ(*files.identifiers, (QStringList{"001 00001", "002 00002", "003 00003", "004 00004"}));
    EXPECT_EQ(*files.odds, (QStringList{"1.45,3.2,4.5", "2.1,0,0", "1.3,0,3.4", "1.46,3,0"}));
    EXPECT_EQ((*exportedOffer({"001  Team A - Team B 1,45 3,20 4,50"}, 19).programme)[0], "00001  B 1.45 3.20 4.50");
    EXPECT_EQ((*exportedOffer({"001  A 1 2 3"}, -1).programme)[0], "00001  1.00 2.00 3.00");
    EXPECT_EQ((*exportedOffer({"001  A 1 2 3"}, 7).programme)[0], "00001  1.00 2.00 3.00");
}

TEST(OfferExport, StartColumnAndRowCount) {
    EXPECT_EQ(startColumn(""), 19);
    EXPECT_EQ(startColumn("0"), 19);
    EXPECT_EQ(startColumn("6"), 6);
    EXPECT_EQ(startColumn("-3"), -1);
    for (int n : {0, 1, 1000}) {
        ASSERT_TRUE(exportRefusal(n)) << n;
        EXPECT_EQ(exportRefusal(n)->text, "Az ajánlat 2 - 999 eseményből állhat !");
        EXPECT_EQ(exportRefusal(n)->title, "Dorvak-Soft/2018");
    }
    EXPECT_FALSE(exportRefusal(2));
    EXPECT_FALSE(exportRefusal(999));
}

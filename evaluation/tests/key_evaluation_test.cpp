#include <gtest/gtest.h>

#include "evaluation/key_evaluation.h"
#include "tests/support/app_folder.h"

using namespace keyeval;
using testing_support::AppFolder;

namespace {

using Results = std::vector<kx::EventResult>;

kx::KeyRows keyOf(const QStringList& lines) {
    kx::KeyRows rows;
    for (const QString& line : lines) rows.addLine(line);
    return rows;
}

QStringList linesOf(const kx::KeyRows& rows) {
    QStringList lines;
    for (int i = 0; i < rows.count(); ++i) lines << rows.line(i);
    return lines;
}

// Odds of events 1..3: H 1.5, 2.0, 3.0; D 3.2, 3.3, 3.4; V 4.0, 5.0, 6.0.
kx::OddsTable sampleOdds() {
    kx::OddsTable odds = kx::emptyOddsTable();
    const float h[] = {1.5f, 2.0f, 3.0f}, d[] = {3.2f, 3.3f, 3.4f}, v[] = {4.0f, 5.0f, 6.0f};
    for (int e = 1; e <= 3; ++e) {
        odds[std::size_t(kx::cellIndex(e, 1))] = h[e - 1];
        odds[std::size_t(kx::cellIndex(e, 2))] = d[e - 1];
        odds[std::size_t(kx::cellIndex(e, 3))] = v[e - 1];
    }
    return odds;
}

}  // namespace

TEST(KeyEvaluation, TypedKeysAndCoupledScrolling) {
    EXPECT_EQ(typedResult('H'), QStringLiteral("H"));
    EXPECT_EQ(typedResult('T'), QStringLiteral("T"));
    for (int key : {int('X'), int('1'), 13, int('h')}) EXPECT_FALSE(typedResult(key)) << key;
    struct Case {
        int row, events, top;
    } const cases[] = {
        {300, 400, 300}, {390, 400, 386}, {5, 400, 5}, {1, 2, 1}, {10, 14, 1}, {10, 15, 1}, {10, 16, 2}, {0, 400, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(coupledTopRow(c.row, c.events), c.top) << c.row << " of " << c.events;
}

TEST(KeyEvaluation, ResultMarks) {
    EXPECT_EQ(resultMarks({"H", "", "T", "h", "v", "HD", "D"}),
              (std::vector<OddsCell>{{1, 1}, {4, 1}, {5, 3}, {7, 2}}));
}

TEST(KeyEvaluation, KeyLinesAreItemsAndABadLineEndsTheLoad) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList rows;
        bool bad;
    };
    const Case cases[] = {
        {"blanks and tabs off, a quoted item keeps its blank, a comma ends an item",
         "  001:H 002:D \t\r\n\t\"003:V \"x,y\r\n001:H,002:D\n\"004:H", {"001:H 002:D", "003:V ", "001:H", "004:H"}, false},
        {"white space of every kind off an unquoted item", "\v001:H\xa0\f\r\n", {"001:H"}, false},
        {"no closing quote: the line's end, blanks off", "\"001:H  \r\n\"002:D 003:V \t\r\n", {"001:H", "002:D 003:V"},
         false},
        {"the rows before a bad one stay", "001:H\r\n002:D\r\n003:V\r\n004:H\r\n04:H\r\n005:D\r\n",
         {"001:H", "002:D", "003:V", "004:H"}, true},
        {"an empty line is bad", "\r\n001:H\r\n", {}, true},
        {"a line of blanks is bad", "001:H\r\n   \r\n", {"001:H"}, true},
        {"no text of the code page is a key row", "\xff\x01\x02\x03\xfe\r\n", {}, true},
        {"an empty file", "", {}, false},
    };
    AppFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.writeRaw("k.txt", c.bytes);
        kx::KeyRows rows = keyOf({"009:V"});  // the key before
        const KeyLoad key = loadKey(folder.file("k.txt"), 4, rows);
        EXPECT_TRUE(key.opened);
        EXPECT_EQ(key.badFormat, c.bad);
        EXPECT_EQ(linesOf(rows), c.rows);
    }
    kx::KeyRows kept = keyOf({"009:V"});
    EXPECT_FALSE(loadKey(folder.file("none.txt"), 4, kept).opened);
    EXPECT_EQ(linesOf(kept), QStringList{"009:V"});  // a file that does not open leaves the key
    EXPECT_EQ(badKeyFormatMessage().text, QStringLiteral("Hibás kulcsformátun !"));
    EXPECT_EQ(badKeyFormatMessage().title, QStringLiteral("KALVEX'99"));
}

TEST(KeyEvaluation, KeyMarksAreTheFirstRowsCellCountOfEveryRow) {
    struct Case {
        const char* what;
        QByteArray bytes;
        int events;
        int cellCount;
        std::vector<OddsCell> marks;
    };
    const Case cases[] = {
        // once each, on the offer's events only, lower-case letters in their
        // upper-case column, a longer row's further cells left out
        {"rows of cells and of text", "001:H 002:d \r\n001:H 003:V 002:D\r\n004:H\r\n000:H 009:V\r\n", 4, 2,
         {{1, 1}, {2, 2}, {3, 3}, {4, 1}}},
        {"a letter of no column", "001:x 002:H\r\n", 1, 2, {}},
        {"a first row of text sets the count", "001:h\r\n002:D 003:V\r\n", 4, 1, {{1, 1}, {2, 2}}},
        {"no row", "", 4, 0, {}},
    };
    AppFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.writeRaw("k.txt", c.bytes);
        kx::KeyRows rows;
        const KeyLoad key = loadKey(folder.file("k.txt"), c.events, rows);
        EXPECT_EQ(key.cellCount, c.cellCount);
        EXPECT_EQ(key.marks, c.marks);
    }
}

TEST(KeyEvaluation, RowOddsLeaveOutTheUndecidedEvents) {
    const kx::OddsTable odds = sampleOdds();
    const Results results{"H", "T", ""};
    struct Case {
        const char* row;
        const char* odds;
    } const cases[] = {
        {"002:D 003:V", "1.00"},        // nothing decided
        {"001:H 002:D", "1.50"},        // "T" counts 1
        {"001:D 003:H", "3.20"},        // a miss is priced all the same
        {"001:h 002:D", "0.00"},        // a bad letter on a decided event
        {"003:x 002:H", "1.00"},        // on an undecided one it is no fault
        {"001:H 009:V 000:D", "1.50"},  // serials outside the offer have no result
    };
    QStringList rows;
    QStringList expected;
    for (const Case& c : cases) {
        rows << QString::fromLatin1(c.row);
        expected << QString::fromLatin1(c.odds);
    }
    EXPECT_EQ(rowOddsTexts(keyOf(rows), results, odds), expected);
}

TEST(KeyEvaluation, WinnersHitsAndTheTotal) {
    const Results results{"H", "T", "", "D"};
    const QStringList rows{
        "001:H 002:D",      // 2 hits: wins
        "001:D 002:D",      // 1 hit
        "001:H 003:H",      // event 3 without result: no win
        "002:V 002:H",      // every cell on "T": wins
        "001:H 002:D 0",     // a stray character: never wins
        "004:D 001:h",      // a lower-case pick is no hit
    };
    const Evaluation ev = evaluate(keyOf(rows), results, {"1.50", "4.80", "3.00", "1.00", "1.50", "0.00"});
    EXPECT_EQ(ev.rowLines, (QStringList{"    1   2  ***", "    2   1", "    3   1", "    4   2  ***", "    5   2",
                                        "    6   1", " ", "Össz odds: 2.5"}));
    EXPECT_EQ(ev.winners, 2);
    EXPECT_EQ(ev.keyEvents, 4);
    EXPECT_EQ(ev.hitEvents, 3);
    // event 1: H picked and hit; 2: "T" shows the last cell's pick; 3: no
    // result; 4: hit by D
    EXPECT_EQ(ev.eventLines, (QStringList{" 1  H  H   *", " 2  T  D", " 3  _  H", " 4  D  D   *"}));

    // a serial written by hand with a blank in front names its event too
    const Evaluation padded = evaluate(keyOf({"001:H   4:D"}), results, {"3.50"});
    EXPECT_EQ(padded.rowLines, (QStringList{"    1   2  ***", " ", "Össz odds: 3.5"}));
}

TEST(KeyEvaluation, EventLinesOfTwoPicksOnOneEvent) {
    struct Case {
        const char* result;
        const char* line;
    } const cases[] = {
        {"D", " 1  D  D   *"},
        {"T", " 1  T  D"},  // the last cell's pick
        {"", " 1  _  H"},   // the first cell's pick
        {"V", " 1  V  H"},
    };
    for (const Case& c : cases) {
        const Evaluation ev = evaluate(keyOf({"001:H", "001:D"}), {QString::fromLatin1(c.result), ""}, {});
        EXPECT_EQ(ev.eventLines, QStringList{QString::fromLatin1(c.line)}) << c.result;
    }
}

TEST(KeyEvaluation, TheTotalAddsTheTwoDecimalOdds) {
    const kx::OddsTable odds = [] {
        kx::OddsTable o = kx::emptyOddsTable();
        o[std::size_t(kx::cellIndex(1, 1))] = 1.234f;
        o[std::size_t(kx::cellIndex(2, 1))] = 2.346f;
        return o;
    }();
    const Results results{"H", "H"};
    const kx::KeyRows rows = keyOf({"001:H", "002:H"});
    const QStringList priced = rowOddsTexts(rows, results, odds);
    EXPECT_EQ(priced, (QStringList{"1.23", "2.35"}));
    EXPECT_EQ(evaluate(rows, results, priced).rowLines.last(), QStringLiteral("Össz odds: 3.58"));
    // nothing priced (no odds file): every winner adds 0
    EXPECT_EQ(evaluate(rows, results, {}).rowLines.last(), QStringLiteral("Össz odds: 0"));
    // many small sums stay exact
    const kx::KeyRows many = keyOf(QStringList(100, QStringLiteral("001:H")));
    EXPECT_EQ(evaluate(many, results, QStringList(100, QStringLiteral("0.10"))).rowLines.last(),
              QStringLiteral("Össz odds: 10"));
}

TEST(KeyEvaluation, HostileRowsNeverCrash) {
    const kx::KeyRows rows = keyOf({QString::fromLatin1("999:H\xff\xfe:::::"), QStringLiteral("001:"),
                                    QString(600, u':'), QStringLiteral("abc:H def:D")});
    const Evaluation ev = evaluate(rows, {"H", "D"}, rowOddsTexts(rows, {"H", "D"}, sampleOdds()));
    EXPECT_EQ(ev.winners, 0);
    EXPECT_EQ(ev.rowLines.size(), rows.count() + 2);
}

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "common/numbers.h"
#include "common/row_odds.h"
#include "evaluation/key_evaluation.h"
#include "tests/support/app_folder.h"
#include "tests/support/printers.h"
#include "tests/support/unreadable_keys.h"

using namespace keyeval;
using testing_support::AppFolder;

namespace {

using Results = std::vector<kx::EventResult>;

kx::KeyRows keyOf(const QStringList& lines) {
    kx::KeyRows rows;
    for (const QString& line : lines) rows.addLine(line);
    return rows;
}

QStringList linesOf(const kx::LineList& rows) {
    QStringList lines;
    for (int i = 0; i < rows.count(); ++i) lines << rows.line(i);
    return lines;
}

// List4 of the rows priced, or of texts given.
RowOddsLines priced(const kx::KeyRows& rows, const Results& results, const kx::OddsTable& odds) {
    RowOddsLines lines;
    lines.price(rows, results, odds);
    return lines;
}
RowOddsLines oddsTexts(const QStringList& texts) {
    RowOddsLines lines;
    for (const QString& text : texts) lines.addLine(text);
    return lines;
}

// What "Vizsgál" shows, List2 as texts.
struct Evaluated : Evaluation {
    QStringList rowLines;
};
Evaluated evaluated(const kx::KeyRows& rows, const Results& results, const RowOddsLines& odds) {
    RowLines lines;
    Evaluated out;
    static_cast<Evaluation&>(out) = evaluate(rows, results, odds, lines);
    out.rowLines = linesOf(lines);
    return out;
}
Evaluated evaluated(const kx::KeyRows& rows, const Results& results, const QStringList& odds) {
    return evaluated(rows, results, oddsTexts(odds));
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
    // so does one that cannot be read whole, none of its rows kept
    for (const testing_support::UnreadableKey& bad : testing_support::unreadableKeys(folder, "001:H 002:D \r\n")) {
        SCOPED_TRACE(bad.what);
        bad.plan();
        EXPECT_FALSE(loadKey(bad.path, 4, kept).opened);
        EXPECT_EQ(linesOf(kept), QStringList{"009:V"});
    }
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
        {"an offer larger than the serials", "999:V 998:H\r\n999:V 001:D\r\n", 1200, 2, {{999, 3}, {998, 1}, {1, 2}}},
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
    const kx::KeyRows key = keyOf(rows);
    EXPECT_EQ(linesOf(priced(key, results, odds)), expected);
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
    const Evaluated ev = evaluated(keyOf(rows), results, {"1.50", "4.80", "3.00", "1.00", "1.50", "0.00"});
    EXPECT_EQ(ev.rowLines, (QStringList{"    1   2  ***", "    2   1", "    3   1", "    4   2  ***", "    5   2",
                                        "    6   1", " ", "Össz odds: 2.5"}));
    EXPECT_EQ(ev.winners, 2);
    EXPECT_EQ(ev.keyEvents, 4);
    EXPECT_EQ(ev.hitEvents, 3);
    // event 1: H picked and hit; 2: "T" shows the last cell's pick; 3: no
    // result; 4: hit by D
    EXPECT_EQ(ev.eventLines, (QStringList{" 1  H  H   *", " 2  T  D", " 3  _  H", " 4  D  D   *"}));

    // a serial written by hand with a blank in front names its event too
    const Evaluated padded = evaluated(keyOf({"001:H   4:D"}), results, QStringList{"3.50"});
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
        const Evaluated ev = evaluated(keyOf({"001:H", "001:D"}), {QString::fromLatin1(c.result), ""}, QStringList{});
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
    const RowOddsLines rowOdds = priced(rows, results, odds);
    EXPECT_EQ(linesOf(rowOdds), (QStringList{"1.23", "2.35"}));
    EXPECT_EQ(evaluated(rows, results, rowOdds).rowLines.last(), QStringLiteral("Össz odds: 3.58"));
    // nothing priced (no odds file): every winner adds 0
    EXPECT_EQ(evaluated(rows, results, QStringList{}).rowLines.last(), QStringLiteral("Össz odds: 0"));
    // many small sums stay exact
    const kx::KeyRows many = keyOf(QStringList(100, QStringLiteral("001:H")));
    EXPECT_EQ(evaluated(many, results, QStringList(100, QStringLiteral("0.10"))).rowLines.last(),
              QStringLiteral("Össz odds: 10"));
}

// The total is the exact sum of the values List4 shows, at fifteen
// significant digits: a large total shows no digit its values never had.
TEST(KeyEvaluation, TheTotalIsTheExactSumOfTheShownOddsAtFifteenDigits) {
    struct Case {
        float homeOdds;
        int events;
        int rows;  // each picking every event's home win
        const char* rowOdds;
        const char* total;
    } const cases[] = {
        {9.97f, 14, 1, "95880961211688.83", " 95880961211688.8"},
        {8.71f, 14, 1, "14462860481854.79", " 14462860481854.8"},
        {9.97f, 14, 3, "95880961211688.83", " 287642883635066"},
        {1.01f, 2, 7, "1.02", " 7.14"},
        // far past what hundredths in 64 bits hold
        {100000.0f, 5, 2, "10000000000000000000000000.00", " 20000000000000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowOdds);
        kx::OddsTable odds = kx::emptyOddsTable();
        QString row;
        for (int e = 1; e <= c.events; ++e) {
            odds[std::size_t(kx::cellIndex(e, 1))] = c.homeOdds;
            row += kx::pickCell(e, u'H');
        }
        row.chop(1);  // a key file's row is read without its trailing blank
        const Results results(std::size_t(c.events), QStringLiteral("H"));
        const kx::KeyRows rows = keyOf(QStringList(c.rows, row));
        const RowOddsLines rowOdds = priced(rows, results, odds);
        EXPECT_EQ(rowOdds.line(0), QString::fromLatin1(c.rowOdds));
        const Evaluated ev = evaluated(rows, results, rowOdds);
        EXPECT_EQ(ev.winners, c.rows);
        EXPECT_EQ(ev.rowLines.last(), QStringLiteral("Össz odds:") + QString::fromLatin1(c.total));
    }
}

// The total's own arithmetic: signs, a rounding that carries, a sum past
// 64 bits of hundredths, texts as their leading number reads.
TEST(OddsTotal, AddsExactlyAndShowsFifteenSignificantDigits) {
    struct Case {
        const char* what;
        std::vector<long long> hundredths;
        QStringList texts;
        const char* shown;
    } const cases[] = {
        {"nothing", {}, {}, " 0"},
        {"trailing zeros go", {150, 250}, {}, " 4"},
        {"below zero", {-350}, {"1.00"}, "-2.5"},
        {"back to zero", {-100}, {"1.00"}, " 0"},
        {"a carry through every digit", {}, {"999999999999999.95"}, " 1000000000000000"},
        {"half a unit of the last digit rounds up", {}, {"12345678901234.45"}, " 12345678901234.5"},
        {"past 64 bits", {9'000'000'000'000'000'000, 9'000'000'000'000'000'000, 9'000'000'000'000'000'000}, {},
         " 270000000000000000"},
        {"texts as they read", {}, {" 1.5x", "2.345", "abc", "1 000.00"}, " 1003.85"},
    };
    for (const Case& c : cases) {
        OddsTotal total;
        for (const long long h : c.hundredths) total.add(h);
        for (const QString& t : c.texts) total.addText(t);
        EXPECT_EQ(total.signPlaceText(), QString::fromLatin1(c.shown)) << c.what;
    }
}

TEST(KeyEvaluation, HostileRowsNeverCrash) {
    const kx::KeyRows rows = keyOf({QString::fromLatin1("999:H\xff\xfe:::::"), QStringLiteral("001:"),
                                    QString(600, u':'), QStringLiteral("abc:H def:D")});
    const Evaluated ev = evaluated(rows, {"H", "D"}, priced(rows, {"H", "D"}, sampleOdds()));
    EXPECT_EQ(ev.winners, 0);
    EXPECT_EQ(ev.rowLines.size(), rows.count() + 2);
}

namespace {

// "Vizsgál" as it was done before the rows were evaluated as cells: every
// row's text parsed, every row priced into a text, List2 built of texts.
namespace reference {

bool undecided(const kx::EventResult& result) { return result.isEmpty() || result == u"T"; }

QStringList rowOddsTexts(const kx::LineList& rows, const Results& results, const kx::OddsTable& odds) {
    const kx::CellRule decidedOnly = [&results](int serial, QChar) {
        return undecided(resultOf(results, serial)) ? kx::CellPrice::One : kx::CellPrice::PickOdds;
    };
    QStringList texts;
    for (int r = 0; r < rows.count(); ++r) texts.append(kx::Format(kx::rowOdds(rows.line(r), odds, decidedOnly), u"###0.00"));
    return texts;
}

Evaluated evaluate(const kx::LineList& rows, const Results& results, const QStringList& rowOdds) {
    const int eventCount = int(results.size());
    struct EventSummary {
        bool inKey = false, hit = false;
        QString result;
        QChar pick;
    };
    std::vector<EventSummary> events(std::size_t(eventCount) + 1);
    Evaluated out;
    long long totalCents = 0;
    for (int r = 0; r < rows.count(); ++r) {
        const QString row = rows.line(r);
        const bool wholeCells = (row.size() + 1) % kx::kPickCellWidth == 0;
        const int cells = kx::cellCount(row);
        int hits = 0;
        for (int c = 0; c < cells; ++c) {
            const int e = kx::cellSerial(row, c);
            const QChar pick = kx::cellLetter(row, c);
            if (e < 1 || e > eventCount) continue;
            EventSummary& s = events[std::size_t(e)];
            const kx::EventResult& result = results[std::size_t(e - 1)];
            const bool hit = result == u"T" || (result.size() == 1 && result[0] == pick);
            if (hit) ++hits;
            s.inKey = true;
            s.result = result;
            if (hit) {
                s.hit = true;
                s.pick = pick;
            } else if (s.pick.isNull()) {
                s.pick = pick;
            }
        }
        const bool wins = wholeCells && hits == cells;
        if (wins) {
            ++out.winners;
            totalCents += std::llround(kx::Val(rowOdds.value(r)) * 100.0);
        }
        out.rowLines.append(QStringLiteral("   ") + kx::SignForm(r + 1) + QStringLiteral("  ") + kx::SignForm(hits) +
                            (wins ? QStringLiteral("  ***") : QString()));
    }
    for (int i = 1; i <= eventCount; ++i) {
        const EventSummary& s = events[std::size_t(i)];
        if (!s.inKey) continue;
        const QString pick(s.pick);
        const QString marker = pick == s.result ? QStringLiteral("   *") : QString();
        const QString result = s.result.isEmpty() ? QStringLiteral("_") : s.result;
        out.eventLines.append(kx::SignForm(i) + QStringLiteral("  ") + result + QStringLiteral("  ") + pick + marker);
        ++out.keyEvents;
        if (s.hit) ++out.hitEvents;
    }
    out.rowLines.append(QStringLiteral(" "));
    out.rowLines.append(QStringLiteral("Össz odds:") + u' ' + kx::Shortest(double(totalCents) / 100.0));
    return out;
}

}  // namespace reference

// A random key: mostly rows of the canonical cells of one length (the kind
// the fastest pass takes), sometimes rows of other lengths, lower-case or
// odd letters, serials outside the offer, a serial written with a blank, a
// stray character, a marked row, a row of more than 20 cells.
kx::KeyRows randomKey(std::mt19937& random, int events) {
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const int rows = 1 + pick(40);
    const int length = 1 + pick(24);
    const int oddness = pick(4);  // 0: every row plain
    kx::KeyRows key;
    for (int r = 0; r < rows; ++r) {
        const int cells = oddness && pick(5) == 0 ? 1 + pick(24) : length;
        QString row;
        for (int c = 0; c < cells; ++c) {
            int serial = 1 + pick(events);
            QChar letter = QChar(u"HDV"[pick(3)]);
            if (oddness && pick(12) == 0) serial = pick(3) == 0 ? 0 : events + 1 + pick(5);
            if (oddness && pick(15) == 0) letter = QChar(u"hdvX"[pick(4)]);
            QString cell = kx::pickCell(serial, letter);
            if (oddness && pick(30) == 0) cell[0] = u' ';
            row += cell;
        }
        if (pick(2) == 0) row.chop(1);
        if (oddness && pick(25) == 0) row += u'x';
        if (oddness && pick(30) == 0) row.prepend(QStringLiteral("* "));
        key.addLine(row);
    }
    return key;
}

Results randomResults(std::mt19937& random, int events) {
    const char* const texts[] = {"H", "D", "V", "T", "", "H", "D", "V", "h", "HD"};
    Results results;
    for (int e = 0; e < events; ++e) results.push_back(QString::fromLatin1(texts[random() % 10u]));
    return results;
}

// Odds of three decimals, so that products fall on half hundredths too.
kx::OddsTable randomOdds(std::mt19937& random, int events) {
    kx::OddsTable odds = kx::emptyOddsTable();
    for (int e = 1; e <= events; ++e)
        for (int k = 1; k <= 3; ++k)
            odds[std::size_t(kx::cellIndex(e, k))] = random() % 9u == 0 ? 0.0f : float(1000 + random() % 9000u) / 1000.0f;
    return odds;
}

}  // namespace

TEST(KeyEvaluation, VizsgalShowsWhatTheTextByTextEvaluationShowed) {
    std::mt19937 random(62);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const int events = 2 + int(random() % 12u);
        kx::KeyRows key = randomKey(random, events);
        const Results results = randomResults(random, events);
        const kx::OddsTable odds = randomOdds(random, events);

        const QStringList oldOdds = reference::rowOddsTexts(key, results, odds);
        RowOddsLines rowOdds = priced(key, results, odds);
        ASSERT_EQ(linesOf(rowOdds), oldOdds);
        for (int r = 0; r < rowOdds.count(); ++r)
            ASSERT_EQ(rowOdds.hundredths(r), std::llround(kx::Val(oldOdds[r]) * 100.0)) << oldOdds[r].toStdString();

        const Evaluated was = reference::evaluate(key, results, oldOdds);
        const Evaluated now = evaluated(key, results, rowOdds);
        ASSERT_EQ(now.rowLines, was.rowLines) << linesOf(key).join(u'|').toStdString() << " / " << QStringList(results.begin(), results.end()).join(u'|').toStdString();
        ASSERT_EQ(now.eventLines, was.eventLines);
        ASSERT_EQ(now.winners, was.winners);
        ASSERT_EQ(now.keyEvents, was.keyEvents);
        ASSERT_EQ(now.hitEvents, was.hitEvents);

        // List4 keeps its lines when the rows go
        rowOdds.keepValues();
        key.clear();
        ASSERT_EQ(linesOf(rowOdds), oldOdds);
    }
}

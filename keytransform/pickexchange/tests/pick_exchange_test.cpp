#include "keytransform/pickexchange/pick_exchange.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <random>
#include <set>

#include "common/largest_key.h"
#include "tests/support/printers.h"
#include "tests/support/unreadable_keys.h"

using namespace pickexchange;

namespace {

// Key rows as the tests write them: cells separated by blanks.
QStringList rows(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts) list << QString::fromLatin1(t);
    return list;
}

QString writeKey(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("key.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

int cell(int serial, int column) { return 3 * (serial - 1) + column; }

}  // namespace

TEST(PickExchangeGrid, ClickPicturesFollowTheMarks) {
    PickMarks marks;
    marks.eventCount = 10;
    marks.keyPick[cell(4, 2)] = 1;
    marks.keyPick[cell(1, 1)] = 1;
    struct Step {
        int event, column;
        float odds;
        bool swapMode;
        std::vector<PictureChange> changes;
        const char* swapText;
    };
    const Step steps[] = {
        {3, 1, 2.f, true, {}, ""},                                      // not a pick of the key
        {4, 2, 0.f, true, {}, ""},                                      // not offered
        {0, 1, 2.f, true, {}, ""},                                      // heading row
        {4, 2, 3.f, true, {{cell(4, 2), CellPicture::Swap}}, "004:D"},  // swap pick
        {1, 1, 3.f, true, {{cell(4, 2), CellPicture::KeyPick}, {cell(1, 1), CellPicture::Swap}}, "001:H"},
        {1, 1, 3.f, false, {{cell(1, 1), CellPicture::SwapReplacement}}, "001:H"},  // swap pick as replacement
        {5, 3, 3.f, false, {{cell(5, 3), CellPicture::Replacement}}, "001:H"},     // outside the key
        {4, 2, 3.f, false, {{cell(4, 2), CellPicture::Replacement}}, "001:H"},     // a key pick
        {4, 2, 3.f, false, {{cell(4, 2), CellPicture::KeyPick}}, "001:H"},         // unmarked again
        {5, 3, 3.f, false, {{cell(5, 3), CellPicture::None}}, "001:H"},
        {1, 1, 3.f, false, {{cell(1, 1), CellPicture::Swap}}, "001:H"},
        {1, 1, 3.f, true, {{cell(1, 1), CellPicture::KeyPick}}, ""},  // the swap pick unmarked
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.event << "/" << step.column << (step.swapMode ? " swap" : " repl"));
        EXPECT_EQ(clickCell(marks, step.event, step.column, step.odds, step.swapMode), step.changes);
        EXPECT_EQ(marks.swapText, QString::fromLatin1(step.swapText));
    }
}

TEST(PickExchangeGrid, ReplacementsListInTextOrder) {
    PickMarks marks;
    marks.eventCount = 10;
    for (auto [e, c] : {std::pair{5, 3}, {2, 1}, {5, 1}, {5, 2}}) clickCell(marks, e, c, 2.f, false);
    EXPECT_EQ(marks.replacementTexts(), rows({"002:H", "005:D", "005:H", "005:V"}));
}

TEST(PickExchangeLoad, Cases) {
    struct Case {
        const char* name;
        QByteArray file;
        int rows;
        const char* message;  // empty: loads
        std::vector<int> events;
    };
    const Case cases[] = {
        {"empty file", "", 0, "", {}},
        {"rows", "001:H 004:D \r\n002:V 004:D\r\n", 2, "", {1, 2, 4}},
        {"quoted", "\"001:H 004:D \"\r\n", 1, "", {1, 4}},
        {"tabs round a row", "\t001:H 004:D\t\r\n\t \"002:V\r\n", 2, "", {1, 2, 4}},
        {"ends with an empty line", "001:H\r\n\r\n", 0, "Hibás kulcs-formátun !", {}},
        {"empty line inside", "001:H\r\n\r\n002:D\r\n", 0, "Hibás kulcs-formátun !", {}},
        {"no colon", "001H 002:D\r\n", 0, "Hibás kulcs-formátun !", {}},
        {"four characters", "001:\r\n", 0, "Hibás kulcs formátum !", {}},
        {"eleven characters: two cells", "001:H 002:D\r\n", 1, "", {1, 2}},
        {"eight characters: one cell", "001:H 12\r\n", 1, "", {1}},
        {"second serial no number", "001:H 0x2:D\r\n", 0, "Hibás kulcs formátum !", {}},
        {"serial beyond the offer", "001:H 050:D 000:V\r\n", 1, "", {1}},
        {"twenty cells",
         "001:H 002:H 003:H 004:H 005:H 006:H 007:H 008:H 009:H 010:H "
         "011:H 012:H 013:H 014:H 015:H 016:H 017:H 018:H 019:H 020:H\r\n",
         1, "", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto key = loadExchangeKey(writeKey(dir, c.file), 30, QStringLiteral("KALVEX"));
        ASSERT_TRUE(key);
        EXPECT_EQ(key->rows.size(), c.rows);
        EXPECT_EQ(key->failure ? key->failure->text : QString(), QString::fromUtf8(c.message));
        EXPECT_EQ(key->events, c.events);
        if (key->failure) { EXPECT_EQ(std::count(key->keyPick.begin(), key->keyPick.end(), 1), 0); }
    }
    EXPECT_FALSE(loadExchangeKey(dir.filePath(QStringLiteral("missing.txt")), 30, QStringLiteral("KALVEX")));
    // a key that cannot be read whole loads as a missing one, none of its rows kept
    testing_support::AppFolder folder;
    for (const testing_support::UnreadableKey& bad : testing_support::unreadableKeys(folder, "001:H 002:D \r\n")) {
        SCOPED_TRACE(bad.what);
        kx::KeyRows held;
        held.addLine("009:V ");
        bad.plan();
        EXPECT_FALSE(loadExchangeKey(bad.path, 30, QStringLiteral("KALVEX"), held));
        EXPECT_EQ(held.count(), 0);
    }
    kx::FileFailureScript::reset();
}

TEST(PickExchangeLoad, PickLettersAndTitle) {
    QTemporaryDir dir;
    auto key = loadExchangeKey(writeKey(dir, "001:h 002:D 003:V 004:X\r\n"), 10, QStringLiteral("KALVEX"));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->keyPick[cell(1, 1)], 1);
    EXPECT_EQ(key->keyPick[cell(2, 2)], 1);
    EXPECT_EQ(key->keyPick[cell(3, 3)], 1);
    EXPECT_EQ(key->keyPick[cell(4, 1)], 1);
    auto bad = loadExchangeKey(writeKey(dir, "001:\r\n"), 10, QStringLiteral("Dorvak-Soft/2015"));
    ASSERT_TRUE(bad && bad->failure);
    EXPECT_EQ(bad->failure->title, QStringLiteral("Dorvak-Soft/2015"));
}

namespace {
const char* const kTwoOfOne = "Hibás kijelölés - egy eseményből 2 odds !";
const char* const kFourteen = "Hibás kijelölés - több mint 14 esemény !";

QString cells(int from, int count) {
    QString row;
    for (int s = from; s < from + count; ++s) row += QStringLiteral("%1:H ").arg(s, 3, 10, QLatin1Char('0'));
    return row;
}

struct ExchangeCase {
    const char* name;
    QStringList loaded;
    const char* swap;
    QStringList replacements;
    bool keepSwap;
    QStringList expected;
    const char* message;
};

void runCases(const std::vector<ExchangeCase>& cases, bool type) {
    for (const ExchangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Exchanged out = type ? typeExchange(c.loaded, QString::fromLatin1(c.swap), c.replacements, c.keepSwap)
                                   : columnExchange(c.loaded, QString::fromLatin1(c.swap), c.replacements);
        EXPECT_EQ(out.failure ? out.failure->text : QString(), QString::fromUtf8(c.message));
        if (out.failure) { EXPECT_EQ(out.failure->title, QStringLiteral("KALVEX csere")); }
        EXPECT_EQ(out.rows, c.expected);
    }
}
}  // namespace

TEST(TypeExchange, Cases) {
    runCases({
        {"example", rows({"001:H 004:D 009:V", "002:H 009:V 011:D"}), "004:D", rows({"003:H", "012:V"}), false,
         rows({"001:H 003:H 009:V 012:V ", "002:H 009:V 011:D "}), ""},
        {"example, swap pick kept", rows({"001:H 004:D 009:V", "002:H 009:V 011:D"}), "004:D",
         rows({"003:H", "012:V"}), true, rows({"001:H 003:H 004:D 009:V 012:V ", "002:H 009:V 011:D "}), ""},
        {"own event", rows({"001:H 004:D"}), "004:D", rows({"004:V"}), false, rows({"001:H 004:V "}), ""},
        {"two on one event", rows({"001:H 002:H", "001:H 004:D"}), "004:D", rows({"004:H", "004:V"}), false, {},
         kTwoOfOne},
        {"event the row holds", rows({"001:H 004:D"}), "004:D", rows({"001:V"}), false, {}, kTwoOfOne},
        {"rows without the swap pick pass", rows({"001:H 002:D"}), "004:D", rows({"001:V"}), false,
         rows({"001:H 002:D "}), ""},
        {"swap pick as replacement and kept", rows({"001:H 004:D"}), "004:D", rows({"004:D"}), true, {}, kTwoOfOne},
        {"swap pick as replacement", rows({"001:H 004:D"}), "004:D", rows({"004:D", "005:V"}), false,
         rows({"001:H 004:D 005:V "}), ""},
        {"fifteen cells", {cells(20, 15)}, "004:D", rows({"005:V"}), false, {}, kFourteen},
        {"13 cells and two", {cells(20, 12) + "004:D"}, "004:D", rows({"005:V", "006:V"}), false,
         {"005:V 006:V " + cells(20, 12)}, ""},
        {"13 cells and three", {cells(20, 12) + "004:D"}, "004:D", rows({"005:V", "006:V", "007:V"}), false, {},
         kFourteen},
        {"sorted cells and a trailing blank", rows({"009:V 001:H"}), "004:D", rows({"005:V"}), false,
         rows({"001:H 009:V "}), ""},
        {"equal rows stay", rows({"001:H 004:D", "001:H 004:V"}), "004:D", rows({"004:V"}), false,
         rows({"001:H 004:V ", "001:H 004:V "}), ""},
        {"no swap pick", rows({"001:H"}), "", rows({"002:H"}), false, {}, ""},
        {"no replacement", rows({"001:H"}), "001:H", {}, false, {}, ""},
    }, true);
}

TEST(TypeExchange, KeptSwapPickIsForTheRunOnly) {
    const QStringList key = rows({"001:H 004:D"});
    const QStringList replacements = rows({"005:V"});
    const Exchanged first = typeExchange(key, QStringLiteral("004:D"), replacements, true);
    const Exchanged second = typeExchange(key, QStringLiteral("004:D"), replacements, true);
    EXPECT_FALSE(second.failure);
    EXPECT_EQ(first.rows, second.rows);
}

TEST(ColumnExchange, Cases) {
    runCases({
        {"example", rows({"001:H 004:D", "002:H 009:V"}), "004:D", rows({"004:D", "004:V"}), false,
         rows({"001:H 004:D ", "001:H 004:V ", "002:H 009:V "}), ""},
        {"same row twice", rows({"001:H 004:D", "001:H 004:D"}), "004:D", rows({"004:V"}), false,
         rows({"001:H 004:V "}), ""},
        {"replacement equal to the swap pick", rows({"004:D 001:H", "002:V", "002:V"}), "004:D", rows({"004:D"}),
         false, rows({"001:H 004:D ", "002:V "}), ""},
        {"double chance", rows({"001:H 004:D", "002:H"}), "004:D", rows({"004:H", "004:V"}), false,
         rows({"001:H 004:H ", "001:H 004:V ", "002:H "}), ""},
        {"order of the replacement picks", rows({"001:H 004:D"}), "004:D", rows({"004:V", "004:H"}), false,
         rows({"001:H 004:H ", "001:H 004:V "}), ""},
        {"fifteen cells", {cells(20, 15)}, "004:D", rows({"005:V"}), false, {}, kFourteen},
        {"two cells of one event", rows({"001:H 004:D"}), "004:D", rows({"001:V"}), false, {}, kTwoOfOne},
        {"one cell twice", rows({"001:H 004:D"}), "004:D", rows({"001:H"}), false, {}, kTwoOfOne},
        // the first row refuses only in the second pass, the second row in every pass
        {"the first refused row of the first pass decides", {"001:H 004:D 005:V", cells(20, 15)}, "004:D",
         rows({"005:H", "004:V"}), false, {}, kFourteen},
    }, false);
}

TEST(ExchangeBack, DecodeMarksTheNewKey) {
    std::vector<qint16> picks;
    std::vector<int> events;
    decodeRows(rows({"001:H 004:V ", "002:D 040:H "}), 10, picks, events);
    EXPECT_EQ(events, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(picks[cell(4, 3)], 1);
    EXPECT_EQ(picks[cell(2, 2)], 1);
    EXPECT_EQ(picks[cell(40, 1)], 1);  // in the table, beyond the offer
}

TEST(Exchanges, RowsKeptAsTextExchangeAsTheirCells) {
    runCases({
        {"another letter", rows({"004:D 001:h"}), "004:D", rows({"004:V"}), false, rows({"001:h 004:V "}), ""},
        {"a tab between cells", rows({"001:H\t004:D"}), "004:D", rows({"004:V"}), false, rows({"001:H 004:V "}), ""},
        {"two of one event", rows({"001:h 004:D"}), "004:D", rows({"001:V"}), false, {}, kTwoOfOne},
    }, true);
    runCases({
        {"equal to a row of cells", rows({"001:H\t004:D", "001:H 004:D"}), "004:D", rows({"004:V"}), false,
         rows({"001:H 004:V "}), ""},
        {"equal rows of another letter", rows({"001:h 004:D", "004:D 001:h"}), "004:D", rows({"004:H", "004:V"}),
         false, rows({"001:h 004:H ", "001:h 004:V "}), ""},
    }, false);
}

TEST(ColumnExchange, ManyRowsComeOutOnceEachInTextOrder) {
    // every row of events 2 to 10 twice, each with the swap pick: three
    // passes give each of them six times, more than the exchange gathers
    // before it takes out equal rows
    constexpr int kCombinations = 19683;  // 3^9
    kx::KeyRows key;
    std::vector<kx::KeyCell> cells(10);
    for (int copy = 0; copy < 2; ++copy) {
        for (int code = 0; code < kCombinations; ++code) {
            cells[0] = {1, 1};
            for (int e = 2, c = code; e <= 10; ++e, c /= 3) cells[std::size_t(e - 1)] = {qint16(e), qint8(c % 3 + 1)};
            key.addRow(cells, false);
        }
    }
    kx::SortedRows out;
    EXPECT_FALSE(columnExchange(key, QStringLiteral("001:H"), rows({"001:V", "001:D", "001:H"}), out));
    ASSERT_EQ(out.count(), 3 * kCombinations);
    QString previous;
    for (int i = 0; i < out.count(); ++i) {
        const QString line = out.line(i);
        ASSERT_LT(previous, line) << i;
        previous = line;
    }
    EXPECT_EQ(out.line(0), QStringLiteral("001:D 002:D 003:D 004:D 005:D 006:D 007:D 008:D 009:D 010:D "));
}

namespace {

// The column exchange as texts: for each replacement pick in text order and
// each row, the row's cells with the swap pick replaced, sorted, each with
// its blank; a row of more than 14 cells or of two cells of one event
// refuses the run; equal rows once, in text order.
Exchanged columnExchangeAsTexts(const QStringList& loaded, const QString& swap, QStringList picks) {
    std::sort(picks.begin(), picks.end());
    std::set<QString> out;
    for (const QString& pick : picks) {
        for (const QString& row : loaded) {
            const QString t = row.trimmed();
            QStringList cells;
            for (qsizetype j = 0; j < (t.size() + 1) / 6; ++j) {
                const QString c = t.mid(j * 6, 6).trimmed();
                cells.append(c == swap ? pick : c);
            }
            std::sort(cells.begin(), cells.end());
            if (cells.size() > 14) return {{}, moreThanFourteenEvents()};
            for (qsizetype k = 1; k < cells.size(); ++k)
                if (cells[k - 1].left(3) == cells[k].left(3)) return {{}, twoPicksOfOneEvent()};
            out.insert(cells.join(u' ') + u' ');
        }
    }
    return {QStringList(out.begin(), out.end()), std::nullopt};
}

}  // namespace

// Random keys, mostly holding the swap pick, their rows now and then out of
// order, repeated, too long, or meeting a replacement pick's event: the
// exchange gives the rows and the refusal the texts give.
TEST(ColumnExchange, GivesWhatTheTextsGiveOnRandomKeys) {
    std::mt19937 random(62);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const auto text = [](int serial, int column) { return pickText(serial, column); };
    for (int k = 0; k < 300; ++k) {
        const int swapEvent = 1 + pick(8), swapColumn = 1 + pick(3);
        const QString swap = text(swapEvent, swapColumn);
        QStringList picks;
        for (int c = 1; c <= 3; ++c)
            if (pick(2) == 0) picks.append(text(swapEvent, c));
        if (picks.isEmpty() || pick(10) == 0) picks.append(text(1 + pick(20), 1 + pick(3)));
        QStringList loaded;
        for (int r = 0, n = 1 + pick(60); r < n; ++r) {
            std::vector<QString> cells;
            if (pick(4) != 0) cells.push_back(swap);
            for (int e = 1; e <= 20; ++e)
                if (e != swapEvent && pick(pick(6000) == 0 ? 1 : 3) == 0) cells.push_back(text(e, 1 + pick(3)));
            if (cells.empty()) cells.push_back(text(swapEvent == 1 ? 2 : 1, 1));
            if (pick(3) == 0) std::shuffle(cells.begin(), cells.end(), random);
            QString row;
            for (const QString& c : cells) row += c + u' ';
            if (pick(2) == 0) row.chop(1);
            loaded.append(row);
            if (pick(10) == 0) loaded.append(row);
        }
        const auto check = [&](const QStringList& key) {
            SCOPED_TRACE(testing::Message() << swap.toStdString() << " for " << picks.join(u',').toStdString() << " in "
                                            << key.join(u'|').toStdString());
            const Exchanged expected = columnExchangeAsTexts(key, swap, picks);
            const Exchanged out = columnExchange(key, swap, picks);
            EXPECT_EQ(out.rows, expected.rows);
            ASSERT_EQ(out.failure.has_value(), expected.failure.has_value());
            if (out.failure) {
                EXPECT_EQ(out.failure->text, expected.failure->text);
            }
        };
        check(loaded);
        // the same key's distinct rows rising in text order (a sorted list
        // saved) and in the order of their codes, H before D (a generator's
        // key): the exchange takes them all in one go
        QStringList distinct;
        for (const QString& row : loaded) distinct.append(row.trimmed() + u' ');
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        check(distinct);
        const auto codes = [](const QString& row) {
            std::vector<int> out;
            for (qsizetype j = 0; j + 5 <= row.size(); j += 6)
                out.push_back(row.mid(j, 3).toInt() * 4 + int(QStringLiteral("HDV").indexOf(row[j + 4])));
            return out;
        };
        std::sort(distinct.begin(), distinct.end(), [&](const QString& a, const QString& b) { return codes(a) < codes(b); });
        check(distinct);
    }
}

namespace {

// A random key row of one of the forms the lists hold: cells of events 1 to
// 20 with any letter, out of order now and then, with or without the blank
// after the last cell; now and then marked ("* "), kept as text (a small
// letter), or longer than a packed row (16 cells).
QString randomRow(std::mt19937& random, bool marks) {
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const int cellsWanted = pick(40) == 0 ? 16 : 1 + pick(pick(2) == 0 ? 5 : 14);
    std::vector<QString> cells;
    for (int e = 1; e <= 20 && int(cells.size()) < cellsWanted; ++e)
        if (pick(20 - e + 1) < cellsWanted - int(cells.size())) cells.push_back(pickText(e, 1 + pick(3)));
    if (pick(6) == 0) std::shuffle(cells.begin(), cells.end(), random);
    if (pick(25) == 0) cells.back()[4] = u'h';
    QString row;
    for (const QString& c : cells) row += c + u' ';
    if (pick(4) == 0) row.chop(1);
    if (marks && pick(20) == 0) row.prepend(u"* ");
    return row;
}

// The back button as it was: each row of the new key decoded into cells and
// added on its own.
void takeNewKeyCellByCell(const kx::SortedRows& newKey, kx::KeyRows& loaded) {
    for (int i = 0; i < newKey.count(); ++i) {
        if (newKey.holdsCells(i)) loaded.addRow(newKey.cells(i), false, true);
        else loaded.addLine(newKey.line(i));
    }
}

// The decode of the rows' texts: for each cell of a line, the serial of its
// first three characters and the column of its fifth.
void decodeTexts(const kx::LineList& rows, int eventCount, std::vector<qint16>& keyPick, std::vector<int>& events) {
    keyPick.assign(kCellTable, 0);
    std::set<int> used;
    for (int r = 0; r < rows.count(); ++r) {
        const QString row = rows.line(r);
        for (qsizetype j = 0; j < (row.size() + 1) / 6; ++j) {
            bool number = false;
            const int serial = row.mid(6 * j, 3).trimmed().toInt(&number);
            if (!number || serial < 1 || serial > 999) continue;
            const int k = 3 * (serial - 1) + pickColumn(row.size() > 6 * j + 4 ? row[6 * j + 4] : QChar());
            if (k < kCellTable) keyPick[std::size_t(k)] = 1;
            if (serial <= eventCount) used.insert(serial);
        }
    }
    events.assign(used.begin(), used.end());
}

QStringList linesOf(const kx::LineList& list) {
    QStringList lines;
    for (int i = 0; i < list.count(); ++i) lines << list.line(i);
    return lines;
}

}  // namespace

// Random new keys of every form the sorted list takes (packed rows of one to
// three words, rows of cells and lines of text; a few of thousands of rows,
// which go over a block at a time) go back as they did cell by cell, after
// rows already loaded or none, and decode as their texts do.
TEST(ExchangeBack, TakesTheNewKeyAsCellByCellOnRandomKeys) {
    std::mt19937 random(74);
    for (int k = 0; k < 200; ++k) {
        kx::SortedRows newKey;
        const int rowCount = k % 50 == 7 ? 2000 + int(random() % 100) : 1 + int(random() % 40);
        const bool plainCells = k % 3 == 0;  // one packed width, no text, no long row
        for (int r = 0; r < rowCount; ++r) {
            QString row = randomRow(random, false);
            if (plainCells) row = cells(1 + int(random() % 10), k % 15 == 0 ? 14 : 3);
            newKey.addLine(row);
        }
        kx::KeyRows fast, cellByCell;
        if (k % 4 == 0) {
            for (kx::KeyRows* rows : {&fast, &cellByCell}) rows->addLine(QStringLiteral("009:V 010:D"));
        }
        int views = 0;
        fast.changed = [&views] { ++views; };
        std::vector<qint16> takenPicks;
        std::vector<int> takenEvents;
        takeNewKey(newKey, 12, fast, takenPicks, takenEvents);
        takeNewKeyCellByCell(newKey, cellByCell);
        SCOPED_TRACE(linesOf(newKey).join(u'|').toStdString());
        EXPECT_EQ(linesOf(fast), linesOf(cellByCell));
        EXPECT_GE(views, 1);
        for (int i = 0; i < fast.count(); ++i) ASSERT_EQ(fast.holdsCells(i), cellByCell.holdsCells(i)) << i;
        std::vector<qint16> picks, expectedPicks;
        std::vector<int> events, expectedEvents;
        decodeKey(fast, 12, picks, events);
        decodeTexts(fast, 12, expectedPicks, expectedEvents);
        EXPECT_EQ(picks, expectedPicks);
        EXPECT_EQ(events, expectedEvents);
        // the picks noted on the way are those of the rows taken alone
        decodeTexts(newKey, 12, expectedPicks, expectedEvents);
        EXPECT_EQ(takenPicks, expectedPicks);
        EXPECT_EQ(takenEvents, expectedEvents);
    }
}

// Loaded keys of every form the key rows take (rows of one length, of
// several, marked rows, a first row without its blank, lines of text):
// the picks and events are those of the rows' texts.
TEST(ExchangeBack, DecodesEveryFormOfLoadedRowsAsTheirTexts) {
    std::mt19937 random(9);
    for (int k = 0; k < 200; ++k) {
        kx::KeyRows rows;
        const int rowCount = int(random() % 30);
        const bool oneLength = k % 2 == 0;
        for (int r = 0; r < rowCount; ++r) {
            QString row = oneLength ? cells(1 + int(random() % 12), 4) : randomRow(random, true);
            if (oneLength && r == 0 && k % 4 == 0) row.chop(1);
            if (oneLength && k % 8 == 2 && r == rowCount / 2) row.prepend(u"* ");
            rows.addLine(row);
        }
        SCOPED_TRACE(linesOf(rows).join(u'|').toStdString());
        std::vector<qint16> picks, expectedPicks;
        std::vector<int> events, expectedEvents;
        decodeKey(rows, 12, picks, events);
        decodeTexts(rows, 12, expectedPicks, expectedEvents);
        EXPECT_EQ(picks, expectedPicks);
        EXPECT_EQ(events, expectedEvents);
    }
}

namespace {

// The type exchange as texts: each row's cells with the swap pick replaced
// by every replacement pick (and the swap pick too when it is kept), sorted,
// each with its blank; the first row with two cells of one event, or else of
// more than 14 cells, refuses the run; every row kept, in text order.
Exchanged typeExchangeAsTexts(const QStringList& loaded, const QString& swap, QStringList picks, bool keepSwap) {
    if (keepSwap) picks.append(swap);
    QStringList out;
    for (const QString& row : loaded) {
        const QString t = row.trimmed();
        QStringList cells;
        for (qsizetype j = 0; j < (t.size() + 1) / 6; ++j) {
            const QString c = t.mid(j * 6, 6).trimmed();
            if (c == swap) cells.append(picks);
            else cells.append(c);
        }
        std::sort(cells.begin(), cells.end());
        for (qsizetype k = 1; k < cells.size(); ++k)
            if (cells[k - 1].left(3) == cells[k].left(3)) return {{}, twoPicksOfOneEvent()};
        const QString joined = cells.join(u' ') + u' ';
        if ((joined.size() + 1) / 6 > 14) return {{}, moreThanFourteenEvents()};
        out.append(joined);
    }
    std::sort(out.begin(), out.end());
    return {out, std::nullopt};
}

}  // namespace

// Random keys of every form, mostly holding the swap pick: the type exchange
// gives the rows and the refusal the texts give.
TEST(TypeExchange, GivesWhatTheTextsGiveOnRandomKeys) {
    std::mt19937 random(105);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int k = 0; k < 300; ++k) {
        const int swapEvent = 1 + pick(20);
        const QString swap = pickText(swapEvent, 1 + pick(3));
        QStringList picks;
        for (int n = 1 + pick(pick(3) == 0 ? 4 : 2); picks.size() < n;) {
            const QString p = pickText(pick(2) == 0 ? swapEvent : 1 + pick(25), 1 + pick(3));
            if (!picks.contains(p)) picks.append(p);
        }
        std::sort(picks.begin(), picks.end());
        QStringList loaded;
        for (int r = 0, n = 1 + pick(40); r < n; ++r) {
            QString row = randomRow(random, true);
            if (pick(3) != 0 && !row.contains(swap.left(3))) row = swap + u' ' + row;
            loaded.append(row);
        }
        const bool keep = pick(4) == 0;
        SCOPED_TRACE(testing::Message() << swap.toStdString() << " for " << picks.join(u',').toStdString()
                                        << (keep ? " kept" : "") << " in " << loaded.join(u'|').toStdString());
        const Exchanged expected = typeExchangeAsTexts(loaded, swap, picks, keep);
        const Exchanged out = typeExchange(loaded, swap, picks, keep);
        EXPECT_EQ(out.rows, expected.rows);
        ASSERT_EQ(out.failure.has_value(), expected.failure.has_value());
        if (out.failure) { EXPECT_EQ(out.failure->text, expected.failure->text); }
    }
}

// A key of two rows, each repeated until its three passes would pass the
// largest key before the equal rows are taken out: the rows come out once
// each, as they do from a small key.
TEST(ColumnExchange, RepeatedRowsPastTheLargestKeyBeforeTheirEqualsGo) {
    kx::KeyRows key;
    const std::vector<kx::KeyCell> first{{1, 1}, {2, 2}}, second{{1, 1}, {2, 3}};
    const int repeated = int(kx::kLargestDerivedKey / 3) + 1;
    key.reserve(std::size_t(repeated), 2);
    for (int r = 0; r < repeated; ++r) key.appendRow(r % 2 == 0 ? first : second, false);
    kx::SortedRows out;
    EXPECT_FALSE(columnExchange(key, QStringLiteral("001:H"), rows({"001:D", "001:H", "001:V"}), out));
    EXPECT_EQ(linesOf(out), rows({"001:D 002:D ", "001:D 002:V ", "001:H 002:D ", "001:H 002:V ", "001:V 002:D ",
                                  "001:V 002:V "}));
}

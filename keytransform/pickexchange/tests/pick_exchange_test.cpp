#include "keytransform/pickexchange/pick_exchange.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <random>
#include <set>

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
        SCOPED_TRACE(testing::Message() << swap.toStdString() << " for " << picks.join(u',').toStdString() << " in "
                                        << loaded.join(u'|').toStdString());
        const Exchanged expected = columnExchangeAsTexts(loaded, swap, picks);
        const Exchanged out = columnExchange(loaded, swap, picks);
        EXPECT_EQ(out.rows, expected.rows);
        ASSERT_EQ(out.failure.has_value(), expected.failure.has_value());
        if (out.failure) {
            EXPECT_EQ(out.failure->text, expected.failure->text);
        }
    }
}

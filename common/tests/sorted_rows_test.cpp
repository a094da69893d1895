#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>

#include "common/sorted_rows.h"
#include "common/text_file.h"
#include "tests/support/app_folder.h"

using namespace kx;

namespace {

QStringList lines(const SortedRows& rows) {
    QStringList out;
    for (int i = 0; i < rows.count(); ++i) out.append(rows.line(i));
    return out;
}

// A sorted list box's order: the texts' code page 1250 codes.
QStringList textOrder(QStringList texts) {
    std::sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) { return toCp1250(a) < toCp1250(b); });
    return texts;
}

QString randomRow(QRandomGenerator& random, bool junk) {
    QString row;
    const int cells = int(random.bounded(1, 5));
    for (int c = 0; c < cells; ++c) {
        row += QStringLiteral("%1:").arg(int(random.bounded(1, 4)) * 100 + int(random.bounded(3)), 3, 10, QChar(u'0'));
        row += QStringLiteral("DHV")[int(random.bounded(3))];
        row += u' ';
    }
    if (random.bounded(2)) row.chop(1);
    if (junk && random.bounded(4) == 0) row[int(random.bounded(row.size()))] = QStringLiteral("x: hé")[int(random.bounded(5))];
    return row;
}

}  // namespace

TEST(SortedRows, KeepsTextOrderWithRowsAddedBetweenReads) {
    for (const bool junk : {false, true}) {
        SCOPED_TRACE(junk ? "with lines that are no key rows" : "key rows only");
        QRandomGenerator random(junk ? 7 : 3);
        SortedRows rows;
        QStringList all;
        for (int round = 0; round < 4; ++round) {
            for (int i = 0; i < 300; ++i) {
                const QString row = randomRow(random, junk);
                all.append(row);
                rows.addLine(row);
            }
            ASSERT_EQ(lines(rows), textOrder(all));  // a read between the rounds sorts and merges
        }
    }
}

TEST(SortedRows, OrdersPrefixesAndClosingBlanksAsText) {
    SortedRows rows;
    const std::vector<KeyCell> two{{1, 1}, {2, 2}};
    const std::vector<KeyCell> one{{1, 1}};
    rows.addRow(two, true);
    rows.addRow(one, true);
    rows.addRow(one, false);
    rows.addRow(std::vector<KeyCell>{{1, 2}}, true);  // D before H
    rows.addRow(std::vector<KeyCell>{{1, 3}}, false);
    EXPECT_EQ(lines(rows), (QStringList{"001:D ", "001:H", "001:H ", "001:H 002:D ", "001:V"}));
    EXPECT_EQ(rows.cells(3), two);
    EXPECT_EQ(rows.cellCount(3), 2);
}

TEST(SortedRows, EqualNeighboursGoOnceEachDuplicatesStayWithoutThePass) {
    QRandomGenerator random(11);
    SortedRows rows;
    QStringList all;
    for (int i = 0; i < 2000; ++i) {
        const QString row = randomRow(random, i % 3 == 0);
        all.append(row);
        rows.addLine(row);
    }
    QStringList expected = textOrder(all);
    EXPECT_EQ(rows.count(), 2000);  // duplicates kept
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    const int resetsBefore = int(rows.resets());
    EXPECT_EQ(rows.removeEqualNeighbours(), 2000 - expected.size());
    EXPECT_EQ(lines(rows), expected);
    EXPECT_GT(int(rows.resets()), resetsBefore);
    EXPECT_EQ(rows.removeEqualNeighbours(), 0);

    rows.removeLine(0);
    expected.removeFirst();
    rows.addLine(expected.first());
    expected.insert(1, expected.first());
    EXPECT_EQ(lines(rows), expected);
    rows.clear();
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(rows.line(0), QString());
}

TEST(SortedRows, LongRowsSharingLongBeginningsKeepTextOrder) {
    // rows that agree on many cells and end at every length, with and
    // without their closing blank, are told apart only deep in the row
    QRandomGenerator random(5);
    SortedRows rows;
    QStringList all;
    for (int i = 0; i < 3000; ++i) {
        QString row;
        const int cells = int(random.bounded(1, 15));
        for (int c = 0; c < cells; ++c)
            row += random.bounded(6) == 0 ? QStringLiteral("%1:V ").arg(int(random.bounded(1, 3)), 3, 10, QChar(u'0'))
                                          : QStringLiteral("001:H ");
        if (random.bounded(2)) row.chop(1);
        all.append(row);
        rows.addLine(row);
    }
    QStringList expected = textOrder(all);
    ASSERT_EQ(lines(rows), expected);
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(rows.removeEqualNeighbours(), all.size() - expected.size());
    EXPECT_EQ(lines(rows), expected);
}

std::vector<KeyCell> cellRow(int count, int firstSerial, int column) {
    std::vector<KeyCell> cells;
    for (int j = 0; j < count; ++j) cells.push_back({qint16(firstSerial + j), qint8(column)});
    return cells;
}

// Rows the programs build are held packed while they can be; each row that
// cannot turns the list into rows of cells. Both must give the same list.
TEST(SortedRows, PackedRowsListAsRowsOfCells) {
    struct Row {
        std::vector<KeyCell> cells;
        bool blank;
    };
    const std::vector<Row> table = {
        {cellRow(5, 1, 1), true},     {cellRow(5, 1, 1), false},   {cellRow(6, 1, 1), true},
        {cellRow(10, 1, 2), false},   {cellRow(10, 1, 2), true},   {cellRow(11, 1, 2), true},
        {cellRow(15, 985, 3), true},  {cellRow(15, 985, 3), false}, {cellRow(14, 985, 3), true},
        {{{0, 1}, {999, 3}}, true},   {{{7, 0}, {8, 2}}, false},   {{{7, 2}, {8, 2}}, false},
        {{}, true},                   {{}, false},                 {cellRow(5, 1, 1), true},
    };
    SortedRows packed, cells;
    cells.addLine(QStringLiteral("x"));  // a line of text: rows of cells from the start
    for (const Row& row : table) {
        packed.addRow(row.cells, row.blank);
        cells.addRow(row.cells, row.blank);
    }
    QStringList expected = lines(cells);
    ASSERT_EQ(expected.takeLast(), QStringLiteral("x"));
    EXPECT_EQ(lines(packed), expected);
    EXPECT_EQ(lines(packed), textOrder(expected));
    for (int i = 0; i < packed.count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(packed.holdsCells(i));
        EXPECT_EQ(packed.cells(i), cells.cells(i));
        EXPECT_EQ(packed.cellCount(i), cells.cellCount(i));
    }
    EXPECT_EQ(packed.removeEqualNeighbours(), cells.removeEqualNeighbours());
    expected = lines(cells);
    expected.removeLast();
    EXPECT_EQ(lines(packed), expected);
}

TEST(SortedRows, ARowThatCannotBePackedKeepsTheRowsRead) {
    struct Case {
        const char* name;
        std::function<void(SortedRows&)> add;
    };
    const std::vector<Case> cases = {
        {"sixteen cells", [](SortedRows& r) { r.addRow(cellRow(16, 2, 1)); }},
        {"a serial of four digits", [](SortedRows& r) { r.addRow(std::vector<KeyCell>{{1000, 1}}, false); }},
        {"a line of text", [](SortedRows& r) { r.addLine(QStringLiteral("002:x")); }},
        {"a longer row, still packed", [](SortedRows& r) { r.addRow(cellRow(12, 2, 3)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SortedRows rows;
        rows.addRow(cellRow(2, 3, 1), false);
        rows.addRow(cellRow(2, 1, 1), true);
        ASSERT_EQ(rows.line(0), QStringLiteral("001:H 002:H "));  // sorted before the row comes
        c.add(rows);
        const QString added = [&] {
            SortedRows alone;
            c.add(alone);
            return alone.line(0);
        }();
        rows.addRow(cellRow(1, 1, 2), true);
        rows.addRow(cellRow(2, 1, 1), true);
        EXPECT_EQ(lines(rows), textOrder({"003:H 004:H", "001:H 002:H ", added, "001:D ", "001:H 002:H "}));
        EXPECT_EQ(rows.removeEqualNeighbours(), 1);
        EXPECT_EQ(lines(rows), textOrder({"003:H 004:H", "001:H 002:H ", added, "001:D "}));
    }
}

TEST(SortedRows, TakesManyRowsAtOnce) {
    const auto packedRow = [](std::vector<quint16> codes) {
        PackedRow<3> row;
        EXPECT_TRUE(packCodes(codes, true, row));
        return row;
    };
    SortedRows rows;
    int changes = 0;
    rows.changed = [&] { ++changes; };
    // codes: serial * 4 + D 0, H 1, V 2
    rows.addRows({packedRow({9, 13}), packedRow({4 * 999 + 2}), packedRow({8})});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(lines(rows), (QStringList{"002:D ", "002:H 003:H ", "999:V "}));
    rows.addRows({packedRow({8}), packedRow({5})});  // into a list that holds rows
    EXPECT_EQ(lines(rows), (QStringList{"001:H ", "002:D ", "002:D ", "002:H 003:H ", "999:V "}));
    PackedRow<3> row;
    EXPECT_FALSE(packCodes(std::vector<quint16>(16, 5), true, row));
    EXPECT_FALSE(packCodes(std::vector<quint16>{4 * 1000}, true, row));
}

TEST(SortedRows, ReadsAKeyFileStraightIn) {
    testing_support::AppFolder folder;
    folder.writeRaw("k.txt", "005:V 006:H\r\n001:H 002:D \r\n\"003:H\"\r\n001:H 002:D \r\n");
    SortedRows rows;
    KeyReadRules rules;
    rules.firstLine = rules.laterLines = KeyLineForm::UnquotedTrimmed;
    const KeyReadReport report = readKeyRows(folder.file("k.txt"), rules, rows);
    EXPECT_EQ(report.rows, 4);
    EXPECT_EQ(lines(rows), (QStringList{"001:H 002:D", "001:H 002:D", "003:H", "005:V 006:H"}));
}

// A row read goes in as its codes; the same rows given as cells, in the
// same order, list the same, through widening, the last word's blank, rows
// too long to pack and rows of text.
TEST(SortedRows, RowsReadAsCodesListAsTheSameRowsAsCells) {
    class AsCells : public KeyRowTarget {
    public:
        explicit AsCells(SortedRows& rows) : rows_(rows) {}
        void reserveRows(std::size_t rows, std::size_t cellsPerRow) override { rows_.reserveRows(rows, cellsPerRow); }
        void addCells(std::span<const KeyCell> cells, bool trailingBlank) override { rows_.addCells(cells, trailingBlank); }
        void addText(const QString& text) override { rows_.addText(text); }

    private:
        SortedRows& rows_;
    };
    QRandomGenerator random(1250);
    testing_support::AppFolder folder;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // a first row of few cells, then longer ones: the packed rows widen on the way
        QByteArray key;
        const int rowCount = int(random.bounded(1, 60));
        for (int r = 0; r < rowCount; ++r) {
            const int cells = r == 0 ? 1 : int(random.bounded(1, round % 8 == 0 ? 17 : 15));
            for (int c = 0; c < cells; ++c) {
                const int serial = std::array{0, 1, 2, 998, 999}[random.bounded(5)];
                key += QByteArray::number(serial).rightJustified(3, '0') + ':' + "HDV"[random.bounded(3)] + ' ';
            }
            if (random.bounded(2)) key.chop(1);
            if (random.bounded(10) == 0) key += " x";  // a row of text
            key += "\r\n";
        }
        folder.writeRaw("k.txt", key);
        KeyReadRules rules;
        rules.laterLines = KeyLineForm::LeadingBlanksUnquoted;  // the blank after a row's last cell stays
        SortedRows fromCodes, fromCells;
        AsCells cells(fromCells);
        const KeyReadReport a = readKeyRows(folder.file("k.txt"), rules, fromCodes);
        const KeyReadReport b = readKeyRows(folder.file("k.txt"), rules, cells);
        ASSERT_EQ(a.rows, b.rows);
        ASSERT_EQ(lines(fromCodes), lines(fromCells));
        for (int i = 0; i < fromCodes.count(); ++i) ASSERT_EQ(fromCodes.holdsCells(i), fromCells.holdsCells(i)) << i;
        EXPECT_EQ(fromCodes.removeEqualNeighbours(), fromCells.removeEqualNeighbours());
        EXPECT_EQ(lines(fromCodes), lines(fromCells));
    }
}

// The codes of rows in list order, read in one go in every form the rows
// take: packed in one, two or three words, or held as cells beside a text;
// refused for a row of another length or a text in the rows asked for.
TEST(SortedRows, GivesTheCodesOfRowsInListOrder) {
    const auto cellsOf = [](std::vector<quint16> codes) {  // serial * 4 + D 0, H 1, V 2
        std::vector<KeyCell> cells;
        for (const quint16 c : codes) cells.push_back({qint16(c >> 2), qint8(c % 4 == 0 ? 2 : c % 4 == 1 ? 1 : 3)});
        return cells;
    };
    for (const std::size_t length : {3u, 8u, 14u}) {
        for (const bool withText : {false, true}) {
            SCOPED_TRACE(testing::Message() << length << " cells" << (withText ? ", a text beside" : ""));
            SortedRows rows;
            std::vector<std::vector<quint16>> added;
            for (int r = 0; r < 5; ++r) {
                std::vector<quint16> codes;
                for (std::size_t j = 0; j < length; ++j) codes.push_back(quint16((20 - 3 * r + int(j)) * 4 + int(j + r) % 3));
                rows.addRow(cellsOf(codes), r % 2 == 0);
                added.push_back(codes);
            }
            if (withText) rows.addLine(QStringLiteral("999:X"));  // sorts last
            std::sort(added.begin(), added.end());
            std::vector<quint16> out(5 * length);
            ASSERT_TRUE(rows.codesOfRows(0, 5, length, out.data()));
            std::vector<quint16> expected;  // serial * 4 + column - 1: H 0, D 1, V 2
            for (const auto& codes : added)
                for (const quint16 c : codes) expected.push_back(quint16((c & ~3u) | (c % 4 == 0 ? 1 : c % 4 == 1 ? 0 : 2)));
            EXPECT_EQ(out, expected);
            ASSERT_TRUE(rows.codesOfRows(3, 2, length, out.data()));
            EXPECT_TRUE(std::equal(out.begin(), out.begin() + std::ptrdiff_t(2 * length), expected.begin() + std::ptrdiff_t(3 * length)));
            EXPECT_FALSE(rows.codesOfRows(0, 5, length - 1, out.data()));
            std::vector<quint16> room(7 * 15);
            EXPECT_FALSE(rows.codesOfRows(0, 5, length + 1, room.data()));
            EXPECT_EQ(rows.codesOfRows(4, 2, length, room.data()), false);  // a text, or past the end
            EXPECT_FALSE(rows.codesOfRows(-1, 2, length, room.data()));
        }
    }
}

// Rows of several lengths read in one go as each row read alone, in every
// form the rows take (packed in one, two or three words, or held as cells
// beside a text), their codes noted: from any row on, the reading stops
// before a text, at the rows asked for and where the room ends.
TEST(SortedRows, GivesTheCodesOfRowsOfSeveralLengths) {
    for (const int longest : {4, 9, 14}) {
        for (const bool withText : {false, true}) {
            SCOPED_TRACE(testing::Message() << "up to " << longest << " cells" << (withText ? ", a text among them" : ""));
            SortedRows rows;
            for (int r = 0; r < 7; ++r) {
                std::vector<KeyCell> cells;
                for (int j = 0; j < 1 + (r * 5) % longest; ++j) cells.push_back({qint16(30 - 4 * r + j), qint8(1 + (j + r) % 3)});
                rows.addRow(cells, r % 2 == 0);
            }
            if (withText) rows.addLine(QStringLiteral("018:X"));  // among the rows
            const int count = rows.count();
            // each row read alone
            std::vector<std::vector<quint16>> alone;
            int text = count;
            for (int i = 0; i < count; ++i) {
                std::vector<quint16> codes(std::size_t(std::max(rows.cellCount(i), 1)));
                if (!rows.codesOfRows(i, 1, codes.size(), codes.data())) codes.clear();
                if (codes.empty()) text = std::min(text, i);
                alone.push_back(codes);
            }
            ASSERT_EQ(text < count, withText);
            struct Case {
                int first, asked;
                std::size_t room;
            };
            for (const Case c : std::initializer_list<Case>{{0, 99, 200}, {2, 3, 200}, {text, 99, 200}, {text + 1, 99, 200},
                                                            {0, 99, 30}, {3, 99, 45}, {0, 99, 0}, {count, 5, 200}, {-1, 5, 200},
                                                            {0, 0, 200}}) {
                SCOPED_TRACE(testing::Message() << "from " << c.first << ", " << c.asked << " asked, room " << c.room);
                std::vector<quint16> out(c.room);
                std::vector<quint8> lengths(std::size_t(std::max(c.asked, 1)));
                std::vector<char> seen(std::size_t(1) << 16, 0);
                const int given = rows.codesOfRowsOfAnyLength(c.first, c.asked, out.data(), c.room, lengths.data(), seen.data());
                // the rows up to the text or the end, as many as asked for
                // and, when the room ends first, at least those that fit in
                // room for 15 cells each
                const int first = std::clamp(c.first, 0, count);
                const int end = first <= text ? text : count;
                const int before = c.first < 0 ? 0 : std::min(c.asked, end - first);
                if (c.room >= std::size_t(15 * std::max(before, 1))) {
                    EXPECT_EQ(given, before);
                } else {
                    EXPECT_GE(given, std::min(before, int(c.room / 15)));
                    EXPECT_LE(given, before);
                }
                std::vector<quint16> codes;
                for (int r = first; r < first + given; ++r) {
                    EXPECT_EQ(lengths[std::size_t(r - first)], alone[std::size_t(r)].size()) << r;
                    codes.insert(codes.end(), alone[std::size_t(r)].begin(), alone[std::size_t(r)].end());
                }
                ASSERT_LE(codes.size(), c.room);
                EXPECT_TRUE(std::equal(codes.begin(), codes.end(), out.begin()));
                // each code given noted, no other
                std::vector<char> expectedSeen(seen.size(), 0);
                for (const quint16 code : codes) expectedSeen[code] = 1;
                EXPECT_TRUE(seen == expectedSeen);
            }
        }
    }
}

TEST(SortedRows, TakesManyRowsOfOneOrTwoWordsAtOnce) {
    SortedRows rows;
    int changes = 0;
    rows.changed = [&] { ++changes; };
    PackedRow<1> one;
    ASSERT_TRUE(packCodes(std::vector<quint16>{9, 13}, false, one));
    PackedRow<2> two;
    ASSERT_TRUE(packCodes(std::vector<quint16>{8, 12, 16, 20, 24, 28}, true, two));
    rows.addRows(std::vector<PackedRow<1>>{one, one});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(lines(rows), (QStringList{"002:H 003:H", "002:H 003:H"}));
    rows.addRows(std::vector<PackedRow<2>>{two});  // into a list that holds rows
    EXPECT_EQ(lines(rows), (QStringList{"002:D 003:D 004:D 005:D 006:D 007:D ", "002:H 003:H", "002:H 003:H"}));
    rows.clear();
    rows.addRows(std::vector<PackedRow<2>>{two});
    EXPECT_EQ(lines(rows), (QStringList{"002:D 003:D 004:D 005:D 006:D 007:D "}));
}

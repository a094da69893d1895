#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "common/key_file.h"
#include "common/text_file.h"
#include "evaluation/keymap_map.h"
#include "tests/support/app_folder.h"
#include "tests/support/unreadable_keys.h"

using keymap::HitRange;
using keymap::KeyMap;
using keymap::Mark;
using keymap::Pass;

namespace {

KeyMap mapOf(const QStringList& lines, int eventCount = 50) {
    std::optional<KeyMap> map = KeyMap::fromText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), eventCount);
    EXPECT_TRUE(map.has_value());
    return map ? *map : KeyMap();
}

QStringList headerRow(const KeyMap& map, int gridRow) {
    QStringList texts;
    for (int c = 1; c < map.gridCols(); ++c) texts << map.text(gridRow, c);
    return texts;
}

std::vector<int> starColumns(const KeyMap& map, int row) {
    std::vector<int> cols;
    for (int c = 1; c < map.gridCols(); ++c)
        if (map.text(row + 1, c) == QStringLiteral("*")) cols.push_back(c);
    return cols;
}

}  // namespace

TEST(KeyMapLayout, EventsStandInAscendingSerialOrderWhateverTheKeysOrder) {
    const KeyMap map = mapOf({"012:H 003:D 045:V ", "003:H 012:D 045:V", "045:H 012:V 003:V "});
    EXPECT_EQ(map.groupCount(), 3);
    EXPECT_EQ(map.keyType(), 3);
    EXPECT_EQ(map.gridRows(), 5);
    EXPECT_EQ(map.gridCols(), 10);
    EXPECT_EQ(headerRow(map, 0), QStringList({" ", " ", "3", " ", "1", "2", " ", "4", "5"}));
    EXPECT_EQ(headerRow(map, 1), QStringList({"H", "D", "V", "H", "D", "V", "H", "D", "V"}));
    EXPECT_EQ(starColumns(map, 2), std::vector<int>({1, 5, 9}));
    EXPECT_EQ(starColumns(map, 1), std::vector<int>({2, 4, 9}));
    EXPECT_EQ(starColumns(map, 3), std::vector<int>({3, 6, 7}));
    EXPECT_EQ(map.text(0, 0), QStringLiteral("Ssz."));
    EXPECT_EQ(map.text(1, 0), QStringLiteral("Tipp"));
    EXPECT_EQ(map.text(4, 0), QStringLiteral("3"));
    EXPECT_EQ(map.eventGroup(12), 2);
    EXPECT_EQ(map.picksInColumn(9), 2);
}

TEST(KeyMapLayout, TheFirstRowsCellCountIsTheKeysType) {
    struct Case {
        const char* first;
        int type;
    } cases[] = {{"003:H", 1}, {"003:H ", 1}, {"003:H 004:D", 2}, {"003:H 004:D ", 2}, {"003:", 0},
                 {"\"001:H 002:D      ", 2},     // a quote that does not close loses the blanks at its end
                 {"\"001:H 002:D      \"", 2}};  // and a closed one, as each row is trimmed
    for (const Case& c : cases) {
        const KeyMap map = mapOf({QString::fromLatin1(c.first), "005:V 006:V 007:V "});
        EXPECT_EQ(map.keyType(), c.type) << c.first;
    }
}

TEST(KeyMapLayout, ANonKeyLineAnywhereRefusesTheKey) {
    const char* const keys[] = {"003:H \r\n\r\n004:D \r\n", "\r\n003:H \r\n", "003:H \r\n004-D \r\n",
                                "003:H \r\n03:H \r\n", "003:H \r\n\"\"\r\n"};
    for (const char* key : keys) EXPECT_FALSE(KeyMap::fromText(QString::fromLatin1(key), 50)) << key;
    // blanks round a row and quotes a hand edit put there are no fault
    EXPECT_TRUE(KeyMap::fromText(QStringLiteral("  003:H 004:D \r\n\"005:V 006:H \"\r\n"), 50));
}

// The file is read a block at a time; what it gives must be what the item
// reader gives over the file's whole text, item after item.
TEST(KeyMapLayout, AKeyFileReadsAsItsWholeText) {
    const char* const keys[] = {
        "003:H 004:D \r\n005:V 006:H\r\n",
        "003:H,004:D\r\n005:V 006:H , 007:D\r\n",  // a comma ends an item, the next is a row too
        "003:H 004:D,",                               // a comma that ends the file begins nothing
        "003:H,\r\n004:D\r\n",                       // an empty item before the line end
        "\"003:H \"junk,004:D\r\n\"005:V\"\r\n",
        "\"003:H\r\n004:D\"\r\n005:V\r\n",            // a quote not closed on its line ends there
        "\"003:H\r\n004:D 005:V\r\n",                  // the quote never closes
        "003:H\r\n\"004:D 005:V",                      // nor here, on the last line
        "\t003:H\xa0\r\n\v004:D\f\r\n",                // white space of every kind
        "\" \t003:H 004:D \t \"\r\n005:V\r\n",          // blanks and tabs inside a closed quote
        "003:H\n004:D\r005:V",
        "003:H\n\r004:D",
        "003:H\r\n\r\n004:D\r\n",
        "003:H\r\n   ",
        "003:h 004:X 005:V 041:D 000:H\r\n004:D 004:D\r\n",
        "",
    };
    testing_support::AppFolder folder;
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        folder.writeRaw("k.txt", key);
        const keymap::KeyMapLoad load = KeyMap::fromFile(folder.file("k.txt"), 40);
        const std::optional<KeyMap> whole = KeyMap::fromText(kx::fromCp1250(key), 40);
        EXPECT_TRUE(load.opened);
        ASSERT_EQ(load.map.has_value(), whole.has_value());
        if (!whole) continue;
        EXPECT_EQ(load.map->keyType(), whole->keyType());
        ASSERT_EQ(load.map->gridRows(), whole->gridRows());
        ASSERT_EQ(load.map->gridCols(), whole->gridCols());
        for (int r = 0; r < whole->gridRows(); ++r)
            for (int c = 0; c < whole->gridCols(); ++c) EXPECT_EQ(load.map->text(r, c), whole->text(r, c)) << r << c;
        for (int s = 0; s <= 50; ++s) EXPECT_EQ(load.map->eventInKey(s), whole->eventInKey(s)) << s;
    }
    EXPECT_FALSE(KeyMap::fromFile(folder.file("none.txt"), 40).opened);
    // a key that cannot be read whole is one that does not open
    for (const testing_support::UnreadableKey& bad : testing_support::unreadableKeys(folder, "001:H 002:D \r\n")) {
        SCOPED_TRACE(bad.what);
        bad.plan();
        const keymap::KeyMapLoad load = KeyMap::fromFile(bad.path, 40);
        EXPECT_FALSE(load.opened);
        EXPECT_FALSE(load.map);
    }
    kx::FileFailureScript::reset();

    // one line is one row, whether or not its quote closes, and blanks at
    // the end of a quote are dropped, closed or not
    for (const char* first : {"\"003:H 004:D", "\"001:H 002:D      ", "\"001:H 002:D      \""}) {
        SCOPED_TRACE(first);
        folder.writeRaw("k.txt", QByteArray(first) + "\r\n005:V 006:H\r\n");
        const keymap::KeyMapLoad unclosed = KeyMap::fromFile(folder.file("k.txt"), 40);
        ASSERT_TRUE(unclosed.map);
        EXPECT_EQ(unclosed.map->rowCount(), 2);
        EXPECT_EQ(unclosed.map->keyType(), 2);
    }
}

TEST(KeyMapLayout, AnEmptyKeyIsAMapWithoutRowsOrEvents) {
    const std::optional<KeyMap> map = KeyMap::fromText(QString(), 40);
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->loaded());
    EXPECT_EQ(map->rowCount(), 0);
    EXPECT_EQ(map->keyType(), 0);
    EXPECT_EQ(map->groupCount(), 0);
    EXPECT_EQ(map->gridRows(), 2);
    EXPECT_EQ(map->gridCols(), 1);
    EXPECT_EQ(map->text(0, 0), QStringLiteral("Ssz."));
    EXPECT_EQ(KeyMap().text(0, 0), QString());  // before any load the grid is empty
}

// Cells the map has no place for give no asterisk; nothing fails.
TEST(KeyMapLayout, CellsWithoutAPlaceGetNoAsterisk) {
    const KeyMap map = mapOf({"003:H 004:D 005:V ", "003:D ", "003:X 004:H 005:H 006:V ", "041:V 004:V 000:H "}, 40);
    // events: 3, 4, 5, 6 (the longer row's fourth cell), never 41 (above the
    // offer) or 0
    EXPECT_EQ(map.groupCount(), 4);
    EXPECT_TRUE(map.eventInKey(41));
    EXPECT_EQ(map.eventGroup(41), 0);
    EXPECT_EQ(starColumns(map, 2), std::vector<int>({2}));     // a short row: its one cell
    EXPECT_EQ(starColumns(map, 3), std::vector<int>({4, 7}));  // X has no column, 006 is past the type
    EXPECT_EQ(starColumns(map, 4), std::vector<int>({6}));
    EXPECT_EQ(map.picksInColumn(12), 0);

    // a serial written by hand with a blank in front has its place
    const KeyMap padded = mapOf({"003:H  12:D "}, 40);
    EXPECT_EQ(padded.groupCount(), 2);
    EXPECT_EQ(starColumns(padded, 1), std::vector<int>({1, 5}));
}

TEST(KeyMapMarks, MarkingCountsEveryRowsHitPicks) {
    KeyMap map = mapOf({"001:H 002:H 003:H ", "001:H 002:D 003:V ", "001:D 002:H 003:H "});
    EXPECT_TRUE(map.wouldMark(1));
    EXPECT_EQ(map.markColumn(1), Pass::Marked);  // 001 H
    EXPECT_EQ(map.markColumn(4), Pass::Marked);  // 002 H
    EXPECT_EQ(map.hits(1), 2);
    EXPECT_EQ(map.hits(2), 1);
    EXPECT_EQ(map.hits(3), 1);
    EXPECT_EQ(map.mark(2, 1), Mark::Hit);
    EXPECT_EQ(map.mark(4, 1), Mark::None);  // row 3 picks D there
    EXPECT_EQ(map.mark(1, 1), Mark::Header);
    EXPECT_EQ(map.text(1, 1), QString());  // the letter goes while the mark stands
    EXPECT_EQ(map.markedCount(), 2);
    EXPECT_EQ(map.markedLetter(0), 2);

    map.recount(2, 3);
    EXPECT_EQ(map.winningRows(), std::vector<int>({1}));
    EXPECT_EQ(map.mark(2, 0), Mark::Row);
    EXPECT_EQ(map.mark(3, 0), Mark::None);

    EXPECT_FALSE(map.wouldMark(1));
    EXPECT_EQ(map.markColumn(1), Pass::Unmarked);
    EXPECT_EQ(map.text(1, 1), QStringLiteral("H"));
    EXPECT_EQ(map.hits(1), 1);
    EXPECT_EQ(map.markedCount(), 1);
    EXPECT_EQ(map.markedLetter(0), 1);
    EXPECT_EQ(map.markColumn(8), Pass::None);  // 003 D: no row picks it
    EXPECT_EQ(map.markedCount(), 1);

    map.clearMarks();
    EXPECT_EQ(map.hits(1) + map.hits(2) + map.hits(3), 0);
    EXPECT_TRUE(map.winningRows().empty());
    EXPECT_EQ(map.mark(2, 0), Mark::None);
    EXPECT_EQ(map.markedCount(), 0);
}

// The counts kept per row equal a recount of each row's picks of the marked
// outcomes, whatever was marked and taken back.
TEST(KeyMapMarks, KeptCountsMatchCountingTheCells) {
    std::mt19937 random(7);
    const char letters[] = {'H', 'D', 'V'};
    QStringList rows;
    for (int r = 0; r < 200; ++r) {
        QString row;
        for (int e = 1; e <= 6; ++e)
            row += QStringLiteral("%1:%2 ").arg(e * 2, 3, 10, QChar(u'0')).arg(QChar::fromLatin1(letters[random() % 3]));
        rows << row;
    }
    KeyMap map = mapOf(rows);
    for (int click = 0; click < 40; ++click) {
        map.markColumn(int(random() % 18) + 1);
        for (int r = 1; r <= map.rowCount(); ++r) {
            int expected = 0;
            for (int c = 1; c <= 18; ++c) expected += map.mark(r + 1, c) == Mark::Hit ? 1 : 0;
            ASSERT_EQ(map.hits(r), expected) << "row " << r;
        }
    }
}

// The recount tests each row's hits against the range as whole numbers; it
// picks what the test of the hits against the two numbers as they stand
// picked, for ranges of fractions, of negative numbers and past every count.
TEST(KeyMapMarks, TheRecountPicksWhatTheRangeOfTheTwoNumbersPicked) {
    std::mt19937 random(62);
    const double ends[] = {-3, -0.5, 0, 0.25, 1, 1.5, 2, 2.999, 3, 4, 5.5, 7, 1e12, -1e12};
    for (int round = 0; round < 300; ++round) {
        QStringList rows;
        const int events = 1 + int(random() % 7u);
        for (int r = 0, n = 1 + int(random() % 60u); r < n; ++r) {
            QString row;
            for (int e = 1; e <= events; ++e)
                row += QStringLiteral("%1:%2 ").arg(e, 3, 10, QChar(u'0')).arg(QChar(u"HDV"[random() % 3u]));
            rows << row;
        }
        KeyMap map = mapOf(rows);
        for (int c = 1; c <= map.columnCount(); ++c)
            if (random() % 3u == 0) map.markColumn(c);
        const double min = ends[random() % std::size(ends)], max = ends[random() % std::size(ends)];
        map.recount(min, max);
        std::vector<int> picked;
        for (int r = 1; r <= map.rowCount(); ++r) {
            const double h = map.hits(r);
            const bool in = min <= h && h <= max;
            ASSERT_EQ(map.rowMarked(r), in) << round << ": row " << r << " of " << h << " hits in " << min << ".." << max;
            if (in) picked.push_back(r);
        }
        ASSERT_EQ(map.winningRows(), picked) << round;
    }
}

// The map's counts as they were first kept: four bytes of hits and a byte of
// row mark a row, a column's pass over the list of its rows, the recount a
// test of every row.
struct PlainCounts {
    std::vector<std::vector<std::int32_t>> columnRows;
    std::vector<std::uint8_t> columnMarked;
    std::vector<std::int32_t> hits;
    std::vector<std::uint8_t> rowMarked;
    std::vector<int> winners;
    int marked = 0;
    int byLetter[3] = {0, 0, 0};

    explicit PlainCounts(const KeyMap& map)
        : columnRows(std::size_t(map.columnCount()) + 1), columnMarked(columnRows.size(), 0),
          hits(std::size_t(map.rowCount()), 0), rowMarked(hits.size(), 0) {
        for (int r = 1; r <= map.rowCount(); ++r)
            for (int c = 1; c <= map.columnCount(); ++c)
                if (map.picks(r, c)) columnRows[std::size_t(c)].push_back(r - 1);
    }
    void markColumn(int col) {
        if (columnRows[std::size_t(col)].empty()) return;
        const int step = columnMarked[std::size_t(col)] ? -1 : 1;
        for (const std::int32_t r : columnRows[std::size_t(col)]) hits[std::size_t(r)] += step;
        columnMarked[std::size_t(col)] ^= 1;
        marked += step;
        byLetter[KeyMap::letterOf(col)] += step;
    }
    void recount(double min, double max) {
        const double least = std::max(std::ceil(min), double(std::numeric_limits<std::int32_t>::min()));
        const double most = std::min(std::floor(max), double(std::numeric_limits<std::int32_t>::max()));
        const bool none = !(least <= most);
        const std::int64_t from = none ? 0 : std::int64_t(least);
        const std::uint64_t span = none ? 0 : std::uint64_t(std::int64_t(most) - from);
        winners.clear();
        for (std::size_t r = 0; r < hits.size(); ++r) {
            const bool in = !none && std::uint64_t(std::int64_t(hits[r]) - from) <= span;
            rowMarked[r] = in ? 1 : 0;
            if (in) winners.push_back(int(r) + 1);
        }
    }
};

// On a few hundred random keys, of columns kept as lists and as bits, of
// rows that fill their last byte of bits and rows that do not, of rows that
// pick two outcomes of an event: every click's counts, marks and winners are
// those of the plain counts.
TEST(KeyMapMarks, CountsAndWinnersAreThoseOfThePlainCounts) {
    std::mt19937 random(2026);
    const double ends[] = {-2, -0.5, 0, 0.5, 1, 1.25, 2, 3, 3.5, 4, 6, 9, 70000, 1e12, -1e12};
    for (int round = 0; round < 300; ++round) {
        const int events = 1 + int(random() % 8u);
        const int rows = 1 + int(random() % 700u);
        // a share of the rows for each outcome, from rare (a list of rows)
        // to common (bits)
        std::vector<unsigned> share(std::size_t(3 * events));
        for (unsigned& s : share) s = 1u + random() % 40u;
        QStringList lines;
        for (int r = 0; r < rows; ++r) {
            QString line;
            for (int e = 1; e <= events; ++e) {
                const std::size_t at = std::size_t(3 * (e - 1));
                const unsigned roll = random() % (share[at] + share[at + 1] + share[at + 2]);
                const int p = roll < share[at] ? 0 : roll < share[at] + share[at + 1] ? 1 : 2;
                line += QStringLiteral("%1:%2 ").arg(e, 3, 10, QChar(u'0')).arg(QChar(u"HDV"[p]));
                if (random() % 10u == 0)  // a second outcome of the same event
                    line += QStringLiteral("%1:%2 ").arg(e, 3, 10, QChar(u'0')).arg(QChar(u"HDV"[(p + 1) % 3]));
            }
            lines << line;
        }
        KeyMap map = mapOf(lines);
        PlainCounts plain(map);
        for (int click = 0; click < 8; ++click) {
            const int col = 1 + int(random() % unsigned(map.columnCount()));
            map.markColumn(col);
            plain.markColumn(col);
            const double min = ends[random() % std::size(ends)], max = ends[random() % std::size(ends)];
            map.recount(min, max);
            plain.recount(min, max);
            ASSERT_EQ(map.winningRows(), plain.winners) << round << ": " << min << ".." << max;
            ASSERT_EQ(map.markedCount(), plain.marked) << round;
            for (int letter = 0; letter < 3; ++letter) ASSERT_EQ(map.markedLetter(letter), plain.byLetter[letter]);
            for (int r = 1; r <= map.rowCount(); ++r) {
                ASSERT_EQ(map.hits(r), plain.hits[std::size_t(r - 1)]) << round << ": row " << r;
                ASSERT_EQ(map.rowMarked(r), plain.rowMarked[std::size_t(r - 1)] != 0) << round << ": row " << r;
                ASSERT_EQ(map.mark(r + 1, 0), plain.rowMarked[std::size_t(r - 1)] ? Mark::Row : Mark::None);
            }
        }
        map.clearMarks();
        for (int r = 1; r <= map.rowCount(); ++r) ASSERT_FALSE(map.rowMarked(r) || map.hits(r) != 0) << round;
    }
}

TEST(KeyMapMarks, AMarkedOutcomeLocksItsEventUntilClickedAgain) {
    KeyMap map = mapOf({"001:H 002:D ", "001:V 002:D "});
    map.toggleLock(1);
    EXPECT_TRUE(map.lockedOut(2));
    EXPECT_TRUE(map.lockedOut(3));
    EXPECT_FALSE(map.lockedOut(1));
    EXPECT_FALSE(map.lockedOut(4));  // another event
    map.toggleLock(1);
    EXPECT_FALSE(map.lockedOut(2));
    // the tables grow to any column a click reaches
    map.toggleLock(301);
    EXPECT_TRUE(map.groupLocked(101));
    EXPECT_TRUE(map.lockedOut(302));
    map.clearMarks();
    EXPECT_FALSE(map.lockedOut(302));
}

TEST(KeyMapRange, AnEmptyMinimumIsOneMissBelowTheType) {
    struct Case {
        const char* min;
        const char* max;
        int type;
        double expectMin, expectMax;
        const char* shown;  // the minimum box's new text, "" for none
        bool valid;
    } cases[] = {
        {"3", "3", 3, 3, 3, "", true},   {"", "3", 3, 2, 3, "2", true},   {"0", "4", 3, 2, 4, "2", true},
        {"", "0", 1, 0, 0, "0", true},   {"x", "", 4, 3, 0, "3", false},  {"4", "3", 5, 4, 3, "", false},
        {"2x", " 3,5", 5, 2, 3, "", true}, {"1.5", "2", 3, 1.5, 2, "", true}, {"", "", 0, -1, 0, "-1", true},
    };
    for (const Case& c : cases) {
        const HitRange r = keymap::readHitRange(QString::fromLatin1(c.min), QString::fromLatin1(c.max), c.type);
        EXPECT_EQ(r.min, c.expectMin) << c.min;
        EXPECT_EQ(r.max, c.expectMax) << c.max;
        EXPECT_EQ(r.minText.value_or(QString()), QString::fromLatin1(c.shown)) << c.min;
        EXPECT_EQ(r.valid(), c.valid) << c.min << " " << c.max;
    }
}

TEST(KeyMapRange, SpinsStepByOneWithinTheirBounds) {
    struct Case {
        bool up;
        const char* box;
        double bound;
        const char* result;
    } cases[] = {
        {false, "3", 1, "2"}, {false, "1", 1, "1"}, {false, "", 1, "1"},    {false, "1.5", 1, "1"},
        {true, "2", 3, "3"},  {true, "3", 3, "3"},  {true, "1.5", 3, "2.5"}, {false, "4.5", 2, "3.5"},
    };
    for (const Case& c : cases) {
        const QString box = QString::fromLatin1(c.box);
        const double v = c.up ? keymap::stepUp(box, c.bound) : keymap::stepDown(box, c.bound);
        EXPECT_EQ(keymap::boxNumber(v), QString::fromLatin1(c.result)) << c.box << (c.up ? " up" : " down");
    }
}

// Random keys, rows of cells in any order, repeated, past the offer, with
// letters that have no column and rows shorter or longer than the first,
// against the map worked out cell by cell from the rows' texts: the events a
// row names, the groups of those in the offer, and a row's asterisks at the
// columns of its first keyType cells.
TEST(KeyMapLayout, RandomKeysMapAsTheirCellsSay) {
    constexpr int kEventCount = 30;
    std::mt19937 random(20261217);
    testing_support::AppFolder folder;
    for (int key = 0; key < 300; ++key) {
        QStringList rows;
        const int rowCount = 1 + int(random() % 40);
        const int cells = 1 + int(random() % 8);
        for (int r = 0; r < rowCount; ++r) {
            QString row;
            const int n = random() % 6 == 0 ? 1 + int(random() % 10) : cells;
            for (int c = 0; c < n; ++c) {
                const int serial = 1 + int(random() % (kEventCount + 6));
                const QChar letter = QChar(u"HDVHDVHDVx"[random() % 10]);
                row += QStringLiteral("%1:%2 ").arg(serial, 3, 10, QChar(u'0')).arg(letter);
            }
            rows << row;
        }
        SCOPED_TRACE(rows.join(u'|').toStdString());
        kx::writeLines(folder.file("k.txt"), rows);
        const keymap::KeyMapLoad load = KeyMap::fromFile(folder.file("k.txt"), kEventCount);
        ASSERT_TRUE(load.map);
        const KeyMap& map = *load.map;

        const int keyType = kx::cellCount(rows.front());
        std::vector<bool> inKey(kEventCount + 7, false);
        for (const QString& row : rows)
            for (int c = 0; c < kx::cellCount(row); ++c) inKey[std::size_t(kx::cellSerial(row, c))] = true;
        std::vector<int> groupOf(kEventCount + 7, 0);
        int groups = 0;
        for (int s = 1; s <= kEventCount; ++s)
            if (inKey[std::size_t(s)]) groupOf[std::size_t(s)] = ++groups;
        ASSERT_EQ(map.keyType(), keyType);
        ASSERT_EQ(map.rowCount(), rowCount);
        ASSERT_EQ(map.groupCount(), groups);
        for (int s = 1; s < kEventCount + 7; ++s) EXPECT_EQ(map.eventInKey(s), inKey[std::size_t(s)]) << s;

        std::vector<int> inColumn(std::size_t(3 * groups) + 1, 0);
        for (int r = 0; r < rowCount; ++r) {
            std::vector<int> expected;
            const QString& row = rows[r];
            for (int c = 0; c < std::min(keyType, kx::cellCount(row)); ++c) {
                const int g = groupOf[std::size_t(kx::cellSerial(row, c))];
                const int letter = QStringLiteral("HDV").indexOf(kx::cellLetter(row, c));
                if (g > 0 && letter >= 0) expected.push_back(3 * (g - 1) + letter + 1);
            }
            std::sort(expected.begin(), expected.end());
            expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
            for (int col : expected) ++inColumn[std::size_t(col)];
            EXPECT_EQ(starColumns(map, r + 1), expected) << r;
        }
        for (int col = 1; col <= 3 * groups; ++col) EXPECT_EQ(map.picksInColumn(col), inColumn[std::size_t(col)]) << col;
    }
}

// Each column's rows are gathered while the file is read: as a list, then
// as bits once the list would outgrow them, turned back where the whole
// key makes the other way smaller. Whatever the order of a pick's rows
// (crowded at the start, at the end, or spread), whatever the first row
// says of the file's length (longer or shorter than the rest), and from a
// file or a whole text: every column picks exactly the rows whose cells name
// it, and marking it steps exactly their hits.
TEST(KeyMapLayout, ColumnsGatheredWhileReadingHoldTheRowsThatPickThem) {
    constexpr int kEventCount = 12;
    std::mt19937 random(74);
    testing_support::AppFolder folder;
    for (int key = 0; key < 24; ++key) {
        const int rows = 500 + int(random() % 2500u);
        const int cells = 2 + int(random() % 5u);
        const int crowd = int(random() % 3u);  // 0 spread, 1 crowded first, 2 crowded last
        QStringList lines;
        for (int r = 0; r < rows; ++r) {
            const bool crowded = crowd == 1 ? r < rows / 8 : crowd == 2 ? r >= rows - rows / 8 : false;
            QString line;
            for (int c = 0; c < cells; ++c) {
                // a crowded stretch picks H on events 1 to cells; elsewhere events
                // past the offer now and then, and a cell named twice
                const int serial = crowded ? c + 1 : 1 + int(random() % unsigned(kEventCount + 2));
                const QChar letter = crowded ? QChar(u'H') : QChar(u"HDV"[random() % 3u]);
                line += QStringLiteral("%1:%2 ").arg(serial, 3, 10, QChar(u'0')).arg(letter);
                if (!crowded && random() % 40u == 0) line += line.right(6);
            }
            if (r == 0 && key % 3 == 1) line += QStringLiteral("013:H 014:D 015:V ");  // a long first row
            if (r == 0 && key % 3 == 2) line = line.left(6);                          // a short one
            lines << line;
        }
        SCOPED_TRACE(key);
        kx::writeLines(folder.file("k.txt"), lines);
        const keymap::KeyMapLoad load = KeyMap::fromFile(folder.file("k.txt"), kEventCount);
        ASSERT_TRUE(load.map);
        for (KeyMap map : {*load.map, mapOf(lines, kEventCount)}) {
            ASSERT_EQ(map.rowCount(), rows);
            // the plain count: each row's kept cells (the first row's count), each pick once
            std::vector<std::vector<int>> rowsOfColumn(std::size_t(map.columnCount()) + 1);
            for (int r = 0; r < rows; ++r) {
                std::vector<int> cols;
                for (int c = 0; c < std::min(map.keyType(), kx::cellCount(lines[r])); ++c) {
                    const int g = map.eventGroup(kx::cellSerial(lines[r], c));
                    const int letter = QStringLiteral("HDV").indexOf(kx::cellLetter(lines[r], c));
                    if (g > 0 && kx::cellSerial(lines[r], c) <= kEventCount && letter >= 0)
                        cols.push_back(3 * (g - 1) + letter + 1);
                }
                std::sort(cols.begin(), cols.end());
                cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
                for (const int col : cols) rowsOfColumn[std::size_t(col)].push_back(r + 1);
            }
            for (int col = 1; col <= map.columnCount(); ++col) {
                const std::vector<int>& expected = rowsOfColumn[std::size_t(col)];
                ASSERT_EQ(map.picksInColumn(col), int(expected.size())) << "column " << col;
                if (expected.empty()) continue;
                ASSERT_EQ(map.markColumn(col), Pass::Marked);
                std::vector<int> hit;
                for (int r = 1; r <= rows; ++r) {
                    if (map.hits(r) != 0) hit.push_back(r);
                    ASSERT_EQ(map.picks(r, col), map.hits(r) == 1) << "column " << col << " row " << r;
                }
                ASSERT_EQ(hit, expected) << "column " << col;
                ASSERT_EQ(map.markColumn(col), Pass::Unmarked);
            }
        }
    }
}

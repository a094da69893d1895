#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>

#include "common/text_file.h"
#include "poolkeys/pool_table.h"

using namespace poolkeys;

namespace {

// Rows given as {Msz, tip of key column 1, tip of key column 2}.
struct Row {
    const char* msz;
    const char* tip1;
    const char* tip2;
};

PoolTable tableOf(std::initializer_list<Row> rows) {
    PoolTable t;
    int r = 0;
    for (const Row& row : rows) {
        ++r;
        t.at(r, kMszColumn) = QString::fromUtf8(row.msz);
        t.at(r, kFirstKeyColumn) = QString::fromUtf8(row.tip1);
        t.at(r, kFirstKeyColumn + 1) = QString::fromUtf8(row.tip2);
    }
    return t;
}

QString rowText(const PoolTable& t, int r) {
    return t.at(r, kMszColumn) + u'|' + t.at(r, kFirstKeyColumn) + u'|' + t.at(r, kFirstKeyColumn + 1);
}

}  // namespace

TEST(PoolTable, KeyColumnHeadingsCarryTheHundredsApart) {
    const struct {
        int column;
        const char* heading;
    } cases[] = {{5, " 05"}, {99, " 99"}, {100, "1 00"}, {101, "1 01"}, {1000, "10 00"}};
    for (const auto& c : cases) EXPECT_EQ(keyColumnHeading(c.column), QString::fromUtf8(c.heading)) << c.column;
}

TEST(PoolTable, InsertRowMovesOccupiedRowsDownAndEmptiesTheSelected) {
    // row 13 occupied: rows 2..12 move, the old row 13 is lost
    PoolTable full;
    for (int r = 1; r <= kPositions; ++r) full.at(r, kMszColumn) = QString::number(r);
    insertRow(full, 2, 2);
    EXPECT_EQ(full.at(2, kMszColumn), QString());
    EXPECT_EQ(full.at(3, kMszColumn), "2");
    EXPECT_EQ(full.at(13, kMszColumn), "12");

    // a row of tips without its Msz is occupied too and is not overwritten
    PoolTable tips = tableOf({{"1", "1", "x"}, {"2", "x", "2"}, {"", "2", "1"}});
    insertRow(tips, 2, 2);
    EXPECT_EQ(rowText(tips, 2), "||");
    EXPECT_EQ(rowText(tips, 3), "2|x|2");
    EXPECT_EQ(rowText(tips, 4), "|2|1");

    // no occupied row: only the selected one moves one down, then is emptied
    PoolTable empty;
    empty.at(5, 20) = QString();
    insertRow(empty, 5, 5);
    EXPECT_TRUE(empty.rowEmpty(5));

    // below the last occupied row: that row is emptied, nothing moves
    PoolTable below = tableOf({{"1", "1", ""}});
    insertRow(below, 4, 4);
    EXPECT_EQ(rowText(below, 1), "1|1|");
    EXPECT_TRUE(below.rowEmpty(4) && below.rowEmpty(5));
}

TEST(PoolTable, RemoveRowAndColumnCloseTheGap) {
    PoolTable t = tableOf({{"1", "1", "x"}, {"2", "x", "2"}});
    t.at(13, kMszColumn) = "13";
    removeRow(t, 1);
    EXPECT_EQ(rowText(t, 1), "2|x|2");
    EXPECT_EQ(t.at(12, kMszColumn), "13");
    EXPECT_TRUE(t.rowEmpty(13));
    removeRow(t, 13);  // the last row is only emptied
    EXPECT_TRUE(t.rowEmpty(13));

    PoolTable c = tableOf({{"1", "1", "x"}});
    c.at(1, kLastColumn) = "2";
    removeColumn(c, kFirstKeyColumn);
    EXPECT_EQ(rowText(c, 1), "1|x|");
    EXPECT_EQ(c.at(1, kLastColumn - 1), "2");
    EXPECT_EQ(c.at(1, kLastColumn), QString());
    removeColumn(c, kLastColumn - 1);
    removeColumn(c, kLastColumn);
    EXPECT_EQ(c.at(1, kLastColumn - 1), QString());
    removeColumn(c, kMszColumn);  // key column 1 takes the place of the numbers
    EXPECT_EQ(c.at(1, kMszColumn), "x");
}

TEST(PoolTable, SortAndCloseUpPackTheNumberedRows) {
    const struct {
        const char* name;
        bool sort;
        std::initializer_list<Row> rows;
        std::vector<const char*> expected;  // rows 1.. afterwards; the rest empty
    } cases[] = {
        {"sort orders by event", true, {{"12", "1", ""}, {"", "", ""}, {"3", "x", ""}}, {"3|x|", "12|1|"}},
        {"close-up keeps order", false, {{"12", "1", ""}, {"", "", ""}, {"3", "x", ""}}, {"12|1|", "3|x|"}},
        {"cells are trimmed", true, {{" 7 ", " 1", ""}}, {"7|1|"}},
        {"close-up keeps numbers above 999", false, {{"1000", "1", ""}}, {"1000|1|"}},
        {"a numbered row without tips stays", true, {{"4", "", ""}}, {"4||"}},
    };
    for (const auto& c : cases) {
        PoolTable t = tableOf(c.rows);
        const auto refusal = c.sort ? sortByEvent(t) : closeUpEmptyRows(t);
        ASSERT_FALSE(refusal) << c.name;
        for (int r = 1; r <= kPositions; ++r) {
            const QString expected = r <= int(c.expected.size()) ? QString::fromUtf8(c.expected[std::size_t(r - 1)])
                                                                 : QStringLiteral("||");
            EXPECT_EQ(rowText(t, r), expected) << c.name << " row " << r;
        }
    }
}

TEST(PoolTable, SortAndCloseUpRefuseRowsTheyCannotPlace) {
    const struct {
        const char* name;
        bool sort;
        std::initializer_list<Row> rows;
        const char* message;
    } cases[] = {
        {"tips without a number", true,
         {{"1", "1", ""}, {"2", "1", ""}, {"3", "1", ""}, {"4", "1", ""}, {"5", "1", ""}, {"6", "1", ""}, {"", "x", ""}},
         "Hibás mérkőzésszám a 7 pozícióban !"},
        {"tips without a number, close-up", false, {{"1", "1", ""}, {"", "x", ""}}, "Hibás mérkőzésszám a 2 pozícióban !"},
        {"above 999", true, {{"1", "1", ""}, {"2", "1", ""}, {"3", "1", ""}, {"1000", "1", ""}},
         "Hibás mérkőzésszám a 4 pozícióban !"},
        {"negative", true, {{"-3", "1", ""}}, "Hibás mérkőzésszám a 1 pozícióban !"},
        {"fractional", true, {{"2.5", "1", ""}}, "Hibás mérkőzésszám a 1 pozícióban !"},
        {"5 and 005", true, {{"5", "1", ""}, {"005", "x", ""}}, "Azonos mérkőzésszámok !"},
        {"5 and 005, close-up", false, {{"5", "1", ""}, {"005", "x", ""}}, "Azonos mérkőzésszámok !"},
    };
    for (const auto& c : cases) {
        PoolTable t = tableOf(c.rows);
        const PoolTable before = t;
        const auto refusal = c.sort ? sortByEvent(t) : closeUpEmptyRows(t);
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->text, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(refusal->title, "Dorvak-Soft/2010");
        for (int r = 1; r <= kPositions; ++r) EXPECT_EQ(rowText(t, r), rowText(before, r)) << c.name;
    }
    PoolTable none;  // no event number anywhere: nothing changes, no box
    EXPECT_FALSE(sortByEvent(none));
    EXPECT_FALSE(closeUpEmptyRows(none));
}

namespace {

// "Rendez" and "Üres" as they were first made: every kept row, trimmed,
// copied into a new table, by event number or in its own order.
PoolTable referencePacked(const PoolTable& t, bool sort) {
    std::vector<std::pair<double, int>> kept;
    for (int r = 1; r <= kPositions; ++r)
        if (const double v = cellValue(t.at(r, kMszColumn)).value_or(0); v != 0) kept.push_back({sort ? v : r, r});
    std::sort(kept.begin(), kept.end());
    PoolTable packed;
    int k = 0;
    for (const auto& [key, r] : kept) {
        ++k;
        for (int c = 1; c <= kLastColumn; ++c) packed.at(k, c) = kx::trimBlanks(t.at(r, c));
    }
    return packed;
}

}  // namespace

TEST(PoolTable, SortAndCloseUpPackRandomTablesAsANewTableWould) {
    QRandomGenerator random(13);
    const QStringList tips{"1", "x", "2", " 1", "x ", "  ", ""};
    for (int n = 0; n < 300; ++n) {
        const bool sort = n % 2 == 0;
        PoolTable t;
        std::vector<int> serials;
        for (int r = 1; r <= kPositions; ++r) {
            if (random.bounded(4) == 0) continue;  // a row without number and tips
            int s = 0;
            while (s == 0 || std::find(serials.begin(), serials.end(), s) != serials.end()) s = 1 + int(random.bounded(999));
            serials.push_back(s);
            t.at(r, kMszColumn) = random.bounded(5) == 0 ? QStringLiteral(" %1 ").arg(s) : QString::number(s);
            for (int k = 0, columns = int(random.bounded(kKeyColumns)); k < columns; ++k)
                t.at(r, kFirstKeyColumn + k) = tips[int(random.bounded(int(tips.size())))];
        }
        const PoolTable expected = referencePacked(t, sort);
        const bool any = !serials.empty();
        ASSERT_FALSE(sort ? sortByEvent(t) : closeUpEmptyRows(t)) << "table " << n;
        for (int r = 1; r <= kPositions; ++r)
            for (int c = 1; c <= kLastColumn; ++c)
                ASSERT_EQ(t.at(r, c), any ? expected.at(r, c) : t.at(r, c)) << "table " << n << " cell " << r << "," << c;
    }
}

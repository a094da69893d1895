#include <gtest/gtest.h>

#include "poolkeys/partial_pool_key_file.h"

using namespace poolkeys;

TEST(PartialPoolKeyFile, TheFirstLineNamesThePositions) {
    const LoadedPartialKey key = readPartialKey({"\"01:1 02:x 05:2 \"", "\"07:1 08:1 09:x\"", "03:2 04:2 06:1 "});
    EXPECT_EQ(key.positions, (QStringList{"01", "02", "05"}));
    ASSERT_EQ(key.rows.size(), 3u);
    EXPECT_EQ(key.rows[1], (QStringList{"1", "1", "x"}));  // a later line's positions are ignored
    EXPECT_EQ(key.rows[2], (QStringList{"2", "2", "1"}));
    EXPECT_EQ(key.poolRowCount, 3);
    PoolTable t;
    putPartialKey(t, key);
    EXPECT_EQ(t.at(3, kMszColumn), "05");
    EXPECT_EQ(t.at(3, kFirstKeyColumn + 1), "x");
}

TEST(PartialPoolKeyFile, LinesAndTheirCounts) {
    const QString a = QStringLiteral("\"01:1 \""), b = QStringLiteral("\"01:x \"");
    const struct {
        const char* name;
        QStringList lines;
        int rows;  // -1: refused
    } cases[] = {
        {"one line", {a}, 1},
        {"equal neighbours collapse", {a, a, b}, 2},
        {"apart they do not", {a, b, a}, 3},
        {"no cells, every line a row", {"\"01:\"", "\"02:\""}, 2},
        {"empty file", {}, -1},
        {"no colon", {"\"0111 \""}, -1},
        {"more than 13 cells", {QString("01:1 ").repeated(14)}, -1},
    };
    for (const auto& c : cases) {
        const LoadedPartialKey key = readPartialKey(c.lines);
        if (c.rows < 0) {
            ASSERT_TRUE(key.message) << c.name;
            EXPECT_EQ(key.message->text, "Hibás részkulcs formátum !") << c.name;
            EXPECT_FALSE(key.poolRowCount) << c.name;
        } else {
            EXPECT_EQ(key.poolRowCount, c.rows) << c.name;
            EXPECT_FALSE(key.message) << c.name;
        }
    }
    QStringList many;
    for (int i = 0; i < 1001; ++i) many.append(i % 2 ? a : b);
    const LoadedPartialKey limit = readPartialKey(many);
    EXPECT_EQ(limit.message->text, "Maximum 1000 soros részkulcs tölthető be !");
    EXPECT_EQ(limit.rows.size(), 1000u);
    many.removeLast();
    EXPECT_FALSE(readPartialKey(many).message);
}

TEST(PartialPoolKeyFile, SavingChecksThePositionColumn) {
    const auto table = [](QStringList msz, QStringList tips) {
        PoolTable t;
        for (int r = 0; r < msz.size(); ++r) t.at(r + 1, kMszColumn) = msz[r];
        for (int r = 0; r < tips.size(); ++r)
            for (int k = 0; k < tips[r].size(); ++k)
                if (tips[r][k] != u'.') t.at(r + 1, kFirstKeyColumn + k) = QString(tips[r][k]);
        return t;
    };
    const struct {
        const char* name;
        QStringList msz, tips;
        const char* refusal;
    } cases[] = {
        {"3 and 3", {"3", "3"}, {"1", "x"}, "Hibás MSZ-mérkőzés sorszám !"},
        {"5 and 2", {"5", "2"}, {"1", "x"}, "Hibás MSZ-mérkőzés sorszám !"},
        {"position 14", {"14"}, {"1"}, "Hibás MSZ-mérkőzés sorszám !"},
        {"position without tip", {"1", "2"}, {"1"}, "Hibás MSZ-mérkőzés sorszám !"},
        {"tip after the positions", {"2", "4", "9"}, {"1", "1", "1", "x"}, "Hibás MSZ-mérkőzés sorszám, vagy nem részkulcs !"},
    };
    for (const auto& c : cases) {
        const PartialKeySave save = partialKeyLines(table(c.msz, c.tips));
        ASSERT_TRUE(save.refusal) << c.name;
        EXPECT_EQ(save.refusal->text, QString::fromUtf8(c.refusal)) << c.name;
        EXPECT_TRUE(save.lines.isEmpty());
    }
    // a "3" is written "03", an "X" as "x"; the key ends at row 1's first gap
    const PartialKeySave save = partialKeyLines(table({"2", "3", "9"}, {"11111.1", "X.x", "2222"}));
    ASSERT_FALSE(save.refusal);
    EXPECT_EQ(save.lines.size(), 5);
    EXPECT_EQ(save.lines[0], "\"02:1 03:x 09:2 \"");
    EXPECT_EQ(save.lines[1], "\"02:1 03:? 09:2 \"");
    ASSERT_EQ(save.marked.size(), 4u);  // row 2 in key columns 2, 4, 5 and row 3 in key column 5
    EXPECT_EQ(save.marked[0], std::make_pair(2, kFirstKeyColumn + 1));
    // the "?" comes back on load and is marked again when saved
    const LoadedPartialKey back = readPartialKey(save.lines);
    EXPECT_EQ(back.rows[1][1], "?");
    PoolTable again;
    putPartialKey(again, back);
    EXPECT_EQ(partialKeyLines(again).marked.size(), 4u);
    EXPECT_TRUE(partialKeyLines(PoolTable{}).lines.isEmpty());

    // a tip typed as a double quote is saved so that the load gives every tip back
    const PartialKeySave quote = partialKeyLines(table({"2", "3"}, {"\"", "x"}));
    EXPECT_EQ(quote.lines, QStringList{"02:\" 03:x "});
    EXPECT_EQ(readPartialKey(quote.lines).rows, (std::vector<QStringList>{{"\"", "x"}}));
}

#include <gtest/gtest.h>

#include "poolkeys/pool_exchange.h"

using namespace poolkeys;

namespace {

QString row(const PoolTable& t, int r, int columns) {
    QString s;
    for (int j = 0; j < columns; ++j)
        s += t.at(r, kFirstKeyColumn + j).isEmpty() ? QStringLiteral(".") : t.at(r, kFirstKeyColumn + j);
    return s;
}

void putRow(PoolTable& t, int r, const QString& tips) {
    for (int j = 0; j < tips.size(); ++j)
        if (tips[j] != u'.') t.at(r, kFirstKeyColumn + j) = QString(tips[j]);
}

}  // namespace

TEST(PoolExchange, TheTipsOfEachOptionInTheirOrder) {
    const struct {
        const char* found;
        std::array<const char*, 7> tips;  // options 1 to 7
    } cases[] = {
        {"1", {"1", "x", "2", "1x", "12", "x2", "1x2"}},
        {"x", {"1", "x", "2", "x1", "12", "x2", "x12"}},
        {"2", {"1", "x", "2", "1x", "21", "2x", "21x"}},
    };
    for (const auto& c : cases)
        for (int o = 1; o <= 7; ++o)
            EXPECT_EQ(exchangedTips(QString::fromLatin1(c.found), o).join(QString()),
                      QString::fromLatin1(c.tips[std::size_t(o - 1)]))
                << c.found << " option " << o;
}

TEST(PoolExchange, PlainExchangeWorksInOnePass) {
    PoolTable t;
    putRow(t, 1, "1x21");
    putRow(t, 2, "12X?2");
    int count = 5;
    PoolTable unchanged = t;
    ASSERT_FALSE(exchangeRow(unchanged, 2, kDefaultOptions, count));
    EXPECT_EQ(row(unchanged, 2, 5), "12X?2");
    ASSERT_FALSE(exchangeRow(t, 2, {3, 2, 1}, count));  // "1" and "2" swapped
    EXPECT_EQ(row(t, 2, 5), "21X?1");
    EXPECT_EQ(row(t, 1, 5), "1x21.");
    EXPECT_EQ(count, 5);
}

TEST(PoolExchange, ExpandingExchangeRepeatsColumns) {
    PoolTable t;
    putRow(t, 1, "1x2X");
    putRow(t, 2, "2x12");
    int count = 4;
    ASSERT_FALSE(exchangeRow(t, 1, {1, 2, 7}, count));  // "2" becomes 2, 1, x
    EXPECT_EQ(row(t, 1, 7), "1x21xX.");
    EXPECT_EQ(row(t, 2, 7), "2x1112.");
    EXPECT_EQ(count, 6);

    PoolTable x;
    putRow(x, 1, "x1");
    int n = 2;
    ASSERT_FALSE(exchangeRow(x, 1, {1, 5, 3}, n));  // "x" becomes 1 and 2
    EXPECT_EQ(row(x, 1, 4), "121.");

    PoolTable empty;  // nothing to walk: the table stays empty, the count 0
    int zero = 0;
    ASSERT_FALSE(exchangeRow(empty, 1, {4, 2, 3}, zero));
    EXPECT_EQ(zero, 0);
}

TEST(PoolExchange, AThousandColumnsAtMost) {
    const struct {
        int columns, ones;
        bool accepted;
    } cases[] = {{600, 400, true}, {600, 401, false}, {1000, 0, true}};
    for (const auto& c : cases) {
        PoolTable t;
        for (int j = 0; j < c.columns; ++j) t.at(1, kFirstKeyColumn + j) = j < c.ones ? "1" : "2";
        const PoolTable before = t;
        int count = c.columns;
        const auto refusal = exchangeRow(t, 1, {4, 2, 3}, count);
        EXPECT_EQ(!refusal, c.accepted) << c.columns << "/" << c.ones;
        if (refusal) {
            EXPECT_EQ(refusal->text, "A csere nem hajtható végre, 1000-nél több oszlop !");
            EXPECT_EQ(count, c.columns);
            EXPECT_EQ(row(t, 1, 1000), row(before, 1, 1000));
        } else {
            EXPECT_EQ(count, c.columns + c.ones);
        }
    }
}

TEST(PoolExchange, FixWritesOneTip) {
    PoolTable t;
    fixRow(t, 3, 2, 5);
    EXPECT_EQ(row(t, 3, 6), "xxxxx.");
    EXPECT_EQ(t.at(3, kMszColumn), "03");
}

#include <gtest/gtest.h>

#include "poolkeys/pool_key_file.h"

using namespace poolkeys;

namespace {

const QString k13 = QStringLiteral("1 x 2 1 x 2 1 x 2 1 x 2 1");

}  // namespace

TEST(PoolKeyFile, ItemsBecomePoolRowsByLength) {
    const struct {
        QString item;
        int tips;  // -1: refused
    } cases[] = {
        {k13, 13},                          // 25 characters
        {k13 + QStringLiteral(" 2"), 13},   // 27: the 14th tip is dropped
        {k13 + QStringLiteral(" "), 13},    // trimmed before it is measured
        {k13 + QStringLiteral("x"), -1},    // 26 characters end with an empty tip
        {k13 + QStringLiteral(" 22"), -1},  // 28: more than 13 tips
        {QStringLiteral("1 x"), 2},
        {QStringLiteral("1 X"), -1},        // case matters in a file
        {QStringLiteral("1 x "), 2},
        {QStringLiteral("1x"), -1},         // even length ends with an empty tip
        {QString(), -1},
    };
    for (const auto& c : cases) {
        const auto tips = poolRowTips(c.item);
        if (c.tips < 0)
            EXPECT_FALSE(tips) << c.item.toStdString();
        else
            EXPECT_EQ(tips ? int(tips->size()) : -1, c.tips) << c.item.toStdString();
    }
    EXPECT_EQ(*poolRowTips(k13 + QStringLiteral(" 2")), poolRowTips(k13).value());
}

TEST(PoolKeyFile, TheFileIsReadItemByItem) {
    const LoadedPoolKey commas = readPoolKey(QStringLiteral("1,x,2\r\n"), kNormalKeyTooLong);
    ASSERT_EQ(commas.rows.size(), 3u);
    EXPECT_EQ(commas.rows[1], QStringList{"x"});
    EXPECT_EQ(commas.poolRowCount, 3);

    const LoadedPoolKey quoted = readPoolKey(QStringLiteral("\"1 x 2\"\r\n1 x 2\r\n"), kNormalKeyTooLong);
    ASSERT_EQ(quoted.rows.size(), 2u);
    EXPECT_EQ(quoted.rows[0], quoted.rows[1]);

    // the first item alone sets the default event numbers
    const LoadedPoolKey nine = readPoolKey(QStringLiteral("1 x 2 1 x 2 1 x 2\r\n") + k13, kNormalKeyTooLong);
    EXPECT_EQ(nine.mszDefaults, 9);
    PoolTable t;
    putPoolKey(t, nine);
    EXPECT_EQ(t.at(1, kMszColumn), "01");
    EXPECT_EQ(t.at(9, kMszColumn), "09");
    EXPECT_EQ(t.at(10, kMszColumn), QString());
    EXPECT_EQ(t.at(13, kFirstKeyColumn + 1), "1");

    const LoadedPoolKey empty = readPoolKey(QString(), kNormalKeyTooLong);
    EXPECT_EQ(empty.mszDefaults, 0);
    EXPECT_EQ(empty.poolRowCount, 0);
    EXPECT_FALSE(empty.message);
}

TEST(PoolKeyFile, FaultsStopTheLoadWithTheLoadersTexts) {
    // too long: the guided loaders' own text, Msz emptied, the count kept
    const QString tooLong = k13 + QStringLiteral(" 1 x");
    const LoadedPoolKey guided = readPoolKey(k13 + QStringLiteral("\r\n") + tooLong, kGuidedKeyTooLong);
    ASSERT_TRUE(guided.message);
    EXPECT_EQ(guided.message->text, QStringLiteral("Hibás vezetéses kulcs formátum !\r") + tooLong);
    EXPECT_EQ(guided.message->title, "TOTO");
    EXPECT_FALSE(guided.mszKept);
    EXPECT_FALSE(guided.poolRowCount);
    EXPECT_EQ(guided.rows.size(), 1u);

    // a bad tip in the same loader is the normal key's text; Msz defaults stay
    const LoadedPoolKey bad = readPoolKey(k13 + QStringLiteral("\r\n1 X 2"), kGuidedKeyTooLong);
    ASSERT_TRUE(bad.message);
    EXPECT_EQ(bad.message->text, QStringLiteral("Hibás normálkulcs formátum !\r1 X 2"));
    EXPECT_TRUE(bad.mszKept);
    EXPECT_EQ(bad.mszDefaults, 13);
    EXPECT_EQ(bad.rows.size(), 1u);

    // 1001 items: 1000 kept, the count 1000
    QString many;
    for (int i = 0; i < 1001; ++i) many += QStringLiteral("1 x\r\n");
    const LoadedPoolKey limit = readPoolKey(many, kNormalKeyTooLong);
    ASSERT_TRUE(limit.message);
    EXPECT_EQ(limit.message->text,
              QStringLiteral("Maximum 1000 soros kulcs játszható !\rA kulcs nem töltődött be teljesen !"));
    EXPECT_EQ(limit.rows.size(), 1000u);
    EXPECT_EQ(limit.poolRowCount, 1000);
}

#include <gtest/gtest.h>

#include "common/items.h"

using namespace kx;

TEST(ItemReader, NumbersSeparatedByCommasBlanksOrLineEnds) {
    ItemReader r(QStringLiteral("1.45 3.20 0.00\r\n1.45,3.2,0\r\n"));
    std::vector<double> values;
    double v;
    while (r.readNumber(v)) values.push_back(v);
    EXPECT_EQ(values, (std::vector<double>{1.45, 3.2, 0, 1.45, 3.2, 0}));
}

TEST(ItemReader, TextItemsQuotedOrNot) {
    ItemReader r(QStringLiteral("\"Max, odds\",2000\r\nlabel , 40\r\n001 04711\r\n"));
    QString t;
    double v;
    ASSERT_TRUE(r.readText(t));
    EXPECT_EQ(t, QStringLiteral("Max, odds"));
    ASSERT_TRUE(r.readNumber(v));
    EXPECT_EQ(v, 2000);
    ASSERT_TRUE(r.readText(t));
    EXPECT_EQ(t, QStringLiteral("label"));
    ASSERT_TRUE(r.readNumber(v));
    EXPECT_EQ(v, 40);
    ASSERT_TRUE(r.readText(t));
    EXPECT_EQ(t, QStringLiteral("001 04711"));
    EXPECT_TRUE(r.atEnd());
    EXPECT_FALSE(r.readText(t));
}

TEST(ItemReader, AQuoteThatDoesNotCloseEndsAtItsLine) {
    ItemReader r(QStringLiteral("\"001:H 002:D \r\n003:V\r\n\"004:H,5\n"));
    QStringList items;
    for (QString t; r.readText(t);) items << t;
    EXPECT_EQ(items, (QStringList{"001:H 002:D ", "003:V", "004:H,5"}));
}

TEST(ItemReader, MalformedNumberReadsAsZero) {
    ItemReader r(QStringLiteral("abc,2"));
    double v = -1;
    ASSERT_TRUE(r.readNumber(v));
    EXPECT_EQ(v, 0);
    ASSERT_TRUE(r.readNumber(v));
    EXPECT_EQ(v, 2);
}

TEST(ItemLine, QuotesStringsLeavesNumbersBare) {
    EXPECT_EQ(ItemLine().text(QStringLiteral("a b")).number(3).number(QStringLiteral("1.5")).str(),
              QStringLiteral("\"a b\",3,1.5"));
}

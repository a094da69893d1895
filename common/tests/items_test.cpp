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

// A quote that does not close ends with its line, and its end follows the
// rule of an item without quotes; a closed quote keeps what it holds.
TEST(ItemReader, AQuoteThatDoesNotCloseEndsAtItsLine) {
    struct Case {
        const char* what;
        const char16_t* content;
        PlainItemEnd end;
        QStringList items;
    } const cases[] = {
        {"a comma inside", u"\"001:H 002:D \r\n003:V\r\n\"004:H,5\n", PlainItemEnd::Trimmed,
         {"001:H 002:D", "003:V", "004:H,5"}},
        {"a comma inside", u"\"001:H 002:D \r\n003:V\r\n\"004:H,5\n", PlainItemEnd::Kept,
         {"001:H 002:D ", "003:V", "004:H,5"}},
        {"blanks at the end", u"\"H \r\n  \"V   \r\n\"H \"\r\n\"D \t", PlainItemEnd::Trimmed,
         {"H", "V", "H ", "D"}},
        {"blanks at the end", u"\"H \r\n  \"V   \r\n\"H \"\r\n\"D \t", PlainItemEnd::Kept,
         {"H ", "V   ", "H ", "D \t"}},
        {"white space of every kind, blanks at the front", u"\" 001:H\v\u00a0\f\r\n\"   \r\n", PlainItemEnd::Trimmed,
         {" 001:H", ""}},
        {"white space of every kind, blanks at the front", u"\" 001:H\v\u00a0\f\r\n\"   \r\n", PlainItemEnd::Kept,
         {" 001:H\v\u00a0\f", "   "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.end == PlainItemEnd::Trimmed ? ", trimmed" : ", kept"));
        ItemReader r(QString::fromUtf16(c.content));
        QStringList items;
        for (QStringView t; r.readTextView(t, c.end);) items << t.toString();
        EXPECT_EQ(items, c.items);
    }
    // readText reads as the trimmed rule
    ItemReader r(QStringLiteral("\"H \r\n"));
    QString t;
    ASSERT_TRUE(r.readText(t));
    EXPECT_EQ(t, QStringLiteral("H"));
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

#include <gtest/gtest.h>

#include "common/identifier_sort.h"

using kx::SortIdentifierList;

TEST(IdentifierSort, ByIdentifierThenSerialAndTheSameOnceMore) {
    const QStringList lines = {" 001 00417", " 002 00123", " 003 00123", " 004 99999", " 005 00001"};
    const QStringList sorted = {" 005 00001", " 002 00123", " 003 00123", " 001 00417", " 004 99999"};
    EXPECT_EQ(SortIdentifierList(lines), sorted);
    EXPECT_EQ(SortIdentifierList(sorted), sorted);
    EXPECT_EQ(kx::sortedIdentifierKeys(lines).first(), QStringLiteral("00001 005"));
}

TEST(IdentifierSort, OddLinesAreKeyedFromWhatTheyHave) {
    struct Case {
        QString line;
        QString key;
        QString back;
    };
    const Case cases[] = {
        {" 001 00123", "00123 001", " 001 00123"},
        {" ", "  ", "     "},
        {"001 00123", "00123001 ", "001  00123"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kx::identifierSortKey(c.line), c.key) << c.line.toStdString();
        EXPECT_EQ(kx::lineFromIdentifierSortKey(c.key), c.back) << c.line.toStdString();
    }
    EXPECT_EQ(SortIdentifierList({" 001 00417", " "}), (QStringList{"     ", " 001 00417"}));
    EXPECT_TRUE(SortIdentifierList({}).isEmpty());
}

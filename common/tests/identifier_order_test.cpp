#include <gtest/gtest.h>

#include "common/identifier_order.h"

using namespace kx;

TEST(IdentifierOrder, FormsSwitchBackAndForthAndKeepTheSerial) {
    const QStringList serialFirst = {"007  01234", "012  00042"};
    const QStringList identifierFirst = switchIdentifierForm(serialFirst);
    EXPECT_EQ(identifierFirst, (QStringList{"01234  007", "00042  012"}));
    EXPECT_EQ(switchIdentifierForm(identifierFirst), serialFirst);
    EXPECT_TRUE(isSerialFirst(serialFirst[0]));
    EXPECT_FALSE(isSerialFirst(identifierFirst[0]));
    EXPECT_EQ(identifierLineSerial(serialFirst[0]), 7);
    EXPECT_EQ(identifierLineSerial(identifierFirst[0]), 7);
}

TEST(IdentifierOrder, TopRowKeepsTheLastScreenFull) {
    EXPECT_EQ(identifierTopRow("005  10055", 60), 5);
    EXPECT_EQ(identifierTopRow("055  10605", 60), 48);  // 60 - 12
    EXPECT_EQ(identifierTopRow("10605  055", 60), 48);
    EXPECT_EQ(identifierTopRow("007  10077", 10), 1);  // a short offer never scrolls
    EXPECT_EQ(identifierTopRow("055  10605", 60, 20), 41);  // a taller grid keeps its last screen full
}

TEST(IdentifierOrder, AFileLineLedByABlankGivesTheSerialOfItsFirstFourCharacters) {
    // the lines of the identifier file shown as read, whatever their order
    EXPECT_EQ(identifierLineSerial(" 035 00777"), 35);
    EXPECT_EQ(identifierTopRow(" 035 00777", 40), 28);
    EXPECT_EQ(identifierTopRow(" 010 99999", 40), 10);
}

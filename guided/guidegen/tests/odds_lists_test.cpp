#include <gtest/gtest.h>

#include <vector>

#include "common/offer_files.h"
#include "guided/guidegen/odds_lists.h"

using namespace guidegen;

TEST(OddsLists, RowOddsTextsAreRightAlignedInEightAndKeepEveryDigit) {
    struct Case {
        float odds;
        const char* text;
    };
    const Case cases[] = {
        {12.5f, "   12.50"},      {0.0f, "    0.00"},       {0.85f, "    0.85"},
        {2.675f, "    2.68"},     {99999.99f, "99999.99"}, {100000.0f, "100000.00"},
        {1234567.5f, "1234567.50"},
    };
    for (const Case& c : cases) EXPECT_EQ(rowOddsText(c.odds), QString(c.text)) << c.odds;
}

TEST(OddsLists, TheRowListNumbersTheRowsAndTheValueListSortsByValue) {
    const std::vector<float> odds{12.5f, 3.0f, 150000.0f, 3.0f, 99999.0f, 0.0f, 1, 1, 1, 7.25f};
    const QStringList byRow = oddsByRow(odds);
    ASSERT_EQ(byRow.size(), 10);
    EXPECT_EQ(byRow[0], "  1   12.50");
    EXPECT_EQ(byRow[2], "  3150000.00");
    EXPECT_EQ(byRow[9], "  10    7.25");  // one character longer than the rows 1 to 9
    EXPECT_EQ(oddsByValue(odds), (QStringList{"    0.00", "    1.00", "    1.00", "    1.00", "    3.00", "    3.00",
                                              "    7.25", "   12.50", "99999.00", "150000.00"}));
    EXPECT_EQ(oddsByRowLine(100, 2), "  100    2.00");
    const std::vector<float> one{4.5f};
    EXPECT_EQ(oddsByRow(one), QStringList{"  1    4.50"});
    EXPECT_EQ(oddsByValue(one), QStringList{"    4.50"});
}

TEST(OddsLists, ARowMultipliesTheOddsOfItsPicks) {
    std::vector<float> odds(kx::kOddsTableSize, 0.0f);
    odds[kx::cellIndex(5, 1)] = 2.0f;
    odds[kx::cellIndex(12, 3)] = 1.25f;
    odds[kx::cellIndex(999, 2)] = 3.0f;
    struct Case {
        const char* line;
        float odds;
    };
    const Case cases[] = {
        {"005:H 012:V ", 2.5f}, {"005:H 012:V", 2.5f},  // with or without the last blank
        {"005:H 999:D ", 6.0f}, {"005:H 012:D ", 0.0f},  // an outcome not offered
        {"005:X ", 0.0f},       {"000:H ", 0.0f},        // no such pick
        {"", 1.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(lineRowOdds(QString(c.line), odds), c.odds) << c.line;
    // a table shorter than the serials: the pick counts 0, nothing is read past it
    const std::vector<float> shortTable(10, 2.0f);
    EXPECT_FLOAT_EQ(lineRowOdds(u"001:H 004:V ", shortTable), 0.0f);
    EXPECT_FLOAT_EQ(lineRowOdds(u"001:H 003:V ", shortTable), 4.0f);
}

#include <gtest/gtest.h>

#include "kalvex/core/odds_maintenance.h"
#include "tests/support/app_folder.h"

using namespace kalvex;
using testing_support::AppFolder;

TEST(OddsMaintenance, SaveLineIsTheShortestCommaForm) {
    EXPECT_EQ(oddsSaveLine(1.45, 3.2, 0), QStringLiteral("1.45,3.2,0"));
    EXPECT_EQ(oddsSaveLine(1.46, 10, 2.05), QStringLiteral("1.46,10,2.05"));
    EXPECT_EQ(dateMarkLine(true), QStringLiteral("1"));
    EXPECT_EQ(dateMarkLine(false), QStringLiteral("0"));
}

TEST(OddsMaintenance, PlausibilityLines) {
    struct Case {
        std::array<QString, 3> cells;
        const char* line;
    };
    const Case cases[] = {
        {{"2.00", "3.20", "4.00"}, "7  1.06  *"},           // 0.5 + 0.3125 + 0.25
        {{"1.60", "3.60", "5.00"}, "7  1.10  *"},
        {{"1.45", "3.40", "6.00"}, "7  1.15"},              // within 0.1 of 1.25, steps of 0.05
        {{"1.47", "2.50", "5.00"}, "7  1.28  *"},           // 1.47 is no step of 0.05
        {{"1.47", "3.00", ""}, "7  1.01  *  *"},            // both marks, the sum's first
        {{"", "", ""}, "7  0.00  *"},                       // nothing offered
        {{"2.10", "2.10", "4.20"}, "7  1.19"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(plausibilityLine(7, c.cells), QString::fromLatin1(c.line));
    }
    EXPECT_EQ(plausibilityLine(123, {"", "", ""}), QStringLiteral("123  0.00  *"));
}

TEST(OddsMaintenance, ReloadTakesWholeRecordsInBothForms) {
    AppFolder folder;
    std::vector<float> odds(20, 9.0f);
    folder.write("a.txt", {"1.45,3.2,0", "2.00 3.00 4.00", "5 6"});  // the last record is cut short
    EXPECT_EQ(reloadOddsFile(folder.file("a.txt"), 5, odds), 2);
    EXPECT_FLOAT_EQ(odds[1], 1.45f);
    EXPECT_FLOAT_EQ(odds[3], 0.0f);
    EXPECT_FLOAT_EQ(odds[6], 4.0f);
    EXPECT_FLOAT_EQ(odds[7], 9.0f);  // event 3 keeps its odds
    folder.write("b.txt", {"1,2,3", "4,5,6", "7,8,9"});
    EXPECT_EQ(reloadOddsFile(folder.file("b.txt"), 2, odds), 2);  // no more than the offer's events
    EXPECT_FLOAT_EQ(odds[7], 9.0f);
    folder.write("c.txt", {"x,2,3"});
    EXPECT_EQ(reloadOddsFile(folder.file("c.txt"), 2, odds), 1);
    EXPECT_FLOAT_EQ(odds[1], 0.0f);
    EXPECT_EQ(reloadOddsFile(folder.file("missing.txt"), 2, odds), -1);
    folder.write("empty.txt", {});
    EXPECT_EQ(reloadOddsFile(folder.file("empty.txt"), 2, odds), 0);
}

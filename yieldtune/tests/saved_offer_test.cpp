#include "yieldtune/saved_offer.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/support/app_folder.h"

using namespace yieldtune;
using testing_support::AppFolder;

TEST(SavedOffer, APairSharesItsStemWhateverTheChosenExtension) {
    struct Case {
        const char* chosen;
        const char* odds;
        const char* rows;
    };
    const Case cases[] = {
        {"/d/offer.txo", "/d/offer.txo", "/d/offer.txr"},
        {"/d/offer.txt", "/d/offer.txo", "/d/offer.txr"},
        {"/d/offer.txr", "/d/offer.txo", "/d/offer.txr"},
    };
    for (const Case& c : cases) {
        const QString odds = pairedName(QString::fromUtf8(c.chosen), QStringLiteral("txo"));
        EXPECT_EQ(odds, QString::fromUtf8(c.odds)) << c.chosen;
        EXPECT_EQ(pairedName(odds, QStringLiteral("txr")), QString::fromUtf8(c.rows)) << c.chosen;
    }
}

TEST(SavedOffer, OddsLinesTakeEachCellsLeadingNumber) {
    const std::map<std::pair<int, int>, QString> cells{
        {{1, 1}, "1.45"}, {{1, 2}, "3.20"}, {{2, 1}, "2.50"}, {{2, 2}, "12.00"}, {{2, 3}, "2,5"}, {{3, 3}, "0.50"}};
    const QStringList lines = oddsLinesFromCells(
        [&](int event, int column) {
            const auto it = cells.find({event, column});
            return it == cells.end() ? QString() : it->second;
        },
        4);
    EXPECT_EQ(lines, (QStringList{"1.45,3.2,0", "2.5,12,2", "0,0,0.5", "0,0,0"}));
}

TEST(SavedOffer, ReadingFillsTheFirstEventsAndStopsAtTheSheetsEnd) {
    AppFolder folder;
    for (int lines : {10, 300}) {
        QStringList odds;
        for (int i = 1; i <= lines; ++i) odds.append(i == 7 ? "1.45,3.2,0" : QStringLiteral("%1,2,3").arg(i));
        folder.write("o.txo", odds);
        const auto read = readSavedOdds(folder.file("o.txo"), kEventCount);
        ASSERT_TRUE(read) << lines;
        EXPECT_FLOAT_EQ((*read)[19], 1.45f);
        EXPECT_FLOAT_EQ((*read)[20], 3.2f);
        EXPECT_FLOAT_EQ((*read)[21], 0.0f);
        const int last = std::min(lines, kEventCount);
        EXPECT_FLOAT_EQ((*read)[std::size_t(3 * (last - 1) + 1)], float(last)) << lines;
        // nothing past the sheet, and events after a short file stay 0
        EXPECT_FLOAT_EQ((*read)[std::size_t(3 * last + 1)], 0.0f) << lines;
    }
    EXPECT_FALSE(readSavedOdds(folder.file("missing.txo"), kEventCount));
}

TEST(SavedOffer, AnOfferRowScrollsToItsSerialWithinTheLastScreen) {
    struct Case {
        const char* row;
        int top;
    };
    const Case cases[] = {
        {"012  Ferencváros - Újpest 1,45 3,20 5,00", 12},
        {"  007  text", 7},
        {"248  text", 248},
        {"254  text", 248},
        {"300  text", 248},
        {"text without a number", 0},
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(offerRowTopRow(QString::fromUtf8(c.row), kEventCount), c.top) << c.row;
}

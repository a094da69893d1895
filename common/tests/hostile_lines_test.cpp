// Files a user edited by hand or copied from the web, given to every reader
// of common/: each reads them as its rules say (a bad value is 0 or a skipped
// line), never with a number that wrapped round and never with a crash.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/handover_files.h"
#include "common/key_file.h"
#include "common/numbers.h"
#include "common/offer_files.h"
#include "common/position_key_file.h"
#include "common/stake_line.h"
#include "common/text_file.h"
#include "tests/support/app_folder.h"

using namespace kx;
using testing_support::AppFolder;

namespace {

struct Hostile {
    const char* name;
    QByteArray bytes;
};

// The same table for every reader: the contents of a whole file.
std::vector<Hostile> hostileFiles() {
    return {
        {"empty", QByteArray()},
        {"empty lines", QByteArray("\r\n\r\n")},
        {"binary bytes", QByteArray("\x00\xff\xfe:\x01\x02 \x80\x81\r\n\x7f\x00\x00", 13)},
        {"overlong line", QByteArray(200000, '9') + "\r\n"},
        {"many cells", QByteArray("001:H ").repeated(20000) + "\r\n"},
        {"huge numbers", QByteArray("99999999999999999999999999:H ,9999999999999999999999,\"1e400\"\r\n")},
        {"exponents", QByteArray("1e9:H 9e9:D\r\n*9e99 9e99 9e99  1e9:H\r\n1e3 , 2E-5, -9e18\r\n1e9 12345\r\n")},
        {"no-break spaces", QByteArray("\xa0" "001:H \xa0" "002:D\r\n\xa0" "12345\r\n001 \xa0" "1234\r\n")},
        {"no CR LF", QByteArray("001:H 002:D")},
        {"CR or LF alone", QByteArray("001:H\r002:D\n003:V")},
        {"quotes and commas", QByteArray("\"001:H ,\"\"\",,,\"\r\n\",\"\r\n")},
    };
}

}  // namespace

TEST(HostileLines, KeyRowsNameOnlySerialsOfAnOffer) {
    AppFolder folder;
    for (const Hostile& h : hostileFiles()) {
        SCOPED_TRACE(h.name);
        folder.writeRaw("k.txt", h.bytes);
        const auto rows = readLines(folder.file("k.txt"));
        ASSERT_TRUE(rows);
        for (const QString& row : *rows) {
            checkKeyLine(row, 20);
            for (int i = 0; i < cellCount(row); ++i) {
                const int serial = cellSerial(row, i);
                EXPECT_TRUE(serial == 0 || isKnownSerial(serial)) << serial;
            }
        }
    }
}

TEST(HostileLines, StakeLinesAndPositionKeysReadBadFieldsAsZero) {
    AppFolder folder;
    for (const Hostile& h : hostileFiles()) {
        SCOPED_TRACE(h.name);
        folder.writeRaw("f.txt", h.bytes);
        const auto stakes = readStakeFile(folder.file("f.txt"));
        ASSERT_TRUE(stakes);
        for (const StakeLine& s : *stakes) {
            EXPECT_GE(s.units, kInt16Min);
            EXPECT_LE(s.units, kInt16Max);
            EXPECT_GE(s.row, kInt16Min);
            EXPECT_LE(s.row, kInt16Max);
        }
        const auto rows = readPositionRows(folder.file("f.txt"), RowEnds::TrailingKept);
        ASSERT_TRUE(rows);
        for (const QString& row : *rows) positionFields(row);
    }
    // an exponent is no part of a number: a field of "9e99" reads its leading 9
    EXPECT_EQ(readStakeLine(QStringLiteral("*   19e99  10.00    001:H ")).units, 9);
    EXPECT_EQ(readStakeLine(QStringLiteral("*   1   3  10.00    001:H ")).units, 3);
    EXPECT_EQ(positionFields(u"9e99 001 "), (std::vector<int>{9, 1}));
}

TEST(HostileLines, OfferFilesGiveSerialsAndCountsInRange) {
    AppFolder folder;
    for (const Hostile& h : hostileFiles()) {
        SCOPED_TRACE(h.name);
        folder.writeRaw("kalvex.dat", h.bytes);
        folder.writeRaw("azonosito.txt", h.bytes);
        folder.writeRaw("kalvex.txt", h.bytes);
        LoadedOffer offer;
        LoadOfferSpec spec;
        spec.checkCount = false;
        EXPECT_EQ(loadOfferHead(folder.path(), spec, offer), LoadFailure::None);
        // a serial field of "1e9" names no event rather than one that wrapped round
        EXPECT_GE(*std::min_element(offer.serialByIdentifier.begin(), offer.serialByIdentifier.end()), 0);
        readOddsFile(folder.file("kalvex.txt"), offer.eventCount, offer.odds);
        EXPECT_EQ(offer.odds.size(), std::size_t(kOddsTableSize));
        readSwapFile(folder.file("kalvex.txt"));
        readTripleFile(folder.file("kalvex.txt"), 5);
        readLeadFile(folder.file("kalvex.txt"));
    }
}

TEST(HostileLines, ACountBeyondSixteenBitsNeverReadsAsAnotherNumber) {
    AppFolder folder;
    for (const char* count : {"40", "1e10", "99999999999999999999", "70000", "-70000", "x"}) {
        SCOPED_TRACE(count);
        folder.write("kalvex.dat", {"\"Maximum odds\",2000", QStringLiteral("\"Events\",") + count});
        OfferParameters p;
        ASSERT_TRUE(readParameterFile(folder.file("kalvex.dat"), p));
        // a bad value, or the value as it stands, but never one wrapped round
        EXPECT_TRUE(p.EventCount == 0 || double(p.EventCount) == Val(QString::fromLatin1(count))) << p.EventCount;
        EXPECT_EQ(p.MaximumOdds, 2000.0f);
    }
}

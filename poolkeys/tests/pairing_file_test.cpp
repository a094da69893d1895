#include <gtest/gtest.h>

#include "poolkeys/pairing_file.h"
#include "tests/support/app_folder.h"

using namespace poolkeys;

TEST(PairingFile, RoundTripKeepsSerialsAndOutcomes) {
    Pairing p;
    p.events[1] = {0, 7, 7, 0};
    p.outcomes[1] = {0, 1, 2, 0};
    p.events[13] = {0, 999, 0, 12};
    p.outcomes[13] = {0, 3, 2, 0};  // an outcome without event is kept too
    const QStringList lines = pairingFileLines(p);
    ASSERT_EQ(lines.size(), 26);
    EXPECT_EQ(lines[0], "007 007 000 ");
    EXPECT_EQ(lines[13], "001 002 000 ");

    testing_support::AppFolder folder;
    ASSERT_TRUE(writePairingFile(folder.file(kPairingFileName), p));
    EXPECT_EQ(folder.raw(kPairingFileName).left(14), QByteArray("007 007 000 \r\n"));
    const std::optional<Pairing> back = readPairingFile(folder.file(kPairingFileName));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->events, p.events);
    EXPECT_EQ(back->outcomes, p.outcomes);
}

TEST(PairingFile, ShortOrMissingFiles) {
    const Pairing p = pairingFromLines({"  5   6 007 "});
    EXPECT_EQ(p.events[1][1], 5);
    EXPECT_EQ(p.events[1][2], 6);
    EXPECT_EQ(p.events[1][3], 7);
    EXPECT_EQ(p.events[2][1], 0);
    EXPECT_EQ(p.outcomes[1][1], 0);
    testing_support::AppFolder folder;
    EXPECT_FALSE(readPairingFile(folder.file("nincs.txt")));
}

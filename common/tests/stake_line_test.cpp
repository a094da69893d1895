#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/stake_line.h"
#include "common/text_file.h"

using namespace kx;

TEST(StakeLine, FieldsStandAtTheirFixedPositions) {
    const auto line = stakeLine({1, 5, 1234}, QStringLiteral("001:H 002:D "));
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, QStringLiteral("*   1   5   12.34    001:H 002:D "));
    EXPECT_EQ(line->mid(6, 3), QStringLiteral("  5"));  // what slip printing reads as units
    EXPECT_EQ(line->mid(21), QStringLiteral("001:H 002:D "));
}

TEST(StakeLine, TableLineIsSixteenCharactersRightAligned) {
    EXPECT_EQ(stakeTableLine({1, 2, 400}), QStringLiteral("   1   2    4.00"));
    EXPECT_EQ(stakeTableLine({9999, 9999, 9999999}), QStringLiteral("9999999999999.99"));
    // header first, then the rows by number, in plain code order
    EXPECT_LT(compareCp1250(kStakeTableHeader, stakeTableLine({1, 1, 1})), 0);
    EXPECT_LT(compareCp1250(stakeTableLine({9, 1, 100}), stakeTableLine({10, 1, 100})), 0);
}

TEST(StakeLine, ReturnWithOneDecimalRoundsItsHalvesAwayFromZero) {
    struct Case {
        long long cents;
        const char* line;
    };
    const Case cases[] = {
        {450, "   1   3     4.5"},   {445, "   1   3     4.5"}, {444, "   1   3     4.4"},
        {4, "   1   3     0.0"},     {5, "   1   3     0.1"},   {99995, "   1   3  1000.0"},
        {9999994, "   1   3 99999.9"}, {9999995, "   1   3100000.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stakeTableLine({1, 3, c.cents}, 4, 4, 8, u"####0.0"), QString::fromLatin1(c.line)) << c.cents;
    EXPECT_EQ(returnFieldWidth(99999949, u"####0.0"), 8);
    EXPECT_EQ(returnFieldWidth(999999950, u"####0.0"), 10);
    // a mask of another shape keeps its own form
    EXPECT_EQ(stakeTableLine({1, 3, 123456}, 4, 4, 10, u"0.000"), QStringLiteral("   1   3  1234.560"));
}

TEST(StakeLine, WiderRowFieldKeepsOneWidthAndTheHeaderFirst) {
    const QString low = stakeTableLine({9999, 3, 300}, 5);
    const QString high = stakeTableLine({10000, 3, 300}, 5);
    EXPECT_EQ(low.size(), 17);
    EXPECT_EQ(high.size(), 17);
    EXPECT_LT(compareCp1250(low, high), 0);
    EXPECT_LT(compareCp1250(kStakeTableHeader, stakeTableLine({1, 1, 1}, 6)), 0);
}

TEST(StakeLine, OverflowingUnitsOrReturnAreRefused) {
    struct Case {
        StakeEntry entry;
        bool fits;
    };
    const Case cases[] = {
        {{1, 9999, 100}, true},    {{1, 10000, 100}, false},  {{1, 1, 9999999}, true},
        {{1, 1, 10000000}, false}, {{12345, 1, 100}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stakeFits(c.entry), c.fits) << c.entry.units << " " << c.entry.returnCents;
        EXPECT_EQ(stakeLine(c.entry, QStringLiteral("001:H ")).has_value(), c.fits);
    }
}

TEST(StakeLine, RowBeyondFourDigitsKeepsTheFieldPositions) {
    const auto line = stakeLine({12345, 7, 1050}, QStringLiteral("001:H "));
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, QStringLiteral("*2345   7   10.50    001:H "));
    // the same from the line of a table whose row field is wider
    EXPECT_EQ(stakeLineOf(stakeTableLine({12345, 7, 1050}, 5), QStringLiteral("001:H ")), *line);
    EXPECT_EQ(stakeLineOf(stakeTableLine({3, 7, 1050}, 6), QStringLiteral("001:H ")),
              *stakeLine({3, 7, 1050}, QStringLiteral("001:H ")));
}

TEST(StakeLine, ReaderTakesBackWhatTheWriterWrote) {
    const auto line = stakeLine({42, 17, 2380}, QStringLiteral("003:V 010:D "));
    ASSERT_TRUE(line);
    const StakeLine read = readStakeLine(*line);
    EXPECT_EQ(read.row, 42);
    EXPECT_EQ(read.units, 17);
    EXPECT_DOUBLE_EQ(read.stakeReturn, 23.80);
    EXPECT_EQ(read.keyRow, QStringLiteral("003:V 010:D "));
    EXPECT_EQ(read.text, *line);

    const StakeLine shortLine = readStakeLine(QStringLiteral("*   3"));
    EXPECT_EQ(shortLine.row, 3);
    EXPECT_EQ(shortLine.units, 0);
    EXPECT_TRUE(shortLine.keyRow.isEmpty());
}

TEST(StakeLine, FileRoundTripInCodePage1250WithCrLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("opti.txt"));
    const QStringList lines{*stakeLine({1, 2, 400}, QStringLiteral("001:H ")),
                            *stakeLine({3, 1, 300}, QStringLiteral("002:D "))};
    ASSERT_TRUE(writeStakeFile(path, lines));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("*   1   2    4.00    001:H \r\n*   3   1    3.00    002:D \r\n"));
    const auto read = readStakeFile(path);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[1].row, 3);
    EXPECT_EQ((*read)[1].keyRow, QStringLiteral("002:D "));
    EXPECT_FALSE(readStakeFile(dir.filePath(QStringLiteral("missing.txt"))));

    int given = 0;
    ASSERT_TRUE(writeStakeFile(path, [&](QString& line) {
        if (given == lines.size()) return false;
        line = lines[given++];
        return true;
    }));
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("*   1   2    4.00    001:H \r\n*   3   1    3.00    002:D \r\n"));
    EXPECT_FALSE(writeStakeFile(dir.filePath(QStringLiteral("no/such/folder/opti.txt")), lines));
}

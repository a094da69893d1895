#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/key_catalogue.h"
#include "common/text_file.h"

using namespace kx;

TEST(KeyCatalogue, SecondViewReKeysTheStemBySecondFirstThirdNumber) {
    const struct {
        const char16_t* line;
        const char16_t* second;
    } cases[] = {
        {u"10_3_12.txt 6 esemény", u"03_10_12txt 6 esemény"},
        {u"10_03_12.txt x", u"03_10_12.txt x"},
        {u"12_34567.txt", u"34_12567.txt"},  // one "_": two digits after it, the last three
        {u"5_7_9.txt", u"07_05_09t"},
        {u"03_10120.txt", u"10_03120.txt"},   // a three-digit third number takes no "_"
        {u"3_10__7.txt", u"10_03_07txt"},    // "_" runs before the third number are skipped
        {u"04_10_.txt", u"10_04_00xt"},      // a missing number reads as 0
        {u"kulcs.txt", u"00_00_00t"},         // no "_" at all
        {u"7_1", u"01_07_00"},                // shorter than the stem: no third number
        {u"", u"00_00_00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(secondViewLine(c.line), QString::fromUtf16(c.second)) << QString::fromUtf16(c.line).toStdString();
        EXPECT_EQ(secondViewKey(c.line), QString::fromUtf16(c.second).left(8));
    }
}

TEST(KeyCatalogue, ShortestFormWritesEachNumberWithoutLeadingZeros) {
    const struct {
        const char16_t* line;
        const char16_t* second;
    } cases[] = {
        {u"08_04_12.txt 8 esemény", u"4_8___12.txt 8 esemény"},  // key and third number make eight
        {u"10_3_120.txt x", u"3_10_120.txt x"},
        {u"12_10030.txt", u"10_12_30.txt"},                    // one "_": two digits after it, the last three
        {u"12345_78.txt", u"78_123450.txt"},                   // a key past eight characters takes no "_"
        {u"kulcs.txt", u"0_0____0t"},                          // no "_": every number missing
        {u"7_1", u"1_7____0"},                                 // shorter than the stem
        {u"", u"0_0____0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(secondViewLine(c.line, StemNumberForm::Shortest), QString::fromUtf16(c.second))
            << QString::fromUtf16(c.line).toStdString();
    }
}

TEST(KeyCatalogue, OnlyABareNameFieldNamesAKey) {
    EXPECT_EQ(bareKeyName(u"05_10_36.txt 10 esemény"), QStringLiteral("05_10_36.txt"));
    EXPECT_EQ(bareKeyName(u"k.txt       x"), QStringLiteral("k.txt"));
    for (const char16_t* line : {u"", u"            leírás", u"..          x", u"../x.txt", u"a\\b.txt", u"."})
        EXPECT_FALSE(bareKeyName(line)) << QString::fromUtf16(line).toStdString();
}

TEST(KeyCatalogue, OrderIsCaseBlindWithBlankThenUnderscoreThenCodePageCodes) {
    // each line sorts before the next
    const char16_t* ascending[] = {
        u"03 x",          // the blank first
        u"03_10_12.txt",  // then "_"
        u"03_10120.txt",
        u"031",           // then the digits
        u"03a",
        u"03B",           // case-blind: b after a whatever its case
        u"03c",
        u"03Z",
        u"03á",           // accented letters after "Z"
        u"03É",
        u"03é",           // equal but for case: plain codes decide
    };
    for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
        EXPECT_LT(compareCatalogueLines(ascending[i], ascending[i + 1]), 0)
            << QString::fromUtf16(ascending[i]).toStdString();
        EXPECT_GT(compareCatalogueLines(ascending[i + 1], ascending[i]), 0);
    }
    EXPECT_EQ(compareCatalogueLines(u"abc", u"abc"), 0);
    EXPECT_LT(compareCatalogueLines(u"abc", u"abcd"), 0);

    QStringList lines{QStringLiteral("b"), QStringLiteral("_a"), QStringLiteral("A"), QStringLiteral("1")};
    sortCatalogue(lines);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("_a"), QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("b")}));
}

TEST(KeyCatalogue, NameIsTheFirstTwelveCharactersWithoutPadding) {
    EXPECT_EQ(catalogueName(u"03_10_12.txt 10 esemény"), QStringLiteral("03_10_12.txt"));
    EXPECT_EQ(catalogueName(u"k1.txt       leírás"), QStringLiteral("k1.txt"));
    EXPECT_EQ(catalogueName(u"  k2.txt"), QStringLiteral("k2.txt"));
    EXPECT_EQ(catalogueName(u"rövid"), QStringLiteral("rövid"));
    EXPECT_EQ(catalogueName(u""), QString());
}

TEST(KeyCatalogue, ReadsLinesWholeAndWritesAllOrNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tippek.inf"));
    EXPECT_FALSE(readCatalogue(path));

    const QStringList lines{QStringLiteral("03_10_12.txt  két  blank, vessző"), QStringLiteral("  "),
                            QStringLiteral("ő.txt")};
    ASSERT_TRUE(writeCatalogue(path, lines));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), toCp1250(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    file.close();
    EXPECT_EQ(*readCatalogue(path), lines);

    writeLines(path, {});
    EXPECT_EQ(*readCatalogue(path), QStringList());

    // a catalogue that cannot be replaced stays as it was
    const QString blocked = dir.filePath(QStringLiteral("blocked.inf"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("blocked.inf")));
    EXPECT_FALSE(writeCatalogue(blocked, lines));
    EXPECT_FALSE(writeCatalogue(dir.filePath(QStringLiteral("none/tippek.inf")), lines));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("none"))));
}

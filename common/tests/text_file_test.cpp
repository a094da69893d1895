#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/text_file.h"

using namespace kx;

TEST(Cp1250, EveryHungarianLetterRoundTrips) {
    const QString letters = QStringLiteral("áéíóöőúüűÁÉÍÓÖŐÚÜŰ");
    const QByteArray expected("\xE1\xE9\xED\xF3\xF6\xF5\xFA\xFC\xFB\xC1\xC9\xCD\xD3\xD6\xD5\xDA\xDC\xDB");
    EXPECT_EQ(toCp1250(letters), expected);
    EXPECT_EQ(fromCp1250(expected), letters);
}

TEST(Cp1250, SortCodesFollowTheCodePage) {
    // Ő is 0xD5 and á 0xE1 in the code page, though their Unicode order differs
    EXPECT_LT(compareCp1250(u"Ő", u"á"), 0);
    EXPECT_LT(compareCp1250(u"Z", u"a"), 0);
    EXPECT_EQ(compareCp1250(u"abc", u"abc"), 0);
    EXPECT_LT(compareCp1250(u"ab", u"abc"), 0);
}

TEST(TextFile, WritesCrLfAndReadsEveryLineEnding) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(writeLines(path, {QStringLiteral("Győr"), QString(), QStringLiteral("x")}));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Gy\xF5r\r\n\r\nx\r\n"));
    EXPECT_EQ(*readLines(path), (QStringList{QStringLiteral("Győr"), QString(), QStringLiteral("x")}));

    EXPECT_EQ(splitLines(QStringLiteral("a\nb\rc\r\nd")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_TRUE(splitLines(QString()).isEmpty());
    EXPECT_FALSE(readLines(dir.filePath(QStringLiteral("missing.txt"))).has_value());
}

TEST(TextFile, FileSetIsWrittenWholeOrNotAtAll) {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(writeLines(a, {QStringLiteral("old")}));
    QString failed;
    const QString impossible = dir.filePath(QStringLiteral("no/such/folder/b.txt"));
    EXPECT_FALSE(writeFileSet({{a, {QStringLiteral("new")}}, {impossible, {QStringLiteral("new")}}}, &failed));
    EXPECT_EQ(failed, impossible);
    EXPECT_EQ(*readLines(a), QStringList{QStringLiteral("old")});

    const QString b = dir.filePath(QStringLiteral("b.txt"));
    EXPECT_TRUE(writeFileSet({{a, {QStringLiteral("new")}}, {b, {QStringLiteral("B")}}}));
    EXPECT_EQ(*readLines(a), QStringList{QStringLiteral("new")});
    EXPECT_EQ(*readLines(b), QStringList{QStringLiteral("B")});
}

TEST(TextFile, FindsAFileRegardlessOfCase) {
    QTemporaryDir dir;
    writeLines(dir.filePath(QStringLiteral("xx.bmp")), {});
    EXPECT_EQ(fileInFolder(dir.path(), QStringLiteral("XX.BMP")), dir.filePath(QStringLiteral("xx.bmp")));
    EXPECT_EQ(fileInFolder(dir.path(), QStringLiteral("none.txt")), dir.filePath(QStringLiteral("none.txt")));
}

TEST(TextFile, FindsAFolderRegardlessOfCaseButNoFileForIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("KKulcs")));
    writeLines(dir.filePath(QStringLiteral("kkkulcs")), {});  // a file, not the folder
    EXPECT_EQ(folderInFolder(dir.path(), QStringLiteral("kkulcs")), dir.filePath(QStringLiteral("KKulcs")));
    EXPECT_EQ(folderInFolder(dir.path(), QStringLiteral("KKKULCS")), dir.filePath(QStringLiteral("KKKULCS")));
    EXPECT_EQ(fileInFolder(dir.path(), QStringLiteral("kkulcs")), dir.filePath(QStringLiteral("kkulcs")));
}

TEST(TextFile, TrimBlanksKeepsTabs) {
    EXPECT_EQ(trimBlanks(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(trimBlanks(QStringLiteral("\ta ")), QStringLiteral("\ta"));
}

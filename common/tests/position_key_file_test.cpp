#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/file_operations.h"
#include "common/largest_key.h"
#include "common/position_key_file.h"
#include "common/text_file.h"
#include "tests/support/file_failures.h"

using namespace kx;

namespace {
const std::vector<std::vector<int>> kRows{{2, 4}, {1, 3, 12}, {7}};
}

TEST(PositionKeyFile, RowsAreFieldsOfThreeDigitsAndABlank) {
    const std::vector<int> row{2, 4, 120};
    EXPECT_EQ(positionRowText(row), QStringLiteral("002 004 120 "));
    EXPECT_EQ(positionFields(u"002 004 120 "), row);
    EXPECT_EQ(positionFields(u"002 004 120"), row);  // the final blank is optional
    EXPECT_TRUE(positionFields(u"").empty());
}

TEST(PositionKeyFile, AFieldNotWrittenAsThreeDigitsReadsAsItsNumber) {
    struct Field {
        const char16_t* text;
        int value;
    };
    const Field cases[] = {
        {u"0 1 ", 1}, {u" 12 ", 12}, {u"1.5 ", 2}, {u"2.5 ", 2}, {u"12a ", 12}, {u"-01 ", -1},
        {u"0070", 70}, {u"ab  ", 0},  {u"9e99", 9}, {u"7", 7},     {u"", 0},
    };
    for (const Field& c : cases) EXPECT_EQ(positionFields(c.text, 1), std::vector<int>{c.value}) << c.value;
    // fields counted past the end of the row read as 0, one cut short as far as it goes
    EXPECT_EQ(positionFields(u"001 02", 3), (std::vector<int>{1, 2, 0}));
}

TEST(PositionKeyFile, BothFormsWriteAsTheyShouldAndReadAlike) {
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.txt"));
    const QString quoted = dir.filePath(QStringLiteral("quoted.txt"));
    ASSERT_TRUE(writePositionKeyFile(plain, kRows));
    ASSERT_TRUE(writePositionKeyFile(quoted, kRows, PositionKeyForm::Quoted));

    QFile p(plain), q(quoted);
    ASSERT_TRUE(p.open(QIODevice::ReadOnly) && q.open(QIODevice::ReadOnly));
    EXPECT_EQ(p.readAll(), QByteArray("002 004 \r\n001 003 012 \r\n007 \r\n"));
    EXPECT_EQ(q.readAll(), QByteArray("\"002 004 \"\r\n\"001 003 012 \"\r\n\"007 \"\r\n"));

    for (const QString& path : {plain, quoted}) {
        for (const RowEnds ends : {RowEnds::Trimmed, RowEnds::TrailingKept}) {
            const auto rows = readPositionRows(path, ends);
            ASSERT_TRUE(rows);
            ASSERT_EQ(rows->size(), 3);
            for (std::size_t i = 0; i < kRows.size(); ++i) EXPECT_EQ(positionFields((*rows)[qsizetype(i)]), kRows[i]);
        }
        EXPECT_EQ(readPositionRows(path, RowEnds::Trimmed)->front(), QStringLiteral("002 004"));
        EXPECT_EQ(readPositionRows(path, RowEnds::TrailingKept)->front(), QStringLiteral("002 004 "));
    }
    EXPECT_FALSE(readPositionRows(dir.filePath(QStringLiteral("missing.txt")), RowEnds::Trimmed));
    EXPECT_FALSE(writePositionKeyFile(dir.filePath(QStringLiteral("no/folder/kulcs.txt")), kRows));
}

TEST(PositionKeyFile, TheTwoFieldCountRulesPartOnCharactersAfterTheLastField) {
    struct Case {
        const char16_t* text;
        std::vector<int> integerPart, nearest;
    };
    const Case cases[] = {
        {u"001 005 012 ", {1, 5, 12}, {1, 5, 12}},
        {u"001 005 012", {1, 5, 12}, {1, 5, 12}},
        {u"001 005 01", {1, 5}, {1, 5, 1}},   // 2.75 fields
        {u"001 005 0", {1, 5}, {1, 5}},       // 2.5: the even neighbour
        {u"001 005 012 0", {1, 5, 12}, {1, 5, 12, 0}},  // 3.5
        {u"0", {}, {}},
        {u"xx  123 ", {0, 123}, {0, 123}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(positionFields(c.text, FieldCountRule::IntegerPart), c.integerPart) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(positionFields(c.text, FieldCountRule::Nearest), c.nearest) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(PositionKeyFile, TheRulesPartOnlyOnTheBlanksAtARowsEnds) {
    const QString content = QStringLiteral("  001 002     \r\n\" 003 \"\r\n004\t\r\n\r\n005, 006  \r\n");
    EXPECT_EQ(positionRows(content, RowEnds::Trimmed), (QStringList{"001 002", "003", "004", "", "005", "006"}));
    EXPECT_EQ(positionRows(content, RowEnds::TrailingKept),
              (QStringList{"001 002     ", " 003 ", "004\t", "", "005", "006  "}));
}

TEST(PositionKeyFile, AQuoteThatDoesNotCloseEndsAtItsLine) {
    const QString content = QStringLiteral("\"001 002 \r\n003 004\r\n\"005 \"\r\n\"006, 007\n008\r\"009");
    EXPECT_EQ(positionRows(content, RowEnds::Trimmed), (QStringList{"001 002", "003 004", "005", "006, 007", "008", "009"}));
    EXPECT_EQ(positionRows(content, RowEnds::TrailingKept),
              (QStringList{"001 002 ", "003 004", "005 ", "006, 007", "008", "009"}));
}

TEST(PositionKeyFile, ARowIsWrittenAsTheLineThatReadsBackAsIt) {
    struct Case {
        const char16_t* row;
        RowEnds ends;
        std::optional<QString> line;
    };
    const Case cases[] = {
        {u"001 002", RowEnds::Trimmed, QStringLiteral("\"001 002\"")},
        {u"001 002 ", RowEnds::TrailingKept, QStringLiteral("\"001 002 \"")},
        {u"001 002\" 003 004", RowEnds::Trimmed, QStringLiteral("001 002\" 003 004")},
        {u"001 002\" 003 004 ", RowEnds::TrailingKept, QStringLiteral("001 002\" 003 004 ")},
        {u"001, 002", RowEnds::Trimmed, QStringLiteral("\"001, 002\"")},
        {u"", RowEnds::Trimmed, QStringLiteral("\"\"")},
        {u"\"001 002", RowEnds::Trimmed, std::nullopt},   // bare, it would open a quoted item
        {u"001\" 002, 003", RowEnds::Trimmed, std::nullopt},
        {u"001 002 ", RowEnds::Trimmed, std::nullopt},  // this reader drops the blank either way
    };
    for (const Case& c : cases) {
        const QString row = QString::fromUtf16(c.row);
        const std::optional<QString> line = positionRowLine(row, c.ends);
        EXPECT_EQ(line, c.line) << row.toStdString();
        if (line) {
            EXPECT_EQ(positionRows(*line + QStringLiteral("\r\n"), c.ends), QStringList{row}) << row.toStdString();
        }
    }
}

namespace {

// Counts the rows a block read hands out and keeps the estimate it gave.
struct CountingSink : PositionRowSink {
    bool writtenRow(std::span<const int>) override { return ++rows, true; }
    bool plainRow(std::string_view) override { return ++rows, true; }
    // a sink that judges rows may stop at one that is no run of fields
    bool textRow(const QString&) override { return !stopsAtText && (++rows, true); }
    void expectRows(std::size_t n) override { expected = n; }
    bool stopsAtText = false;
    std::size_t rows = 0;
    std::size_t expected = 0;
};

QString fileOf(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
}

}  // namespace

// A block read that cannot read the file whole says why, and the rows it
// handed out before are no key, also where the sink stopped at a row after
// the file changed; a whole file gives every row.
TEST(PositionKeyFile, TheBlockReaderTellsAFailedReadFromTheEnd) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("key.txt"));
    const auto read = [&](CountingSink& sink, ReadFailure& why) {
        why = ReadFailure::ReadError;
        return readPositionRows(path, RowEnds::Trimmed, sink, &why);
    };
    for (const auto& bad : testing_support::unreadableFiles(QStringList(40, "\"001 002 003 \""), file_limits::kKey)) {
        for (const bool stops : {false, true}) {
            SCOPED_TRACE(testing::Message() << bad.what << (stops ? ", the sink stopping at a row" : ""));
            bad.make(path);
            CountingSink sink;
            sink.stopsAtText = stops;
            ReadFailure why;
            EXPECT_FALSE(read(sink, why));
            EXPECT_EQ(why, bad.why);
            testing_support::removeUnreadable(path);
        }
    }
    // a stop in a file that stays as it was is no failure
    ASSERT_TRUE(writeLines(path, QStringList(40, "\"001 002 003 \"") << "?" << "\"001 002 003 \""));
    CountingSink stopping;
    stopping.stopsAtText = true;
    ReadFailure stopped;
    EXPECT_TRUE(read(stopping, stopped));
    EXPECT_EQ(stopped, ReadFailure::None);
    EXPECT_EQ(stopping.rows, 40u);
    // a key of several blocks, whole and with its second block failing
    ASSERT_TRUE(writeLines(path, QStringList(300000, "\"001 002 003 \"")));
    CountingSink whole;
    ReadFailure why;
    ASSERT_TRUE(read(whole, why));
    EXPECT_EQ(why, ReadFailure::None);
    EXPECT_EQ(whole.rows, 300000u);
    EXPECT_GE(whole.expected, whole.rows);
    FileFailureScript::reset();
    FileFailureScript::failAt(FileStep::Read, 2);
    CountingSink cut;
    EXPECT_FALSE(read(cut, why));
    EXPECT_EQ(why, ReadFailure::ReadError);
    FileFailureScript::reset();
}

// The rows the first block promises are never more than the file's size
// allows nor than the largest key: a block of line ends asks for no more.
TEST(PositionKeyFile, TheRowEstimateIsCappedByTheFileAndTheLargestKey) {
    QTemporaryDir dir;
    // a first block of line ends alone, then one long line
    const QByteArray ends = QByteArray(1 << 20, '\n') + QByteArray(qsizetype(kLargestDerivedKey), '1');
    CountingSink sink;
    ASSERT_TRUE(readPositionRows(fileOf(dir, "ends.txt", ends), RowEnds::Trimmed, sink));
    EXPECT_EQ(sink.expected, std::size_t(kLargestDerivedKey));
    CountingSink few;
    ASSERT_TRUE(readPositionRows(fileOf(dir, "few.txt", QByteArray(100, '\n')), RowEnds::Trimmed, few));
    EXPECT_LE(few.expected, 100u + 65u);
}

#include <gtest/gtest.h>

#include <QByteArray>
#include <QRandomGenerator>
#include <QStringList>

#include "common/items.h"
#include "common/key_reader.h"
#include "common/key_rows.h"
#include "common/text_file.h"
#include "tests/support/app_folder.h"
#include "tests/support/unreadable_keys.h"

using namespace kx;
using testing_support::AppFolder;

namespace {

QStringList lines(const KeyRows& rows) {
    QStringList out;
    for (int i = 0; i < rows.count(); ++i) out.append(rows.line(i));
    return out;
}

// The slip printer's load as it stood on lines of text, which the reader
// must give row for row.
void expectSameAsWholeKeyCheck(const QString& path) {
    const auto text = readLines(path);
    ASSERT_TRUE(text);
    const CheckedKey expected = checkKeyLines(*text);
    KeyRows rows;
    const KeyReadReport report = readKeyRows(path, wholeKeyRules(), rows);
    EXPECT_EQ(lines(rows), expected.rows);
    EXPECT_EQ(wholeKeyProblem(report), expected.problem);
    if (expected.problem != KeyLoadProblem::NoKey) {
        EXPECT_EQ(report.firstCellCount, expected.cellCount);
    }
}

}  // namespace

TEST(KeyReader, HostileFilesLoadAsTheWholeKeyCheckSays) {
    const QByteArray cases[] = {
        "",
        "\r\n\r\n   \r\n",
        "001:H 002:D \r\n003:V 004:H \r\n",
        "  001:H 002:D   \r\n\r\n  003:V 004:H\r\n",           // blanks round rows, an empty line
        "\"001:H 002:D \"\r\n\"003:V 004:H \"\r\n",           // quoted from the first row: no key
        "001:H 002:D \r\n \"003:V 004:H \"\r\n\"\"\r\n",     // quoted later rows, an empty item
        "001:H 002:D \r\n003:V\r\n004:H 005:D \r\n",         // a short row ends the rows
        "001:H 002:D \r\nxyz\r\n004:H 005:D \r\n",           // a bad row after a good one
        "001:h 002:x \r\n003:V 004:H",                       // other letters, no line end at the end
        "1234:H 002:D \r\n",                                 // a serial above 999: no key row
        "001:H\r002:D\n003:V\n\r004:H\r\n",                  // every kind of line end
        QByteArray("001:H \x00\x81\xE1\xFF\r\n002:D \x01\x02\r\n", 23),  // binary junk
        "001:H 002:D  \r\n003:V 004:H    \r\n",             // extra blanks change the count
        "\t\r\n 001:H 002:D \t\r\n\t 003:V 004:H\t\r\n\"\t\"\r\n",  // tabs are blanks
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        AppFolder folder;
        folder.writeRaw("k.txt", bytes);
        expectSameAsWholeKeyCheck(folder.file("k.txt"));
    }
}

TEST(KeyReader, RandomJunkLoadsAsTheWholeKeyCheckSays) {
    // files of the characters that matter to a reader, in any order
    const char alphabet[] = {'0', '1', '9', ':', 'H', 'D', 'V', 'x', ' ', ' ', ' ', '"', '\r', '\n', '\0', '\xE1'};
    QRandomGenerator random(20);
    AppFolder folder;
    for (int file = 0; file < 300; ++file) {
        QByteArray bytes;
        // most files hold good rows with junk between them
        const int parts = int(random.bounded(1, 12));
        for (int p = 0; p < parts; ++p) {
            if (random.bounded(3) != 0) {
                for (int c = 0; c < 3; ++c) bytes += QByteArray::number(100 + c * 7 + file % 5) + ":H ";
                bytes += "\r\n";
            } else {
                for (int k = int(random.bounded(20)); k > 0; --k) bytes += alphabet[random.bounded(int(sizeof alphabet))];
            }
        }
        SCOPED_TRACE(bytes.toStdString());
        folder.writeRaw("k.txt", bytes);
        expectSameAsWholeKeyCheck(folder.file("k.txt"));
    }
}

TEST(KeyReader, LinesRunningOverBlocksAndLineEndsSplitBetweenThem) {
    // a CR LF whose CR ends the first block of the reader, and a line longer
    // than a block
    const int block = 1 << 20;
    QByteArray bytes;
    const QByteArray row = "001:H 002:D 003:V \r\n";
    while (bytes.size() + row.size() < block - 19) bytes += row;
    bytes += QByteArray(block - 18 - bytes.size(), ' ');
    bytes += "004:H 005:D 006:V\r\n";  // its CR is the block's last byte
    ASSERT_EQ(bytes[block - 1], '\r');
    bytes += "007:V 008:V 009:V \r\n";
    QByteArray longRow;
    for (int i = 0; i < 3 * block / 6; ++i) longRow += "010:H ";
    bytes += longRow + "\r\n" + row;
    AppFolder folder;
    folder.writeRaw("k.txt", bytes);
    expectSameAsWholeKeyCheck(folder.file("k.txt"));

    KeyRows rows;
    KeyReadRules rules;
    const KeyReadReport report = readKeyRows(folder.file("k.txt"), rules, rows);
    EXPECT_EQ(report.problem, KeyReadProblem::None);
    const int n = rows.count();
    ASSERT_GE(n, 4);
    EXPECT_EQ(rows.line(n - 4), QStringLiteral("004:H 005:D 006:V"));
    EXPECT_EQ(rows.line(n - 3), QStringLiteral("007:V 008:V 009:V"));  // trimmed
    EXPECT_EQ(rows.line(n - 2).size(), longRow.size() - 1);  // trimmed
    EXPECT_EQ(report.mostCells, 3 * block / 6);
    EXPECT_EQ(rows.line(n - 1), QStringLiteral("001:H 002:D 003:V"));
}

TEST(KeyReader, ReportsTheFirstProblemWithItsLineAndKeepsTheRowsBefore) {
    struct Case {
        const char* what;
        KeyReadRules rules;
        QByteArray bytes;
        KeyReadProblem problem;
        qsizetype line;
        const char* problemRow;
        qsizetype rows;
    };
    KeyReadRules limit;
    limit.maxCells = 2;
    KeyReadRules strict;
    strict.skipBlankLines = false;
    KeyReadRules sixth;  // a reader that tests the blank after the first cell and the count first
    sixth.firstLine = sixth.laterLines = KeyLineForm::UnquotedTrimmed;
    sixth.test = KeyRowTest::BlankSixth;
    sixth.skipBlankLines = false;
    sixth.sameCellCount = true;
    sixth.cellCountFirst = true;
    const Case cases[] = {
        {"too many cells", limit, "001:H 002:D\r\n001:H 002:D 003:V\r\n", KeyReadProblem::TooManyCells, 2,
         "001:H 002:D 003:V", 1},
        {"an empty line is a format error", strict, "001:H\r\n\r\n002:D\r\n", KeyReadProblem::FormatError, 2, "", 1},
        {"count before format", sixth, "001:H 002:D\r\n\"003:H 004:D \"\r\n005:Vx006:H 007:H\r\n",
         KeyReadProblem::MixedCellCounts, 3, "005:Vx006:H 007:H", 2},
        {"format of a row of one cell", sixth, "001:H\r\n", KeyReadProblem::FormatError, 1, "001:H", 0},
        {"blank lines carry no row", KeyReadRules{}, "\r\n001:H\r\n  \r\n002:D\r\n", KeyReadProblem::None, 0, "", 2},
    };
    AppFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.writeRaw("k.txt", c.bytes);
        KeyRows rows;
        const KeyReadReport report = readKeyRows(folder.file("k.txt"), c.rules, rows);
        EXPECT_EQ(report.problem, c.problem);
        EXPECT_EQ(report.line, c.line);
        EXPECT_EQ(report.problemRow, QString::fromLatin1(c.problemRow));
        EXPECT_EQ(report.rows, c.rows);
        EXPECT_EQ(rows.count(), c.rows);
    }
    KeyRows rows;
    EXPECT_EQ(readKeyRows(folder.file("none.txt"), KeyReadRules{}, rows).problem, KeyReadProblem::Unreadable);
}

// A key that cannot be read whole is told from one that ends, whatever was
// read before; what is no regular file or too large is not read at all.
TEST(KeyReader, AKeyThatCannotBeReadWholeIsUnreadable) {
    AppFolder folder;
    for (const testing_support::UnreadableKey& key : testing_support::unreadableKeys(folder, "001:H 002:D 003:V \r\n")) {
        SCOPED_TRACE(key.what);
        key.plan();
        KeyRows rows;
        const KeyReadReport report = readKeyRows(key.path, KeyReadRules{}, rows);
        EXPECT_EQ(report.problem, KeyReadProblem::Unreadable);
        if (key.endlessLine) {
            // refused once past the longest line, a block or two after it
            EXPECT_EQ(report.failure, ReadFailure::TooLarge);
            EXPECT_LE(FileFailureScript::count(FileStep::Read), file_limits::kLine / (1 << 20) + 3);
            EXPECT_GT(report.rows, 0);
            continue;
        }
        if (key.changingRead > 0) {
            // met at the end, or as soon as the file gives more than it had
            EXPECT_EQ(report.failure, ReadFailure::Changed);
            EXPECT_GT(report.rows, 0);
            continue;
        }
        EXPECT_EQ(FileFailureScript::count(FileStep::Read), key.failingRead);
        // the rows of the first block were given: the caller drops them
        EXPECT_EQ(report.rows > 0, key.failingRead > 0);
    }
}

TEST(KeyReader, RowsOfCellsAreHeldCompactlyAndViewsHearOnce) {
    QByteArray bytes;
    for (int i = 0; i < 2000; ++i) bytes += "001:H 002:D 003:V 004:H 005:D 006:V 007:H 008:D 009:V 010:H 011:D 012:V 013:H 014:D \r\n";
    AppFolder folder;
    folder.writeRaw("k.txt", bytes);
    KeyRows rows;
    int heard = 0;
    rows.changed = [&] { ++heard; };
    const KeyReadReport report = readKeyRows(folder.file("k.txt"), KeyReadRules{}, rows);
    EXPECT_EQ(report.rows, 2000);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(rows.holdsCells(1999));
    EXPECT_LE(rows.bytesUsed(), std::size_t(2000) * 64);
    EXPECT_EQ(report.firstCellCount, 14);
    EXPECT_EQ(report.lastCellCount, 14);
}

TEST(KeyReader, FirstItemTakesALineAsOneQuotedOrCommaEndedItem) {
    struct Case {
        const char* what;
        QByteArray line;
        const char* row;
    };
    const Case cases[] = {
        {"blanks round it", "  001:H 002:D   ", "001:H 002:D"},
        {"quoted, blanks inside stay", " \"001:H 002:D \" ", "001:H 002:D "},
        {"what follows the closing quote", "\"001:H \",x", "001:H "},
        {"no closing quote", "\"001:H 002:D", "001:H 002:D"},
        {"a comma ends it", "001:H 002:D ,003:V", "001:H 002:D"},
        {"a quote after the start", "001:H \"002:D\"", "001:H \"002:D\""},
        {"tabs round it", "\t 001:H 002:D \t", "001:H 002:D"},
        {"no closing quote, a tab at the end", "\"001:H 002:D \t", "001:H 002:D"},
    };
    KeyReadRules rules;
    rules.firstLine = rules.laterLines = KeyLineForm::FirstItem;
    AppFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.writeRaw("k.txt", c.line + "\r\n" + c.line + "\r\n");
        KeyRows rows;
        const KeyReadReport report = readKeyRows(folder.file("k.txt"), rules, rows);
        EXPECT_EQ(report.problem, KeyReadProblem::None);
        EXPECT_EQ(lines(rows), QStringList(2, QString::fromLatin1(c.row)));
    }
}

// Item and EveryItem are the item reader's own rule, taken in bytes.
TEST(KeyReader, ItemFormsTakeWhatTheItemReaderTakes) {
    const QByteArray samples[] = {
        "  001:H 002:D   ",     "\t\"001:H 002:D \"x ,003:V", "\"001:H  ",     "001:H 002:D ,003:V,004:D",
        "\v001:H\xa0\f",       "001:H \"002:D\"",          "\"001:H\",\"002:D\"", "001:h 002:x\t",
    };
    KeyReadRules item;
    item.firstLine = item.laterLines = KeyLineForm::Item;
    KeyReadRules every = item;
    every.firstLine = every.laterLines = KeyLineForm::EveryItem;
    AppFolder folder;
    for (const QByteArray& line : samples) {
        SCOPED_TRACE(line.constData());
        const QByteArray bytes = line + "\r\n" + line + "\n" + line;
        folder.writeRaw("k.txt", bytes);
        QString first;
        ItemReader(fromCp1250(line)).readText(first);
        KeyRows rows;
        EXPECT_EQ(readKeyRows(folder.file("k.txt"), item, rows).problem, KeyReadProblem::None);
        EXPECT_EQ(lines(rows), QStringList(3, first));
        QStringList all;
        ItemReader reader(fromCp1250(bytes));
        for (QString next; reader.readText(next);) all << next;
        KeyRows everyRow;
        EXPECT_EQ(readKeyRows(folder.file("k.txt"), every, everyRow).problem, KeyReadProblem::None);
        EXPECT_EQ(lines(everyRow), all);
    }
    // a quote that does not close ends with its line and loses the white
    // space at its end, as an item without quotes does
    struct Unclosed {
        const char* what;
        QByteArray bytes;
        QStringList item, every;
    } const unclosed[] = {
        {"the next line is no part of it", "001:H\r\n\"002:D\r\n003:V\"\r\n", {"001:H", "002:D", "003:V\""},
         {"001:H", "002:D", "003:V\""}},
        {"blanks at its end", "\"001:H 002:D \r\n  \"003:V      \r\n\"004:H 005:D \t\v\xa0",
         {"001:H 002:D", "003:V", "004:H 005:D"}, {"001:H 002:D", "003:V", "004:H 005:D"}},
        {"a comma inside it", "\"001:H, 002:D  \r\n001:H,\"002:D  \r\n", {"001:H, 002:D", "001:H"},
         {"001:H, 002:D", "001:H", "002:D"}},
    };
    for (const Unclosed& c : unclosed) {
        SCOPED_TRACE(c.what);
        folder.writeRaw("k.txt", c.bytes);
        KeyRows itemRows, everyRows;
        EXPECT_EQ(readKeyRows(folder.file("k.txt"), item, itemRows).problem, KeyReadProblem::None);
        EXPECT_EQ(lines(itemRows), c.item);
        EXPECT_EQ(readKeyRows(folder.file("k.txt"), every, everyRows).problem, KeyReadProblem::None);
        EXPECT_EQ(lines(everyRows), c.every);
    }
}

// A form that trims a line counts a tab as a blank; one that drops the quotes
// round a row drops a quote that does not close alone.
TEST(KeyReader, LineFormsTrimTabsAsBlanksAndTakeAQuoteAsTheirRuleSays) {
    struct Case {
        const char* what;
        KeyLineForm form;
        QByteArray line;
        const char* row;
    };
    const Case cases[] = {
        {"tabs round it", KeyLineForm::Trimmed, "\t 001:H 002:D \t", "001:H 002:D"},
        {"tabs round it", KeyLineForm::UnquotedTrimmed, "\t\"\t001:H 002:D \"\t", "001:H 002:D"},
        {"a closed quote", KeyLineForm::UnquotedTrimmed, " \"001:H 002:D \" ", "001:H 002:D"},
        {"a quote that does not close", KeyLineForm::UnquotedTrimmed, "\"001:H 002:D   ", "001:H 002:D"},
        {"a quote that closes inside", KeyLineForm::UnquotedTrimmed, "\"001:H\" 002:D\"", "001:H\" 002:D"},
        {"a quote at the end only", KeyLineForm::UnquotedTrimmed, "001:H 002:D\"", "001:H 002:D\""},
        {"leading tabs", KeyLineForm::LeadingBlanksUnquoted, "\t \"001:H 002:D \t\"", "001:H 002:D \t"},
        {"trailing tabs stay", KeyLineForm::LeadingBlanksUnquoted, "\t001:H 002:D \t", "001:H 002:D \t"},
        {"a closed quote's blanks", KeyLineForm::EveryItemTrimmed, "\"001:H 002:D      \"", "001:H 002:D"},
        {"blanks and tabs inside a closed quote", KeyLineForm::EveryItemTrimmed, " \"\t 001:H 002:D\t\"", "001:H 002:D"},
        {"a quote that does not close", KeyLineForm::EveryItemTrimmed, "\"001:H 002:D \t", "001:H 002:D"},
        {"the item keeps a closed quote's blanks", KeyLineForm::Item, "\"001:H 002:D   \"", "001:H 002:D   "},
        {"every item too", KeyLineForm::EveryItem, "\"001:H 002:D   \"", "001:H 002:D   "},
    };
    AppFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what + std::string(", ") + c.line.toStdString());
        KeyReadRules rules;
        rules.firstLine = rules.laterLines = c.form;
        rules.skipBlankLines = false;
        folder.writeRaw("k.txt", c.line + "\r\n" + c.line + "\r\n");
        KeyRows rows;
        EXPECT_EQ(readKeyRows(folder.file("k.txt"), rules, rows).problem, KeyReadProblem::None);
        EXPECT_EQ(lines(rows), QStringList(2, QString::fromLatin1(c.row)));
    }
}

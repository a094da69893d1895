#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <vector>

#include "common/key_file.h"
#include "common/text_file.h"
#include "tests/support/app_folder.h"

using namespace kx;
using testing_support::AppFolder;

TEST(KeyFile, CellsAndRows) {
    EXPECT_EQ(pickCell(3, u'V'), QStringLiteral("003:V "));
    EXPECT_EQ(pickCell(999, u'H'), QStringLiteral("999:H "));
    const std::vector<KeyPick> picks{{2, u'H'}, {5, u'D'}, {120, u'V'}};
    EXPECT_EQ(keyRowText(picks), QStringLiteral("002:H 005:D 120:V "));
    EXPECT_EQ(keyRowText(picks, false), QStringLiteral("002:H 005:D 120:V"));
}

TEST(KeyFile, ReadersTakeCellsFromAnyLine) {
    struct Case {
        const char* line;
        int cells;
        int secondSerial;
        QChar secondLetter;
    };
    const Case cases[] = {
        {"002:H 005:D ", 2, 5, u'D'},
        {"002:H 005:D", 2, 5, u'D'},  // trailing blank optional
        {"002:H 005:", 1, 5, QChar()},
        {"002:H", 1, 0, QChar()},
        {"", 0, 0, QChar()},
        {"002:H xx5:D ", 2, 0, u'D'},  // a serial that begins with no digit reads 0
        // a hand-written serial is its leading number, blanks skipped
        {"002:H  12:D ", 2, 12, u'D'},
        {"002:H 1 2:D", 2, 12, u'D'},
        {"002:H 7  :V", 2, 7, u'V'},
        {"002:H -12:D", 2, 0, u'D'},  // no event has a negative serial
    };
    for (const Case& c : cases) {
        const QString line = QString::fromLatin1(c.line);
        SCOPED_TRACE(c.line);
        EXPECT_EQ(cellCount(line), c.cells);
        EXPECT_EQ(cellSerial(line, 1), c.secondSerial);
        EXPECT_EQ(cellLetter(line, 1), c.secondLetter);
    }
    EXPECT_EQ(cellText(u"002:H 005:D ", 1), QStringLiteral("005:D"));
}

TEST(KeyFile, FormatCheckAndCellLimit) {
    EXPECT_EQ(checkKeyLine(u"002:H 005:D ", 2), KeyLineCheck::Ok);
    EXPECT_EQ(checkKeyLine(u"002:H 005:D 007:V", 2), KeyLineCheck::TooManyCells);
    EXPECT_EQ(checkKeyLine(u"* 002:H 005:D ", 14), KeyLineCheck::FormatError);
    EXPECT_EQ(checkKeyLine(u"  1  1.40", 14), KeyLineCheck::FormatError);
    EXPECT_EQ(checkKeyLine(u"002", 14), KeyLineCheck::FormatError);
}

TEST(KeyFile, WritesRowsAsTheyStandWithCrLf) {
    AppFolder folder;
    const QString path = folder.file("kkulcs.txt");
    ASSERT_TRUE(writeKeyFile(path, {"002:H 005:D ", "001:D 002:H"}));
    EXPECT_EQ(folder.raw("kkulcs.txt"), QByteArray("002:H 005:D \r\n001:D 002:H\r\n"));
    const auto back = readLines(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (QStringList{"002:H 005:D ", "001:D 002:H"}));
    ASSERT_TRUE(writeKeyFile(path, {}));
    EXPECT_EQ(folder.raw("kkulcs.txt"), QByteArray());
    EXPECT_FALSE(readLines(folder.file("missing.txt")));
}

TEST(KeyFile, FailedWriteLeavesTheOldFile) {
    AppFolder folder;
    folder.write("kkulcs.txt", {"001:H "});
    EXPECT_FALSE(writeKeyFile(folder.file("no/such/folder/k.txt"), {"001:H "}));
    // a writer dropped before its commit leaves the old file whole
    {
        KeyFileWriter writer(folder.file("kkulcs.txt"));
        ASSERT_TRUE(writer.isOpen());
        writer.addRow(u"002:D ");
    }
    EXPECT_EQ(folder.raw("kkulcs.txt"), QByteArray("001:H \r\n"));
}

TEST(KeyFile, LastKeyFileKeepsTheWholePath) {
    AppFolder folder;
    const QString keyPath = QDir(folder.path()).filePath("my keys, 2015/kulcs 1.txt");
    std::vector<std::pair<QString, bool>> attrs;
    ASSERT_TRUE(writeLastKeyFile(folder.path(), keyPath,
                                 [&](const QString& p, bool hidden) { attrs.emplace_back(p, hidden); }));
    EXPECT_EQ(folder.raw("filenev.txt"), (keyPath + "\r\n").toUtf8());
    ASSERT_EQ(attrs.size(), 2u);
    EXPECT_FALSE(attrs[0].second);
    EXPECT_TRUE(attrs[1].second);
    const KeyDialogStart start = readLastKeyFile(folder.path());
    EXPECT_EQ(start.folder, QDir(folder.path()).filePath("my keys, 2015/"));
    EXPECT_EQ(start.fileName, QStringLiteral("kulcs 1.txt"));
}

TEST(KeyFile, MissingLastKeyFileStartsInTheApplicationFolder) {
    AppFolder folder;
    const KeyDialogStart start = readLastKeyFile(folder.path());
    EXPECT_EQ(start.folder, folder.path());
    EXPECT_EQ(start.fileName, QString());
    folder.write("filenev.txt", {"kulcs.txt"});  // no folder in it
    EXPECT_EQ(readLastKeyFile(folder.path()).folder, folder.path());
    EXPECT_EQ(readLastKeyFile(folder.path()).fileName, QStringLiteral("kulcs.txt"));
    folder.write("filenev.txt", {});
    EXPECT_EQ(readLastKeyFile(folder.path()).fileName, QString());
}

TEST(KeyFile, LastKeyFileIsReadTrimmedAndWithoutQuotes) {
    AppFolder folder;
    folder.write("filenev.txt", {"  \"/keys/kulcs 1.txt\"  "});
    const KeyDialogStart start = readLastKeyFile(folder.path());
    EXPECT_EQ(start.folder, QStringLiteral("/keys/"));
    EXPECT_EQ(start.fileName, QStringLiteral("kulcs 1.txt"));
}

TEST(KeyFile, CheckedKeyLoad) {
    struct Case {
        QStringList lines;
        QStringList rows;
        int cells;
        KeyLoadProblem problem;
    };
    const Case cases[] = {
        {{}, {}, 0, KeyLoadProblem::NoKey},
        {{"", "   "}, {}, 0, KeyLoadProblem::NoKey},
        {{"", "001-H 002:D"}, {}, 0, KeyLoadProblem::NoKey},
        // the first row trimmed; later rows lose their leading blanks and quotes; blank lines carry nothing
        {{"", " 001:H 002:D ", "", "  \"003:V 004:H\"", "005:D 006:V "},
         {"001:H 002:D", "003:V 004:H", "005:D 006:V "}, 2, KeyLoadProblem::None},
        // a bad row ends the load, the rows before it kept
        {{"001:H 002:D", "003:V 004:H", "005xD 006:V", "007:H 008:H"},
         {"001:H 002:D", "003:V 004:H"}, 2, KeyLoadProblem::BadRow},
        // the first row of another cell count ends the rows
        {{"001:H 002:D", "003:V 004:H 005:D", "006:V 007:H"}, {"001:H 002:D"}, 2, KeyLoadProblem::MixedCellCounts},
    };
    for (const Case& c : cases) {
        const CheckedKey key = checkKeyLines(c.lines);
        EXPECT_EQ(key.problem, c.problem) << c.lines.join('|').toStdString();
        EXPECT_EQ(key.rows, c.rows) << c.lines.join('|').toStdString();
        if (c.problem != KeyLoadProblem::NoKey) {
            EXPECT_EQ(key.cellCount, c.cells);
        }
    }
}

TEST(KeyFile, SaveDialogSettings) {
    const KeyDialogSettings s = keySaveDialogSettings("/app", "kkulcs.txt");
    EXPECT_EQ(s.initDir, QStringLiteral("/app"));
    EXPECT_EQ(s.fileName, QStringLiteral("kkulcs.txt"));
    EXPECT_EQ(s.filter, QStringLiteral("Minden(*.*)|*.*|Text(*.txt)|*.txt"));
    EXPECT_EQ(s.filterIndex, 1);
    EXPECT_EQ(s.defaultExt, QStringLiteral("txt"));
    EXPECT_TRUE(s.overwritePrompt);
}

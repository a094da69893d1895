#include <gtest/gtest.h>

#include <QDir>
#include <QRandomGenerator>

#include <sys/stat.h>

#include "common/file_operations.h"
#include "common/file_reading.h"
#include "common/items.h"
#include "common/text_file.h"
#include "guided/guidegen/base_key_choice.h"
#include "tests/support/app_folder.h"

using namespace guidegen;

namespace {

QByteArray crlf(std::initializer_list<const char*> lines) {
    QByteArray out;
    for (const char* line : lines) out += QByteArray(line) + "\r\n";
    return out;
}

QStringList linesOf(const BaseKeyRows& rows) {
    QStringList lines;
    for (int i = 0; i < rows.count(); ++i) lines.append(rows.line(i));
    return lines;
}

}  // namespace

TEST(BaseKeyChoice, CodesEveryRowIntoTheCodeFile) {
    struct Case {
        const char* what;
        QByteArray keyFile;
        QStringList rows;  // as List2 shows them
        BaseKeyShape shape;
        QByteArray codeFile;
    };
    const Case cases[] = {
        {"two rows, the second with a trailing blank", crlf({"001:H 002:D 003:V", "001:D 002:V 004:H "}),
         {"001:H 002:D 003:V", "001:D 002:V 004:H"}, {4, 3}, crlf({"\"1 2 3 0 \"", "\"2 3 0 1 \""})},
        {"a quoted row reads as the same row", crlf({"\"001:H 002:D\"", "  001:D 002:H  "}),
         {"001:H 002:D", "001:D 002:H"}, {2, 2}, crlf({"\"1 2 \"", "\"2 1 \""})},
        {"a lower-case letter codes 0", crlf({"001:h 002:D"}), {"001:h 002:D"}, {2, 2}, crlf({"\"0 2 \""})},
        {"a gap: event 5 is coded in no line", crlf({"001:H 002:H 003:D 005:V", "001:D 002:H 003:H 005:H"}),
         {"001:H 002:H 003:D 005:V", "001:D 002:H 003:H 005:H"}, {4, 4}, crlf({"\"1 1 2 0 \"", "\"2 1 1 0 \""})},
        {"events outside 0 to 14 mark and code nothing", crlf({"001:H 015:D 999:V -01:H 1.5:D 002:V"}),
         {"001:H 015:D 999:V -01:H 1.5:D 002:V"}, {2, 6}, crlf({"\"1 3 \""})},
        {"cells past a short row's end and past the first row's cells", crlf({"001:H 002:D 003:V", "002:V", "003:D 002:D 001:V 004:H"}),
         {"001:H 002:D 003:V", "002:V", "003:D 002:D 001:V 004:H"}, {3, 3}, crlf({"\"1 2 3 \"", "\"0 3 0 \"", "\"3 2 2 \""})},
        {"another letter keeps the code an earlier cell gave", crlf({"001:V 001:x 002:D"}), {"001:V 001:x 002:D"}, {2, 3},
         crlf({"\"3 2 \""})},
        {"an empty key", QByteArray(), {}, {0, 0}, QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::AppFolder app;
        app.writeRaw(QStringLiteral("key.txt"), c.keyFile);
        const auto choice = chooseBaseKeyFile(app.file(QStringLiteral("key.txt")), app.path());
        ASSERT_TRUE(choice);
        EXPECT_EQ(linesOf(choice->rows), c.rows);
        EXPECT_EQ(choice->shape, c.shape);
        EXPECT_FALSE(choice->failure);
        ASSERT_TRUE(app.exists(kBaseCodeFileName));
        EXPECT_EQ(app.raw(kBaseCodeFileName), c.codeFile);
        EXPECT_EQ(readBaseCodeFile(app.file(kBaseCodeFileName))->size(), c.rows.size());
    }
}

TEST(BaseKeyChoice, AFileThatCannotBeOpenedChangesNothing) {
    testing_support::AppFolder app;
    app.writeRaw(kBaseCodeFileName, crlf({"\"1 1 \""}));
    EXPECT_FALSE(chooseBaseKeyFile(app.file(QStringLiteral("missing.txt")), app.path()));
    EXPECT_EQ(app.raw(kBaseCodeFileName), crlf({"\"1 1 \""}));
}

TEST(BaseKeyChoice, ACodeFileThatCannotBeWrittenIsReportedAndLeavesNoBaseKey) {
    testing_support::AppFolder app;
    QDir(app.path()).mkdir(kBaseCodeFileName);  // a folder where the file should be
    const BaseKeyChoice choice = chooseBaseKey({"001:H 002:D", "001:D 002:H"}, app.path());
    EXPECT_EQ(choice.rows.count(), 2);
    EXPECT_EQ(choice.shape, (BaseKeyShape{0, 2}));  // the substitution will ask for a base key
    ASSERT_TRUE(choice.failure);
    EXPECT_EQ(choice.failure->text,
              "Hiba a " + app.file(kBaseCodeFileName) + " mentésekor - sikertelen mentés !");
    EXPECT_EQ(choice.failure->icon, kx::MsgIcon::Critical);
    EXPECT_EQ(choice.failure->title, "Dorvak-Soft/2010");
}

TEST(BaseKeyChoice, TheCaptionKeepsTheCatalogueLineOnlyForItsOwnFile) {
    struct Case {
        const char* label14;
        const char* chosen;
        bool keepsLine;
    };
    const Case cases[] = {
        {"03_1_004.txt 3 esemény", "/app/kkulcsx/03_1_004.txt", true},
        {"03_1_004.txt 3 esemény", "/app/kkulcsx/03_1_004.TXT", true},  // regardless of case
        {"abc.txt      rövid név", "/app/kkulcsx/abc.txt", true},       // the padding is no part of the name
        {"abc.txt      rövid név", "/app/kkulcsx/abc.txt1", false},
        {"03_1_004.txt 3 esemény", "/app/kkulcsx/03_2_007.txt", false},
        {"", "/app/kkulcsx/03_1_004.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label14);
        EXPECT_EQ(chosenKeyCaption(c.label14, c.chosen), c.keepsLine ? QString(c.label14) : QString(c.chosen));
    }
}

namespace {

// What the choice gave before it read the file's bytes and coded the rows'
// cells: the items read as text, each row coded from its text.
struct TextChoice {
    QStringList rows;
    BaseKeyShape shape;
    QByteArray codeFile;
};
TextChoice choiceFromText(const QString& path) {
    TextChoice old;
    old.rows = *readBaseKeyFile(path);
    old.shape.rowCells = baseRowCells(old.rows);
    old.shape.eventCount = baseEventCount(old.rows, old.shape.rowCells);
    QStringList lines;
    for (const QString& row : old.rows) lines.append(kx::ItemLine().text(baseCodeText(row, old.shape)).str());
    old.codeFile = kx::encodeLines(lines);
    return old;
}

// A cell as the shipped keys write it, or now and then one a hand may have
// written: an event past 14, a lower-case or other letter, a blank too few.
QByteArray randomCell(QRandomGenerator& random, bool odd) {
    const int event = odd && random.bounded(3) == 0 ? int(random.bounded(1000)) : int(random.bounded(16));
    QByteArray cell = QByteArray::number(event).rightJustified(3, '0') + ':' + "HDV"[random.bounded(3)];
    if (odd && random.bounded(4) == 0) cell[4] = "hdvX?"[random.bounded(5)];
    if (odd && random.bounded(8) == 0) cell[3] = ';';
    return cell;
}

QByteArray randomRow(QRandomGenerator& random, int cells, bool odd) {
    QByteArray row;
    for (int c = 0; c < cells; ++c) row += (c ? " " : "") + randomCell(random, odd);
    if (random.bounded(2)) row += ' ';
    if (odd) {
        switch (random.bounded(9)) {
        case 0: row = "  " + row + '\t'; break;
        case 1: row += ",001:H"; break;
        case 2: row = "\"" + row; break;  // a quote that does not close
        case 3: row = "* " + row; break;
        case 4: row += "\xe1"; break;    // beyond ASCII
        case 5: row.clear(); break;
        case 6: row += "\r001:D"; break;  // a carriage return alone ends a row too
        default: break;
        }
    }
    return random.bounded(3) == 0 ? "\"" + row + "\"" : row;
}

}  // namespace

// Keys of the shipped kind, some with rows of other lengths, lines that are
// no plain rows, a line longer than a block, or a last line without its line
// end: the rows, the shape and "bkulcs.txt" are those the text rule gives.
TEST(BaseKeyChoice, ReadsAndCodesEveryKeyAsTheTextRuleDoes) {
    QRandomGenerator random(20101);
    testing_support::AppFolder app;
    for (int k = 0; k < 300; ++k) {
        const int rows = int(random.bounded(1, 40)), cells = int(random.bounded(1, 15));
        const bool oddKey = k % 3 == 2;
        QByteArray file;
        for (int r = 0; r < rows; ++r) {
            const bool odd = oddKey && random.bounded(6) == 0;
            const int length = k % 5 == 4 && random.bounded(4) == 0 ? int(random.bounded(1, 17)) : cells;
            const int end = int(random.bounded(50));
            file += randomRow(random, length, odd) + (end == 0 ? "\n" : end == 1 ? "\r" : "\r\n");
        }
        if (random.bounded(4) == 0) file.chop(2);
        // a line longer than the reader's block
        if (k == 1) file = randomRow(random, 180000, false) + "\r\n" + file;
        SCOPED_TRACE(file.left(400).constData());
        app.writeRaw(QStringLiteral("key.txt"), file);
        const TextChoice old = choiceFromText(app.file(QStringLiteral("key.txt")));
        const auto choice = chooseBaseKeyFile(app.file(QStringLiteral("key.txt")), app.path());
        ASSERT_TRUE(choice);
        ASSERT_EQ(linesOf(choice->rows), old.rows);
        EXPECT_EQ(choice->shape, old.shape);
        ASSERT_EQ(app.raw(kBaseCodeFileName), old.codeFile);
    }
}

// A read that fails anywhere, a FIFO, or a file larger than a key can be is
// no choice: nothing changes, as for a file that cannot be opened.
TEST(BaseKeyChoice, AFileThatCannotBeReadWholeChangesNothing) {
    testing_support::AppFolder app;
    QByteArray plain, odd;
    // a plain key of several blocks and a small one the item reader reads
    for (int r = 0; r < 40000; ++r) plain += "001:H 002:D 003:V 004:H 005:D \r\n";
    odd = crlf({"001:H 002:D", "001:h 002:D"});
    app.writeRaw(QStringLiteral("plain.txt"), plain);
    app.writeRaw(QStringLiteral("odd.txt"), odd);
    const QByteArray before = crlf({"\"1 1 \""});
    app.writeRaw(kBaseCodeFileName, before);
    for (const char* name : {"plain.txt", "odd.txt"}) {
        SCOPED_TRACE(name);
        for (int n = 1;; ++n) {
            kx::FileFailureScript::reset();
            kx::FileFailureScript::failAt(kx::FileStep::Read, n);
            const auto choice = chooseBaseKeyFile(app.file(QString::fromLatin1(name)), app.path());
            if (kx::FileFailureScript::count(kx::FileStep::Read) < n) {
                // every read of the file ran: it was read whole
                ASSERT_TRUE(choice);
                EXPECT_EQ(choice->rows.count(), std::string_view(name) == "plain.txt" ? 40000 : 2);
                break;
            }
            SCOPED_TRACE(n);
            EXPECT_FALSE(choice);
            ASSERT_EQ(app.raw(kBaseCodeFileName), before);
        }
        app.writeRaw(kBaseCodeFileName, before);
    }
    // a long choice lets the window paint as it goes
    kx::FileFailureScript::reset();
    int working = 0;
    ASSERT_TRUE(chooseBaseKeyFile(app.file(QStringLiteral("plain.txt")), app.path(), [&] { ++working; }));
    EXPECT_GE(working, 40000 / 4096);
    app.writeRaw(kBaseCodeFileName, before);
    QStringList refused;
    QFile huge(app.file(QStringLiteral("huge.txt")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(kx::file_limits::kKey + 1));  // sparse
    huge.close();
    refused << huge.fileName();
#ifndef Q_OS_WIN
    ASSERT_EQ(::mkfifo(QFile::encodeName(app.file(QStringLiteral("fifo.txt"))).constData(), 0600), 0);
    refused << app.file(QStringLiteral("fifo.txt"));
#endif
    // no base key holds a NUL byte: a line with one is junk, the rest of
    // such a file is not read, and a line of them longer than a block is
    // refused at its first block
    const QByteArray nul(1, '\0');
    app.writeRaw(QStringLiteral("nul.txt"), "001:H 002:D\r\n001:D " + nul + "002:V\r\n001:V 002:H\r\n");
    app.writeRaw(QStringLiteral("nuls.txt"), plain + QByteArray(3 << 20, '\0') + "\r\n" + plain);
    refused << app.file(QStringLiteral("nul.txt")) << app.file(QStringLiteral("nuls.txt"));
    for (const QString& path : refused) {
        SCOPED_TRACE(path.toStdString());
        kx::FileFailureScript::reset();
        EXPECT_FALSE(chooseBaseKeyFile(path, app.path()));
        EXPECT_EQ(app.raw(kBaseCodeFileName), before);
    }
    EXPECT_LE(kx::FileFailureScript::count(kx::FileStep::Read), 3 + (plain.size() >> 20));
    EXPECT_FALSE(readBaseKeyFile(app.file(QStringLiteral("nul.txt"))));
}

// A key of many blocks whose lines end in CR alone or LF alone is chosen as
// its CR LF twin: the same rows, shape and "bkulcs.txt", a CR LF split
// between two blocks too.
TEST(BaseKeyChoice, AKeyOfCrOrLfAloneIsChosenAsItsCrLfTwin) {
    QRandomGenerator random(20102);
    QByteArray twin;
    for (int r = 0; r < 50000; ++r)
        twin += randomRow(random, 14, r % 500 == 7) + (r % 1000 == 999 ? "\r\n\r\n" : "\r\n");
    testing_support::AppFolder app;
    const auto choose = [&](const QByteArray& bytes) {
        app.writeRaw(QStringLiteral("key.txt"), bytes);
        auto choice = chooseBaseKeyFile(app.file(QStringLiteral("key.txt")), app.path());
        EXPECT_TRUE(choice);
        return std::pair{choice ? linesOf(choice->rows) : QStringList(), choice ? choice->shape : BaseKeyShape{}};
    };
    const auto expected = choose(twin);
    const QByteArray code = app.raw(kBaseCodeFileName);
    ASSERT_GE(expected.first.size(), 50000);
    for (const char* end : {"\r", "\n"}) {
        SCOPED_TRACE(end[0] == '\r' ? "CR alone" : "LF alone");
        EXPECT_EQ(choose(QByteArray(twin).replace("\r\n", end)), expected);
        EXPECT_EQ(app.raw(kBaseCodeFileName), code);
    }
}

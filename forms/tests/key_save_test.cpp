#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <iterator>
#include <memory>
#include <vector>

#include "common/key_list.h"
#include "common/sorted_rows.h"
#include "forms/key_save.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/text_lines.h"

using plat::DialogScript;
using testing_support::AppFolder;

namespace {

// The key file as the save wrote it before a block of plain ASCII went
// without the code page's table: every line that does not begin with "*",
// then CR LF, the whole converted to code page 1250 at once.
QByteArray savedTheOldWay(const kx::LineList& rows) {
    QString all;
    for (int i = 0; i < rows.count(); ++i) {
        const QString line = rows.line(i);
        if (line.startsWith(u'*')) continue;
        all += line + QStringLiteral("\r\n");
    }
    QStringEncoder encoder("windows-1250");
    return encoder.encode(all);
}

// Rows of `length` cells, marked or not, now and then a row of another
// length or without its last blank, and with accents a text line of its own.
void fillRandomly(kx::KeyRows& rows, int count, int length, bool accents, QRandomGenerator& random) {
    const QString texts[] = {QStringLiteral("* 001:H eltérő"), QStringLiteral("árvíztűrő tükörfúrógép"),
                             QStringLiteral("T:  12.50 ő"), QStringLiteral("ű")};
    std::vector<kx::KeyCell> cells;
    for (int r = 0; r < count; ++r) {
        const int kind = int(random.bounded(12));
        if (kind == 0 && accents) {
            rows.addLine(texts[random.bounded(4)]);
            continue;
        }
        cells.assign(std::size_t(kind == 1 ? 1 + int(random.bounded(16)) : length), {});
        for (kx::KeyCell& c : cells) c = {qint16(1 + random.bounded(999)), qint8(1 + random.bounded(3))};
        rows.addRow(cells, random.bounded(4) == 0, kind != 2);
    }
}

// The key file as the writer made it while it held its block as text: the
// line of each row kept and CR LF into the block, the block converted to
// code page 1250 whenever it passed a million characters.
QByteArray savedByTheTextWriter(const kx::LineList& rows, const std::function<bool(int)>& skip) {
    QStringEncoder encoder("windows-1250");
    QByteArray bytes;
    QString block;
    for (int i = 0; i < rows.count(); ++i) {
        if (skip && skip(i)) continue;
        block += rows.line(i);
        block += QStringLiteral("\r\n");
        if (block.size() >= (1 << 20)) {
            bytes += encoder.encode(block);
            block.clear();
        }
    }
    return bytes + encoder.encode(block);
}

using testing_support::TextLines;

// Lines of every kind a row list meets: rows of cells of one length, marked
// or not, with or without their last blank, rows of other lengths, serials
// past three digits, and texts: plain, accented, a check line, an empty one,
// one ending in half a surrogate pair.
// plainOnly: rows of cells of three-digit serials alone, unmarked.
void fillWithEveryKind(kx::LineList& rows, int count, int length, bool plainOnly, QRandomGenerator& random) {
    const QString texts[] = {QStringLiteral("* 001:H eltérő"), QStringLiteral("árvíztűrő tükörfúrógép"),
                             QStringLiteral("T:  12.50 ő"), QStringLiteral("E 001:H"), QString(),
                             QStringLiteral("001:H ") + QChar(0xD83D), QStringLiteral("ű 002:D"),
                             QStringLiteral("\"003:V \"")};
    auto* keyRows = dynamic_cast<kx::KeyRows*>(&rows);
    auto* sortedRows = dynamic_cast<kx::SortedRows*>(&rows);
    std::vector<kx::KeyCell> cells;
    for (int r = 0; r < count; ++r) {
        const int kind = int(random.bounded(16));
        if (kind == 0 && !plainOnly) {
            rows.addLine(texts[random.bounded(int(std::size(texts)))]);
            continue;
        }
        cells.assign(std::size_t(kind == 1 ? 1 + int(random.bounded(16)) : length), {});
        for (kx::KeyCell& c : cells) {
            const bool wide = !plainOnly && random.bounded(200) == 0;
            c = {qint16(wide ? 1000 + random.bounded(15384) : 1 + random.bounded(999)), qint8(1 + random.bounded(3))};
        }
        const bool marked = !plainOnly && random.bounded(4) == 0, trailingBlank = kind != 2;
        if (keyRows) {
            keyRows->addRow(cells, marked, trailingBlank);
            continue;
        }
        if (sortedRows && !marked) {
            sortedRows->addRow(cells, trailingBlank);
            continue;
        }
        std::vector<kx::KeyPick> picks;
        for (const kx::KeyCell& c : cells) picks.push_back({c.serial, kx::columnLetter(c.column)});
        rows.addLine((marked ? QStringLiteral("* ") : QString()) + kx::keyRowText(picks, trailingBlank));
    }
}

}  // namespace

TEST(KeySave, WritesTheBytesTheTextWriterWroteForEveryListAndSkip) {
    AppFolder folder;
    QRandomGenerator random(1250);
    const forms::KeySave save{folder.path(), QStringLiteral("kkulcs.txt")};
    const QString path = folder.file(QStringLiteral("kkulcs.txt"));
    for (int key = 0; key < 300; ++key) {
        std::unique_ptr<kx::LineList> rows;
        if (key % 3 == 0) {
            rows = std::make_unique<kx::KeyRows>();
        } else if (key % 3 == 1) {
            rows = std::make_unique<kx::SortedRows>();
        } else {
            rows = std::make_unique<TextLines>();
        }
        // the first three fill more than one block of the writer; a sorted
        // list of rows of cells alone holds them packed
        const bool large = key < 3;
        fillWithEveryKind(*rows, large ? 12000 : int(random.bounded(60)), large ? 16 : 1 + int(random.bounded(16)),
                          key % 5 < 2, random);
        std::vector<bool> chosen(std::size_t(rows->count()));
        for (std::size_t i = 0; i < chosen.size(); ++i) chosen[i] = random.bounded(3) == 0;
        const kx::LineList& list = *rows;
        const std::function<bool(int)> skips[] = {
            {},
            [&list](int i) { return list.line(i).startsWith(u'*'); },
            [&chosen](int i) { return bool(chosen[std::size_t(i)]); },
            [](int) { return true; },
        };
        const int s = key % int(std::size(skips));
        const QByteArray expected = savedByTheTextWriter(list, skips[s]);
        for (const bool asList : {false, true}) {
            plat::CommonDialog dialog;
            DialogScript::queueFileName(path);
            const auto saved =
                asList ? forms::saveKeyRows(nullptr, dialog, save, list, skips[s])
                       : forms::saveKeyRows(nullptr, dialog, save, list.count(), [&list](int i) { return list.line(i); },
                                            skips[s]);
            ASSERT_TRUE(saved) << key << asList;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            ASSERT_EQ(file.readAll(), expected) << key << " skip " << s << " list " << asList;
            EXPECT_EQ(saved->written + saved->skipped, list.count()) << key;
        }
    }
}

TEST(KeySave, CallsItsWorkingHookFromTheFirstRowOnEveryStretchOfRows) {
    AppFolder folder;
    const QString path = folder.file(QStringLiteral("kkulcs.txt"));
    kx::KeyRows rows;
    const std::vector<kx::KeyCell> cells = {{1, 1}, {2, 3}};
    for (int r = 0; r < 3 * forms::kRowsBetweenWorking + 5; ++r) rows.addRow(cells, false);
    int calls = 0;
    forms::KeySave save{folder.path(), QStringLiteral("kkulcs.txt")};
    save.working = [&calls] { ++calls; };
    plat::CommonDialog dialog;
    // no call before the dialog is answered, none on a cancel
    DialogScript::queueFileName(QString());
    EXPECT_FALSE(forms::saveKeyRows(nullptr, dialog, save, rows));
    EXPECT_EQ(calls, 0);
    // skipped rows count as rows gone through
    DialogScript::queueFileName(path);
    const auto saved = forms::saveKeyRows(nullptr, dialog, save, rows, [](int i) { return i < 70000; });
    ASSERT_TRUE(saved);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(saved->written, rows.count() - 70000);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), qint64(saved->written) * 14);
}

TEST(KeySave, WritesTheBytesTheCodePageMakesOfTheRowsKept) {
    AppFolder folder;
    QRandomGenerator random(62);
    const forms::KeySave save{folder.path(), QStringLiteral("kkulcs.txt")};
    for (int key = 0; key < 300; ++key) {
        kx::KeyRows rows;
        // the first two fill more than one block of the writer
        const bool large = key < 2;
        fillRandomly(rows, large ? 12000 : int(random.bounded(40)), large ? 16 : 1 + int(random.bounded(16)),
                     key % 2 == 1, random);
        const QByteArray expected = savedTheOldWay(rows);
        const QString path = folder.file(QStringLiteral("kkulcs.txt"));
        const auto skip = [&rows](int i) { return rows.beginsWithMark(i); };
        // by the rows' texts, and by the row list writing each row itself
        for (const bool asList : {false, true}) {
            plat::CommonDialog dialog;
            DialogScript::queueFileName(path);
            const auto saved =
                asList ? forms::saveKeyRows(nullptr, dialog, save, rows, skip)
                       : forms::saveKeyRows(nullptr, dialog, save, rows.count(), [&rows](int i) { return rows.line(i); }, skip);
            ASSERT_TRUE(saved) << key << asList;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            ASSERT_EQ(file.readAll(), expected) << key << asList;
            EXPECT_EQ(saved->written, expected.count("\r\n")) << key;
            EXPECT_EQ(saved->written + saved->skipped, rows.count()) << key;
            EXPECT_EQ(saved->path, path);
        }
    }
}

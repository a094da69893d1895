#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>

#include "common/key_list.h"
#include "forms/key_save.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"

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

}  // namespace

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

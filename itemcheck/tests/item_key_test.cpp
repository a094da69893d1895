#include "common/item_key.h"

#include <gtest/gtest.h>

#include "tests/support/app_folder.h"

using namespace itemcheck;
using testing_support::AppFolder;

namespace {

QByteArray repeated(const QByteArray& line, int times) {
    QByteArray out;
    for (int i = 0; i < times; ++i) out += line;
    return out;
}

TEST(ItemKey, LoadsEitherRowFormAndRejectsAnythingThatIsNoPositionKey) {
    struct Case {
        const char* what;
        QByteArray content;
        KeyLoad status;
        qsizetype rows;
        int positions, rowLength;
    };
    const QByteArray big = repeated("001 002 003\r\n", 40000);
    const Case cases[] = {
        {"plain rows", "001 002 003\r\n001 004 005\r\n", KeyLoad::Loaded, 2, 5, 3},
        {"quoted rows", "\"001 002 003 \"\r\n\"001 004 005 \"\r\n", KeyLoad::Loaded, 2, 5, 3},
        {"the row length is the last row's", "001 002 003 004\r\n005 006\r\n", KeyLoad::Loaded, 2, 6, 2},
        {"a gap", "001 002\r\n002 004\r\n", KeyLoad::Loaded, 2, 3, 2},
        {"positions outside 1..90", "000 091 999 005\r\n", KeyLoad::Loaded, 1, 1, 4},
        {"an empty file", "", KeyLoad::Loaded, 0, 0, 0},
        {"more rows than a list held", big, KeyLoad::Loaded, 40000, 3, 3},
        {"a huge row", repeated("001 ", 100000), KeyLoad::Loaded, 1, 1, 100000},
        {"a row of one position", "001 002\r\n003\r\n", KeyLoad::Rejected, 0, 0, 0},
        {"a first position of two digits", "01 002 003\r\n", KeyLoad::Rejected, 0, 0, 0},
        {"a first position of four digits", "0001 002\r\n", KeyLoad::Rejected, 0, 0, 0},
        {"a key file", "001:H 002:V \r\n", KeyLoad::Rejected, 0, 0, 0},
        {"binary bytes", QByteArray("\x00\x01\xff\xfe\r\n\x80\x81\x82\x83", 10), KeyLoad::Rejected, 0, 0, 0},
        {"a huge line of no key", QByteArray(1 << 20, 'x'), KeyLoad::Rejected, 0, 0, 0},
        {"a number too large for a position", "001 9999 003\r\n", KeyLoad::Loaded, 1, 1, 3},
    };
    for (const Case& c : cases) {
        AppFolder folder;
        folder.writeRaw("key.txt", c.content);
        const LoadedKey loaded = loadItemKey(folder.file("key.txt"));
        EXPECT_EQ(loaded.status, c.status) << c.what;
        EXPECT_EQ(loaded.key.rows.count(), c.rows) << c.what;
        EXPECT_EQ(loaded.key.positionCount, c.positions) << c.what;
        EXPECT_EQ(loaded.key.rowLength, c.rowLength) << c.what;
    }
}

TEST(ItemKey, PutsOneBlankBeforeEachTrimmedRow) {
    AppFolder folder;
    folder.writeRaw("key.txt", "  001 002 003  \r\n\"001 004 005 \"\r\n");
    const LoadedKey loaded = loadItemKey(folder.file("key.txt"));
    EXPECT_EQ(loaded.key.rows.lines(), (QStringList{" 001 002 003", " 001 004 005"}));
    EXPECT_EQ(loadItemKey(folder.file("missing.txt")).status, KeyLoad::Unreadable);
}

}  // namespace

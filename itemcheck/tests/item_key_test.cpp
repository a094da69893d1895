#include "common/item_key.h"

#include <gtest/gtest.h>

#include "common/guarantee_check.h"
#include "common/position_key_file.h"
#include "tests/support/app_folder.h"
#include "tests/support/random_position_keys.h"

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
        // no position key holds a NUL byte, wherever it stands in a row
        {"a row with a NUL byte", "001 002\r\n003 004 " + QByteArray(1, '\0') + " 005\r\n", KeyLoad::Rejected, 0, 0, 0},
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

// The load as it was: the item reader over the file's whole text, every row
// kept as its text.
struct ReferenceKey {
    KeyLoad status = KeyLoad::Unreadable;
    QStringList lines;
    int positionCount = 0;
    int rowLength = 0;
};

ReferenceKey referenceLoad(const QString& path) {
    const std::optional<QStringList> items = kx::readPositionRows(path, kx::RowEnds::Trimmed);
    if (!items) return {};
    ReferenceKey key{KeyLoad::Loaded, {}, 0, 0};
    for (const QString& item : *items) {
        if (item.size() < 4 || item[3] != u' ') return {KeyLoad::Rejected, {}, 0, 0};
        key.lines.append(u' ' + item);
    }
    std::vector<bool> used(kx::kMaxPosition + 1, false);
    for (const QString& line : key.lines) {
        const std::vector<int> fields = kx::positionFields(line);
        key.rowLength = int(fields.size());
        for (int p : fields)
            if (p >= 1 && p <= kx::kMaxPosition) used[std::size_t(p)] = true;
    }
    key.positionCount = int(std::count(used.begin(), used.end(), true));
    return key;
}

TEST(ItemKey, LoadsEveryKeyAsReadingTheWholeTextAtOnceDid) {
    AppFolder folder;
    testing_support::RandomPositionKeys keys(62);
    const QString path = folder.file("key.txt");
    int loadedKeys = 0;
    for (int i = 0; i < 300; ++i) {
        const QByteArray content = keys.next(12, i % 2 == 0 ? 8 : 300);
        folder.writeRaw("key.txt", content);
        const ReferenceKey expected = referenceLoad(path);
        const LoadedKey loaded = loadItemKey(path);
        ASSERT_EQ(loaded.status, expected.status) << content.toStdString();
        ASSERT_EQ(loaded.key.rows.lines(), expected.lines) << content.toStdString();
        ASSERT_EQ(loaded.key.positionCount, expected.positionCount) << content.toStdString();
        ASSERT_EQ(loaded.key.rowLength, expected.rowLength) << content.toStdString();
        // the check reads the same rows from the compact key as from the lines
        const int m = expected.rowLength;
        const std::vector<kx::PositionSet> read = checkRows(loaded.key.rows, m);
        const std::vector<kx::PositionSet> lines = checkRows(expected.lines, m);
        ASSERT_EQ(read.size(), lines.size());
        for (std::size_t r = 0; r < read.size(); ++r) {
            ASSERT_EQ(read[r].bits(), lines[r].bits()) << content.toStdString() << " row " << r;
            for (int p = 1; p <= kx::kMaxPosition; ++p)
                ASSERT_EQ(read[r].multiplicity(p), lines[r].multiplicity(p)) << content.toStdString() << " row " << r;
        }
        loadedKeys += loaded.status == KeyLoad::Loaded ? 1 : 0;
    }
    EXPECT_GT(loadedKeys, 100);
}

}  // namespace

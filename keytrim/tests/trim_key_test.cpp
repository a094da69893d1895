#include "keytrim/trim_key.h"

#include <gtest/gtest.h>

#include "tests/support/app_folder.h"

using namespace keytrim;
using testing_support::AppFolder;

namespace {

TEST(TrimKey, LoadsQuotedAndPlainRowsAlikeAndLeavesOutEmptyLines) {
    AppFolder folder;
    folder.write("plain.txt", {"003 004 005 ", "", "001 002 005", "   "});
    folder.write("quoted.txt", {"\"003 004 005 \"", "\"\"", "\"001 002 005\""});
    for (const char* name : {"plain.txt", "quoted.txt"}) {
        const std::optional<TrimKey> key = loadTrimKey(folder.file(name));
        ASSERT_TRUE(key) << name;
        EXPECT_EQ(key->rows.lines(), (QStringList{"003 004 005", "001 002 005"})) << name;
        EXPECT_EQ(key->positionCount, 5) << name;
    }
    EXPECT_FALSE(loadTrimKey(folder.file("missing.txt")));
}

TEST(TrimKey, CountsTheDistinctPositionsOneToNinety) {
    struct Row {
        QStringList rows;
        int count;
    };
    const Row cases[] = {
        {{"001 002", "005 001"}, 3},
        {{"001 095 100", "002"}, 2},        // beyond 90: not counted
        {{"000 001", "abc 002 xyz"}, 2},    // 0 and text are no position
        {{"090 091", "089 "}, 2},
        {{"-01 001"}, 1},
        {{}, 0},
    };
    for (const Row& c : cases) EXPECT_EQ(positionCount(c.rows), c.count) << c.rows.join('|').toStdString();
}

TEST(TrimKey, SavesEveryRowSoThatItLoadsBackTheSame) {
    AppFolder folder;
    // a row holding a double quote goes bare: in quotes it would end at that quote
    const QStringList rows{"001 002 003", "007 áé", "001 002\" 003 004", "001, 002"};
    ASSERT_TRUE(saveTrimKey(folder.file("out.txt"), rows));
    EXPECT_EQ(folder.raw("out.txt"),
              QByteArray("\"001 002 003\"\r\n\"007 \xE1\xE9\"\r\n001 002\" 003 004\r\n\"001, 002\"\r\n"));
    EXPECT_EQ(loadTrimKey(folder.file("out.txt"))->rows.lines(), rows);

    folder.write("key.txt", {"001 002 003", "002 003 004", "001 002\" 003 004"});
    const TrimKey key = *loadTrimKey(folder.file("key.txt"));
    EXPECT_EQ(key.positionCount, 4);
    ASSERT_TRUE(saveTrimKey(folder.file("again.txt"), key.rows));
    const TrimKey again = *loadTrimKey(folder.file("again.txt"));
    EXPECT_EQ(again.rows.lines(), key.rows.lines());
    EXPECT_EQ(again.positionCount, 4);

    // a row no line gives back is not saved, and neither is the rest of the key
    folder.write("kept.txt", {"001 002"});
    EXPECT_FALSE(saveTrimKey(folder.file("kept.txt"), {"001 002", "a\"b, c"}));
    EXPECT_EQ(folder.lines("kept.txt"), QStringList{"001 002"});
}

TEST(TrimKey, ListsHowOftenEachPositionOccurs) {
    QStringList rows;
    for (int i = 0; i < 12; ++i) rows.append(i < 5 ? "007 012" : "007");
    const QStringList lines = distributionLines(rows);
    EXPECT_EQ(lines, (QStringList{"   Ssz.  db ", "", "   007   12", "   012   05"}));

    QStringList many(123, "003 003 004");
    EXPECT_EQ(distributionLines(many).mid(2), (QStringList{"   003   246", "   004   123"}));

    // a row of (length + 1) / 4 = 1.5 fields reads two, the second cut short;
    // 0.75 reads one; outside 1 to 90 nothing counts
    EXPECT_EQ(distributionLines({"001 2", "05", "000 091 abc"}).mid(2),
              (QStringList{"   001   01", "   002   01", "   005   01"}));
    EXPECT_EQ(distributionLines(QStringList{}), (QStringList{"   Ssz.  db ", ""}));
}

TEST(TrimKey, TakesBinaryJunkAsRowsWithoutFailing) {
    AppFolder folder;
    QByteArray junk;
    for (int i = 0; i < 4096; ++i) junk.append(char((i * 7919) % 256));
    folder.writeRaw("junk.bin", junk);
    const std::optional<TrimKey> key = loadTrimKey(folder.file("junk.bin"));
    ASSERT_TRUE(key);
    EXPECT_GT(key->rows.count(), 0);
    EXPECT_LE(key->positionCount, 90);
    distributionLines(key->rows);
}

}  // namespace

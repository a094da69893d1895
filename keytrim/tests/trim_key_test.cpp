#include "keytrim/trim_key.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/numbers.h"
#include "common/position_key_file.h"
#include "common/subsets.h"
#include "common/text_file.h"
#include "tests/support/app_folder.h"
#include "tests/support/random_position_keys.h"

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

// Any text is a row, but no line of tens of thousands of fields: such a line
// is refused as a line too long as soon as that much of it is read, before
// the rest of a file of such lines is held.
TEST(TrimKey, RefusesALineLongerThanAnyRowAsALineTooLong) {
    AppFolder folder;
    const QByteArray row = "001 002 003\r\n";
    const struct {
        const char* what;
        QByteArray bytes;
        bool loads;
    } cases[] = {
        {"rows of thousands of fields", row + QByteArray("004 ").repeated(8000) + "\r\n", true},
        {"a line of 100 000 fields", row + QByteArray("004 ").repeated(100000) + "\r\n" + row, false},
        {"the same as the last line, without its end", row + QByteArray("004 ").repeated(100000), false},
        {"a line of NUL bytes longer than a block", row + QByteArray(3 << 20, '\0') + "\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder.writeRaw("key.txt", c.bytes);
        kx::ReadFailure why = kx::ReadFailure::None;
        const std::optional<TrimKey> key = loadTrimKey(folder.file("key.txt"), {}, &why);
        EXPECT_EQ(key.has_value(), c.loads);
        EXPECT_EQ(why, c.loads ? kx::ReadFailure::None : kx::ReadFailure::LineTooLong);
    }
}

// The key as it was held: every row a text, the sorted list a stable sort of
// them by code page 1250 codes, each figure read from the texts.
struct ReferenceKey {
    QStringList rows;
    int positionCount = 0;
};

ReferenceKey referenceLoad(const QString& path) {
    QStringList rows = *kx::readPositionRows(path, kx::RowEnds::Trimmed);
    rows.removeAll(QString());
    std::array<bool, kx::kMaxPosition + 1> used{};
    for (const QString& row : rows)
        for (int p : kx::positionFields(row))
            if (p >= 0 && p <= kx::kMaxPosition) used[std::size_t(p)] = true;
    return {rows, int(std::count(used.begin() + 1, used.end(), true))};
}

QStringList referenceDistribution(const QStringList& rows) {
    std::array<long long, kx::kMaxPosition + 1> tally{};
    for (const QString& row : rows) {
        const long long fields = kx::RoundBankers(double(row.size() + 1) / 4.0);
        for (int p : kx::positionFields(row, qsizetype(fields)))
            if (p >= 1 && p <= kx::kMaxPosition) ++tally[std::size_t(p)];
    }
    QStringList lines{QStringLiteral("   Ssz.  db "), QString()};
    for (int p = 1; p <= kx::kMaxPosition; ++p)
        if (tally[std::size_t(p)] > 0)
            lines.append(QStringLiteral("   ") + kx::Format(double(p), u"000") + QStringLiteral("   ") +
                         kx::Format(double(tally[std::size_t(p)]), u"00"));
    return lines;
}

bool referenceSave(const QString& path, const QStringList& rows) {
    QStringList lines;
    for (const QString& row : rows) {
        const std::optional<QString> line = kx::positionRowLine(row, kx::RowEnds::Trimmed);
        if (!line) return false;
        lines.append(*line);
    }
    return kx::writeLines(path, lines);
}

TEST(TrimKey, LoadsSortsCountsListsAndSavesEveryKeyAsTheRowsAsTextsDid) {
    AppFolder folder;
    testing_support::RandomPositionKeys keys(11);
    const QString path = folder.file("key.txt");
    for (int i = 0; i < 300; ++i) {
        const QByteArray content = keys.next(12 + i % 60);
        folder.writeRaw("key.txt", content);
        const ReferenceKey expected = referenceLoad(path);
        std::optional<TrimKey> key = loadTrimKey(path);
        ASSERT_TRUE(key);
        ASSERT_EQ(key->rows.lines(), expected.rows) << content.toStdString();
        ASSERT_EQ(key->positionCount, expected.positionCount) << content.toStdString();

        QStringList sorted = expected.rows;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const QString& a, const QString& b) { return kx::compareCp1250(a, b) < 0; });
        kx::PositionRowList shown(QString(), kx::PositionRowList::Order::Sorted);
        shown.take(std::move(key->rows));
        ASSERT_EQ(shown.lines(), sorted) << content.toStdString();
        ASSERT_EQ(distributionLines(shown), referenceDistribution(sorted)) << content.toStdString();

        folder.writeRaw("old.txt", "before");
        folder.writeRaw("new.txt", "before");
        ASSERT_EQ(saveTrimKey(folder.file("new.txt"), shown), referenceSave(folder.file("old.txt"), sorted)) << content.toStdString();
        ASSERT_EQ(folder.raw("new.txt"), folder.raw("old.txt")) << content.toStdString();

        // what a reduction keeps goes back in line by line, in order
        QStringList kept;
        for (qsizetype r = 0; r < sorted.size(); r += 2) kept.append(sorted[r]);
        shown.clear();
        for (const QString& row : kept) shown.addLine(row);
        ASSERT_EQ(shown.lines(), kept) << content.toStdString();
    }
}

}  // namespace

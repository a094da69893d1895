#include "keytransform/bankadd/pick_distribution.h"

#include <gtest/gtest.h>

#include <random>

#include "keytransform/bankadd/key_load.h"
#include "keytransform/bankadd/tests/rows.h"
#include "tests/support/app_folder.h"
#include "tests/support/unreadable_keys.h"
#include "tests/support/text_lines.h"

using namespace bankadd;
using bankadd_tests::linesOf;
using bankadd_tests::rowsOf;

namespace {

const QString kHeader = QStringLiteral("Ssz. db    H    D    V");

TEST(Distribution, ListsEachHeldEventUnderItsHeader) {
    const auto lines = distributionLines(rowsOf({"001:H 002:D ", "001:D 002:D"}), 3);
    EXPECT_EQ(lines, (QStringList{kHeader, "", "001  02   01   01   __   ", "002  02   __   02   __   "}));
    // "db" over the row count, each letter over the last digit of its count
    EXPECT_EQ(lines[2].indexOf(u'2') , kHeader.indexOf(u'b'));
    EXPECT_EQ(lines[2].lastIndexOf(u'1'), kHeader.indexOf(u'D'));
}

TEST(Distribution, CountsPastSixteenBitsAndWidensTheLine) {
    QStringList rows(40000, QStringLiteral("003:V "));
    rows += QStringList(100, QStringLiteral("003:H 002:D "));
    EXPECT_EQ(distributionLines(rowsOf(rows), 3),
              (QStringList{kHeader, "", "002  100   __   100   __   ", "003  40100   100   __   40000   "}));
}

TEST(Distribution, LeavesOutEventsBeyondTheOfferAndOtherLettersCountForTheEventOnly) {
    const auto lines = distributionLines(rowsOf({"001:X 005:H ", "abc:H 002:V "}), 4);
    EXPECT_EQ(lines, (QStringList{kHeader, "", "001  01   __   __   __   ", "002  01   __   __   01   "}));
}

using testing_support::TextLines;

// Counting a key's rows by their cells gives what counting their texts
// gives, marked rows, rows held as text and rows of other letters among them;
// every third key a generator's kind: rows of one length, held one after the
// other.
TEST(Distribution, CountsByCellsAsByTextsOnRandomKeys) {
    std::mt19937 random(62);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    int heldWhole = 0;
    for (int k = 0; k < 300; ++k) {
        const bool oneLength = k % 3 == 0;
        const int length = 1 + pick(14);
        QStringList lines;
        for (int r = 0, rows = 1 + pick(30); r < rows; ++r) {
            QString row = pick(20) == 0 ? QStringLiteral("* ") : QString();
            for (int j = 0, n = oneLength ? length : 1 + pick(14); j < n; ++j) {
                const int serial = 1 + pick(25);
                const QChar letter = u"HDVX"[pick(!oneLength && pick(30) == 0 ? 4 : 3)];
                row += QStringLiteral("%1:%2 ").arg(serial, 3, 10, QChar(u'0')).arg(letter);
            }
            if (!oneLength && pick(3) == 0) row.chop(1);
            lines.append(row);
        }
        const kx::KeyRows rows = rowsOf(lines);
        heldWhole += rows.uniformCellCodes().empty() ? 0 : 1;
        const PickDistribution byCells = countPicks(rows, 20), byTexts = countPicks(TextLines(linesOf(rows)), 20);
        EXPECT_EQ(byCells.eventCells, byTexts.eventCells);
        for (int o = 0; o < 3; ++o) EXPECT_EQ(byCells.outcomeCells[o], byTexts.outcomeCells[o]);
    }
    // most keys of one length have no marked row: their cells are held whole
    EXPECT_GT(heldWhole, 50);
}

TEST(Distribution, OfAnEmptyListIsTheHeaderAlone) {
    EXPECT_EQ(distributionLines(kx::KeyRows{}, 5), (QStringList{kHeader, ""}));
}

struct LoadCase {
    const char* what;
    QByteArray file;
    KeyLoad outcome;
    QStringList rows;  // List1 after the load, behind its "010:H " row
};

class KeyLoadTable : public ::testing::TestWithParam<LoadCase> {};

TEST_P(KeyLoadTable, AppendsAWholeKeyOrNothing) {
    const LoadCase& c = GetParam();
    testing_support::AppFolder folder;
    folder.writeRaw("k.txt", c.file);
    for (bool empty : {true, false}) {
        kx::KeyRows list;
        if (!empty) list.addLine("010:H ");
        EXPECT_EQ(loadKey(folder.file("k.txt"), list), c.outcome) << c.what;
        EXPECT_EQ(linesOf(list), (empty ? QStringList{} : QStringList{"010:H "}) + c.rows) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeyLoadTable,
    ::testing::Values(
        LoadCase{"rows trimmed and unquoted", "001:H 002:D \r\n\"  003:V \"\r\n   004:H", KeyLoad::Loaded,
                 {"001:H 002:D", "003:V", "004:H"}},
        LoadCase{"twenty cells, serials beyond the offer, a single cell",
                 "001:H 002:H 003:H 004:H 005:H 006:H 007:H 008:H 009:H 010:H 011:H 012:H 013:H 014:H 015:H "
                 "016:H 017:H 018:H 019:H 020:H\r\n900:V\r\n",
                 KeyLoad::Loaded,
                 {"001:H 002:H 003:H 004:H 005:H 006:H 007:H 008:H 009:H 010:H 011:H 012:H 013:H 014:H 015:H "
                  "016:H 017:H 018:H 019:H 020:H",
                  "900:V"}},
        LoadCase{"an empty line after the last row", "001:H \r\n002:D \r\n\r\n", KeyLoad::BadRow, {}},
        LoadCase{"a bad row in the middle", "001:H \r\n01:H \r\n002:D \r\n", KeyLoad::BadRow, {}},
        LoadCase{"an empty file", "", KeyLoad::Loaded, {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(KeyLoad, OfAMissingFileChangesNothing) {
    kx::KeyRows list;
    list.addLine("010:H ");
    EXPECT_EQ(loadKey(QStringLiteral("/nonexistent/k.txt"), list), KeyLoad::Unreadable);
    EXPECT_EQ(list.count(), 1);
    // nor does one that cannot be read whole, into an empty list or after rows
    testing_support::AppFolder folder;
    for (const testing_support::UnreadableKey& bad : testing_support::unreadableKeys(folder, "001:H 002:D \r\n")) {
        for (bool empty : {true, false}) {
            SCOPED_TRACE(testing::Message() << bad.what << (empty ? ", an empty list" : ", after a row"));
            kx::KeyRows rows;
            if (!empty) rows.addLine("010:H ");
            bad.plan();
            EXPECT_EQ(loadKey(bad.path, rows), KeyLoad::Unreadable);
            EXPECT_EQ(linesOf(rows), empty ? QStringList{} : QStringList{"010:H "});
        }
    }
    kx::FileFailureScript::reset();
}

}  // namespace

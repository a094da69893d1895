#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>

#include "common/sorted_rows.h"
#include "common/text_file.h"
#include "tests/support/app_folder.h"

using namespace kx;

namespace {

QStringList lines(const SortedRows& rows) {
    QStringList out;
    for (int i = 0; i < rows.count(); ++i) out.append(rows.line(i));
    return out;
}

// A sorted list box's order: the texts' code page 1250 codes.
QStringList textOrder(QStringList texts) {
    std::sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) { return toCp1250(a) < toCp1250(b); });
    return texts;
}

QString randomRow(QRandomGenerator& random, bool junk) {
    QString row;
    const int cells = int(random.bounded(1, 5));
    for (int c = 0; c < cells; ++c) {
        row += QStringLiteral("%1:").arg(int(random.bounded(1, 4)) * 100 + int(random.bounded(3)), 3, 10, QChar(u'0'));
        row += QStringLiteral("DHV")[int(random.bounded(3))];
        row += u' ';
    }
    if (random.bounded(2)) row.chop(1);
    if (junk && random.bounded(4) == 0) row[int(random.bounded(row.size()))] = QStringLiteral("x: hé")[int(random.bounded(5))];
    return row;
}

}  // namespace

TEST(SortedRows, KeepsTextOrderWithRowsAddedBetweenReads) {
    for (const bool junk : {false, true}) {
        SCOPED_TRACE(junk ? "with lines that are no key rows" : "key rows only");
        QRandomGenerator random(junk ? 7 : 3);
        SortedRows rows;
        QStringList all;
        for (int round = 0; round < 4; ++round) {
            for (int i = 0; i < 300; ++i) {
                const QString row = randomRow(random, junk);
                all.append(row);
                rows.addLine(row);
            }
            ASSERT_EQ(lines(rows), textOrder(all));  // a read between the rounds sorts and merges
        }
    }
}

TEST(SortedRows, OrdersPrefixesAndClosingBlanksAsText) {
    SortedRows rows;
    const std::vector<KeyCell> two{{1, 1}, {2, 2}};
    const std::vector<KeyCell> one{{1, 1}};
    rows.addRow(two, true);
    rows.addRow(one, true);
    rows.addRow(one, false);
    rows.addRow(std::vector<KeyCell>{{1, 2}}, true);  // D before H
    rows.addRow(std::vector<KeyCell>{{1, 3}}, false);
    EXPECT_EQ(lines(rows), (QStringList{"001:D ", "001:H", "001:H ", "001:H 002:D ", "001:V"}));
    EXPECT_EQ(rows.cells(3), two);
    EXPECT_EQ(rows.cellCount(3), 2);
}

TEST(SortedRows, EqualNeighboursGoOnceEachDuplicatesStayWithoutThePass) {
    QRandomGenerator random(11);
    SortedRows rows;
    QStringList all;
    for (int i = 0; i < 2000; ++i) {
        const QString row = randomRow(random, i % 3 == 0);
        all.append(row);
        rows.addLine(row);
    }
    QStringList expected = textOrder(all);
    EXPECT_EQ(rows.count(), 2000);  // duplicates kept
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    const int resetsBefore = int(rows.resets());
    EXPECT_EQ(rows.removeEqualNeighbours(), 2000 - expected.size());
    EXPECT_EQ(lines(rows), expected);
    EXPECT_GT(int(rows.resets()), resetsBefore);
    EXPECT_EQ(rows.removeEqualNeighbours(), 0);

    rows.removeLine(0);
    expected.removeFirst();
    rows.addLine(expected.first());
    expected.insert(1, expected.first());
    EXPECT_EQ(lines(rows), expected);
    rows.clear();
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(rows.line(0), QString());
}

TEST(SortedRows, LongRowsSharingLongBeginningsKeepTextOrder) {
    // rows that agree on many cells and end at every length, with and
    // without their closing blank, are told apart only deep in the row
    QRandomGenerator random(5);
    SortedRows rows;
    QStringList all;
    for (int i = 0; i < 3000; ++i) {
        QString row;
        const int cells = int(random.bounded(1, 15));
        for (int c = 0; c < cells; ++c)
            row += random.bounded(6) == 0 ? QStringLiteral("%1:V ").arg(int(random.bounded(1, 3)), 3, 10, QChar(u'0'))
                                          : QStringLiteral("001:H ");
        if (random.bounded(2)) row.chop(1);
        all.append(row);
        rows.addLine(row);
    }
    QStringList expected = textOrder(all);
    ASSERT_EQ(lines(rows), expected);
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(rows.removeEqualNeighbours(), all.size() - expected.size());
    EXPECT_EQ(lines(rows), expected);
}

TEST(SortedRows, ReadsAKeyFileStraightIn) {
    testing_support::AppFolder folder;
    folder.writeRaw("k.txt", "005:V 006:H\r\n001:H 002:D \r\n\"003:H\"\r\n001:H 002:D \r\n");
    SortedRows rows;
    KeyReadRules rules;
    rules.firstLine = rules.laterLines = KeyLineForm::UnquotedTrimmed;
    const KeyReadReport report = readKeyRows(folder.file("k.txt"), rules, rows);
    EXPECT_EQ(report.rows, 4);
    EXPECT_EQ(lines(rows), (QStringList{"001:H 002:D", "001:H 002:D", "003:H", "005:V 006:H"}));
}

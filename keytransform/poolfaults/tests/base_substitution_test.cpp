#include "keytransform/poolfaults/base_substitution.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace poolfaults {
namespace {

QStringList resultOf(const QStringList& keyLines, const QStringList& baseLines, kx::SortedRows& rows,
                     std::optional<kx::Message>* refusal = nullptr) {
    const KeyLoad key = loadFaultKey(keyLines);
    EXPECT_TRUE(key.key.has_value());
    const BaseLoad base = loadBaseKey(baseLines);
    EXPECT_FALSE(base.refusal.has_value());
    auto r = substitute(*key.key, base.base, rows);
    if (refusal) *refusal = r;
    QStringList out;
    for (int i = 0; i < rows.count(); ++i) out.append(rows.line(i));
    return out;
}

TEST(PoolFaultKey, CountsTypeAndEventsByOutcomes) {
    // a serial above 255 counts like any other; 0 is no event
    const KeyLoad load = loadFaultKey({"001:H 002:D 003:V ", "001:D 002:D 004:H ", "300:H 300:D 000:V "});
    ASSERT_TRUE(load.key);
    EXPECT_EQ(load.key->rows(), 3);
    EXPECT_EQ(load.key->lastRowCells, 3);
    EXPECT_EQ(load.key->doubles, 2);  // 001 and 300
    EXPECT_EQ(load.key->triples, 0);
    EXPECT_EQ(load.key->singles, 3);  // 002, 003, 004
    EXPECT_EQ(figure(3), " 3");
}

TEST(PoolFaultKey, ABadLineLeavesNoKey) {
    for (const QStringList& lines : {QStringList{"001:H 002:D ", ""}, QStringList{"001:H 002:D ", "\"001:H 002:D \""},
                                     QStringList{"01:H 02:D "}}) {
        const KeyLoad load = loadFaultKey(lines);
        EXPECT_FALSE(load.key) << lines.join('|').toStdString();
        ASSERT_TRUE(load.refusal);
        EXPECT_EQ(load.refusal->text, "Hibás KALVEX-kukcs formátum !");
        EXPECT_EQ(load.refusal->title, "Dorvak-Soft/2011");
    }
}

TEST(PoolBaseKey, ReadsFieldsAndRefusesABadThirdCharacter) {
    const BaseLoad good = loadBaseKey({"01 02", "03 01 "});
    EXPECT_FALSE(good.refusal);
    ASSERT_EQ(good.base.positions.size(), 2u);
    EXPECT_EQ(good.base.positions[0], (std::vector<int>{1, 2}));
    EXPECT_EQ(good.base.positions[1], (std::vector<int>{3, 1}));
    for (const QStringList& lines : {QStringList{"01 02 ", "001 002 "}, QStringList{"01 02 ", ""}}) {
        const BaseLoad bad = loadBaseKey(lines);
        ASSERT_TRUE(bad.refusal);
        EXPECT_EQ(bad.refusal->text, "Hibás Alap-kukcs formátum !");
        EXPECT_EQ(bad.base.lines, QStringList{"01 02 "});  // the rows before it stay
    }
}

TEST(PoolSubstitution, FormsSortedRowsInTheBaseRowsOrderWithoutRepeats) {
    struct Case {
        QStringList key, base, result;
    } cases[] = {
        {{"001:H 002:D 003:V "}, {"01 02 ", "03 01 "}, {"001:H 002:D ", "003:V 001:H "}},
        // two key rows that agree on the chosen cells give one row
        {{"001:H 002:D 003:V ", "001:H 002:D 004:H "}, {"01 02 "}, {"001:H 002:D "}},
        // a serial above 255 is used like any other
        {{"300:H 002:D 003:V "}, {"02 01 "}, {"002:D 300:H "}},
        // a cell of another letter is kept as it stands
        {{"001:X 002:D 003:V "}, {"01 03 "}, {"001:X 003:V "}},
    };
    for (const auto& c : cases) {
        kx::SortedRows rows;
        EXPECT_EQ(resultOf(c.key, c.base, rows), c.result) << c.key.join('|').toStdString();
    }
}

TEST(PoolSubstitution, RowsRepeatingAcrossAManyRowKeyComeOnce) {
    // 9 000 key rows under 13 base rows give more rows than are gathered
    // before repeats go; each key row repeats one of 81 patterns, and one in
    // a thousand has a cell of another letter
    QStringList key;
    for (int r = 0; r < 9000; ++r) {
        QString row;
        for (int c = 0; c < 13; ++c)
            row += QStringLiteral("%1:%2 ").arg(c + 1, 3, 10, QChar(u'0')).arg(QChar(u"HDV"[(r / (c % 4 == 0 ? 1 : 3)) % 3]));
        if (r % 1000 == 7) row[4] = u'X';
        key.append(row);
    }
    QStringList base;
    for (int b = 0; b < 13; ++b) {
        QString row;
        for (int k = 0; k < 12; ++k) row += QStringLiteral("%1 ").arg((b + k) % 13 + 1, 2, 10, QChar(u'0'));
        base.append(row);
    }
    QStringList expected;
    for (const QString& row : key)
        for (const QString& positions : base) {
            QString out;
            for (int k = 0; k < 12; ++k) out += row.mid((positions.mid(3 * k, 2).toInt() - 1) * 6, 5) + u' ';
            expected.append(out);
        }
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    kx::SortedRows rows;
    EXPECT_EQ(resultOf(key, base, rows), expected);
}

TEST(PoolSubstitution, RefusesBaseRowsThatNameCellsTheKeyLacks) {
    const QStringList key{"001:H 002:D 003:V ", "004:H 005:D 006:V "};
    for (const QStringList& base : {QStringList{"01 02 03 "}, QStringList{"00 02 "}, QStringList{"01 04 "},
                                    QStringList{"01 02 ", "03 "}}) {
        kx::SortedRows rows;
        rows.addLine("old");
        std::optional<kx::Message> refusal;
        EXPECT_TRUE(resultOf(key, base, rows, &refusal).isEmpty());
        ASSERT_TRUE(refusal) << base.join('|').toStdString();
        EXPECT_EQ(refusal->text, "Az Alapkulcs és a KALVEX-kulcs nem összeegyeztethető !");
    }
    // a shorter later key row bounds every base row
    kx::SortedRows rows;
    std::optional<kx::Message> refusal;
    resultOf({"001:H 002:D 003:V ", "004:H 005:D "}, {"01 03 "}, rows, &refusal);
    EXPECT_TRUE(refusal);
}

TEST(PoolSubstitution, StopsAtTheLargestKeyBeforeTheResultChanges) {
    QStringList key;
    for (int i = 0; i < 4783; ++i) key.append(QStringLiteral("%1:H 002:D 003:V ").arg(i % 999 + 1, 3, 10, QChar('0')));
    QStringList base;
    for (int j = 0; j < 1000; ++j) base.append("01 02 ");
    const KeyLoad load = loadFaultKey(key);
    kx::SortedRows rows;
    rows.addLine("old");
    const auto refusal = substitute(*load.key, loadBaseKey(base).base, rows);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, "Maximum 4782969 sor generálható !");
    EXPECT_EQ(rows.count(), 1);
}

TEST(PoolSubstitution, AnEmptyKeyOrBaseGivesNothing) {
    const KeyLoad key = loadFaultKey({"001:H 002:D 003:V "});
    kx::SortedRows rows;
    rows.addLine("old");
    EXPECT_FALSE(substitute(*key.key, BaseKey{}, rows));
    EXPECT_EQ(rows.count(), 0);
}

}  // namespace
}  // namespace poolfaults

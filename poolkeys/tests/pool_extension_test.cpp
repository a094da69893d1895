#include <gtest/gtest.h>

#include "poolkeys/pool_extension.h"

using namespace poolkeys;

namespace {

QString row(const PoolTable& t, int r, int columns) {
    QString s;
    for (int j = 0; j < columns; ++j) s += t.at(r, kFirstKeyColumn + j).isEmpty() ? QStringLiteral(".") : t.at(r, kFirstKeyColumn + j);
    return s;
}

void putRow(PoolTable& t, int r, const QString& tips) {
    for (int j = 0; j < tips.size(); ++j)
        if (tips[j] != u'.') t.at(r, kFirstKeyColumn + j) = QString(tips[j]);
}

}  // namespace

TEST(PoolExtension, RunningRowsLayTheKeyDownPerLetter) {
    const struct {
        const char* name;
        QStringList letters;
        std::vector<QString> after;  // rows 1 to 3, six key columns
    } cases[] = {
        {"1X2", {"1", "x", "2"}, {"121212", "xxxxxx", "11xx22"}},
        {"X2", {"x", "2"}, {"1212..", "xxxx..", "xx22.."}},
    };
    for (const auto& c : cases) {
        PoolTable t;
        putRow(t, 1, "12");
        putRow(t, 2, "xx");
        putRow(t, 3, "21");
        const int n = firstRunLength(t);
        ASSERT_EQ(n, 2);
        ASSERT_FALSE(extendByRunningRow(t, 3, n, c.letters)) << c.name;
        for (int r = 1; r <= 3; ++r) EXPECT_EQ(row(t, r, 6), c.after[std::size_t(r - 1)]) << c.name << " row " << r;
        EXPECT_EQ(t.at(3, kMszColumn), "03");
    }
    // a filled Msz cell stays; the run ends at the first empty cell
    PoolTable gap;
    gap.at(2, kMszColumn) = QStringLiteral("7");
    putRow(gap, 2, "11.1x");
    EXPECT_EQ(firstRunLength(gap), 2);
    ASSERT_FALSE(extendByRunningRow(gap, 2, 2, {"1", "x"}));
    EXPECT_EQ(gap.at(2, kMszColumn), "7");
    EXPECT_EQ(row(gap, 2, 5), "11xxx");
}

TEST(PoolExtension, TheRoomLimits) {
    const struct {
        int letters;
        int n;
        bool fits;
    } cases[] = {{3, 332, true}, {3, 333, false}, {2, 499, true}, {2, 500, false}, {2, 1000, false}, {3, 1, true}};
    for (const auto& c : cases) {
        PoolTable t;
        const QStringList letters = c.letters == 3 ? QStringList{"1", "x", "2"} : QStringList{"1", "2"};
        const bool refused = extendByRunningRow(t, 5, c.n, letters).has_value();
        EXPECT_EQ(!refused, c.fits) << c.letters << " x " << c.n;
        EXPECT_EQ(t.at(5, kMszColumn).isEmpty(), refused);
    }
    PoolTable empty;  // the empty table: answer 1
    ASSERT_FALSE(extendByRunningRow(empty, 5, 1, {"1", "x", "2"}));
    EXPECT_EQ(row(empty, 5, 4), "1x2.");
    EXPECT_EQ(empty.at(5, kMszColumn), "05");
    EXPECT_TRUE(empty.rowEmpty(4));
}

TEST(PoolExtension, TypedColumnCounts) {
    const struct {
        std::optional<QString> answer;
        std::optional<int> n;
    } cases[] = {{QStringLiteral("5"), 5}, {QStringLiteral("0"), std::nullopt}, {QStringLiteral("-3"), std::nullopt},
                 {QString(), std::nullopt},  {std::nullopt, std::nullopt},      {QStringLiteral("abc"), std::nullopt},
                 {QStringLiteral(" 2.6 "), 3}};
    for (const auto& c : cases) EXPECT_EQ(typedColumnCount(c.answer), c.n) << c.answer.value_or("(cancel)").toStdString();
}

#include <gtest/gtest.h>

#include <QStringList>

#include "generators/generator_frame.h"

using namespace kalvex;

namespace {
std::optional<QString> bindFigure(const QStringList& sorted, int n) {
    return bindPlusOneFigure(int(sorted.size()), [&](int i) { return sorted.value(i); }, n);
}
QStringList padded(std::initializer_list<const char*> values) {
    QStringList out;
    for (const char* v : values) out << QString::fromLatin1(v).rightJustified(10, u' ');
    return out;
}
}  // namespace

TEST(BindPlusOneFigure, SumsTheNPlusOneSmallestOverTheRowCount) {
    EXPECT_EQ(bindFigure(padded({"64.80", "81.00", "86.40", "129.60", "144.00", "172.80", "207.36"}), 6),
              QStringLiteral("126.57"));
    EXPECT_EQ(bindFigure(padded({"5.63", "6.97", "7.92", "8.58", "9.74", "10.10", "12.06", "12.43", "15.39",
                                 "17.47"}),
                         3),
              QStringLiteral("2.91"));
    EXPECT_EQ(bindFigure(padded({"1.45", "2.10", "3.20"}), 1), QStringLiteral("1.18"));
}

TEST(BindPlusOneFigure, ShortOrForeignListsAndTheEmptyList) {
    EXPECT_EQ(bindFigure(padded({"3.00", "5.00"}), 4), QStringLiteral("4.00"));  // missing lines count 0
    // a stake-table line counts with the number it begins with
    EXPECT_EQ(bindFigure({QStringLiteral("  2.50 Ft"), QStringLiteral("      4.00")}, 1), QStringLiteral("3.25"));
    EXPECT_FALSE(bindFigure({}, 2));
}

TEST(CombinationButtons, FrameOptionsFollowTheButton) {
    struct Case {
        CombinationButton button;
        bool marks, limit;
        OddsProduct product;
    };
    const Case cases[] = {
        {oneEventButton(), false, false, OddsProduct::DoubleRoundedOnce},
        {singlePickButton(2), false, true, OddsProduct::DoubleRoundedOnce},
        {singlePickButton(4), false, true, OddsProduct::DoubleRoundedOnce},
        {singlePickButton(5), true, true, OddsProduct::DoubleRoundedOnce},
        {singlePickButton(6), true, true, OddsProduct::SingleStepwise},
        {singlePickButton(8), true, true, OddsProduct::SingleStepwise},
        {singlePickButton(10), true, true, OddsProduct::DoubleRoundedOnce},
        {multiPickButton(4), false, true, OddsProduct::DoubleRoundedOnce},
        {multiPickButton(5), true, true, OddsProduct::DoubleRoundedOnce},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.button.marksOverMax, c.marks) << c.button.eventsPerRow;
        EXPECT_EQ(c.button.rowLimit, c.limit) << c.button.eventsPerRow;
        EXPECT_EQ(c.button.product, c.product) << c.button.eventsPerRow;
    }
}

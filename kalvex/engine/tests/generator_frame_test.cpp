#include <gtest/gtest.h>

#include <QStringList>

#include "kalvex/engine/generator_frame.h"

using namespace kalvex;

namespace {
KeyListFigures figuresOf(const QStringList& sorted, FigureMasks masks) {
    return keyListFigures(int(sorted.size()), [&](int i) { return sorted.value(i); }, masks);
}
QStringList padded(std::initializer_list<const char*> values) {
    QStringList out;
    for (const char* v : values) out << QString::fromLatin1(v).rightJustified(10, u' ');
    return out;
}
}  // namespace

TEST(KeyListFigures, CombinationFiguresOverTheSortedOdds) {
    const auto f = figuresOf(padded({"64.80", "81.00", "86.40", "129.60", "144.00", "172.80", "207.36"}),
                             combinationMasks(6));
    EXPECT_EQ(f.count, QStringLiteral("7"));
    EXPECT_EQ(f.minimum, QStringLiteral("9.257"));
    EXPECT_EQ(f.maximum, QStringLiteral("29.623"));
    EXPECT_EQ(f.bindPlusOne, QStringLiteral("126.57"));

    const auto three = figuresOf(
        padded({"5.63", "6.97", "7.92", "8.58", "9.74", "10.10", "12.06", "12.43", "15.39", "17.47"}),
        combinationMasks(3));
    EXPECT_EQ(three.minimum, QStringLiteral("0.563"));
    EXPECT_EQ(three.maximum, QStringLiteral("1.747"));
    EXPECT_EQ(three.bindPlusOne, QStringLiteral("2.91"));
}

TEST(KeyListFigures, FullSystemFiguresHaveNoBindFigure) {
    const auto f = figuresOf(padded({"10.08", "13.92", "14.88", "26.88", "37.12", "39.68"}), kFullSystemMasks);
    EXPECT_EQ(f.count, QStringLiteral("6"));
    EXPECT_EQ(f.minimum, QStringLiteral("1.68"));
    EXPECT_EQ(f.maximum, QStringLiteral("6.61"));
    EXPECT_FALSE(f.bindPlusOne);
}

TEST(KeyListFigures, MissingOrForeignLinesLeaveTheirLabels) {
    const auto empty = figuresOf({}, combinationMasks(2));
    EXPECT_EQ(empty.count, QStringLiteral("0"));
    EXPECT_FALSE(empty.minimum);
    EXPECT_FALSE(empty.maximum);
    EXPECT_FALSE(empty.bindPlusOne);

    // fewer lines than summed: the missing ones count 0
    EXPECT_EQ(figuresOf(padded({"3.00", "5.00"}), combinationMasks(4)).bindPlusOne, QStringLiteral("4.00"));

    // a stake-table line is no number as a whole; the sum takes its leading figure
    const auto mixed = figuresOf({QStringLiteral("  2.50 Ft"), QStringLiteral("      4.00")}, combinationMasks(1));
    EXPECT_FALSE(mixed.minimum);
    EXPECT_EQ(mixed.maximum, QStringLiteral("2.000"));
    EXPECT_EQ(mixed.bindPlusOne, QStringLiteral("3.25"));
}

#include <gtest/gtest.h>

#include <QString>

#include "common/row_odds.h"

namespace {

kx::OddsTable sampleOdds() {
    kx::OddsTable odds = kx::emptyOddsTable();
    odds[1] = 1.5f;  // event 1 H
    odds[5] = 3.2f;  // event 2 D
    odds[9] = 2.0f;  // event 3 V
    return odds;
}

// The evaluation's rule: an event without result (here 2) counts 1.
kx::CellPrice undecidedTwo(int serial, QChar) { return serial == 2 ? kx::CellPrice::One : kx::CellPrice::PickOdds; }

TEST(RowOdds, TheRulePerCellDecidesWhichCellsArePriced) {
    const kx::OddsTable odds = sampleOdds();
    struct Case {
        const char* row;
        double everyCell;
        double withRule;
    } const cases[] = {
        {"001:H 002:D 003:V ", 9.6, 3.0},
        {"002:D ", 3.2, 1.0},                 // nothing priced: 1
        {"001:H 002:x ", 0.0, 1.5},           // a bad letter on an unpriced cell is no fault
        {"001:x 002:D ", 0.0, 0.0},           // on a priced one it makes the row 0
        {"001:H 002:D 003:V 00", 9.6, 3.0},   // a stray end is no cell
        {"", 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_NEAR(kx::rowOdds(QString::fromLatin1(c.row), odds), c.everyCell, 1e-5);
        EXPECT_NEAR(kx::rowOdds(QString::fromLatin1(c.row), odds, undecidedTwo), c.withRule, 1e-5);
    }
}

TEST(RowOdds, RowsLongerThanAnySlipArePricedWhole) {
    kx::OddsTable odds = kx::emptyOddsTable();
    QString row;
    for (int s = 1; s <= 20; ++s) {
        odds[std::size_t(3 * (s - 1) + 1)] = 2.0f;
        row += QStringLiteral("%1:H ").arg(s, 3, 10, QChar(u'0'));
    }
    EXPECT_DOUBLE_EQ(kx::rowOdds(row, odds), 1048576.0);
}

}  // namespace

#pragma once
// The odds of each key row: the product of the odds of its picks, from the
// offer's odds file kalvex.txt.
#include <QString>
#include <vector>

namespace slipprint {

// Odds of outcome k (1 H, 2 D, 3 V) of serial s at 3 × (s − 1) + k; room for
// 1000 events.
using OddsTable = std::vector<float>;
OddsTable emptyOddsTable();

// The product of a row's odds; a pick other than H, D or V, an unknown serial
// or an event the table does not hold, counts 0.
double rowOdds(const QString& row, const OddsTable& odds);

// "   1  4.80": three blanks, the row's number ("##0"), two blanks, the odds ("###0.00").
QString rowOddsItem(int index, double odds);

}  // namespace slipprint

#pragma once
// The lines of "odds számítás": each key row's odds (common/row_odds.h, every
// cell priced) with its number.
#include <QString>

namespace slipprint {

// "   1  4.80": three blanks, the row's number ("##0"), two blanks, the odds ("###0.00").
QString rowOddsItem(int index, double odds);

}  // namespace slipprint

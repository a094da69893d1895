#pragma once
// The odds of a key row: the product of the odds of its picks, taken from an
// odds table filled from the offer's kalvex.txt. Every program that prices
// saved rows (the slip printer's "odds számítás", the evaluation against
// results, the stake spreading) prices them here; what differs between them
// is only which cells take their pick's odds, which is the caller's rule.
#include <QChar>
#include <QStringView>
#include <functional>
#include <vector>

namespace kx {

// Odds of outcome k (1 H, 2 D, 3 V) of serial s at 3 × (s − 1) + k; room for
// 1000 events (kOddsTableSize).
using OddsTable = std::vector<float>;
OddsTable emptyOddsTable();

// What one cell of a row adds to its row's odds.
enum class CellPrice {
    PickOdds,  // the odds of its pick: a pick other than H, D or V, or an
               // event the table does not hold, makes the whole row 0
    One,       // nothing: the cell counts 1 (an event not to be priced)
};
// The rule per cell, given the cell's serial as kx::cellSerial reads it and
// its letter (a null character when the row is too short for it).
using CellRule = std::function<CellPrice(int serial, QChar letter)>;

// The product of the row's cells (kx::cellCount of them, however many). With
// no rule every cell takes its pick's odds.
double rowOdds(QStringView row, const OddsTable& odds, const CellRule& rule = {});

}  // namespace kx

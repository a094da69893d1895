#pragma once
// The pick exchange of one position across the key: every tip "1", "x",
// "2" of the exchange row replaced by the tip or tips of its exchange
// option. An option of one tip rewrites the cells in one pass; an option of
// two or three tips repeats the key column once per further tip, each copy
// with one of them. "FIX" writes one tip into the row.
#include <QStringList>
#include <array>
#include <optional>

#include "common/message.h"
#include "poolkeys/pool_table.h"

namespace poolkeys {

// Exchange options: 1 "1", 2 "x", 3 "2", 4 "1x", 5 "12", 6 "x2", 7 "1x2";
// the option of each tip "1", "x", "2" in that order.
using ExchangeOptions = std::array<int, 3>;
inline constexpr ExchangeOptions kDefaultOptions{1, 2, 3};

// The key columns an exchange walks: every one up to poolRowCount, then on
// to the first whose cell in the tested row is empty (blanks aside).
int exchangeEnd(const PoolTable& table, int poolRowCount, int testedRow);

// The tips the exchange row gets for a tip found there under an option, in
// the order of the new columns: the tip found first when the option has it.
QStringList exchangedTips(const QString& found, int option);

// "Csere": the plain or the expanding exchange of row r. The expanding one
// sets poolRowCount to its new column count; it is refused, the table
// unchanged, when the key would pass 1000 columns.
std::optional<kx::Message> exchangeRow(PoolTable& table, int r, const ExchangeOptions& options, int& poolRowCount);

// "FIX": the tip (1 "1", 2 "x", 3 "2") into key columns 1 to n of row r, an
// empty Msz cell given r's number.
void fixRow(PoolTable& table, int r, int tip, int n);

}  // namespace poolkeys

#pragma once
// The extension of a pool key by one running chance row ("1X2", "1X",
// "12", "X2"), and the column count that it and "FIX" take from the table.
#include <QStringList>
#include <optional>

#include "common/message.h"
#include "poolkeys/pool_table.h"

namespace poolkeys {

// The run of tips from key column 1 of the first row, from row 1 down,
// that has a tip there (at most 1000); 0 when no row has one.
int firstRunLength(const PoolTable& table);

// A typed column count: a whole number of 1 or more, else nothing (the
// handler then ends).
std::optional<int> typedColumnCount(const std::optional<QString>& answer);

// Lays the n pool rows down once per letter: row p runs through the
// letters block by block, every other row repeats its tips in each block.
// An empty Msz cell of row p gets p's number. The refusal when m × (n + 1)
// passes 1001; the table is then unchanged.
std::optional<kx::Message> extendByRunningRow(PoolTable& table, int p, int n, const QStringList& letters);

}  // namespace poolkeys

#pragma once
// Abstract keys that cover: rows of k positions among 1..v such that every
// t-subset of the v positions holds at least one row wholly, so that when t
// of the v events come in, one row wins. The built-in keys the suite ships
// are made from these.
#include <vector>

namespace kx {

using PositionRows = std::vector<std::vector<int>>;

// Every k-subset of 1..n in ascending lexicographic order.
PositionRows allSubsets(int n, int k);
// Rows of k positions among 1..v (v at most 31), chosen greedily (each the
// first row that lies within the most t-subsets not yet served) until every
// t-subset holds a row.
PositionRows greedyCovering(int v, int k, int t);
// True when every t-subset of 1..v holds at least one row wholly.
bool everySubsetHoldsARow(const PositionRows& rows, int v, int t);

}  // namespace kx

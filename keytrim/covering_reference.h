#pragma once
// The covering reduction done the slow, literal way, for the tests and the
// benchmark of the fast one: a table of every row's first m fields with an
// out flag, the list itself losing the tested row and taking it back into its
// sorted place, and for every tested row every k-subset scanned over every
// table row, with the best value tallied per subset.
#include <QStringList>
#include <cstdint>
#include <vector>

#include "keytrim/covering_reduction.h"

namespace keytrim {

// The run for k over 1..n on the lines in list order (sorted, as the list
// keeps them); removed by line. Every subset of every test is gone through.
Reduction referenceReduceKey(const QStringList& lines, int n, int k);

// How many of the first `limit` subsets (all when negative) set the needed
// flag of the list's first row, tested with nothing out before it.
std::int64_t referenceKeepingSubsets(const QStringList& lines, int n, int k, std::int64_t limit);

}  // namespace keytrim

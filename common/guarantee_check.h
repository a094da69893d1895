#pragma once
// The itemised guarantee check of an abstract key for a subset size k: over
// every k-subset of the positions 1 to n, in lexicographic order, how many
// rows hold how many of its positions. Its result is the key's guarantee for
// k: the largest number of hits that every k-subset reaches in at least one
// row, the fewest rows that reach it in the worst case, and the first subset
// on which that worst case occurs.
//
// The rows are read once into position sets. The subsets that share a prefix
// share the work of counting it: for each prefix the rows are kept as sets
// by how many of its positions they hold, so a subset costs a few bit
// operations per 64 rows. A prefix whose best row already holds more than
// the worst case found so far (or as many, in at least as many rows) cannot
// change the result, so the subsets below it are counted, not tested.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "common/subsets.h"

namespace itemcheck {

struct Guarantee {
    int level = 0;           // hits every k-subset reaches in at least one row
    std::int64_t rows = 0;   // the fewest rows reaching it; 0 when level is 0
    std::vector<int> example;  // the first subset with that worst case
    std::int64_t subsets = 0;  // the subsets gone over, tested or counted
};

// The rows as the check reads them: the first m fields of each key list
// line, a field beyond the end of a line holding no position.
std::vector<kx::PositionSet> checkRows(const QStringList& lines, int m);

// Called now and then during a check with the number of subsets tested so
// far (counted ones included); true stops the check.
using CheckPoll = std::function<bool(std::int64_t done)>;

// The guarantee over the k-subsets of 1..n (1 <= k <= n <= 90 and C(n, k)
// within 64 bits, else an empty guarantee), or nothing
// when poll stopped the check. With a limit, only the first `limit` subsets
// are tested.
std::optional<Guarantee> checkGuarantee(const std::vector<kx::PositionSet>& rows, int n, int k,
                                        const CheckPoll& poll = {}, std::int64_t limit = -1);

// The lines a check lists, one per level from m down to 1: in the count list
// one blank, the level, three blanks and its count; after the key's rows
// one blank, the level, three blanks and its example. Only the level of the
// guarantee carries a count and an example.
struct GuaranteeListing {
    QStringList counts;
    QStringList examples;
};
GuaranteeListing guaranteeListing(const Guarantee& guarantee, int m);
// The same from the worst case of every level: worstRows[t] and
// worstExamples[t] for the level t, a level past their end reading 0.
GuaranteeListing guaranteeListing(std::span<const std::int64_t> worstRows, const QStringList& worstExamples, int m);

// "01 02 05": the positions in two digits, one blank between them.
QString subsetText(std::span<const int> subset);

}  // namespace itemcheck

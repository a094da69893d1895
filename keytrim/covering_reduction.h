#pragma once
// The greedy covering reduction of an abstract key for a subset size k (3 to
// 20) over the positions 1 to n. The rows are tested one at a time in the
// order of the sorted list; a tested row leaves the key unless, without it,
// some k-subset of 1..n is covered by no remaining row while its best value
// is 2 to 4, and otherwise goes back to its place.
//
// Every row is read with m fields, m being the field count of the list's
// first row; a row's hits on a subset count a position as often as those
// fields name it, and a row covers the subset when all m are hit. The best
// value of an uncovered subset is the smallest of k, m + 1 (what a row out of
// the key counts, the tested one always among them) and one more than the
// misses of the closest remaining row. So a subset keeps the tested row when
// no remaining row covers it and k <= 4, or m <= 3, or some remaining row
// misses only one to three of its positions; with m = 0 every row covers
// every subset and no row is kept.
//
// Where the subsets fit in memory, each keeps how many remaining rows cover
// it and how many miss it by one to three, by rank, and how many subsets
// would keep a row is known at all times: a test goes over only the subsets
// within three misses of its row. Otherwise each test searches the subsets
// depth first with only the rows that can still come that close, and stops
// at the first subset that keeps the row.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "common/position_rows.h"

namespace keytrim {

// Told what a run does while it goes on.
class ReductionWatcher {
public:
    virtual ~ReductionWatcher() = default;
    // After each tested row: the rows tested and the rows removed so far.
    virtual void rowTested(int tested, int removed) = 0;
    // Now and then within the test of one row, which may take long.
    virtual void working() {}
};

struct Reduction {
    std::vector<bool> removed;  // by line of the list the run started from
    int tested = 0;             // the walk ends at the list's end or at an empty line
    int removedCount = 0;
};

// How the run finds the subsets that keep a row: by the per-subset counts
// where they fit in memory (filled subset by subset or row by row, whichever
// is quicker), else by the search; tests and benchmarks choose.
enum class ReductionMethod { Automatic, Counts, CountsByRow, Search };

// m: the field count of the first line, (length + 1) / 4; 0 for no line.
int runRowLength(const QStringList& lines);
int runRowLength(const kx::PositionRowList& rows);

// The run for k over 1..n on the lines in list order. Nothing is tested when
// k < 1 or k > n.
Reduction reduceKey(const QStringList& lines, int n, int k, ReductionWatcher* watcher = nullptr,
                    ReductionMethod method = ReductionMethod::Automatic);
// The same on a list box's compact rows, read in place: the same lines give
// the same result, and no row becomes text unless it is held as text.
Reduction reduceKey(const kx::PositionRowList& rows, int n, int k, ReductionWatcher* watcher = nullptr,
                    ReductionMethod method = ReductionMethod::Automatic);

// How long a run took as its window shows it: "hh:mm:ss", the hours going on
// past 24.
QString runDuration(std::int64_t milliseconds);

// The lines the run kept, in their order.
QStringList keptLines(const QStringList& lines, const Reduction& reduction);
// The same as a fresh list of the rows' lead (in the order its rows are added).
kx::PositionRowList keptRows(const kx::PositionRowList& rows, const Reduction& reduction);

// How many of the first `limit` k-subsets of 1..n (all when limit < 0) keep
// line t when the lines marked out are out of the key, found by the search
// that runs where the subsets do not fit in memory, with no stop at the
// first one.
std::int64_t keepingSubsets(const QStringList& lines, const std::vector<bool>& out, int t, int n, int k,
                            std::int64_t limit);

}  // namespace keytrim

#pragma once
// The N-event combination keys of the marked picks: every row that takes N
// of the picked events, each with one of its picks, and the one-event rows.
#include <cstdint>
#include <optional>
#include <vector>

#include "generators/generated_row.h"

namespace kalvex {

// One picked cell: its event, its column and its odds.
struct PickEntry {
    qint16 serial = 0;
    qint8 column = 0;
    float odds = 0;
};

// How a row's odds are multiplied. The six-, seven- and eight-event buttons
// round every partial product to single precision, as the full system does;
// the others multiply in double precision and round the product once.
enum class OddsProduct { SingleStepwise, DoubleRoundedOnce };

// The single-pick selection: one entry per picked event in ascending serial
// order. Nothing (the selection is refused) when an event carries more than
// one pick or fewer than `leastEvents` events carry one.
std::optional<std::vector<PickEntry>> singlePickSelection(const std::vector<qint16>& pickFlag,
                                                          const std::vector<float>& odds, int eventCount,
                                                          int leastEvents);

// The multi-pick selection: every picked cell in ascending cell order (an
// event may own one, two or three consecutive entries). Refused when fewer
// than `leastCells` cells are picked or the window shows fewer than
// `leastEvents` events with a pick (`shownEvents`, as Label11 shows it).
std::optional<std::vector<PickEntry>> multiPickSelection(const std::vector<qint16>& pickFlag,
                                                         const std::vector<float>& odds, int cellCount,
                                                         int leastCells, int shownEvents, int leastEvents);

// Hands every row of N entries of N different events to the sink, in
// lexicographic order of the entries' index tuples (the last index changes
// fastest). Tuples that would take two entries of one event are never formed,
// so a marking of many multi-picked events costs only the rows it makes.
// Returns the number of rows handed on (the row that the sink stopped at
// included).
std::uint64_t forEachCombinationRow(const std::vector<PickEntry>& entries, int eventsPerRow, OddsProduct product,
                                    RowSink sink);

// The number of rows forEachCombinationRow makes: the elementary symmetric sum
// of degree N of the events' pick counts.
std::uint64_t combinationRowCount(const std::vector<PickEntry>& entries, int eventsPerRow);

// One row per entry, its odds the pick's own odds.
std::uint64_t forEachOneEventRow(const std::vector<PickEntry>& entries, RowSink sink);

}  // namespace kalvex

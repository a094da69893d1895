#pragma once
// "Eloszlás I." and "Eloszlás II.": how often each event and each of its
// outcomes is picked in a key list, as the programme list shows it.
//
//   Ssz. db    H    D    V
//
//   001  02   01   01   __
//
// "db" stands over the event's cell count and each letter over the last
// digit of its count; a count of 0 is "__". Counts are 32-bit and the tables
// hold every event of the offer, so a key of millions of rows is counted
// whole.
#include <QStringList>
#include <functional>
#include <vector>

#include "common/key_list.h"

namespace bankadd {

struct PickDistribution {
    // per serial 0..eventCount (0: a cell that begins with no number)
    std::vector<qint64> eventCells;
    std::vector<qint64> outcomeCells[3];  // H, D, V
};

// `working` is called every few thousand rows.
PickDistribution countPicks(const kx::LineList& rows, int eventCount, const std::function<void()>& working = {});
// The header, an empty line and one line for each event the key holds.
QStringList distributionLines(const PickDistribution& counts);
QStringList distributionLines(const kx::LineList& rows, int eventCount, const std::function<void()>& working = {});

}  // namespace bankadd

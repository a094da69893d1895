#pragma once
// The built-in abstract keys that ship in the folders "kkulcs" and "kkkulcs"
// with their catalogues. Each key is made here from its rule, so the shipped
// files can be made again and checked against it:
//  - "kkulcs": greedy coverings. Rows of k positions among v (v at most 12)
//    such that whenever t of the v events come in, at least one row lies
//    wholly among them and wins.
//  - "kkkulcs": every k-subset of n positions, n from 4 to 10.
// A key's file name is its stem "type_events_rows" (the positions per row,
// the events, the rows) and ".txt", so the catalogue window's second view
// orders the keys by events.
#include <QString>
#include <vector>

#include "common/greedy_covering.h"

namespace keyswap::builtin {

using Rows = kx::PositionRows;
using kx::allSubsets;
using kx::everySubsetHoldsARow;
using kx::greedyCovering;

struct BuiltInKey {
    int positions = 0;  // per row
    int events = 0;     // the positions 1 to events
    int hits = 0;       // the guarantee: so many events in give a winning row
    Rows rows;
    QString fileName() const;     // "03_10_12.txt", "03_10120.txt"
    QString description() const;  // "10 esemény, kötés 3, 12 szelv., 7 találatnál legalább 1 nyerő"
    QString catalogueLine() const;  // the name padded to 12, a blank, the description
};

std::vector<BuiltInKey> coveringKeys();
std::vector<BuiltInKey> combinationKeys();

// Writes the keys (plain position key files) and their catalogue into the
// folder; false when a file cannot be written.
bool writeBuiltInKeys(const QString& folder, const QString& catalogue, const std::vector<BuiltInKey>& keys);

}  // namespace keyswap::builtin

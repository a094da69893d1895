#pragma once
// The conversion of the pool key in the table into the rows of a Kalvex key
// file, in its two modes. Position mode: position r is the event of its Msz
// cell and the tips "1", "x", "2" are its outcomes H, D, V; the rows keep
// the key columns' order. Pairing mode: each tip of each position stands
// for the event and outcome of the pairing; the rows are sorted as text.
// Either gives the key's lines, each cell "sss:L " in event order, or the
// box that refuses it. Nothing is written here: every fault is found before
// the save dialog opens, so no key file with a cell that is no pick reaches
// the other programs.
#include <QStringList>
#include <optional>

#include "common/key_list.h"
#include "common/message.h"
#include "poolkeys/pairing_file.h"
#include "poolkeys/pool_table.h"

namespace poolkeys {

struct Conversion {
    kx::KeyRows lines;                   // the key file's rows, as cells
    std::optional<kx::Message> refusal;  // a box, and nothing to save
    bool silent = false;                 // refused without a box (no key to convert)
    int poolRowCount = 0;                // the pool rows counted
    bool saves() const { return !refusal && !silent; }
};

// Position mode over a table that "Üres" has closed up. A tip that is empty
// or not "1", "x", "2" (any case) inside the positions is marked "?" in the
// table and refuses the key with "Hibás tippelés van a kulcsban !".
Conversion positionModeKey(PoolTable& table);

// Pairing mode with the pairing handed over by "Párosít". The table is not
// changed.
Conversion pairingModeKey(const PoolTable& table, const Pairing& pairing);

}  // namespace poolkeys

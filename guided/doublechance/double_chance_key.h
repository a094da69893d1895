#pragma once
// Building a double-chance key: one lead pattern table over the first event
// lines ("4 kétesély" LeadPattern4, "5 kétesély" LeadPattern5, "6 kétesély"
// LeadPattern6, "7 kétesély 112 o." LeadPattern7Of112, "7 kétesély 70 o."
// LeadPattern7Of70).
#include <QString>
#include <span>
#include <vector>

#include "common/key_file.h"
#include "common/key_list.h"
#include "guided/doublechance/event_lines.h"
#include "guided/doublechance/lead_patterns.h"

namespace doublechance {

// One row of the key as the key list takes it: its cells in the order of the
// event lines (ascending serial as handed over, the user's order after an
// edit), its row odds, and whether those exceed the maximum odds (the row is
// then shown marked and never saved).
struct DoubleChanceRow {
    std::vector<kx::KeyPick> picks;
    float rowOdds = 1;  // the product of the picks' odds, in single precision
    bool overCap = false;
};

// Row r of the table gives row r of the key: on each line the lead where the
// table says so, the second chance elsewhere. The odds table is indexed
// 3 * (serial - 1) + column; a pick outside it counts odds 0. A row whose
// product equals the cap is not over it. The lines are expected to have
// passed checkEventLines.
std::vector<DoubleChanceRow> doubleChanceKey(const LeadPatternTable& table, std::span<const EventLine> lines,
                                             std::span<const float> odds, qint32 maximumOdds);

// The cap as the window keeps it: the maximum odds of kalvex.dat as a 32-bit
// whole number (halves to the even neighbour); a value that does not fit, or
// is no number, gives 0, over which every row with odds counts.
qint32 maximumOddsCap(double recorded);

// How the key list writes a row's odds: the product with the mask "####.00"
// (".85" below 1), right aligned in eight characters, so that the texts of
// products below 100000 sort as their values. A larger product keeps every
// digit and is longer; the sorted list orders it by value all the same.
inline const kx::RowOddsForm kRowOddsForm{QStringLiteral("####.00"), 8};

// A row's cells as the key list holds them (the lines passed checkEventLines).
std::vector<kx::KeyCell> keyCells(const DoubleChanceRow& row);

}  // namespace doublechance

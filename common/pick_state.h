#pragma once
// Picking odds cells: one, two or all three outcomes of an event can be
// picked; an outcome that is not offered (odds 0) cannot.
#include "common/odds_sheet.h"

namespace kx {

enum class PickToggle { Picked, Unpicked, NotOffered };

// Toggles the pick of outcome column (1..3) of event (1..EventCount) and keeps
// PickTotal, EventPickCount and PickedEventTotal with it.
PickToggle togglePick(OddsSheet& state, int event, int column);

// Clears every pick and its counters.
void clearPicks(OddsSheet& state);

// Rebuilds the counters from PickFlag (after picks were set in bulk).
void recountPicks(OddsSheet& state);

// EventPickCount and PickedEventTotal from PickFlag; PickTotal stays as the
// caller set it (the window's RecountPicks).
void recountPickedEvents(OddsSheet& state);

}  // namespace kx

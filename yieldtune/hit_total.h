#pragma once
// "Talál": the least total odds a number of hits can bring back. A key that
// holds every k-event combination of the events with a pick wins with
// exactly C(h, k) rows when h of the picks come in, so no h hits pay back
// less than the C(h, k) smallest row odds together; the window selects them
// in the sorted odds and "Totál" adds them up.
#include <QString>
#include <optional>

#include "common/message.h"

namespace yieldtune {

// How many of the smallest row odds to select (at most `sortedCount`, the
// lines of the sorted odds), or the refusal of the hit count. The hits are
// the box's leading number rounded half to even; k comes from the length of
// the key list's first line (a row of k cells, marked or not, with or
// without the blank after its last cell); the events with a pick are the
// counter's number. A count of 0, one below k, above the events with a pick
// or outside the 16-bit range is refused.
struct HitSelection {
    int count = 0;
    std::optional<kx::Message> refusal;
};
HitSelection hitSelection(const QString& hitsText, const QString& firstKeyLine, const QString& pickedEventsText,
                          int sortedCount, const QString& title);

}  // namespace yieldtune

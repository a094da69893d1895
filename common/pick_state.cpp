#include "common/pick_state.h"

namespace kx {

PickToggle togglePick(OddsSheet& s, int event, int column) {
    const int k = cellIndex(event, column);
    if (k < 1 || k >= int(s.PickFlag.size()) || event < 1 || event > kMaxEvents) return PickToggle::NotOffered;
    if (s.PickFlag[std::size_t(k)] == 1) {
        s.PickFlag[std::size_t(k)] = 0;
        --s.PickTotal;
        if (--s.EventPickCount[std::size_t(event)] == 0) --s.PickedEventTotal;
        return PickToggle::Unpicked;
    }
    if (s.Odds[std::size_t(k)] == 0) return PickToggle::NotOffered;
    s.PickFlag[std::size_t(k)] = 1;
    ++s.PickTotal;
    if (s.EventPickCount[std::size_t(event)]++ == 0) ++s.PickedEventTotal;
    return PickToggle::Picked;
}

void clearPicks(OddsSheet& s) {
    std::fill(s.PickFlag.begin(), s.PickFlag.end(), qint16(0));
    std::fill(s.EventPickCount.begin(), s.EventPickCount.end(), qint16(0));
    s.PickTotal = 0;
    s.PickedEventTotal = 0;
}

void recountPicks(OddsSheet& s) {
    std::fill(s.EventPickCount.begin(), s.EventPickCount.end(), qint16(0));
    s.PickTotal = 0;
    s.PickedEventTotal = 0;
    for (int event = 1; event <= s.EventCount; ++event) {
        for (int column = 1; column <= 3; ++column) {
            if (s.PickFlag[std::size_t(cellIndex(event, column))] == 1) {
                ++s.PickTotal;
                ++s.EventPickCount[std::size_t(event)];
            }
        }
        if (s.EventPickCount[std::size_t(event)] > 0) ++s.PickedEventTotal;
    }
}

void recountPickedEvents(OddsSheet& s) {
    const qint16 total = s.PickTotal;
    recountPicks(s);
    s.PickTotal = total;
}

}  // namespace kx

#pragma once
// The full system of the marked picks: every row that takes exactly one
// picked outcome on each event that carries a pick, over at most 14 events.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/message.h"
#include "generators/generated_row.h"

namespace kalvex {

inline constexpr int kMaxFullSystemEvents = 14;

// The checks made before the run starts (nothing has changed yet).
enum class FullSystemPicks {
    Usable,
    PickedWithoutOdds,  // a picked cell whose odds are 0: the run ends silently
    NoPick,
};
FullSystemPicks checkFullSystemPicks(const std::vector<qint16>& pickFlag, const std::vector<float>& odds,
                                     int cellCount);

// One event of the system: its serial and its picked columns with their odds,
// home before draw before away.
struct FullSystemEvent {
    qint16 serial = 0;
    int pickCount = 0;
    std::array<qint8, 3> columns{};
    std::array<float, 3> odds{};
};

struct FullSystem {
    std::vector<FullSystemEvent> events;  // the events with a pick, ascending serial
    std::uint64_t rowCount() const;
};

// The events with a pick, in ascending serial order; nothing when a 15th
// event carries a pick.
std::optional<FullSystem> fullSystemEvents(const std::vector<qint16>& pickFlag, const std::vector<float>& odds,
                                          int eventCount);

// Hands every row to the sink in odometer order: the first event changes
// slowest, the last fastest. The row odds are multiplied in event order in
// single precision, each partial product rounded to single, as the key list
// has always shown them. Returns the number of rows handed on.
std::uint64_t forEachFullSystemRow(const FullSystem& system, RowSink sink);

// The payout test after a run: the second-largest odds of the whole key list
// below the cap and the row added last above it, that is the row added last
// is the only one over the cap. Both are read from the list texts in single
// precision; without a second-largest line the first half counts as met.
bool payoutWarningDue(std::optional<QString> nextToLastSorted, const QString& lastAdded, float maxOdds);
kx::Message payoutWarning(float maxOdds, const QString& title = kx::kBanner);

}  // namespace kalvex

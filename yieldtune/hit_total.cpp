#include "yieldtune/hit_total.h"

#include "common/numbers.h"
#include "common/subsets.h"

namespace yieldtune {

HitSelection hitSelection(const QString& hitsText, const QString& firstKeyLine, const QString& pickedEventsText,
                          int sortedCount, const QString& title) {
    const std::optional<long long> hits = kx::CheckedRound(kx::Val(hitsText), kx::kInt16Min, kx::kInt16Max);
    const long long cells = (firstKeyLine.size() + 1) / 6;
    const double pickedEvents = kx::Val(pickedEventsText);
    if (!hits || *hits < cells || *hits == 0 || double(*hits) > pickedEvents)
        return {0, kx::critical(QStringLiteral("híbás találat megadás!"), title)};
    const double winning = kx::BinomialCount(int(*hits), int(cells));
    return {winning >= double(sortedCount) ? sortedCount : int(winning), std::nullopt};
}

}  // namespace yieldtune

#include "keyswap/offer_picks.h"

#include <limits>

#include "common/numbers.h"
#include "common/pick_state.h"

namespace keyswap {

const kx::LoadOfferSpec& offerSpec() { return kx::keyProgramOfferSpec(); }

qint32 maximumOdds(double recorded) {
    return qint32(kx::CheckedRound(recorded, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())
                      .value_or(0));
}

std::vector<PickedCell> preselectPicks(kx::OddsSheet& sheet, const QList<kx::SwapRecord>& records) {
    std::vector<PickedCell> picked;
    for (const kx::SwapRecord& record : records) {
        const auto event = kx::CheckedRound(kx::Val(record.serial), 1, sheet.EventCount);
        if (!event || record.column < 1 || record.column > 3) continue;  // outside the grid
        const int k = kx::cellIndex(int(*event), record.column);
        // a record repeated is one pick: PickTotal counts picked cells
        if (sheet.PickFlag[std::size_t(k)] == 1 || sheet.Odds[std::size_t(k)] == 0) continue;
        kx::togglePick(sheet, int(*event), record.column);
        picked.push_back({int(*event), record.column});
    }
    return picked;
}

}  // namespace keyswap

#pragma once
// keyswap's offer and picks: the start-up's limits and messages, the maximum
// odds as a whole number, the identifier list, the picks handed over by the
// main program in csere.txt ("Fix" is common/uniform_odds.h).
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

#include "common/handover_files.h"
#include "common/odds_sheet.h"
#include "common/offer_files.h"

namespace keyswap {

// kalvex.dat's count is checked before the identifier file is read, the
// identifier file's line count after it; both 2 to 999.
const kx::LoadOfferSpec& offerSpec();

// The cap on a row's odds as keyswap keeps it: the recorded value rounded to
// a whole number (halves to even), 0 when it is no 32-bit number.
qint32 maximumOdds(double recorded);

// The cells the hand-over picks: every record whose cell lies on the grid and
// is offered, each cell once. PickFlag and the counters are set; the cells
// are returned for their marks.
struct PickedCell {
    int event = 0;
    int column = 0;
    bool operator==(const PickedCell&) const = default;
};
std::vector<PickedCell> preselectPicks(kx::OddsSheet& sheet, const QList<kx::SwapRecord>& records);

}  // namespace keyswap

#pragma once
// keyswap's offer and picks: the start-up's limits and messages, the maximum
// odds as a whole number, the identifier list, the picks handed over by the
// main program in csere.txt, and "Fix", which gives every outcome one odds.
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

// The identifier list: every line of the identifier file with a blank in
// front (" 001 12345").
QStringList identifierListLines(const QStringList& fileLines);

// The cells the hand-over picks: every record whose cell lies on the grid and
// is offered, each cell once. PickFlag and the counters are set; the cells
// are returned for their marks.
struct PickedCell {
    int event = 0;
    int column = 0;
    bool operator==(const PickedCell&) const = default;
};
std::vector<PickedCell> preselectPicks(kx::OddsSheet& sheet, const QList<kx::SwapRecord>& records);

// "Fix": the value of the box, 1 when it reads as 0 (the box then shows
// "1.00").
struct FixValue {
    double value = 1;
    bool boxReset = false;
};
FixValue fixValue(QStringView boxText);
// The text every odds cell gets: the value with two decimals, empty for 0.00.
QString fixCellText(double value);

}  // namespace keyswap

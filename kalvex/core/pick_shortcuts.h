#pragma once
// The rules of the pick shortcuts: the number of events of "Papir" and
// "Meglepetés", their ranking of the offered cells, and the saved pick file
// "tipp.txt".
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "kalvex/core/kalvex_state.h"

namespace kalvex {

// N typed into the box: its number, 30 when that is 0 or more than the
// events of the offer (the box then shows "30").
struct ShortcutCount {
    double n = 30;
    bool reset = false;
};
ShortcutCount shortcutCount(const QString& text, int eventCount);

// One offered cell in the ranking, with its ranking key: the odds field
// (favourites: the odds; surprises: 100 minus the odds; "00.00"), the column
// ("000") and the serial ("000").
struct RankedCell {
    int serial = 0;
    int column = 0;
    QString key;
};
// Every offered cell (odds above 0), favourites first: lowest odds
// (favourites) or highest odds (surprises) first, equal odds at two decimals
// home before draw before away, then the lower serial. The order rests on
// the values, so odds of 100 or more rank as well as any other.
std::vector<RankedCell> rankCells(const KalvexState& state, bool surprises);

// The events' picks in ranking order: each event gets the first of its
// cells in the ranking, as long as fewer than n cells are marked. The cells
// to mark, in order.
std::vector<RankedCell> shortcutPicks(const std::vector<RankedCell>& ranking, double n);

// The lines of tipp.txt: one per event, the home, draw and away flags as 0
// or 1 with commas between ("0,1,0").
QStringList pickFileLines(const KalvexState& state);

// The records of tipp.txt, read three numbers at a time (commas, blanks or
// line ends between them); an item of 1 is a pick. Reading ends at the end of
// the file or at a record that cannot be read (an item that is no number, a
// record cut short): the records before it count.
std::vector<std::array<bool, 3>> readPickRecords(const QString& content);

}  // namespace kalvex

#pragma once
// "Sorrend": the events of the offer ordered by how even their three odds
// are. The measure is m = 10 × (h² + d² + v²), a draw that is not offered
// counting 22.22, so that an event without a draw goes towards the end; the
// smaller m, the closer the odds lie together.
#include <QString>
#include <QStringList>
#include <vector>

namespace kalvex {

struct EventOdds {
    int serial = 0;
    double home = 0, draw = 0, away = 0;  // as the grid shows them; a blank cell is 0
};

double evennessMeasure(double home, double draw, double away);

// The line of an event: m ("0000"), the home odds right-aligned in five, the
// draw and away odds ("#0.00") and the serial ("000").
QString evennessLine(const EventOdds& event);

// The lines of every event, most even first: by m as the line shows it, then
// by the rest of the line in code page 1250 order, also where m has five
// digits or more.
QStringList evennessOrder(const std::vector<EventOdds>& events);

}  // namespace kalvex

#pragma once
// The rules of the odds maintenance: the odds file as the main program saves
// it, the date-mark file beside it, the plausibility check of an event's odds
// and the reload of an odds file into the odds table.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "common/file_reading.h"

namespace kalvex {

// One line of kalvex.txt as the odds save writes it: home, draw and away in
// their shortest decimal form, commas between, no blanks ("1.45,3.2,0").
QString oddsSaveLine(double home, double draw, double away);

// One line of mikor.txt: "1" when the event carries a date mark, else "0".
inline QString dateMarkLine(bool marked) { return marked ? QStringLiteral("1") : QStringLiteral("0"); }

// The check line of event `serial` from the three texts its odds cells show:
// the serial ("###"), two blanks, the sum of the reciprocals of the offered
// odds ("0.00"), then "  *" when that sum is more than 0.1 away from 1.25,
// then "  *" when an offered odds is not a multiple of 0.05.
QString plausibilityLine(int serial, const std::array<QString, 3>& cellTexts);

// Reads an odds file (three numbers per event, separated by commas, blanks
// or line ends, in serial order) into the table at (serial - 1) * 3 + k, for
// at most eventCount events. Only whole records are taken: a record that the
// end of the file cuts short is left out, an item that is no number reads 0.
// The number of events read, or -1 when the file cannot be read whole
// (failure, when given, says why; the table is then as it was).
int reloadOddsFile(const QString& path, int eventCount, std::vector<float>& odds, kx::ReadFailure* failure = nullptr);

}  // namespace kalvex

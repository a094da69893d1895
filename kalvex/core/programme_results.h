#pragma once
// The programme and results views beside the odds grid: which grid row a
// programme line scrolls to, the outcome marks of a results file, and the
// events of the programme whose start has passed.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

#include "common/results_file.h"

namespace kalvex {

inline const QString kProgrammeFile = QStringLiteral("reszlet.txt");
inline const QString kPreviousProgrammeFile = QStringLiteral("reszlet.old");
inline const QString kCurrentResultsFile = kx::kResultsFileName;
inline const QString kPreviousResultsFile = QStringLiteral("eredmeny.txt");

// The grid's top row for a click on line `index` of the programme list: the
// event whose identifier the line begins with, moved up so that the last 14
// rows fill the grid. Nothing for the first line, a line that does not begin
// with a five-digit number, or a row the grid would not take (below 1).
std::optional<int> programmeTopRow(int index, const QString& line, std::span<const qint16> serialByIdentifier,
                                   int eventCount);

// The grid column an outcome marks: 1 for exactly "H", 2 for "D", 3 for "V";
// 0 for anything else ("T", "h", an empty line).
int resultColumn(const QString& item);

// The column of each event's result (common/results_file.h), events 1, 2, ...
// as far as the file has lines. Nothing when the file cannot be read whole
// (failure, when given, says why).
std::optional<std::vector<int>> readResultColumns(const QString& path, kx::ReadFailure* failure = nullptr);

// The serials of the events whose start has passed at `now`. A programme
// line of an event begins with its serial in three digits and ends with the
// month abbreviation and the two-digit day ("... 19:30 dec. 15", a trailing
// "Stat." aside); its start time is the "hh:mm" around its last ":". The
// line's date carries no year: the year that puts it nearest to `now` is
// taken, so a January event seen in December is still to come.
std::vector<int> expiredEvents(const QStringList& programme, const QDateTime& now);

}  // namespace kalvex

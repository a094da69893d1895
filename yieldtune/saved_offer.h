#pragma once
// yieldtune's own offer between runs and under names the user gives: the
// odds of its fixed sheet of events ("kalvexo.txt", or a chosen ".txo") and
// its offer rows as they stand in the list ("kalvexr.txt", or the ".txr" of
// the same name). The two files of a save belong together: a save writes
// both or neither.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "common/file_reading.h"

namespace yieldtune {

// The sheet: 255 numbered events, whatever the parameter file records, and
// the maximum odds every start begins with.
inline constexpr int kEventCount = 255;
inline constexpr float kStartMaxOdds = 100000;

inline const QString kSavedOddsName = QStringLiteral("kalvexo.txt");
inline const QString kSavedRowsName = QStringLiteral("kalvexr.txt");
// Every titled box of the program.
inline const QString kTitle = QStringLiteral("Dorvak-Soft/2018");

// The other file of a named pair: the last three characters of the path
// replaced by `extension` ("txo" for the odds, "txr" for the rows), so
// "offer.txt" and "offer.txo" both pair with "offer.txr".
QString pairedName(const QString& path, const QString& extension);

// The odds lines of events 1..eventCount from the texts their H, D and V
// cells show (cellText(event, column)): each text's leading number, read
// with "." ("2,5" is 2, an empty cell 0), in the comma form ("1.45,3.2,0").
QStringList oddsLinesFromCells(const std::function<QString(int event, int column)>& cellText, int eventCount);

// Reads a saved odds file: three numbers an event from event 1, at most
// eventCount events; the events after its end keep 0. Nothing when the file
// cannot be read whole (failure, when given, says why).
std::optional<std::vector<float>> readSavedOdds(const QString& path, int eventCount,
                                                kx::ReadFailure* failure = nullptr);

// Writes the odds and the rows files as one set. False when one cannot be
// written (neither is then changed); failedPath names it.
bool writeSavedOffer(const QString& oddsPath, const QStringList& oddsLines, const QString& rowsPath,
                     const QStringList& rows, QString* failedPath);

// The grid row an offer row scrolls to: the leading number of its first
// four characters once trimmed ("012  text" is 12, text without a number
// 0), at most eventCount - 7 so that a full screen of rows stays in view.
int offerRowTopRow(const QString& row, int eventCount);

}  // namespace yieldtune

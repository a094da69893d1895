#pragma once
// "eredmeny.akt": the results of the current offer's events, one line per
// event in serial order, each the event's result as bare text. The lines carry
// no identifiers: a result belongs to an event by its line only, so results
// saved under one offer show against whatever offer is current when read.
// keyeval writes the file as it ends; keyeval and the main program's results
// view read it (the main program reads "eredmeny.txt", of the same layout, too).
#include <QString>
#include <climits>
#include <optional>
#include <span>
#include <vector>

#include "common/file_reading.h"

namespace kx {

// The result of one event: "H" home win, "D" draw, "V" away win, "T" hit
// whatever was picked, empty when none is entered yet. Typed results are one
// of these; a loaded one is whatever its line holds ("h", a word).
using EventResult = QString;

inline const QString kResultsFileName = QStringLiteral("eredmeny.akt");

// The results of events 1, 2, ... as far as the file has lines, at most
// maxLines of them; each line is one item (up to a comma, its blanks and
// quotes dropped), an empty line an empty result. Nothing when the file
// cannot be read whole (failure, when given, says why).
std::optional<std::vector<EventResult>> readResultsFile(const QString& path, int maxLines = INT_MAX,
                                                        ReadFailure* failure = nullptr);

// One bare line per result, an empty one for an event without result,
// written whole or not at all. A result that would not read back bare (one
// read from a quoted item with a comma, "H,D") is written in quotes. False
// when the file could not be written, or when a result reads back in no form
// (then nothing is written).
bool writeResultsFile(const QString& path, std::span<const EventResult> results);

}  // namespace kx

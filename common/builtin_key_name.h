#pragma once
// The file name of a shipped built-in key: its stem "type_events_rows" (the
// positions per row, the events, the rows) and ".txt". keyswap's and
// keytrim's shipped keys are named alike, so the catalogue windows' second
// view orders both families by events.
#include <QString>

namespace kx {

// "03_10_12.txt"; from 100 rows on the rows take the third field and its
// separator: "03_10120.txt".
QString builtInKeyFileName(int positions, int events, qsizetype rows);

}  // namespace kx

#pragma once
// keytrim's key as its window holds it: the rows of a position key file, each
// shown as it was read, held compactly (common/position_rows.h), and the
// number of distinct positions 1 to 90 its fields name; how often each
// position occurs; and the saved form, one quoted item a row.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "common/file_reading.h"
#include "common/position_rows.h"

namespace keytrim {

struct TrimKey {
    kx::PositionRowList rows;  // in file order; the sorted list puts them in order
    int positionCount = 0;     // PositionCount
};

// The rows of a position key file, plain or quoted, with the empty ones left
// out: an empty row would sort first and end every reduction at once. Any
// other text is a row, but a line longer than kx::kLongestRowLine is no row:
// the file is refused as holding a line too long once that much of it is
// read. Nothing
// when the file cannot be read whole (failure, when given, says why).
// working, when given, is called now and then while the rows are read.
std::optional<TrimKey> loadTrimKey(const QString& path, const std::function<void()>& working = {},
                                   kx::ReadFailure* failure = nullptr);

// The distinct positions 1 to 90 that the rows' fields name (a field whose
// value lies outside 0 to 90 is skipped, 0 is no position).
int positionCount(const kx::PositionRowList& rows);
int positionCount(const QStringList& rows);

// The distribution of "Eloszlás": a heading, an empty line, then for every
// position 1 to 90 that the rows name, the position and how often it occurs
// (twice in one row counts twice). A row is read as its length plus one over
// four fields, rounded to the even neighbour, a field cut short by the end
// of the row read as far as it goes. working, when given, is called every
// few thousand rows.
QStringList distributionLines(const kx::PositionRowList& rows, const std::function<void()>& working = {});
QStringList distributionLines(const QStringList& rows);

// Writes every row as it stands, one a line, replacing the file: between
// double quotes, or bare where a row holds a double quote, so that a load
// gives every row back as it was. False when it cannot be written, or when a
// row would not read back (then nothing is written). Calls working now and
// then.
bool saveTrimKey(const QString& path, const kx::PositionRowList& rows, const std::function<void()>& working = {});
bool saveTrimKey(const QString& path, const QStringList& rows);

}  // namespace keytrim

#pragma once
// The stake of one key row as the stake tables show it and as "opti.txt"
// hands it to slip printing. A line of "opti.txt":
//
//   position  1      "*"
//   positions 2-5    row number, right-aligned ("###0")
//   positions 6-9    stake units, right-aligned ("###0")
//   positions 10-17  return, right-aligned with two decimals ("####0.00")
//   positions 18-21  blanks
//   position  22 on  the key row exactly as the key list holds it
//
// Slip printing takes the units from positions 7-9 and matches the key row
// text from position 22 on, so these positions never move: a stake whose
// units or return do not fit their field is refused rather than written with
// digits lost. The row number is only there for the reader's eye; a row
// beyond 9999 keeps its last four digits, as the mask has always done.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "common/file_reading.h"

namespace kx {

inline constexpr long long kMaxStakeUnits = 9999;
inline constexpr long long kMaxStakeReturnCents = 9999999;  // 99999.99

// The first line of every stake table; it sorts before every row line.
inline const QString kStakeTableHeader = QStringLiteral("      db.   odds");

// A row's stake: units × row odds is its return, kept in hundredths so that
// it is exact to the cent.
struct StakeEntry {
    long long row = 0;  // 1-based number of the row in its key list
    long long units = 0;
    long long returnCents = 0;
};

// True when units and return fit the fields of "opti.txt".
bool stakeFits(const StakeEntry& entry);

// The mask of a stake's return in "opti.txt" and in the main program's table;
// the web-offer edition shows the return with one decimal ("####0.0").
inline constexpr QStringView kStakeReturnMask = u"####0.00";

// The 16-character line of a row in a stake table: row number, units and
// return right-aligned in 4, 4 and 8 characters. The widths widen a field for
// a table whose row numbers pass four digits, whose units pass 9999 or whose
// returns reach 100000, so that the lines of one table keep their columns
// apart and still sort by row number. A row field of seven or more is filled
// with zeros, so that the header still sorts first. A number wider than its
// field keeps all its digits.
QString stakeTableLine(const StakeEntry& entry, int rowWidth = 4, int unitsWidth = 4, int returnWidth = 8,
                       QStringView returnMask = kStakeReturnMask);
// The width of a field that holds every number up to `largest` ("###0" for
// units, the return's mask for returns): the standard width, or one more than
// the widest number when that is wider.
int unitsFieldWidth(long long largestUnits);
int returnFieldWidth(long long largestReturnCents, QStringView returnMask = kStakeReturnMask);

// The line of "opti.txt" for a row, or nothing when its units or return do
// not fit their fields.
std::optional<QString> stakeLine(const StakeEntry& entry, const QString& keyRow);
// The same from the row's stake-table line, whose stake fits: its last 16
// characters (the row number cut to four places) filled to 20, then the key
// row.
QString stakeLineOf(const QString& tableLine, const QString& keyRow);

// A line of "opti.txt" taken apart. Fields that are missing or not numbers
// read as 0; the key row is everything from position 22 on, as written.
struct StakeLine {
    QString text;  // the line as read
    long long row = 0;
    long long units = 0;
    double stakeReturn = 0;
    QString keyRow;
};
StakeLine readStakeLine(const QString& line);

// The stake lines of a file, in the file's order; nothing when the file
// cannot be read whole (failure, when given, says why). `working`, when
// given, is called every few thousand lines and between the blocks of the
// read (a long step's paint).
std::optional<std::vector<StakeLine>> readStakeFile(const QString& path, ReadFailure* failure = nullptr,
                                                    const std::function<void()>& working = {});

// Replaces the file with the given lines, whole or not at all: a failed write
// leaves the old file as it was. False when it cannot be written.
bool writeStakeFile(const QString& path, const QStringList& lines);
// The same for a file too large to hold in memory at once: `next` gives one
// line after the other and false after the last.
bool writeStakeFile(const QString& path, const std::function<bool(QString& line)>& next);

}  // namespace kx

#pragma once
// keymap's map of a key: one map row per key row, three columns (H, D, V) per
// event that the key names, in ascending serial order whatever the key's
// order, and a pick wherever a row picks that outcome; then the outcomes the
// user marks as come in, every row's number of hit picks, and the rows whose
// hits lie in the chosen range.
//
// The map is the one record of the marks: the grid draws its asterisks and
// pictures from it. Each column knows the rows that pick it and each row its
// hit count, so marking a column costs one pass over that column and a
// recount one pass over the rows' counts, also for keys of millions of rows.
//
// Grid coordinates: rows 0 and 1 are the headers (the serial one digit a
// column, then "H", "D", "V"), row r >= 2 shows key row r - 1; column 0 holds
// "Ssz.", "Tipp" and the row numbers, column 3(g - 1) + p outcome p (1 H,
// 2 D, 3 V) of the event of group g.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/file_reading.h"
#include "common/flat_buffer.h"
#include "common/message.h"

namespace keymap {

// Serials the key may name that keep their place in the event table; a
// larger one is passed over.
inline constexpr int kSerialRoom = 1000;

// What a grid cell shows as its picture.
enum class Mark { None, Hit, Header, Row };

// What a header click's pass over its column did.
enum class Pass { None, Marked, Unmarked };

struct KeyMapLoad;

class KeyMap {
public:
    KeyMap() = default;  // no key loaded: the empty map of 3 rows and 2 columns

    // The map of a key file's text: one item a line (unquoted, up to a comma,
    // then trimmed, a closed quote too), each a key row over events of an
    // offer of eventCount events.
    // Nothing when a line is no key row (its fourth character is not ":", an
    // empty line too).
    static std::optional<KeyMap> fromText(const QString& content, int eventCount);
    // The same read from a key file (code page 1250) a block at a time;
    // working, when given, is called now and then while the rows are read.
    static KeyMapLoad fromFile(const QString& path, int eventCount, const std::function<void()>& working = {});

    bool loaded() const { return loaded_; }
    int rowCount() const { return rowCount_; }
    int groupCount() const { return int(groupSerials_.size()); }
    int columnCount() const { return 3 * groupCount(); }
    // Cells per row of the key: those of its first row.
    int keyType() const { return keyType_; }
    // The event group of a serial (0: no columns), the serial of group g.
    int eventGroup(int serial) const;
    int groupSerial(int group) const;
    // 1 for a serial any row names, whatever the offer holds.
    bool eventInKey(int serial) const;

    int gridRows() const { return loaded_ ? rowCount_ + 2 : 3; }
    int gridCols() const { return loaded_ ? columnCount() + 1 : 2; }
    QString text(int gridRow, int gridCol) const;
    Mark mark(int gridRow, int gridCol) const;
    // Whether key row `row` (1-based) picks column col.
    bool picks(int row, int col) const;
    // The number of rows that pick column col.
    int picksInColumn(int col) const;

    // --- marking the outcomes that came in

    // The event group of a column and its letter's index (0 H, 1 D, 2 V).
    static int groupOf(int col) { return (col - 1) / 3 + 1; }
    static int letterOf(int col) { return (col + 2) % 3; }

    bool columnMarked(int col) const;
    // Another outcome of col's event is locked in: a click on col does nothing.
    bool lockedOut(int col) const;
    bool groupLocked(int group) const;
    bool columnLocked(int col) const;
    // A click on col would set hit marks (it has picks and none are marked),
    // so it needs the hit picture.
    bool wouldMark(int col) const;
    // The pass: marks the column's picks as hit, or takes the marks back;
    // None for a column without picks.
    Pass markColumn(int col);
    // Locks col's event to col, or releases it.
    void toggleLock(int col);

    int hits(int row) const;  // key row, 1-based
    // Rows whose hits lie in min..max get the row mark; the winners, ascending.
    void recount(double min, double max);
    bool rowMarked(int row) const;
    const std::vector<int>& winningRows() const { return winners_; }

    int markedCount() const { return markedCount_; }
    int markedLetter(int letter) const { return markedByLetter_[letter]; }

    // "O - Töröl": every mark, lock, counter and winner goes; the key stays.
    void clearMarks();

    // The memory the rows take (their columns, the column lists, the hits).
    std::size_t bytesUsed() const;

private:
    class Builder;
    // The rows that pick one pick (a column): the list of the rows (0-based,
    // ascending) or, where that is larger, a bit a row.
    struct PickRows {
        std::int32_t count = 0;
        bool bits = false;
        std::vector<std::int32_t> rows;
        std::vector<std::uint64_t> words;
    };
    // The groups and columns of the rows read, each column taking the rows
    // its pick (serial * 4 + outcome) gathered while they were read.
    void finish(int eventCount, int keyType, std::vector<PickRows>& rowsOfPick, const std::function<void()>& working);
    void growLocks(int col);
    // The pick a column stands for, serial * 4 + outcome, as the rows keep them.
    std::uint16_t pickOf(int col) const;

    bool loaded_ = false;
    int rowCount_ = 0;
    int keyType_ = 0;
    int stride_ = 0;  // picks kept a row: keyType_, the rest left unused
    // Each row's picks, serial * 4 + outcome, ascending (so in the order of
    // their columns), 0xFFFF after.
    kx::FlatBuffer<std::uint16_t> rowPicks_;
    std::vector<PickRows> columns_ = std::vector<PickRows>(1);
    std::vector<std::int16_t> groupOfSerial_ = std::vector<std::int16_t>(kSerialRoom + 1, 0);
    std::vector<std::uint8_t> inKey_ = std::vector<std::uint8_t>(kSerialRoom + 1, 0);
    std::vector<int> groupSerials_;

    std::vector<std::uint8_t> columnMarked_;
    std::vector<std::uint8_t> groupHit_, columnHit_;  // grow with the columns clicked
    // A row's hits are at most its distinct columns, far below 65 536: two
    // bytes a row keep the click's pass and the recount on half the memory
    // of four.
    std::vector<std::uint16_t> hits_;
    std::vector<int> winners_;  // ascending: also the rows that have the row mark
    int markedCount_ = 0;
    int markedByLetter_[3] = {0, 0, 0};
};

struct KeyMapLoad {
    bool opened = false;
    kx::ReadFailure failure = kx::ReadFailure::None;  // why not, when the file is there
    std::optional<KeyMap> map;  // nothing when a line is no key row
};

// The hit range of the two boxes: the minimum and the maximum as numbers. An
// empty minimum (or 0) becomes keyType - 1, and the box is to show it.
struct HitRange {
    double min = 0;
    double max = 0;
    std::optional<QString> minText;  // the minimum box's new text
    bool valid() const { return max >= min; }
};
HitRange readHitRange(const QString& minText, const QString& maxText, int keyType);

// The spin buttons: one step from the box's number, held at the bound.
double stepDown(const QString& boxText, double lowest);
double stepUp(const QString& boxText, double highest);
// A box's number as the spins and the start of a load write it: plain
// decimal, a fraction kept.
QString boxNumber(double value);

inline const QString kTitle = QStringLiteral("Dorvak-Soft/2010");
kx::Message badRangeMessage();
kx::Message pictureFailureMessage();
kx::Message badKeyMessage();

}  // namespace keymap

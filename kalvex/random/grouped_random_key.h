#pragma once
// Grouped random keys: the picks the user marked are sorted into up to
// fourteen groups, each with a minimum and a maximum of picks per row; the
// generation draws rows of a fixed number of picks, at most one pick of an
// event, within every group's limits and an odds window, and keeps a row only
// when it shares at most a set number of picks with every row kept before it.
// A pick is its grid cell p = (serial - 1) * 3 + column.
//
// A row's text (the dialog's list item): one blank, then each cell in
// ascending order in four digits followed by one blank.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "common/message.h"
#include "common/offer_files.h"
#include "common/key_list.h"
#include "kalvex/random/random_run.h"

namespace kalvex {

using kx::kBanner;

inline constexpr int kGroupCount = 14;

// What "TX-YZ csop." hands to the dialogs: the marked cells by serial
// (0..999) and column (1..3), their letters, their number and the number of
// events with a pick.
struct GroupedPicks {
    static constexpr int kSerials = kx::kMaxEvents;
    std::vector<qint16> flag = std::vector<qint16>(std::size_t(kSerials) * 4, 0);
    std::vector<QChar> letter = std::vector<QChar>(std::size_t(kSerials) * 4);
    int pickCount = 0;
    int groupEventCount = 0;

    bool picked(int serial, int column) const { return flag[std::size_t(serial * 4 + column)] == 1; }
};

// "TX-YZ csop." step: every marked cell of the offer, any number on one event.
GroupedPicks collectGroupedPicks(const std::vector<qint16>& pickFlag, int eventCount, int groupEventCount);

// The grouping that the group assignment leaves for the generation.
struct Grouping {
    // the member tables: the group (1..14) of each cell, 0 = in no group
    std::vector<qint8> group = std::vector<qint8>(kx::kOddsTableSize, 0);
    std::array<int, kGroupCount + 1> min{};  // element g = group g; 0 unused
    std::array<int, kGroupCount + 1> max{};
    int minSum = 0, maxSum = 0, minTotal = 0, maxTotal = 0;
    bool invalid = true;  // no accepted grouping
    int pickCount = 0;    // picks assigned to groups
};

// A number written with a blank in front: one blank before a value of 0 or
// more, the minus sign otherwise, in the shortest decimal form.
QString withBlank(double value);

// ---- the group assignment ----

// The picks' group counts as their labels show them: empty until a pick has
// joined or left the group.
struct GroupCounts {
    std::array<int, kGroupCount + 1> count{};
    std::array<bool, kGroupCount + 1> shown{};
    bool pickCountShown = false;
    QString countText(int g) const;      // without a blank, or empty
    QString pickCountText(int pickCount) const;  // with a blank, or empty
};

// A pick button's click: out of its group when it is in one (whichever group
// is selected), else into the selected group. The result is the group the
// pick is in afterwards, 0 for none.
int togglePick(Grouping& grouping, GroupCounts& counts, std::vector<qint16>& pickFlag, int cell, int selectedGroup);

// "Töröl": no pick in a group, counts and picks empty.
void clearGrouping(Grouping& grouping, GroupCounts& counts, std::vector<qint16>& pickFlag, int cellCount);

// "Kiválaszt": the checks in order; the boxes of the groups checked are
// rewritten with their number (minText/maxText changed in place up to the
// failing group). On success the limits and sums are stored and invalid is 0.
std::optional<kx::Message> acceptGrouping(Grouping& grouping, const GroupCounts& counts,
                                          std::array<QString, kGroupCount>& minText,
                                          std::array<QString, kGroupCount>& maxText, int buttonCount,
                                          int eventCount);

// ---- the generation ----

// The boxes of a press as typed.
struct GroupedKeyBoxes {
    QString rowsWanted;  // "Szelv. sz."
    QString gameType;    // "Játéktipus"
    QString identity;    // "Azonosság"
    QString maxRuns;     // "Max szor"
    QString minOdds;     // "Min. odds:"
    QString maxOdds;     // "Max. odds:"
    bool repeatAlways = false;
};

struct GroupedKeySettings {
    double rowsWanted = 0;
    int gameType = 0;
    int identity = 0;
    double maxRuns = 0;
    float minOdds = 0;
    float maxOdds = 0;
    bool repeatAlways = false;
};

// The checks of a run, in order. The "Max. odds:" value is stored in maxOdds
// (the main program's maximum odds) whenever the last check is reached, also
// when it then refuses it. gameType is read before the checks either way.
std::optional<kx::Message> checkGroupedKey(const GroupedKeyBoxes& boxes, const Grouping& grouping,
                                           int groupEventCount, float& maxOdds, GroupedKeySettings& settings);

// A row of cells in ascending order.
using CellRow = std::vector<int>;

QString groupedRowText(std::span<const int> cells);
// The cells of a row text: fields five characters apart after trimming.
CellRow groupedRowCells(const QString& text);
// "07  " + count with a blank: one line per cell that stands in a row.
QStringList occurrenceLines(std::span<const int> occurrence, int cellCount);
// The odds list line of an accepted row.
QString oddsLine(float rowOdds);
// 1 multiplied by the odds of each cell in ascending order, in single precision.
float groupedRowOdds(std::span<const int> cells, const std::vector<float>& odds);

// The list of one press's key.
struct GroupedKey {
    std::vector<CellRow> rows;  // in the order accepted
    std::vector<float> odds;    // their row odds
    QStringList sortedTexts() const;  // the dialog's sorted list
    std::vector<int> occurrence(int cellCount) const;
};

struct GroupedKeyInputs {
    const GroupedKeySettings& settings;
    const Grouping& grouping;
    const std::vector<qint16>& inPlay;  // PickFlag: 1 = the cell is in a group
    const std::vector<float>& odds;
    int cellCount = 0;
};

// What the press reports while it goes on.
struct GroupedKeyProgress {
    std::function<bool()> shouldStop;                // before every draw: yields, then tells
    std::function<void(int rows, int slot)> slotDone;  // after every slot
    std::function<void(int runsDone)> runDone;        // "Max szor": the runs done so far
    std::function<void()> runStarted;                 // a run begins with an empty list
    std::function<void(std::span<const int> row, float odds)> rowAccepted;
};

struct GroupedKeyResult {
    GroupedKey key;
    bool stopped = false;
    // what "Max szor" shows at the end: the number of runs, the runs done at
    // a stop, or nothing when there was no repeat
    std::optional<QString> maxRunsText;
};

// One press of "Generálás" after its checks: one run, or repeated runs with
// the best kept. Slots beyond 32767 are not made (the slot counter's range).
GroupedKeyResult generateGroupedKey(const GroupedKeyInputs& in, RandomSource& random,
                                    const GroupedKeyProgress& progress);

// ---- the test ----

struct GroupedTestResult {
    QStringList lines;          // one per finished test run
    std::array<int, 4> tally{};  // best row at 0, 1, 2, 3 errors
    QStringList summary() const;
};

// The checks of "Random teszt indul". Hits that are no whole number from 1,
// or more than the events with a cell in play, could never be drawn and are
// refused, as is a key without rows or no number of test runs.
// hits and runs are the numbers the loop uses.
std::optional<kx::Message> checkGroupedTest(int rowCount, const QString& hitsText, const QString& runsText,
                                            int pickCount, const std::vector<qint16>& inPlay, int cellCount,
                                            int& hits, int& runs);

GroupedTestResult testGroupedKey(const QStringList& rows, int hits, int runs, const std::vector<qint16>& inPlay,
                                 int cellCount, RandomSource& random, const std::function<bool()>& shouldStop);

// ---- onto the key list ----

// The key cells of a dialog row: cell n is serial (n - 1) / 3 + 1, column n -
// (serial - 1) * 3.
std::vector<kx::KeyCell> keyCellsOfGroupedRow(const QString& text);

}  // namespace kalvex

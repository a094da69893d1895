#pragma once
// The stake optimisation of the key list: every row starts with one stake
// unit, then multiplier × rows further units go one at a time to the row whose
// return (units × row odds) is smallest, the lower row number first on a tie.
// The result is a stake table, the figures of the statistics labels, the
// payout warning and the lines of "opti.txt".
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "common/message.h"
#include "common/stake_line.h"

namespace kalvex {

// The multiplier as the box holds it: a value that cannot be read, or one
// below 2, counts as 2 and the box is to show "2".
struct Multiplier {
    double value = 2;
    bool reset = false;
};
Multiplier readMultiplier(const QString& text);

// The box's text after a step of the spin button.
QString multiplierStepUp(const QString& text);
QString multiplierStepDown(const QString& text);

// A row's odds in hundredths, from its odds text (two decimals, blanks
// around).
long long rowOddsCents(const QString& oddsText);
// The same from the number an odds text shows.
long long rowOddsCents(double shownOdds);

struct StakeRun {
    std::vector<long long> units;        // per row (row i at index i - 1), as distributed
    std::vector<long long> returnCents;  // units × row odds
    long long totalUnits = 0;            // before any halving
    int divisor = 1;                     // 2 when every row's units came out even
    long long smallestReturnCents = 0;
    long long largestReturnCents = 0;

    bool empty() const { return units.empty(); }
    std::size_t rows() const { return units.size(); }
    // Row `row` (1-based) as the stake table and "opti.txt" show it: halved
    // when the divisor is 2.
    kx::StakeEntry entry(std::size_t row) const;
};

// The distribution over rows with these odds (in hundredths), with
// multiplier × rows steps (the whole part of the product). Costs
// O(rows · log(steps · odds)), not one pass per step.
StakeRun optimiseStakes(const std::vector<long long>& oddsCents, double multiplier);

// The stake table: the header, then one line per row in row order. Row
// numbers past four digits widen the row field of every line alike.
QStringList stakeTable(const StakeRun& run);

// The statistics labels after a run: the unit total (as staked, with a blank
// in front) and the worst and the best row's payout per staked unit.
QString unitTotalLabel(const StakeRun& run);
QString smallestPayoutLabel(const StakeRun& run);
QString largestPayoutLabel(const StakeRun& run);

// The warning shown when the best row would pay more than the cap.
std::optional<kx::Message> payoutWarning(const StakeRun& run, float maxOdds);

// The key list's rows as "opti.txt" needs them: how many, whether row `row`
// (1-based) is marked over the maximum odds (its line begins with "*"), and
// its text. Marked rows get no line, but the others keep their numbers.
struct KeyRowsView {
    std::size_t count = 0;
    std::function<bool(std::size_t row)> marked;
    std::function<QString(std::size_t row)> text;
};
KeyRowsView keyRowsOf(const QStringList& rows);

// The message that refuses the file when a row that gets a line has a stake
// that does not fit its fields; nothing when every line fits.
std::optional<kx::Message> stakeFileRefusal(const StakeRun& run, const KeyRowsView& rows);

// Writes "opti.txt" from the run: one stake line per unmarked row (its
// stake-table line in the standard widths), in key-list order, rows beyond
// the run or the key list left out. Check stakeFileRefusal first. False when
// the file cannot be written or a row's stake does not fit.
bool writeStakeFile(const QString& path, const StakeRun& run, const KeyRowsView& rows);

// The message of an "opti.txt" that could not be written.
kx::Message stakeFileFailed(const QString& path);

// The automatic search: the multipliers 2 to 20 in turn, each run through
// `spreadCents` (the difference of the two payout labels, in hundredths, as
// they are shown); the first multiplier with the smallest spread wins.
inline constexpr int kFirstSearchMultiplier = 2;
inline constexpr int kLastSearchMultiplier = 20;
int chooseMultiplier(const std::function<long long(int multiplier)>& spreadCents);

// A payout label's figure in hundredths, as displayed.
long long labelCents(const QString& labelText);

}  // namespace kalvex

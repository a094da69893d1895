#pragma once
// The stake optimisation of a key: every row starts with one stake unit, then
// multiplier × rows further units go one at a time to the row whose return
// (units × row odds) is smallest, the lower row number first on a tie. The
// result is a stake table, the figures of the statistics labels and the lines
// of "opti.txt". The main program and the stake-spreading program share it;
// each checks the payout against its own cap, or none.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/key_list.h"
#include "common/message.h"
#include "common/stake_line.h"

namespace kx {

// The multiplier as the box holds it: its leading number (a text without one
// reads as 0); a value too large to read, or one below 2, counts as 2 and the
// box is to show "2".
struct Multiplier {
    double value = 2;
    bool reset = false;
};
Multiplier readMultiplier(const QString& text);

// The box's text after a step of the spin button: up is the box's number + 1
// (a fraction stays, there is no upper bound), or "2" when it is too large to
// read; down is the number − 1, or "2" when that would fall below 2 or the
// text is too large to read.
QString multiplierStepUp(const QString& text);
QString multiplierStepDown(const QString& text);

// A row's odds in hundredths, from its odds text (two decimals, blanks
// around).
long long rowOddsCents(const QString& oddsText);
// The same from the number an odds text shows.
long long rowOddsCents(double shownOdds);

// Whether the units are halved once for the table, the labels and the file
// when every row's units came out even: the main program does, the
// stake-spreading program always shows the units as distributed.
enum class StakeHalving { WhenAllEven, Never };

struct StakeRun {
    std::vector<long long> units;        // per row (row i at index i - 1), as distributed
    std::vector<long long> returnCents;  // units × row odds
    long long totalUnits = 0;            // before any halving
    int divisor = 1;                     // 2 when halved: every row's units came out even
    long long smallestReturnCents = 0;
    long long largestReturnCents = 0;

    bool empty() const { return units.empty(); }
    std::size_t rows() const { return units.size(); }
    // Row `row` (1-based) as the stake table and "opti.txt" show it: halved
    // when the divisor is 2.
    StakeEntry entry(std::size_t row) const;
};

// The distribution over rows with these odds (in hundredths), with
// multiplier × rows steps (the whole part of the product). The return below
// which every unit goes is found in three passes over the rows, one division
// a row, and a pass over the few returns near it; where the odds or the steps
// are too extreme for that, by bisection (O(rows · log(steps · odds))).
// `working`, when given, is called every few thousand rows, so that a window
// can paint.
StakeRun optimiseStakes(const std::vector<long long>& oddsCents, double multiplier,
                        StakeHalving halving = StakeHalving::WhenAllEven, const std::function<void()>& working = {});
// The same, the returns made in the odds' own room (a key's worth of memory
// not taken twice).
StakeRun optimiseStakes(std::vector<long long>&& oddsCents, double multiplier,
                        StakeHalving halving = StakeHalving::WhenAllEven, const std::function<void()>& working = {});

// The units of that distribution (row i at index i - 1, before any halving)
// each way it can be found, so that one can be checked against the other: in
// the few passes, nothing where the odds or the steps do not fit them; and by
// bisection, the way taken then.
std::optional<std::vector<long long>> unitsInFewPasses(const std::vector<long long>& oddsCents, double multiplier);
std::vector<long long> unitsByBisection(const std::vector<long long>& oddsCents, double multiplier);

// The stake table: the header, then one line per row in row order, the
// returns with the given mask. Row numbers past four digits widen the row
// field of every line alike.
QStringList stakeTable(const StakeRun& run, QStringView returnMask = kStakeReturnMask);

// The same table as a list's lines, each made when it is read: the run
// itself is all it holds (16 bytes a row). Its lines stand in the order of a
// sorted list already: the header first, then row 1, 2, ...
class StakeTable : public OrderedLines {
public:
    explicit StakeTable(StakeRun run, QStringView returnMask = kStakeReturnMask);
    const StakeRun& run() const { return run_; }
    // The run handed back, the table left empty, so that its arrays can hold
    // the next one.
    StakeRun release();
    int count() const override { return int(run_.rows()) + 1; }
    QString line(int index) const override;  // 0: the header; "" outside

private:
    StakeRun run_;
    QString returnMask_;
    int rowWidth_ = 4, unitsWidth_ = 4, returnWidth_ = 8;
};

// The statistics labels after a run: the unit total (as staked, with a blank
// in front) and the worst and the best row's payout per staked unit.
QString unitTotalLabel(const StakeRun& run);
QString smallestPayoutLabel(const StakeRun& run);
QString largestPayoutLabel(const StakeRun& run);

// The main program's payout check, which its caller runs after the
// distribution: the warning shown when the best row would pay more than the
// cap.
std::optional<Message> payoutWarning(const StakeRun& run, float maxOdds, const QString& title = kBanner);

// "Optimalizálás" of a window's key list, as the editions of the main program
// run it over the odds of its rows (List3): the level read from its box, the
// distribution, the stake table and labels, and the payout check. What
// differs between the editions is the form.
struct KeyStakeForm {
    StakeHalving halving = StakeHalving::WhenAllEven;
    QStringView returnMask = kStakeReturnMask;
    QString title = kBanner;
};
struct KeyStakes {
    bool levelReset = false;             // the level box is to show "2"
    std::shared_ptr<const StakeTable> table;  // none when the key list has no rows
    QString unitTotal, smallestPayout, largestPayout;
    std::optional<Message> warning;

    bool empty() const { return !table; }
    const StakeRun& run() const { return table->run(); }
};
// What the trials of one automatic search share: the odds of the key list's
// rows in hundredths, read once (the list does not change while the search
// runs), and the arrays of the tables it made, taken back for the next trial
// once nothing shows them any more. A trial gives the same table as a run
// without it.
class StakeSearchWork {
public:
    const std::vector<long long>& oddsCents(const OddsColumn& rowOdds, const std::function<void()>& working = {});
    // What every spread over those odds reads first, read once for all
    // trials (after oddsCents): the cheapest row (0-based) and the sum of
    // 1 / odds.
    struct OddsFigures {
        std::size_t cheapest = 0;
        double inverseSum = 0;
    };
    const OddsFigures& oddsFigures(const std::function<void()>& working = {});
    // A run whose arrays come from a table no one holds but this, if any.
    StakeRun spareRun();
    std::shared_ptr<const StakeTable> keep(std::shared_ptr<StakeTable> table);

private:
    bool read_ = false;
    std::vector<long long> oddsCents_;
    std::optional<OddsFigures> figures_;
    std::vector<std::shared_ptr<StakeTable>> made_;
};

KeyStakes optimiseKeyList(const QString& levelText, const OddsColumn& rowOdds, float maxOdds,
                          const KeyStakeForm& form = {}, const std::function<void()>& working = {},
                          StakeSearchWork* search = nullptr);

// The key list's rows as "opti.txt" needs them: how many, whether row `row`
// (1-based) is marked over the maximum odds (its line begins with "*"), and
// its text. Marked rows get no line, but the others keep their numbers.
struct KeyRowsView {
    std::size_t count = 0;
    std::function<bool(std::size_t row)> marked;
    std::function<QString(std::size_t row)> text;
};
KeyRowsView keyRowsOf(const QStringList& rows);

// Whether the rows of a key list whose line begins with "*" get no line in
// "opti.txt" (the main program's rows over the maximum odds) or are written
// as any other row (stakespread, where "*" marks nothing).
enum class MarkedRows { LeftOut, Written };

// The message that refuses the file when a row that gets a line has a stake
// that does not fit its fields; nothing when every line fits. The second
// form takes a key list's rows (List2) as they are held, calling `working`
// now and then, as the check goes over every row.
std::optional<Message> stakeFileRefusal(const StakeRun& run, const KeyRowsView& rows);
std::optional<Message> stakeFileRefusal(const StakeRun& run, const KeyRows& rows,
                                        MarkedRows marked = MarkedRows::LeftOut,
                                        const std::function<void()>& working = {});

// Writes "opti.txt" from the run: one stake line per unmarked row (its
// stake-table line in the standard widths), in key-list order, rows beyond
// the run or the key list left out. Check stakeFileRefusal first. False when
// the file cannot be written or a row's stake does not fit. The second form
// writes a key list's rows (List2) from their cells, calling `working` now
// and then.
bool writeStakeFile(const QString& path, const StakeRun& run, const KeyRowsView& rows);
bool writeStakeFile(const QString& path, const StakeRun& run, const KeyRows& rows,
                    const std::function<void()>& working = {}, MarkedRows marked = MarkedRows::LeftOut);

// The message of an "opti.txt" that could not be written.
Message stakeFileFailed(const QString& path);

// The automatic search: the multipliers 2 to 20 in turn, each run through
// `spreadCents` (the difference of the two payout labels, in hundredths, as
// they are shown); the first multiplier with the smallest spread wins.
inline constexpr int kFirstSearchMultiplier = 2;
inline constexpr int kLastSearchMultiplier = 20;
int chooseMultiplier(const std::function<long long(int multiplier)>& spreadCents);

// The automatic search over odds held already (in hundredths): every trial
// made in the arrays of the one before, its spread read off the payout
// labels it would show, and the chosen multiplier's run kept, the same run
// as optimiseStakes gives at it, so that it need not be made again.
// `working` is called after each trial.
struct StakeSearch {
    int multiplier = kFirstSearchMultiplier;
    StakeRun run;
};
StakeSearch searchStakes(const std::vector<long long>& oddsCents, StakeHalving halving,
                         const std::function<void()>& working = {});

// The automatic search as the windows run it ("A"): every trial is a full run
// of the window's optimisation at the level written into its box (`runAt`
// with the level's text), its spread read off the two payout labels it left;
// at the end the chosen level runs once more, so the window shows it.
// Returns the chosen level.
int runAutomaticSearch(const std::function<void(const QString& level)>& runAt,
                       const std::function<QString()>& smallestPayoutShown,
                       const std::function<QString()>& largestPayoutShown);

// A payout label's figure in hundredths, as displayed.
long long labelCents(const QString& labelText);

}  // namespace kx

#pragma once
// stakespread's plain rules: keys appended row by row from their files, each
// row priced from the offer's odds in single precision and shown as a
// ten-character odds text, and the stake units spread over the merged key
// (the suite's stake optimisation, never halved, every row a line of
// "opti.txt").
//
// The merged key can be the largest key of the suite (4 782 969 rows), so the
// rows stay compact (kx::KeyRows), each row's odds a single and its
// hundredths, and every text is made when it is shown or written.
#include <QString>
#include <QStringView>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "common/key_file.h"
#include "common/key_list.h"
#include "common/key_reader.h"
#include "common/message.h"
#include "common/row_odds.h"
#include "common/stake_optimisation.h"

namespace stakespread {

// Called now and then during a step over every row, so that the window can
// paint.
using Poll = std::function<void()>;

// What one load added to the key.
struct KeyAppend {
    int added = 0;
    bool badLine = false;  // a line that is no key row stopped the load there
};

// How a key file is read: every item of its lines, one after the other, is
// a row as the suite's item reader gives it (leading blanks skipped, a
// closed quote's text kept whole, blanks off the end of any other item),
// until the end or an item whose fourth character is not ":" (an empty line
// included): the rows before it stay.
kx::KeyReadRules keyReadRules();
// Appends a key file's rows to `rows`; nothing (no row added, the rows as
// they were) when it cannot be read whole: it cannot be opened, is no file
// or too large for a key, a read failed on the way or it changed while it
// was read (failure, when given, says why).
std::optional<KeyAppend> appendKeyFile(const QString& path, kx::KeyRows& rows, const Poll& poll = {},
                                       kx::ReadFailure* failure = nullptr);
// The box of a load stopped by a bad line.
kx::Message badKeyMessage();

// The odds tables hold at most this many events, whatever the identifier
// file counts.
inline constexpr int kMaxOddsEvents = 999;

// The offer's odds as the row-odds computation reads them: a fresh table, so
// events beyond the lines read are 0, never the odds of an earlier read.
kx::OddsTable readSpreadOdds(const QString& oddsPath, int eventCount);

// A row's odds: the product of its cells' odds taken in single precision,
// however many cells the row has.
float spreadRowOdds(QStringView row, const kx::OddsTable& odds);
// The same for a row held as its cells.
float spreadRowOdds(std::span<const kx::KeyCell> cells, const kx::OddsTable& odds);
// "######.00" right-aligned in ten characters: ".00" for 0, ".50" for a half.
QString rowOddsText(float odds);
// The hundredths the queue reads from a row's odds text.
long long oddsCents(float odds);
// Odds from 0 to below a million: their texts are ten characters led by a
// blank, made and read without the general formatter, and sort as their
// values.
inline bool tenWideOdds(float odds) { return !std::signbit(odds) && odds < 1e6f; }
// Odds of a million and more: their texts are the single's shortest digits,
// zeros to the point and two decimals, led by a digit and wider than ten.
inline bool wideOdds(float odds) { return !std::signbit(odds) && odds >= 1e6f && std::isfinite(odds); }

// What the text of wide odds gives, without the text: its place among such
// texts in text order (by their characters, so "10000000.00" comes between
// "1000000.00" and "1000001.00"), and the hundredths the queue reads from it.
struct WideOddsFigures {
    std::uint64_t order = 0;  // equal for equal texts, and only for them
    long long cents = 0;
    int whole = 0;  // digits before the point
};
WideOddsFigures wideOddsFigures(float odds);

// The odds of every row of the key, in row order, and their hundredths.
struct RowPrices {
    std::vector<float> odds;
    std::vector<long long> cents;
};
RowPrices priceRows(const kx::KeyRows& rows, const kx::OddsTable& odds, const Poll& poll = {});

// The box that refuses a spread over a row priced 0 (its event not in the
// odds file, an outcome not offered): such a row would take every unit.
// Nothing when every row has odds.
std::optional<kx::Message> zeroOddsRefusal(const std::vector<long long>& oddsCents);

// One press of "Optimalizál": the run, and what stopped "opti.txt".
struct Spread {
    kx::StakeRun run;                    // empty when refused
    std::optional<kx::Message> refusal;  // a row priced 0, or a stake too wide for the file
    bool written = false;                // "opti.txt" holds this run
};

// The spread of multiplier × rows units over the rows with these odds (in
// hundredths, from their texts), written to the stake file at `optiPath`
// with each row's text when nothing refuses it. A file that cannot be
// written gives the suite's failure box as refusal.
Spread spreadStakes(const kx::KeyRows& rows, const std::vector<long long>& oddsCents, double multiplier,
                    const QString& optiPath, const Poll& poll = {});
// "Autómatikus": the multiplier 2 to 20 whose payout labels lie closest
// together, the smallest on a tie. Only the spread with the chosen one is
// written afterwards: the file ends as if every trial had been written.
int searchMultiplier(const std::vector<long long>& oddsCents, const Poll& poll = {});

// The search itself: the chosen multiplier and its run, the same run as
// spreadStakes makes at it. Every row priced above 0 (zeroOddsRefusal).
kx::StakeSearch searchSpread(const std::vector<long long>& oddsCents, const Poll& poll = {});
// The spread of a run made already (the search's), written and refused as
// spreadStakes writes and refuses it.
Spread spreadFromRun(const kx::KeyRows& rows, kx::StakeRun run, const QString& optiPath, const Poll& poll = {});

// One press of "Autómatikus" over rows that have odds: the multiplier the box
// is to show and the spread at it. A row priced 0 refuses the spread before
// any trial, as "Optimalizál" at the first multiplier refuses it; otherwise
// the search's chosen run is spread and written.
struct AutomaticSpread {
    int multiplier = kx::kFirstSearchMultiplier;
    Spread spread;
};
AutomaticSpread automaticSpread(const kx::KeyRows& rows, const std::vector<long long>& oddsCents,
                                const QString& optiPath, const Poll& poll = {});

}  // namespace stakespread

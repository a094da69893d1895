#pragma once
// stakespread's plain rules: keys appended row by row from their files, each
// row priced from the offer's odds in single precision and shown as a
// ten-character odds text, and the stake units spread over the merged key
// (the suite's stake optimisation, never halved, every row a line of
// "opti.txt").
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

#include "common/message.h"
#include "common/row_odds.h"
#include "common/stake_optimisation.h"

namespace stakespread {

// What one load added to the key.
struct KeyAppend {
    int added = 0;
    bool badLine = false;  // a line that is no key row stopped the load there
};

// Appends the lines of a key file's text to the rows, each read as one item
// (outer blanks and quotes dropped), until the end or a line whose fourth
// character is not ":" (an empty line included): the rows before it stay.
KeyAppend appendKeyRows(const QString& content, QStringList& rows);
// The same from a file; nothing (no row added) when it cannot be read.
std::optional<KeyAppend> appendKeyFile(const QString& path, QStringList& rows);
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
// "######.00" right-aligned in ten characters: ".00" for 0, ".50" for a half.
QString rowOddsText(float odds);
// The odds text of every row, in row order.
QStringList rowOddsTexts(const QStringList& rows, const kx::OddsTable& odds);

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
// The row odds in hundredths as the queue reads them from their texts.
std::vector<long long> oddsCentsOf(const QStringList& oddsTexts);

// The spread of multiplier × rows units over the rows with these odds (in
// hundredths, from their texts), written to the stake file at `optiPath`
// when nothing refuses it. A file that cannot be written gives the suite's
// failure box as refusal.
Spread spreadStakes(const QStringList& rows, const std::vector<long long>& oddsCents, double multiplier,
                    const QString& optiPath);
// "Autómatikus": the multiplier 2 to 20 whose payout labels lie closest
// together, the smallest on a tie. Only the spread with the chosen one is
// written afterwards: the file ends as if every trial had been written.
int searchMultiplier(const std::vector<long long>& oddsCents);

}  // namespace stakespread

#pragma once
// The stake split of the web-offer edition: the optimisation level stepped by
// its spin button, the multipliers the last optimisation leaves for the key's
// first rows, and "Meghatároz", which divides an amount over those rows in
// proportion to them.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "common/stake_optimisation.h"

namespace yieldtune {

// "Optimalizálás" as this edition runs it: halved as the main program halves,
// the return with one decimal, its boxes under this program's title.
kx::KeyStakeForm stakeForm();

// The level box's text after a step of its spin button. The level is the
// box's leading number rounded to a 16-bit whole number (a half to the even
// neighbour); a number outside that range gives "2". Down: a level below 3
// gives "2", any other one less. Up: one more, and 32767 stays.
QString levelStepUp(const QString& text);
QString levelStepDown(const QString& text);

// The units of the key rows 1 to 250 after the last optimisation, as its
// stake table shows them (halved when all came out even); 0 for a row that
// has none. A row beyond the 250th never gets one.
class StakeMultipliers {
public:
    static constexpr int kRows = 250;

    // The multipliers of a run, in place of the earlier ones.
    void take(const kx::StakeRun& run);
    // The key they were made for is gone: nothing to split by until the next
    // optimisation.
    void clear() { entries_.fill(0); }
    long long at(int row) const { return row >= 1 && row <= kRows ? entries_[std::size_t(row)] : 0; }
    long long sum() const;

private:
    // entry r is row r; entry 0 is never used. Units are kept whole, however
    // many a level hands out.
    std::array<long long, kRows + 1> entries_{};
};

// "Meghatároz": the header and one line per row with a multiplier, its share
// of the amount as a whole number (a half away from zero; the shares are not
// made to add up to the amount). Nothing when the amount is empty, below 1 or
// too large to read, or when no optimisation left a multiplier.
std::optional<QStringList> stakeSplit(const QString& amountText, const StakeMultipliers& multipliers);

inline const QString kStakeSplitHeader = QStringLiteral("    ssz.  összeg");

}  // namespace yieldtune

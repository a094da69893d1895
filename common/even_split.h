#pragma once
// "Egyenletes": the split of a double chance. One event is covered with two
// outcomes; among a = 1..10 units on the first and b = 1..10 on the second,
// the split whose two payouts per staked unit (a·o1/(a+b) and b·o2/(a+b))
// lie closest, compared at four decimals; on a tie the smaller a, then the
// smaller b.
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "common/message.h"

namespace kalvex {

struct EvenSplit {
    int first = 0;   // units on the first outcome
    int second = 0;  // units on the second
    QString ratio;   // the smaller payout over the whole stake, "##0.00"
};
EvenSplit bestEvenSplit(float firstOdds, float secondOdds);

enum class EvenSplitOutcome { NoPick, BadPicks, Split };
struct EvenSplitResult {
    EvenSplitOutcome outcome = EvenSplitOutcome::NoPick;
    EvenSplit split;
};

// From the picks of the offer: exactly one event may carry picks, and it
// must carry exactly two; its first outcome is the first picked of H, D, V.
EvenSplitResult evenSplitOfPicks(const std::vector<qint16>& pickFlag, const std::vector<float>& odds,
                                 int eventCount);

// The three result labels after a run: a, b and the ratio for a split, empty
// texts without a pick; nothing for bad picks, whose message is shown while
// the labels keep what they showed.
std::optional<std::array<QString, 3>> evenSplitLabels(const EvenSplitResult& result);

// "Hibás tippelés !": picks on more than one event, or not two on the one.
kx::Message badDoubleChanceMessage(const QString& title = kx::kBanner);

}  // namespace kalvex

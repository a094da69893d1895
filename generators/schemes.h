#pragma once
// The scheme drivers' rules: which markings they accept and the pick
// patterns they hand to the full system one after another. Each pattern is a
// full system of its own; the window runs "Számol" on it and the rows of all
// patterns make the scheme's key.
#include <QString>
#include <array>
#include <variant>
#include <vector>

#include "common/message.h"
#include "generators/generated_row.h"

namespace kalvex {

// --- "2-7 kétes. 1 k.": every double chance once on its counter ---

// A double chance: an event with exactly two picks; its counter is the third
// outcome.
struct DoubleChance {
    qint16 serial = 0;
    std::array<qint16, 4> flags{};  // [1..3]: the pick flags as pressed
    int counter() const;            // the column whose flag is 0
};

// The cells a run switches, in order: the counter's first, then the others.
std::array<int, 3> doubleChanceSwitchOrder(int counter);

// The double chances of the marking, or the message that refuses it: an event
// with one or three picks (at the lowest such event), then fewer than two or
// more than seven double chances.
std::variant<std::vector<DoubleChance>, kx::Message> doubleChanceScheme(const std::vector<qint16>& pickFlag,
                                                                        int eventCount);
kx::Message noCounterRowMessage();  // no run added a row

// --- the fixed-pick and guided three-chance schemes ---

enum class FixScheme {
    TwoCounters,     // "3-14 fix 2 k.": two events on a counter outcome
    OneCounter,      // "2-14 fix 1 k.": one event on a counter outcome
    RaisedOmitted,   // "3-14 há. v.1": one event raised, one left out
    RaisedTwoOmitted // "4-14 há. v.2": one event raised, two left out
};

// A marked event of a fixed-pick scheme and its fix.
struct FixPosition {
    qint16 serial = 0;
    qint8 fixColumn = 0;
};

// The positions of the marking, or the message that refuses it: an event
// with two or three picks, then a number of events outside the scheme's
// range.
std::variant<std::vector<FixPosition>, kx::Message> fixSchemePositions(FixScheme scheme,
                                                                       const std::vector<qint16>& pickFlag,
                                                                       int eventCount);

// The patterns in the order the scheme runs them: the cells of each, in
// ascending event order, left-out positions absent. The guided schemes then
// run the user's own picks once more for the row of all the fixes; that run
// is not among these patterns.
std::vector<std::vector<RowCell>> fixSchemePatterns(FixScheme scheme, const std::vector<FixPosition>& positions);

// The help box of a guided scheme's button.
kx::Message guidedSchemeHelp(FixScheme scheme);

}  // namespace kalvex

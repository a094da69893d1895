#pragma once
// One turn of the leading-bet stake calculator: the stake on the home win
// (the lead) that wins the desired profit plus the loss run up so far, and
// the two cover stakes on the draw and the away win that each pay back the
// turn's total stake divided by the ratio p. Each stake is rounded to a
// multiple of 100 before the next one is derived from it, and the running
// loss of the series goes on from turn to turn.
//
// No input is checked: a step whose arithmetic fails (a division by zero, a
// result beyond the range of a double) leaves its value at 0 and the turn
// goes on, so home odds of 1 give three stakes of 0; a running loss that
// would leave the signed 32-bit range keeps its old value.
#include <QString>
#include <cstdint>
#include <optional>

namespace fivelead {

// The six boxes as numbers.
struct LeadInputs {
    double homeOdds = 0;   // o1, the lead
    double drawOdds = 0;   // o2
    double awayOdds = 0;   // o3
    double lossSoFar = 0;  // L
    double profit = 0;     // W, the desired profit
    double ratio = 0;      // p, the turn's total stake over what a cover pays back
};

// A box's text as a number: blanks, tabs and line feeds anywhere are
// skipped and the leading number is taken, 0 when there is none. A comma
// reads as the decimal point, as the labels beside the boxes write it.
double readBox(const QString& text);

struct LeadTurn {
    double leadStake = 0;  // s1
    double drawStake = 0;  // s2
    double awayStake = 0;  // s3
    // Each of these is nothing when its arithmetic failed; its label then
    // keeps what it showed.
    std::optional<double> total;   // s1 + s2 + s3
    std::optional<double> net;     // the total less the draw's payout
    std::optional<double> profit;  // what a hit of the lead leaves over the new running loss
    std::int32_t runningLoss = 0;  // the series' loss after this turn
};

LeadTurn leadTurn(const LeadInputs& in, std::int32_t runningLoss);

// 100 × Int((stake + 99) / 100), Int the greatest whole number not above:
// a stake 1 or more above a multiple of 100 goes up to the next one, less
// than 1 above it goes down to it (401 gives 500, 400.37 gives 400).
double roundedStake(double stake);

// A result as the labels show it: a plain number, no thousands separator,
// "." before a fraction and only where the value has one, at the fifteen
// significant digits a double is shown with (1800.0000000000002 is "1800").
QString resultText(double value);

// The history line of a turn: the number of lines the list holds plus 1 in
// two digits or more, ".", then the three stake texts, each right-aligned
// in 8 characters and cut to its last 8.
QString historyLine(int linesHeld, const QString& lead, const QString& draw, const QString& away);

}  // namespace fivelead

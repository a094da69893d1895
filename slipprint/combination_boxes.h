#pragma once
// The combination boxes of a key of n events per row: box k (1 to n) stands
// for playing the rows as k-event combinations and is captioned with the
// number of bets that gives.
#include <QString>

namespace slipprint {

inline constexpr int kMaxCombinationBoxes = 20;
inline constexpr int kFirstBoxLeft = 6885;
inline constexpr int kFirstBoxTop = 615;
inline constexpr int kBoxWidth = 2085;
inline constexpr int kBoxHeight = 210;

// "Egyes kötés  5" for the first box, " 5/2  10" for box k of n. The count
// is exact while it fits in 64 bits (a row of up to 83 events); a larger one
// is written to double precision with its exponent (" 90/20  5.09807402777009E+19").
QString combinationCaption(int n, int k);

// Twips between two boxes: a long key needs its boxes closer to fit.
int combinationBoxGap(int n);
// The top of box k (1-based).
int combinationBoxTop(int n, int k);

}  // namespace slipprint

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

// C(n, k), exact for n up to 20.
double combinationCount(int n, int k);

// "Egyes kötés  5" for the first box, " 5/2  10" for box k of n.
QString combinationCaption(int n, int k);

// Twips between two boxes: a long key needs its boxes closer to fit.
int combinationBoxGap(int n);
// The top of box k (1-based).
int combinationBoxTop(int n, int k);

}  // namespace slipprint

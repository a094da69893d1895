#pragma once
// The largest key of the suite: the full system of 14 events with three picks
// each, 3^14 rows, is the largest key the main program builds. Every
// transformation whose result would otherwise grow without bound (extensions,
// breakdowns, products) stops there, and says so before it changes anything,
// so that a user never waits for a key no other program of the suite could
// take.
#include "common/message.h"

namespace kx {

inline constexpr long long kLargestDerivedKey = 4782969;  // 3^14

// Whether a result of rows rows passes the largest key.
constexpr bool exceedsLargestKey(long long rows) { return rows > kLargestDerivedKey; }

// The refusal of a result larger than the largest key.
inline Message largestKeyRefusal() {
    return critical(QStringLiteral("Maximum 4782969 sor generálható !"), QStringLiteral("Dorvak-Soft/2010"));
}

}  // namespace kx

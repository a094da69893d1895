#pragma once
// The offer and the picks of a program with an odds grid: what its grid
// shows and its generators read. Cell k = (event - 1) x 3 + column (1 H,
// 2 D, 3 V) of Odds and PickFlag; 0 odds is an outcome not offered.
#include <QString>
#include <array>
#include <vector>

#include "common/offer_files.h"

namespace kx {

struct OddsSheet {
    // offer
    float MaxOdds = 2000;
    qint16 EventCount = 0;
    qint16 CellCount = 0;
    std::vector<float> Odds = std::vector<float>(kOddsTableSize, 0.0f);
    QString DecimalSep;
    int DecimalChar = 0;
    qint16 OddsChanged = 0;  // odds typed since the last save
    std::array<QString, 4> ColumnTitle{QString(), QStringLiteral("hazai"), QStringLiteral("döntetlen"),
                                       QStringLiteral("vendég")};

    // pick state: kept together by every operation that sets or clears picks
    std::vector<qint16> PickFlag = std::vector<qint16>(kOddsTableSize, 0);
    std::vector<qint16> EventPickCount = std::vector<qint16>(kMaxEvents + 1, 0);
    qint16 PickTotal = 0;
    qint16 PickedEventTotal = 0;
};

}  // namespace kx

#pragma once
// The main program's shared state: what the window's subsystems meet through.
// The core fills it at start; the generators read it afresh at every run.
#include <QString>
#include <array>
#include <vector>

#include "common/offer_files.h"

namespace kalvex {

struct KalvexState {
    // offer
    float MaxOdds = 2000;
    qint16 EventCount = 0;
    qint16 CellCount = 0;
    std::vector<float> Odds = std::vector<float>(kx::kOddsTableSize, 0.0f);
    std::vector<qint16> SerialByIdentifier = std::vector<qint16>(kx::kIdentifierRange, 0);
    QString DecimalSep;
    int DecimalChar = 0;

    // toggles
    qint16 OddsView = 1;
    qint16 ResultView = 1;
    qint16 FixFillMode = -1;
    qint16 OddsChanged = 0;
    std::array<QString, 4> ColumnLetter{QString(), QStringLiteral(" H"), QStringLiteral(" D"), QStringLiteral(" V")};
    std::array<QString, 4> ColumnTitle{QString(), QStringLiteral("hazai"), QStringLiteral("döntetlen"),
                                       QStringLiteral("vendég")};

    // pick state: kept together by every operation that sets or clears picks
    std::vector<qint16> PickFlag = std::vector<qint16>(kx::kOddsTableSize, 0);
    std::vector<qint16> EventPickCount = std::vector<qint16>(kx::kMaxEvents + 1, 0);
    qint16 PickTotal = 0;
    qint16 PickedEventTotal = 0;
};

}  // namespace kalvex

#pragma once
// The main program's shared state: what the window's subsystems meet through.
// The core fills it at start; the generators read it afresh at every run.
#include <QString>
#include <array>
#include <vector>

#include "common/odds_sheet.h"

namespace kalvex {

// The odds grid's sheet (offer and picks) and the main program's own state.
struct KalvexState : kx::OddsSheet {
    std::vector<qint16> SerialByIdentifier = std::vector<qint16>(kx::kIdentifierRange, 0);

    // toggles
    qint16 OddsView = 1;
    qint16 ResultView = 1;
    qint16 FixFillMode = -1;
    std::array<QString, 4> ColumnLetter{QString(), QStringLiteral(" H"), QStringLiteral(" D"), QStringLiteral(" V")};

};

}  // namespace kalvex

#include "slipprint/row_odds.h"

#include "common/numbers.h"

namespace slipprint {

QString rowOddsItem(int index, double odds) {
    return QStringLiteral("   ") + kx::Format(double(index + 1), u"##0") + QStringLiteral("  ") +
           kx::Format(odds, u"###0.00");
}

}  // namespace slipprint

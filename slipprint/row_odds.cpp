#include "slipprint/row_odds.h"

#include "common/key_file.h"
#include "common/numbers.h"
#include "common/offer_files.h"
#include "slipprint/slip_run.h"

namespace slipprint {

OddsTable emptyOddsTable() { return OddsTable(std::size_t(kx::kOddsTableSize), 0.0f); }

double rowOdds(const QString& row, const OddsTable& odds) {
    double product = 1;
    for (const SlipCell& cell : rowCells(row)) {
        const int column = cell.pick == QLatin1String("H")   ? 1
                           : cell.pick == QLatin1String("D") ? 2
                           : cell.pick == QLatin1String("V") ? 3
                                                             : 0;
        if (column == 0 || !kx::isKnownSerial(cell.serial)) return 0;
        const int index = kx::cellIndex(cell.serial, column);
        if (index >= int(odds.size())) return 0;
        product *= double(odds[std::size_t(index)]);
    }
    return product;
}

QString rowOddsItem(int index, double odds) {
    return QStringLiteral("   ") + kx::Format(double(index + 1), u"##0") + QStringLiteral("  ") +
           kx::Format(odds, u"###0.00");
}

}  // namespace slipprint

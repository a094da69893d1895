#include "common/row_odds.h"

#include "common/key_file.h"
#include "common/offer_files.h"

namespace kx {

OddsTable emptyOddsTable() { return OddsTable(std::size_t(kOddsTableSize), 0.0f); }

namespace {

int oddsColumn(QChar letter) {
    switch (letter.unicode()) {
    case u'H': return 1;
    case u'D': return 2;
    case u'V': return 3;
    default: return 0;
    }
}

}  // namespace

double rowOdds(QStringView row, const OddsTable& odds, const CellRule& rule) {
    double product = 1;
    const int cells = cellCount(row);
    for (int c = 0; c < cells; ++c) {
        const int serial = cellSerial(row, c);
        const QChar letter = cellLetter(row, c);
        if (rule && rule(serial, letter) == CellPrice::One) continue;
        const int column = oddsColumn(letter);
        if (column == 0 || !isKnownSerial(serial)) return 0;
        const int index = cellIndex(serial, column);
        if (index >= int(odds.size())) return 0;
        product *= double(odds[std::size_t(index)]);
    }
    return product;
}

}  // namespace kx

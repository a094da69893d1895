#include "guided/doublechance/double_chance_key.h"

#include <cstdint>

#include "common/numbers.h"
#include "common/offer_files.h"

namespace doublechance {

std::vector<DoubleChanceRow> doubleChanceKey(const LeadPatternTable& table, std::span<const EventLine> lines,
                                             std::span<const float> odds, qint32 maximumOdds) {
    const std::size_t used = std::min(std::size_t(table.events()), lines.size());
    std::vector<DoubleChanceRow> key;
    key.reserve(std::size_t(table.rowCount()));
    for (int r = 0; r < table.rowCount(); ++r) {
        DoubleChanceRow row;
        row.picks.reserve(used);
        for (std::size_t j = 0; j < used; ++j) {
            const EventLine& line = lines[j];
            const QString& letter = table.takesLead(r, int(j)) ? line.lead : line.second;
            // an unchecked serial beyond three digits or the odds table counts odds 0
            const double value = lineSerial(line);
            const int serial = value >= 1 && value <= 999 ? int(value) : 0;
            const int column = pickColumn(letter);
            row.picks.push_back({serial, letter.isEmpty() ? QChar() : letter.front()});
            float pickOdds = 0;
            if (serial > 0 && column > 0 && std::size_t(kx::cellIndex(serial, column)) < odds.size())
                pickOdds = odds[std::size_t(kx::cellIndex(serial, column))];
            row.rowOdds *= pickOdds;
        }
        row.overCap = double(row.rowOdds) > double(maximumOdds);
        key.push_back(std::move(row));
    }
    return key;
}

qint32 maximumOddsCap(double recorded) {
    // compared as doubles first: a huge value has no whole number to round to
    if (!(recorded > -2147483649.0 && recorded < 2147483648.0)) return 0;
    const long long whole = kx::RoundBankers(recorded);
    return whole >= INT32_MIN && whole <= INT32_MAX ? qint32(whole) : 0;
}

std::vector<kx::KeyCell> keyCells(const DoubleChanceRow& row) {
    std::vector<kx::KeyCell> cells;
    cells.reserve(row.picks.size());
    for (const kx::KeyPick& pick : row.picks)
        cells.push_back({qint16(pick.serial), qint8(pickColumn(QString(pick.letter)))});
    return cells;
}

}  // namespace doublechance

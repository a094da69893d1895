#include "guided/doublechance/double_chance_key.h"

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

QString rowOddsText(float rowOdds) { return kx::Format(rowOdds, u"####.00").rightJustified(8, u' '); }

}  // namespace doublechance

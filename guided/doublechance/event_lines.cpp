#include "guided/doublechance/event_lines.h"

#include <algorithm>
#include <vector>

#include "common/numbers.h"
#include "common/offer_files.h"

namespace doublechance {

void swapChances(EventLine& line) {
    std::swap(line.lead, line.second);
    std::swap(line.leadOdds, line.secondOdds);
}

QString leftLetterBox(const QString& text) {
    const QString letter = text.toUpper();
    return pickColumn(letter) != 0 ? letter : QString();
}

QString leftSerialBox(const QString& text) { return kx::Format(kx::Val(text), u"##0"); }

QString pickOddsText(const EventLine& line, const QString& letter, std::span<const float> odds) {
    const int column = pickColumn(letter);
    const double serial = lineSerial(line);
    if (column == 0 || !(serial >= 1 && serial <= kx::kMaxEvents)) return {};
    const auto index = std::size_t(kx::cellIndex(int(serial), column));
    return kx::Format(index < odds.size() ? odds[index] : 0.0f, u"#0.00");
}

double lineSerial(const EventLine& line) { return kx::RoundHalfAway(kx::Val(line.serial), 0); }

int pickColumn(const QString& letter) {
    if (letter == u"H") return 1;
    if (letter == u"D") return 2;
    if (letter == u"V") return 3;
    return 0;
}

std::optional<kx::Message> checkEventLines(std::span<const EventLine> lines, int used, int eventCount) {
    const kx::Message refusal = kx::critical(QStringLiteral("Hibás tippelés !"), QStringLiteral("© KALVEX"));
    if (int(lines.size()) < used) return refusal;
    std::vector<int> serials;
    for (const EventLine& line : lines.first(std::size_t(used))) {
        const int lead = pickColumn(line.lead);
        const int second = pickColumn(line.second);
        if (lead == 0 || second == 0 || lead == second) return refusal;
        const double serial = lineSerial(line);
        if (!(serial >= 1 && serial <= eventCount)) return refusal;
        serials.push_back(int(serial));
    }
    std::sort(serials.begin(), serials.end());
    if (std::adjacent_find(serials.begin(), serials.end()) != serials.end()) return refusal;
    return std::nullopt;
}

}  // namespace doublechance

#include "kalvex/random/odds_evenness.h"

#include <algorithm>

#include "common/numbers.h"
#include "common/text_file.h"

namespace kalvex {

namespace {
constexpr double kMissingDraw = 22.22;
}

double evennessMeasure(double home, double draw, double away) {
    const double d = draw == 0 ? kMissingDraw : draw;
    return 10 * (home * home + d * d + away * away);
}

QString evennessLine(const EventOdds& e) {
    return kx::Format(evennessMeasure(e.home, e.draw, e.away), u"0000") + u' ' +
           (QStringLiteral("  ") + kx::Format(e.home, u"#0.00")).right(5) + u' ' + kx::Format(e.draw, u"#0.00") +
           u' ' + kx::Format(e.away, u"#0.00") + QStringLiteral("  ") + kx::Format(double(e.serial), u"000");
}

QStringList evennessOrder(const std::vector<EventOdds>& events) {
    struct Entry {
        double measure;  // as the line shows it
        QString line;
    };
    std::vector<Entry> entries;
    entries.reserve(events.size());
    for (const EventOdds& e : events) {
        const QString line = evennessLine(e);
        entries.push_back({kx::Val(kx::Format(evennessMeasure(e.home, e.draw, e.away), u"0000")), line});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.measure != b.measure) return a.measure < b.measure;
        return kx::compareCp1250(a.line, b.line) < 0;
    });
    QStringList lines;
    lines.reserve(qsizetype(entries.size()));
    for (const Entry& e : entries) lines.append(e.line);
    return lines;
}

}  // namespace kalvex

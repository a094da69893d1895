#include "offerentry/odds_lines.h"

#include <cmath>

#include "common/numbers.h"
#include "common/text_file.h"
#include "offerentry/messages.h"

namespace offerentry {

bool readsAsNumber(const QString& text) {
    const QString t = kx::trimBlanks(text);
    if (t.endsWith(u'-') || t.endsWith(u'+')) {
        const QString body = t.left(t.size() - 1);
        return !body.startsWith(u'-') && !body.startsWith(u'+') && kx::IsNumber(body);
    }
    return kx::IsNumber(t);
}

QStringList offerLines(const QStringList& kept) {
    QStringList lines;
    for (const QString& line : kept) {
        const QString s = kx::trimBlanks(line);
        if (s.size() >= 3 && s[2] == u' ') continue;
        if (!readsAsNumber(s.left(5))) continue;
        if (s.size() >= 5 && s[4] == u'-') {
            // a number ending in a minus marks the line before it as withdrawn
            if (!lines.isEmpty()) lines.removeLast();
            continue;
        }
        lines.append(s);
    }
    lines.removeIf([](const QString& s) { return s.size() >= 16 && kx::trimBlanks(s.mid(6, 10)).isEmpty(); });
    return lines;
}

ColumnSetting checkColumn(const QString& boxText, int defaultColumn) {
    const double value = kx::Val(boxText);
    if (std::abs(value - defaultColumn) > 4) return {double(defaultColumn), true, kx::SignForm(defaultColumn)};
    return {value, false, boxText};
}

std::vector<kx::OfferEvent> offerEvents(const QStringList& lines, const OddsColumns& columns) {
    std::vector<kx::OfferEvent> events;
    auto odds = [](const QString& s, int column) { return float(kx::Val(s.mid(column - 1, 4))); };
    for (const QString& s : lines) {
        kx::OfferEvent e{s.left(5), QString(), odds(s, columns.home), odds(s, columns.draw), odds(s, columns.away)};
        if (kx::oddsFileLine(e.OddsHome, e.OddsDraw, e.OddsAway, kx::OddsForm::Blank)
                .startsWith(QLatin1String("0.00 0.00")))
            continue;
        events.push_back(e);
    }
    return events;
}

kx::Message tooManyLinesMessage() {
    return {QStringLiteral("Maximum 999 sorű lehet a kalvex (odds) ajánlat!") + kx::CR +
                QStringLiteral("         Töröljön ki sorokat!"),
            kx::MsgIcon::Critical, kBanner};
}

}  // namespace offerentry

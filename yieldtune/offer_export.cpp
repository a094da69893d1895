#include "yieldtune/offer_export.h"

#include "common/numbers.h"
#include "yieldtune/offer_rows.h"
#include "yieldtune/saved_offer.h"

namespace yieldtune {

std::optional<kx::Message> exportRefusal(int rowCount) {
    if (rowCount >= 2 && rowCount <= 999) return std::nullopt;
    return kx::critical(QStringLiteral("Az ajánlat 2 - 999 eseményből állhat !"), kTitle);
}

int startColumn(const QString& boxText) {
    const long long column = kx::RoundBankers(kx::Val(boxText));
    if (column == 0) return 19;
    return int(std::clamp<long long>(column, -1, 1 << 20));
}

kx::OfferFileSet exportedOffer(const QStringList& rows, int column) {
    QStringList programme, identifiers, odds;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int p = int(i) + 1;
        const QString& row = rows[i];
        const RowOdds read = readRowOdds(row);
        const OddsCellTexts cells = oddsCellTexts(read);
        const float home = float(kx::Val(cells.home)), draw = float(kx::Val(cells.draw)),
                    away = float(kx::Val(cells.away));
        const QString text = column >= 1 && read.textEnd > column ? row.mid(column - 1, read.textEnd - column) : QString();
        programme.append(kx::Format(double(p), u"00000") + u' ' + text + u' ' + kx::Format(home, u"0.00") + u' ' +
                         kx::Format(draw, u"0.00") + u' ' + kx::Format(away, u"0.00"));
        identifiers.append(kx::identifierFileLine(p, kx::identifierText(p)));
        odds.append(kx::oddsFileLine(home, draw, away, kx::OddsForm::Comma));
    }
    return {programme, identifiers, odds};
}

}  // namespace yieldtune

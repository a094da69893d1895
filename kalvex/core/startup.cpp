#include "kalvex/core/startup.h"

#include "common/ini_file.h"
#include "common/text_file.h"

namespace kalvex {

const kx::LoadOfferSpec& loadOfferSpec() {
    using kx::CR;
    using kx::MsgIcon;
    static const kx::LoadOfferSpec spec = [] {
        kx::LoadOfferSpec s;
        s.minEvents = 2;
        s.maxEvents = 999;
        s.noParameters = kx::noParameterFile(QStringLiteral("Dorvak-Soft/2010"));
        s.noIdentifiers = {QStringLiteral("Nincs AZONOSÍTÓ file !") + CR +
                               QStringLiteral("A PAGEREADER programmal rögzitse az aktuális ajánlatot!"),
                           MsgIcon::Critical, kBanner};
        s.badCount = {QStringLiteral("Minimum 2, maximum 999 fogadás lehet !") + CR +
                          QStringLiteral("Hibás kézi (vagy teletext) rögzítés!"),
                      MsgIcon::Critical, QStringLiteral("Dorvak-Soft/2010")};
        s.noIdentifiers2 = {QStringLiteral("Nincs AZONOSÍTÓ file !"), MsgIcon::Critical, kBanner};
        return s;
    }();
    return spec;
}

DecimalCheck decimalPointCheck(int previousDecimalChar) { return kx::decimalPointCheck(previousDecimalChar); }

QStringList programmeList(const QStringList& lines) {
    QStringList out;
    for (qsizetype n = 1; n <= lines.size(); ++n) {
        const QString line = kx::trimBlanks(lines[n - 1]);
        out.append(n % 2 == 0 ? QStringLiteral("     ") + line : line);
    }
    return out;
}

}  // namespace kalvex

#include "keytransform/bankadd/start_up.h"

namespace bankadd {

const kx::LoadOfferSpec& offerSpec() {
    static const kx::LoadOfferSpec spec = [] {
        kx::LoadOfferSpec s;
        s.checkCount = false;
        s.noParameters = kx::noParameterFile(QStringLiteral("Dorvak-Soft/2010"));
        s.noIdentifiers = kx::critical(QStringLiteral("Nincs AZONOSÍTÓ file !"), QStringLiteral("Dorvak-Soft/2015"));
        s.parameterCountCheck = kx::ParameterCountCheck::AfterIdentifiers;
        s.badParameterCount = kx::badParameterFile(QStringLiteral("Dorvak-Soft/2010"));
        return s;
    }();
    return spec;
}

QStringList identifierListLines(const QStringList& identifierLines) {
    QStringList lines;
    lines.reserve(identifierLines.size());
    for (const QString& line : identifierLines) lines.append(QChar(u' ') + line);
    return lines;
}

}  // namespace bankadd

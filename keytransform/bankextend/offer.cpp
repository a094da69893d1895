#include "keytransform/bankextend/offer.h"

namespace bankextend {

namespace {

kx::LoadOfferSpec makeSpec() {
    const QString title2010 = QStringLiteral("Dorvak-Soft/2010");
    const kx::Message noIdentifiers = kx::critical(QStringLiteral("Nincs AZONOSÍTÓ file !"), kx::kBanner);
    kx::LoadOfferSpec spec;
    spec.checkCount = true;
    spec.minEvents = 2;
    spec.maxEvents = 999;
    spec.noParameters = kx::noParameterFile(title2010);
    spec.noIdentifiers = noIdentifiers;
    spec.badCount = kx::badParameterFile(title2010);
    spec.noIdentifiers2 = noIdentifiers;
    spec.parameterCountCheck = kx::ParameterCountCheck::None;
    return spec;
}

}  // namespace

const kx::LoadOfferSpec& offerSpec() {
    static const kx::LoadOfferSpec spec = makeSpec();
    return spec;
}

}  // namespace bankextend

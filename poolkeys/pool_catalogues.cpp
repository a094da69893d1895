#include "poolkeys/pool_catalogues.h"

namespace poolkeys {

namespace {

forms::CatalogueVariant poolCatalogue(const QString& form, const QString& folder, const QString& file,
                                      const QString& caption) {
    forms::CatalogueVariant v;
    v.formName = form;
    v.folder = folder;
    v.file = file;
    v.caption = caption;
    v.sorted = true;
    v.trimAdded = true;
    v.choiceNeedsText = true;
    v.isHeading = isCatalogueHeading;
    v.noLineTitle = QStringLiteral("© Dorvak-Soft/2010");
    return v;
}

}  // namespace

bool isCatalogueHeading(const QString& line) {
    if (line.size() < 3) return true;
    return line[0] == u'v' || line[0] == u'V' || line[2] != u'_';
}

forms::CatalogueVariant partialKeyCatalogue() {
    return poolCatalogue(QStringLiteral("gyari"), kPartialFolder, QStringLiteral("totok.inf"),
                         QStringLiteral(" Eddigi beépített kulcsok !"));
}

forms::CatalogueVariant guidedKeyCatalogue() {
    return poolCatalogue(QStringLiteral("gyarit"), kGuidedFolder, QStringLiteral("Totovt.inf"),
                         QStringLiteral(" Eddigi beépített vezetéses kulcsok !"));
}

forms::CatalogueVariant oneErrorKeyCatalogue() {
    return poolCatalogue(QStringLiteral("gyariv"), kOneErrorFolder, QStringLiteral("Totov.inf"),
                         QStringLiteral(" Eddigi beépített vezetéses kulcsok !"));
}

}  // namespace poolkeys

#include "keyswap/key_catalogues.h"

#include "keyswap/abstract_key_load.h"

namespace keyswap {

using forms::CatalogueVariant;

CatalogueVariant builtInKeyCatalogue() {
    CatalogueVariant v;
    v.formName = QStringLiteral("gyari");
    v.folder = kKeyFolder;
    v.file = kKeyCatalogue;
    v.caption = QStringLiteral(" Eddigi beépített kulcsok !");
    v.sorted = true;
    v.secondView = CatalogueVariant::SecondView::Offered;
    return v;
}

CatalogueVariant combinationKeyCatalogue() {
    CatalogueVariant v;
    v.formName = QStringLiteral("gyarik");
    v.folder = kCombinationFolder;
    v.file = kCombinationCatalogue;
    v.caption = QStringLiteral(" Eddigi beépített kombinációs kulcsok !");
    v.sorted = false;
    v.secondView = CatalogueVariant::SecondView::Disabled;
    return v;
}

}  // namespace keyswap

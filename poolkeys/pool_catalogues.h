#pragma once
// poolkeys' catalogue windows, three instances of the suite's one catalogue
// window: gyari on the partial pool keys of "Totok", gyarit on the
// faultless guided keys of "Totovt", gyariv on the one-error guided keys of
// "Totov". A line is a heading when it begins with "v" or "V" or its third
// character is not "_"; "Kiválaszt" hands back the selected key line.
#include <QString>

#include "forms/key_catalogue_window.h"

namespace poolkeys {

inline const QString kGuidedFolder = QStringLiteral("Totovt");
inline const QString kOneErrorFolder = QStringLiteral("Totov");
inline const QString kPartialFolder = QStringLiteral("Totok");

bool isCatalogueHeading(const QString& line);

forms::CatalogueVariant partialKeyCatalogue();   // gyari
forms::CatalogueVariant guidedKeyCatalogue();    // gyarit
forms::CatalogueVariant oneErrorKeyCatalogue();  // gyariv

}  // namespace poolkeys

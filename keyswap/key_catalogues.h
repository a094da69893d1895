#pragma once
// keyswap's two catalogue windows: "gyari" on the built-in keys of "kkulcs",
// sorted, with the second view by events; "gyarik" on the combination keys
// of "kkkulcs", in the file's order, its view options disabled. "Kiválaszt"
// hands the chosen line back; the main window shows it in Label4, puts its
// name into CMDialog1 and loads the key from the folder.
#include "forms/key_catalogue_window.h"

namespace keyswap {

forms::CatalogueVariant builtInKeyCatalogue();    // gyari
forms::CatalogueVariant combinationKeyCatalogue();  // gyarik

}  // namespace keyswap

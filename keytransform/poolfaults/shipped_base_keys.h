#pragma once
// The base keys shipped in "Totoi": for m = 13 and 14 positions and p = m − 1
// and m − 2, every p-subset of the m positions, one base row each, in the
// order of the subsets. A key file's name is "mm_pp_rows.txt", twelve
// characters, as the catalogue's name field needs.
#include <QString>
#include <QStringList>
#include <vector>

namespace poolfaults {

struct ShippedBaseKey {
    QString name;         // "13_12_13.txt"
    QString description;  // the catalogue line's text after the name
    QStringList lines;
};

std::vector<ShippedBaseKey> shippedBaseKeys();
// "totoi.inf": one line per shipped key, in the catalogue's order.
QStringList shippedCatalogue();

inline const QString kBaseKeyFolder = QStringLiteral("Totoi");
inline const QString kBaseKeyCatalogue = QStringLiteral("totoi.inf");

}  // namespace poolfaults

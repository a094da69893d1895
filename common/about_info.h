#pragma once
// What the about box shows and opens: the installation's texts about the
// maker and its web address, and the documentation of the product family's
// menu program found in the application folder.
#include <QString>
#include <QStringList>
#include <array>

namespace kx {

// The installation's settings file of the about box: section [INFO], key
// "web" for the maker's web address and "sor1" ... "sor9" for the lines of
// fixed text. Missing keys keep neutral defaults.
inline const QString kAboutSettingsFile = QStringLiteral("info.ini");

struct AboutInfo {
    QString webAddress;
    QStringList lines;
};
AboutInfo readAboutInfo(const QString& appFolder);

// The menu programs of the product family and the document each ships, in
// the order they are looked for; this suite's launcher comes last.
struct ProductDocument {
    QString program;
    QString document;
};
const std::array<ProductDocument, 5>& productDocuments();

// The full path of the document that belongs to the last menu program of the
// list found in the folder as an ordinary file, or, when none is, as a hidden
// one; "" when the folder holds none of them (the program runs from a folder
// the product does not know). A program counts under its own name and under
// the name without ".exe" that this platform gives it.
QString findDocumentation(const QString& appFolder);

}  // namespace kx

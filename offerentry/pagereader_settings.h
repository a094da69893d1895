#pragma once
// pagereader's settings files in its application folder: "bealtext.txt" (the
// three odds columns), "pozicio.txt" (the window's left and top edge in
// twips), and "pagereader.ini" (the addresses of the teletext pages its two
// links open).
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/file_reading.h"

namespace offerentry {

inline const QString kColumnsFileName = QStringLiteral("bealtext.txt");
inline const QString kPositionFileName = QStringLiteral("pozicio.txt");
inline const QString kLinksFileName = QStringLiteral("pagereader.ini");

// The values of a settings file in order, separated by blanks, commas or line
// ends; nothing when the file cannot be read (failure, when given, says why).
std::optional<QStringList> readSettingsValues(const QString& path, kx::ReadFailure* failure = nullptr);

// One line of numbers, each in the plain print form: a blank in place of the
// sign (a minus when negative), the shortest decimal text, a blank after it.
QString settingsLine(const std::vector<double>& values);
bool writeSettingsLine(const QString& path, const std::vector<double>& values);

// The two link addresses. The file has a section [teletext] with the keys
// host, offerpage (the offer's page 878-02) and homepage; a missing key takes
// its default, and an address that is not http or https is replaced by the
// default one, so the links never open anything but a web page.
struct LinkAddresses {
    QString offerPage;
    QString homePage;
};
LinkAddresses readLinkAddresses(const QString& appFolder);

}  // namespace offerentry

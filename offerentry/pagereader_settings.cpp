#include "offerentry/pagereader_settings.h"

#include <QUrl>

#include "common/ini_file.h"
#include "common/numbers.h"
#include "common/text_file.h"

namespace offerentry {

std::optional<QStringList> readSettingsValues(const QString& path, kx::ReadFailure* failure) {
    auto content = kx::readTextFile(path, failure);
    if (!content) return std::nullopt;
    QStringList values;
    QString current;
    for (QChar c : *content + u'\n') {
        if (c == u' ' || c == u',' || c == u'\r' || c == u'\n' || c == u'\t') {
            if (!current.isEmpty()) values.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    return values;
}

QString settingsLine(const std::vector<double>& values) {
    QString line;
    for (double v : values) line += (v < 0 ? QStringLiteral("-") + kx::Shortest(-v) : u' ' + kx::Shortest(v)) + u' ';
    return line;
}

bool writeSettingsLine(const QString& path, const std::vector<double>& values) {
    return kx::writeLines(path, {settingsLine(values)});
}

namespace {

const QString kDefaultHost = QStringLiteral("https://teletext.example");
const QString kDefaultOfferPage = QStringLiteral("/878/02");
const QString kDefaultHomePage = QStringLiteral("/");

bool isWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString joined(QString host, const QString& path) {
    while (host.endsWith(u'/')) host.chop(1);
    return path.startsWith(u'/') ? host + path : host + u'/' + path;
}

}  // namespace

LinkAddresses readLinkAddresses(const QString& appFolder) {
    const QString file = kx::fileInFolder(appFolder, kLinksFileName);
    auto value = [&file](const char* key, const QString& fallback) {
        const QString v = kx::ReadIniString(QStringLiteral("teletext"), QString::fromLatin1(key), file).trimmed();
        return v.isEmpty() ? fallback : v;
    };
    const QString host = value("host", kDefaultHost);
    LinkAddresses links{joined(host, value("offerpage", kDefaultOfferPage)),
                        joined(host, value("homepage", kDefaultHomePage))};
    if (!isWebAddress(links.offerPage)) links.offerPage = joined(kDefaultHost, kDefaultOfferPage);
    if (!isWebAddress(links.homePage)) links.homePage = joined(kDefaultHost, kDefaultHomePage);
    return links;
}

}  // namespace offerentry

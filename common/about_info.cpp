#include "common/about_info.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

#include "common/ini_file.h"
#include "common/text_file.h"

namespace kx {

namespace {

const QString kDefaultWebAddress = QStringLiteral("https://www.example.com/");
const QStringList kDefaultLines = {QStringLiteral("KALVEX  v15.5"), QStringLiteral("Dorvak-Soft")};

// The program's file in the folder: hidden (true), ordinary (false), or none.
std::optional<bool> programFile(const QString& folder, const QString& program) {
    QString bare = program;
    if (bare.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) bare.chop(4);
    for (const QString& name : {program, bare}) {
        const QFileInfo info(fileInFolder(folder, name));
        if (info.isFile()) return info.isHidden();
    }
    return std::nullopt;
}

}  // namespace

AboutInfo readAboutInfo(const QString& appFolder) {
    const QString file = QDir(appFolder).filePath(kAboutSettingsFile);
    AboutInfo info;
    info.webAddress = ReadIniString(QStringLiteral("INFO"), QStringLiteral("web"), file);
    if (info.webAddress.isEmpty()) info.webAddress = kDefaultWebAddress;
    for (int i = 1; i <= 9; ++i) {
        const QString line = ReadIniString(QStringLiteral("INFO"), QStringLiteral("sor%1").arg(i), file);
        if (!line.isEmpty()) info.lines.append(line);
    }
    if (info.lines.isEmpty()) info.lines = kDefaultLines;
    return info;
}

const std::array<ProductDocument, 5>& productDocuments() {
    static const std::array<ProductDocument, 5> list = {{
        {QStringLiteral("orvanta.exe"), QStringLiteral("orvanta.doc")},
        {QStringLiteral("belmira.exe"), QStringLiteral("belmira.doc")},
        {QStringLiteral("tesnova.exe"), QStringLiteral("tesnova.doc")},
        {QStringLiteral("karduna.exe"), QStringLiteral("karduna.doc")},
        {QStringLiteral("launcher.exe"), QStringLiteral("kalvex.doc")},
    }};
    return list;
}

QString findDocumentation(const QString& appFolder) {
    for (const bool countHidden : {false, true}) {
        const ProductDocument* found = nullptr;
        for (const ProductDocument& p : productDocuments()) {
            const auto hidden = programFile(appFolder, p.program);
            if (hidden && (countHidden || !*hidden)) found = &p;  // a later hit wins
        }
        if (found) return fileInFolder(appFolder, found->document);
    }
    return {};
}

}  // namespace kx

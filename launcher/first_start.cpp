#include "launcher/first_start.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "common/file_reading.h"
#include "common/items.h"
#include "common/text_file.h"

namespace launcher {

namespace {

QSet<QString> foldedNames(const QStringList& names) {
    QSet<QString> set;
    for (const QString& n : names) set.insert(n.toLower());
    return set;
}

void hideExisting(const QString& appFolder, const QString& name, const HideFile& hide, HidingReport& report) {
    const QString path = kx::fileInFolder(appFolder, name);
    if (!QFileInfo::exists(path)) return;
    hide(path);
    report.hidden.append(QFileInfo(path).fileName());
}

}  // namespace

bool staysVisibleAtFirstStart(const QString& name) {
    for (qsizetype i = 1; i <= 3; ++i)
        if (i < name.size() && name[i] == u'_') return true;
    return name.startsWith(u'x') && name.endsWith(QLatin1String("txt"));
}

bool isPlainFileName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    return !name.contains(u'/') && !name.contains(u'\\');
}

std::optional<QStringList> readHiddenList(const QString& appFolder, kx::ReadFailure* failure) {
    const auto content = kx::readTextFile(kx::fileInFolder(appFolder, kHiddenList), failure);
    if (!content) return std::nullopt;
    QStringList names;
    kx::ItemReader reader(*content);
    QString item;
    while (reader.readText(item)) {
        // a name that leads out of the folder, or into a subfolder, is no file of the suite's
        if (isPlainFileName(item)) names.append(item);
    }
    return names;
}

const QStringList& suiteProgramFiles() {
    static const QStringList files = [] {
        const char* programs[] = {
            // the suite
            "launcher", "kalvex", "pagereader", "manualentry", "slipprint", "keyswap", "guidegen", "doublechance",
            "triple5", "triple4", "bankextend", "bankadd", "lotswaptype", "lotswapcol", "keymultiply", "unfold",
            "poolfaults", "itemcheck", "keytrim", "keyeval", "keymap", "stakespread", "fivelead", "poolkeys",
            "yieldtune",
            // the programs beside it that the suite starts
            "kalvexe", "groupkeys", "groupcover", "overcover", "decimalfix", "aboutview", "filekit", "fixtures",
            "keycross", "keysieve", "randomkey", "slipupright", "hitstat", "basemap"};
        QStringList names;
        for (const char* p : programs) {
            names.append(QString::fromLatin1(p));
            names.append(QString::fromLatin1(p) + QLatin1String(".exe"));
        }
        return names;
    }();
    return files;
}

QStringList folderFiles(const QString& appFolder) {
    return QDir(appFolder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

HidingReport hideFilesAtStart(const QString& appFolder, const HideFile& hide) {
    HidingReport report;
    // the marker is there when it opens as a file; nothing of it is read, and
    // nothing waits on what is no file
    if (kx::FileReader marker; marker.open(kx::fileInFolder(appFolder, kFirstStartMarker), kx::file_limits::kAnyFile)) {
        marker.close();
        if (const auto names = readHiddenList(appFolder, &report.listFailure)) {
            for (const QString& name : *names) hideExisting(appFolder, name, hide, report);
        }
        return report;
    }

    report.firstStart = true;
    report.listing = folderFiles(appFolder);
    if (report.listing.isEmpty()) return report;
    const std::optional<QStringList> list = readHiddenList(appFolder, &report.listFailure);
    // a list that is there and cannot be read whole names nothing to go by:
    // this start hides nothing and leaves the first start to a later one
    if (!list && report.listFailure != kx::ReadFailure::CannotOpen) return report;
    const QSet<QString> own = foldedNames(list.value_or(suiteProgramFiles()));
    for (const QString& name : report.listing) {
        if (staysVisibleAtFirstStart(name) || !own.contains(name.toLower())) continue;
        hideExisting(appFolder, name, hide, report);
    }
    const QString markerPath = QDir(appFolder).filePath(kFirstStartMarker);
    report.markerWritten = kx::writeLines(markerPath, {QStringLiteral("OKE")});
    if (report.markerWritten) hideExisting(appFolder, kFirstStartMarker, hide, report);
    return report;
}

}  // namespace launcher

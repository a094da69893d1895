#pragma once
// Hiding the suite's files at every start of the launcher. The very first
// start (no marker "eloszor.fut" yet) hides the suite's own files of the
// folder listing, except the kinds of names that must stay visible, and then
// writes the marker; every later start hides the files named in "hidden.txt".
//
// Only the suite's own files are ever touched: the folder may be shared with
// the user's own documents, and hiding those would lose them from view. The
// suite's own files are the names of "hidden.txt", or the suite's program
// files when the installation has no such list.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "common/file_reading.h"

namespace launcher {

inline const QString kFirstStartMarker = QStringLiteral("eloszor.fut");
inline const QString kHiddenList = QStringLiteral("hidden.txt");

// A first start leaves a name visible when its second, third or fourth
// character is "_", or when it begins with "x" and ends with "txt"; exact and
// case-sensitive.
bool staysVisibleAtFirstStart(const QString& name);

// A name of "hidden.txt" is used only when it names a file right in the
// application folder: not empty, no folder separator, not "." or "..".
bool isPlainFileName(const QString& name);

// The usable names of "hidden.txt" (items separated by line ends or commas,
// quotes removed) in file order; nothing when the file cannot be read whole
// (failure, when given, says why).
std::optional<QStringList> readHiddenList(const QString& appFolder, kx::ReadFailure* failure = nullptr);

// The program files an installation of the suite holds, used as its own
// files when "hidden.txt" is missing.
const QStringList& suiteProgramFiles();

// The folder's files (no subfolders) in name order.
QStringList folderFiles(const QString& appFolder);

// Gives the file at `path` the hidden attribute alone.
using HideFile = std::function<void(const QString& path)>;

struct HidingReport {
    bool firstStart = false;
    QStringList listing;   // what the first start listed
    QStringList hidden;    // the names handed to `hide`, in order
    bool markerWritten = false;
    // why "hidden.txt" could not be read whole, when it was read and could not
    kx::ReadFailure listFailure = kx::ReadFailure::None;
};

// The whole hiding step of the start-up. Files that are missing or cannot be
// changed are skipped without a word. A "hidden.txt" that is there and cannot
// be read whole hides nothing, and a first start then writes no marker.
HidingReport hideFilesAtStart(const QString& appFolder, const HideFile& hide);

}  // namespace launcher

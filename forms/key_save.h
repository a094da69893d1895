#pragma once
// The suite's key save: the key save dialog with its settings, the key
// written whole or not at all, filenev.txt rewritten for the next program's
// key dialog, and the one failure box "Hiba a <path> mentésekor - sikertelen
// mentés !" with the program's title.
//
//   forms::KeySave save{appFolder, QStringLiteral("kkulcs.txt")};
//   if (auto saved = forms::saveKeyRows(this, dialog, save, rows.count(), rowAt, skipRow)) ...
//   forms::saveKeyRows(this, dialog, save, keyRows, skipRow);  // a row list
#include <QString>
#include <functional>
#include <optional>

#include "common/key_file.h"
#include "common/key_list.h"
#include "platform/file_dialog.h"

class QWidget;

namespace forms {

struct KeySave {
    QString appFolder;
    QString defaultName;                                // the dialog's proposed name
    QString failureTitle = QStringLiteral("Dorvak-Soft/2010");
    bool recordLastKey = true;                          // rewrite filenev.txt after the save
    QString filter = kx::kKeyFileFilter;                // the dialog's filter, its first entry selected
    // called at the first row written and every kRowsBetweenWorking rows
    // after it (a painting run's working(), which may start the run itself)
    std::function<void()> working = {};
};

inline constexpr int kRowsBetweenWorking = 1 << 16;

// Shows the save dialog and lets write put the key at the chosen path. A
// cancel ends without a message; a failed write shows the failure box and
// leaves filenev.txt as it was. written runs after a good write, before
// filenev.txt is rewritten. The chosen path when the key was written.
std::optional<QString> saveKey(QWidget* parent, plat::CommonDialog& dialog, const KeySave& save,
                               const std::function<bool(const QString& path)>& write,
                               const std::function<void()>& written = {});

// What a key file save wrote.
struct SavedRows {
    QString path;
    int written = 0;
    int skipped = 0;
};

// A key file of rowCount rows, rowAt(i) each, leaving out those for which
// skip(i) is true (the programs that never save a row marked "*"); written
// gets the figures of a good save (a program's notice of skipped rows).
std::optional<SavedRows> saveKeyRows(QWidget* parent, plat::CommonDialog& dialog, const KeySave& save, int rowCount,
                                     const std::function<QString(int)>& rowAt,
                                     const std::function<bool(int)>& skip = {},
                                     const std::function<void(const SavedRows&)>& written = {});
// The same for the lines of a row list, each written as the list makes it:
// its bytes where the list writes them itself (a KeyRows' rows of cells),
// else its text, made into one reused text.
std::optional<SavedRows> saveKeyRows(QWidget* parent, plat::CommonDialog& dialog, const KeySave& save,
                                     const kx::LineList& rows, const std::function<bool(int)>& skip = {},
                                     const std::function<void(const SavedRows&)>& written = {});

}  // namespace forms

#pragma once
// The suite's key-loading dialog: the open form of a window's file dialog,
// started at the key saved last. filenev.txt's whole line (a path may hold
// commas and blanks) gives the start folder and the proposed name; without
// it the dialog starts in the application folder, and the program says what
// becomes of the name: most key dialogs keep the name they showed last, some
// propose none.
//
//   forms::KeyOpen open{appFolder_};
//   if (auto path = forms::openKey(this, CMDialog1, open)) ... read *path
//
// The dialog object is the window's own, so it keeps its name between uses.
#include <QString>
#include <optional>

#include "common/key_file.h"
#include "platform/file_dialog.h"

class QWidget;

namespace forms {

// What a dialog proposes when filenev.txt cannot be read.
enum class MissingLastKey { KeepName, EmptyName };

struct KeyOpen {
    QString appFolder;
    MissingLastKey missing = MissingLastKey::KeepName;
    QString filter = kx::kKeyFileFilter;
    int filterIndex = 1;
    QString defaultExt = QStringLiteral("txt");
    QString title = QString();  // empty: the dialog keeps its own
};

// Presets the dialog as the program's settings say and shows it. The chosen
// path; nothing on a cancel (the dialog's name is then unchanged).
std::optional<QString> openKey(QWidget* parent, plat::CommonDialog& dialog, const KeyOpen& open);

// The preset alone, for a window that shows the dialog itself.
void presetKeyOpen(plat::CommonDialog& dialog, const KeyOpen& open);

}  // namespace forms

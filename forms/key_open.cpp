#include "forms/key_open.h"

namespace forms {

void presetKeyOpen(plat::CommonDialog& dialog, const KeyOpen& open) {
    const std::optional<kx::KeyDialogStart> last = kx::readLastKeyFileIfAny(open.appFolder);
    dialog.InitDir = last ? last->folder : open.appFolder;
    if (last && !last->fileName.isEmpty()) dialog.FileName = last->fileName;
    else if (open.missing == MissingLastKey::EmptyName) dialog.FileName.clear();
    dialog.Filter = open.filter;
    dialog.FilterIndex = open.filterIndex;
    dialog.DefaultExt = open.defaultExt;
    if (!open.title.isEmpty()) dialog.DialogTitle = open.title;
}

std::optional<QString> openKey(QWidget* parent, plat::CommonDialog& dialog, const KeyOpen& open) {
    presetKeyOpen(dialog, open);
    if (!dialog.ShowOpen(parent)) return std::nullopt;
    return dialog.FileName;
}

}  // namespace forms

#pragma once
// The key dialogs of every program that saves or loads keys: the shared
// settings of common/key_file.h applied to a CommonDialog, and the attribute
// hook that keeps filenev.txt hidden.
#include "common/key_file.h"
#include "platform/file_dialog.h"
#include "platform/ui.h"

namespace plat {

// Sets up the save dialog: start folder, default name, filter with its first
// entry, default extension, overwrite prompt.
inline void setUpKeySaveDialog(CommonDialog& dialog, const kx::KeyDialogSettings& s) {
    dialog.InitDir = s.initDir;
    dialog.FileName = s.fileName;
    dialog.Filter = s.filter;
    dialog.FilterIndex = s.filterIndex;
    dialog.DefaultExt = s.defaultExt;
    dialog.OverwritePrompt = s.overwritePrompt;
}

inline void setUpKeySaveDialog(CommonDialog& dialog, const QString& appFolder, const QString& defaultName) {
    setUpKeySaveDialog(dialog, kx::keySaveDialogSettings(appFolder, defaultName));
}

// The hook for kx::writeLastKeyFile: normal before the write, hidden after.
inline kx::FileAttrHook keyFileAttrHook() {
    return [](const QString& path, bool hidden) { SetAttr(path, hidden ? FileAttr::Hidden : FileAttr::Normal); };
}

}  // namespace plat

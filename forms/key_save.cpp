#include "forms/key_save.h"

#include "common/key_file.h"
#include "common/message.h"
#include "common/text_file.h"
#include "forms/painting_run.h"
#include "platform/dialogs.h"
#include "platform/key_dialog.h"
#include "platform/ui.h"

namespace forms {

std::optional<QString> saveKey(QWidget* parent, plat::CommonDialog& dialog, const KeySave& save,
                               const std::function<bool(const QString& path)>& write,
                               const std::function<void()>& written) {
    plat::setUpKeySaveDialog(dialog, save.appFolder, save.defaultName);
    dialog.Filter = save.filter;
    if (!dialog.ShowSave(parent)) return std::nullopt;
    const QString path = dialog.FileName;
    bool ok = false;
    {
        plat::HourGlass wait;
        ok = write(path);
    }
    if (!ok) {
        plat::MsgBox(kx::saveFailed(path, save.failureTitle), parent);
        return std::nullopt;
    }
    if (written) written();
    if (save.recordLastKey && !kx::writeLastKeyFile(save.appFolder, path, plat::keyFileAttrHook()))
        plat::MsgBox(kx::saveFailed(kx::fileInFolder(save.appFolder, kx::kLastKeyFileName), save.failureTitle), parent);
    return path;
}

namespace {

// The rows for which skip is false, each put by addRow(i, writer).
template <typename AddRow>
std::optional<SavedRows> saveRows(QWidget* parent, plat::CommonDialog& dialog, const KeySave& save, int rowCount,
                                  const AddRow& addRow, const std::function<bool(int)>& skip,
                                  const std::function<void(const SavedRows&)>& written) {
    SavedRows out;
    const auto path = saveKey(parent, dialog, save, [&](const QString& chosen) {
        // the key is written beside its place and put there whole, or not at all
        kx::KeyFileWriter writer(chosen);
        if (!writer.isOpen()) return false;
        // a key of many rows takes seconds to write: the window paints
        // meanwhile, in a run of the save's own where the window gives none
        std::optional<PaintingRun> run;
        std::function<void()> working = save.working;
        if (!working && rowCount > kRowsBetweenWorking)
            working = [&run] {
                if (!run) run.emplace();
                run->working()();
            };
        out.written = out.skipped = 0;
        for (int i = 0; i < rowCount; ++i) {
            if (working && i % kRowsBetweenWorking == 0) working();
            if (skip && skip(i)) {
                ++out.skipped;
                continue;
            }
            addRow(i, writer);
            ++out.written;
        }
        out.path = chosen;
        return writer.commit();
    }, [&] { if (written) written(out); });
    if (!path) return std::nullopt;
    out.path = *path;
    return out;
}

}  // namespace

std::optional<SavedRows> saveKeyRows(QWidget* parent, plat::CommonDialog& dialog, const KeySave& save, int rowCount,
                                     const std::function<QString(int)>& rowAt, const std::function<bool(int)>& skip,
                                     const std::function<void(const SavedRows&)>& written) {
    return saveRows(
        parent, dialog, save, rowCount, [&](int i, kx::KeyFileWriter& writer) { writer.addRow(rowAt(i)); }, skip,
        written);
}

std::optional<SavedRows> saveKeyRows(QWidget* parent, plat::CommonDialog& dialog, const KeySave& save,
                                     const kx::LineList& rows, const std::function<bool(int)>& skip,
                                     const std::function<void(const SavedRows&)>& written) {
    // one row's text, its room kept from row to row
    QString row;
    return saveRows(
        parent, dialog, save, rows.count(),
        [&](int i, kx::KeyFileWriter& writer) {
            if (writer.addRowBytes([&](QByteArray& block) { return rows.appendLineBytes(i, block); })) return;
            row.resize(0);
            rows.appendLine(i, row);
            writer.addRow(row);
        },
        skip, written);
}

}  // namespace forms

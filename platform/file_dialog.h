#pragma once
// The open and save file dialog as the programs use it: a start folder, a
// file name kept between uses, a filter "Name|pattern|Name|pattern" with the
// index of the entry selected (1 = the first), a default extension added to
// a name typed without one (none for a pattern such as "*.*"), an overwrite
// prompt, and a cancel reported to the caller. Scripted by
// DialogScript::queueFileName in tests.
#include <QString>
#include <QWidget>

class QCoreApplication;
class QFileDialog;

namespace plat {

class CommonDialog {
public:
    QString InitDir;
    QString FileName;  // in: the proposed name; out: the full path chosen
    QString Filter;
    int FilterIndex = 1;
    QString DefaultExt;
    bool OverwritePrompt = false;
    QString DialogTitle;

    // False when the user cancelled; FileName is then unchanged.
    bool ShowOpen(QWidget* parent = nullptr);
    bool ShowSave(QWidget* parent = nullptr);

    // The file name part of FileName.
    QString FileTitle() const;

    // "Minden(*.*)|*.*|Text(*.txt)|*.txt" as Qt name filters.
    static QStringList qtFilters(const QString& filter);

    // Makes `dialog` the open (save false) or save dialog that ShowOpen and
    // ShowSave show: its filters, folder and name, its columns sized to what
    // they show and widened with the folder's contents, sizes and dates in
    // Hungarian.
    void setUp(QFileDialog& dialog, bool save) const;

private:
    bool show(QWidget* parent, bool save);
};

// The Hungarian texts of the file dialog that Qt's own Hungarian translation
// lacks (the type of a folder, the sidebar's menu), installed once with it.
void installFileDialogTexts(QCoreApplication& app);

}  // namespace plat

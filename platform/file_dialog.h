#pragma once
// The open and save file dialog as the programs use it: a start folder, a
// file name kept between uses, a filter "Name|pattern|Name|pattern" with the
// index of the entry selected (1 = the first), a default extension added to
// a name typed without one (none for a pattern such as "*.*"), an overwrite
// prompt, and a cancel reported to the caller. Scripted by
// DialogScript::queueFileName in tests.
#include <QString>
#include <QWidget>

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

private:
    bool show(QWidget* parent, bool save);
};

}  // namespace plat

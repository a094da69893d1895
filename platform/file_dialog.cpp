#include "platform/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/dialogs.h"

namespace plat {

QStringList CommonDialog::qtFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        // a name that already shows its patterns ("Minden(*.*)") is the
        // whole filter: Qt reads the patterns from its parentheses
        const QString shown = u'(' + patterns + u')';
        if (parts[i].endsWith(shown)) out.append(parts[i]);
        else out.append(parts[i] + u' ' + shown);
    }
    return out;
}

namespace {

// The extension added to a name typed without one. A pattern ("*.*") names
// no extension: added, it would make every such name one no file has.
QString extensionToAdd(const QString& defaultExt) {
    return defaultExt.contains(u'*') || defaultExt.contains(u'?') ? QString() : defaultExt;
}

}  // namespace

QString CommonDialog::FileTitle() const { return QFileInfo(FileName).fileName(); }

bool CommonDialog::ShowOpen(QWidget* parent) { return show(parent, false); }
bool CommonDialog::ShowSave(QWidget* parent) { return show(parent, true); }

bool CommonDialog::show(QWidget* parent, bool save) {
    QString chosen;
    if (DialogScript::active()) {
        auto next = DialogScript::nextFileName();
        if (!next) return false;
        chosen = *next;
    } else {
        QFileDialog dialog(parent, DialogTitle);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !OverwritePrompt);
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        const QStringList filters = qtFilters(Filter);
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            const int index = std::clamp(FilterIndex, 1, int(filters.size())) - 1;
            dialog.selectNameFilter(filters[index]);
        }
        if (!extensionToAdd(DefaultExt).isEmpty()) dialog.setDefaultSuffix(extensionToAdd(DefaultExt));
        QString dir = InitDir;
        QString name = FileName;
        if (QFileInfo(name).isAbsolute()) {
            dir = QFileInfo(name).absolutePath();
            name = QFileInfo(name).fileName();
        }
        if (!dir.isEmpty()) dialog.setDirectory(dir);
        if (!name.isEmpty()) dialog.selectFile(name);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
        chosen = dialog.selectedFiles().first();
        const QStringList selectedFilters = filters;
        FilterIndex = int(selectedFilters.indexOf(dialog.selectedNameFilter())) + 1;
    }
    if (!QFileInfo(chosen).isAbsolute()) chosen = QDir(InitDir).filePath(chosen);
    if (save && !extensionToAdd(DefaultExt).isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += u'.' + extensionToAdd(DefaultExt);
    FileName = QDir::toNativeSeparators(QDir::cleanPath(chosen));
    return true;
}

}  // namespace plat

#include "platform/file_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QHash>
#include <QLocale>
#include <QScreen>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTranslator>
#include <QTreeView>
#include <algorithm>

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

// The file list's columns as the file system model numbers them.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

// The file list's types: the desktop's file-type names are in the desktop's
// language, so a file is named by its extension ("TXT fájl") and a folder
// "Mappa" whatever the desktop.
class HungarianTypes : public QFileIconProvider {
public:
    QString type(const QFileInfo& file) const override {
        if (file.isDir()) return QStringLiteral("Mappa");
        const QString suffix = file.suffix();
        return suffix.isEmpty() ? QStringLiteral("Fájl") : suffix.toUpper() + QStringLiteral(" fájl");
    }
};

// Sizes and dates in Hungarian whatever the desktop's language: the model
// writes them in the desktop's.
class HungarianColumns : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto* model = qobject_cast<const QFileSystemModel*>(index.model());
        if (model == nullptr) return;
        const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
        if (index.column() == kSizeColumn && !model->isDir(index))
            option->text = hungarian.formattedDataSize(model->size(index), 1, QLocale::DataSizeTraditionalFormat);
        else if (index.column() == kDateColumn)
            option->text = hungarian.toString(model->lastModified(index), QLocale::ShortFormat);
    }
};

// How much wider a view must be to show every column whole beside the
// others; 0 when it is wide enough.
int missingWidth(const QAbstractItemView& view, const QHeaderView* header) {
    int needed = 0;
    const int columns = header != nullptr ? header->count() : 1;
    for (int column = 0; column < columns; ++column) {
        if (header != nullptr && header->isSectionHidden(column)) continue;
        const int heading = header != nullptr ? header->sectionSizeHint(column) : 0;
        needed += std::max(view.sizeHintForColumn(column), heading);
    }
    return std::max(0, needed - view.viewport()->width());
}

// Widens the places beside the file list to their longest name and the
// dialog until every column of its file list shows whole, as far as the
// screen allows.
void widenForColumns(QFileDialog& dialog, QTreeView& list) {
    const int listWider = missingWidth(list, list.header());
    auto* places = dialog.findChild<QAbstractItemView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    const bool split = places != nullptr && splitter != nullptr && splitter->count() == 2;
    const int placesWider = split ? missingWidth(*places, nullptr) : 0;
    if (listWider + placesWider == 0) return;
    const int most = dialog.screen() != nullptr ? dialog.screen()->availableGeometry().width() : dialog.width();
    // a shown dialog lays its parts out again at once
    dialog.resize(std::min(dialog.width() + listWider + placesWider, std::max(most, dialog.width())), dialog.height());
    if (placesWider > 0) {
        QList<int> sizes = splitter->sizes();
        const int both = sizes[0] + sizes[1];
        sizes[0] = std::min(sizes[0] + placesWider, both);
        sizes[1] = both - sizes[0];
        splitter->setSizes(sizes);
    }
}

void fitColumns(QFileDialog& dialog) {
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (list == nullptr || model == nullptr) return;
    list->setItemDelegate(new HungarianColumns(list));
    // the dialog does not own its provider: one serves every dialog
    static HungarianTypes types;
    dialog.setIconProvider(&types);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // the model reads a folder in the background: the columns know their
    // room only once it is read
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog,
                     [&dialog, list] { widenForColumns(dialog, *list); });
}

// What Qt's Hungarian translation leaves in English, by context and text.
class FileDialogTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override {
        static const QHash<QByteArray, QString> texts{
            {"QAbstractFileIconProvider|Folder", QStringLiteral("Mappa")},
            {"QAbstractFileIconProvider|Drive", QStringLiteral("Meghajtó")},
            {"QAbstractFileIconProvider|Unknown", QStringLiteral("Ismeretlen")},
        };
        return texts.value(QByteArray(context) + '|' + sourceText);
    }
};

}  // namespace

void installFileDialogTexts(QCoreApplication& app) {
    QCoreApplication::installTranslator(new FileDialogTexts(&app));
}

QString CommonDialog::FileTitle() const { return QFileInfo(FileName).fileName(); }

bool CommonDialog::ShowOpen(QWidget* parent) { return show(parent, false); }
bool CommonDialog::ShowSave(QWidget* parent) { return show(parent, true); }

void CommonDialog::setUp(QFileDialog& dialog, bool save) const {
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !OverwritePrompt);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    fitColumns(dialog);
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
}

bool CommonDialog::show(QWidget* parent, bool save) {
    QString chosen;
    if (DialogScript::active()) {
        auto next = DialogScript::nextFileName();
        if (!next) return false;
        chosen = *next;
    } else {
        QFileDialog dialog(parent, DialogTitle);
        setUp(dialog, save);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
        chosen = dialog.selectedFiles().first();
        FilterIndex = int(qtFilters(Filter).indexOf(dialog.selectedNameFilter())) + 1;
    }
    if (!QFileInfo(chosen).isAbsolute()) chosen = QDir(InitDir).filePath(chosen);
    if (save && !extensionToAdd(DefaultExt).isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += u'.' + extensionToAdd(DefaultExt);
    FileName = QDir::toNativeSeparators(QDir::cleanPath(chosen));
    return true;
}

}  // namespace plat

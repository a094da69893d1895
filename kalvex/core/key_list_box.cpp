#include "kalvex/core/key_list_box.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>

namespace kalvex {

class KeyListModel : public QAbstractListModel {
public:
    KeyListModel(LineList& lines, QObject* parent) : QAbstractListModel(parent), lines_(lines) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : shown_; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || index.row() < 0 || index.row() >= shown_) return {};
        return lines_.line(index.row());
    }

    // Takes over what changed in the lines: an append keeps the selection, any
    // other change rebuilds the view.
    void sync() {
        const int now = lines_.count();
        if (lines_.resets() != resets_ || now < shown_) {
            beginResetModel();
            resets_ = lines_.resets();
            shown_ = now;
            endResetModel();
        } else if (now > shown_) {
            beginInsertRows({}, shown_, now - 1);
            shown_ = now;
            endInsertRows();
        }
    }

private:
    LineList& lines_;
    int shown_ = 0;
    quint64 resets_ = 0;
};

KeyListBox::KeyListBox(LineList& lines, QWidget* parent) : QListView(parent), lines_(lines) {
    model_ = new KeyListModel(lines_, this);
    setModel(model_);
    setUniformItemSizes(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lines_.changed = [this] { scheduleSync(); };
    model_->sync();
}

void KeyListBox::scheduleSync() {
    if (syncScheduled_) return;
    syncScheduled_ = true;
    QTimer::singleShot(0, this, [this] { sync(); });
}

void KeyListBox::sync() const {
    auto* self = const_cast<KeyListBox*>(this);
    self->syncScheduled_ = false;
    self->model_->sync();
}

void KeyListBox::setMultiSelect(plat::ListBox::Select mode) {
    switch (mode) {
        case plat::ListBox::Select::Single: setSelectionMode(SingleSelection); break;
        case plat::ListBox::Select::Simple: setSelectionMode(MultiSelection); break;
        case plat::ListBox::Select::Extended: setSelectionMode(ExtendedSelection); break;
    }
}

void KeyListBox::AddItem(const QString& text) { lines_.addLine(text); }

void KeyListBox::RemoveItem(int index) {
    lines_.removeLine(index);
    sync();
}

void KeyListBox::Clear() {
    lines_.clear();
    sync();
}

int KeyListBox::ListCount() const { return lines_.count(); }

QString KeyListBox::List(int index) const { return lines_.line(index); }

QStringList KeyListBox::items() const {
    QStringList out;
    const int n = lines_.count();
    out.reserve(n);
    for (int i = 0; i < n; ++i) out.append(lines_.line(i));
    return out;
}

int KeyListBox::ListIndex() const {
    sync();
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void KeyListBox::setListIndex(int index) {
    sync();
    if (index < 0 || index >= model_->rowCount()) {
        selectionModel()->clearCurrentIndex();
        if (selectionMode() == SingleSelection) selectionModel()->clearSelection();
        return;
    }
    const auto flags =
        selectionMode() == SingleSelection ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
    selectionModel()->setCurrentIndex(model_->index(index), flags);
    scrollTo(model_->index(index));
}

bool KeyListBox::Selected(int index) const {
    sync();
    return index >= 0 && index < model_->rowCount() && selectionModel()->isSelected(model_->index(index));
}

void KeyListBox::setSelected(int index, bool selected) {
    sync();
    if (index < 0 || index >= model_->rowCount()) return;
    selectionModel()->select(model_->index(index),
                             selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

int KeyListBox::SelCount() const {
    sync();
    return int(selectionModel()->selectedIndexes().size());
}

std::vector<int> KeyListBox::selectedIndices() const {
    sync();
    std::vector<int> out;
    for (const QModelIndex& i : selectionModel()->selectedIndexes()) out.push_back(i.row());
    std::sort(out.begin(), out.end());
    return out;
}

int KeyListBox::TopIndex() const {
    sync();
    const QModelIndex i = indexAt(QPoint(1, 1));
    return i.isValid() ? i.row() : 0;
}

void KeyListBox::setTopIndex(int index) {
    sync();
    if (index < 0 || index >= model_->rowCount()) return;
    scrollTo(model_->index(index), PositionAtTop);
}

void KeyListBox::userClick(int index) {
    sync();
    if (index < 0 || index >= model_->rowCount()) return;
    const auto flags = selectionMode() == MultiSelection ? QItemSelectionModel::Toggle
                                                          : QItemSelectionModel::ClearAndSelect;
    selectionModel()->setCurrentIndex(model_->index(index), flags);
    emit Click();
}

void KeyListBox::userDoubleClick(int index) {
    sync();
    if (index < 0 || index >= model_->rowCount()) return;
    emit DblClick();
}

void KeyListBox::mousePressEvent(QMouseEvent* event) {
    sync();
    QListView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) emit Click();
}

void KeyListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) emit DblClick();
}

void KeyListBox::keyReleaseEvent(QKeyEvent* event) {
    QListView::keyReleaseEvent(event);
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: emit Click(); break;
        default: break;
    }
}

void KeyListBox::paintEvent(QPaintEvent* event) {
    sync();
    QListView::paintEvent(event);
}

}  // namespace kalvex

#include "platform/list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "common/text_file.h"
#include "platform/keys.h"

namespace plat {

class ListBoxModel : public QAbstractListModel {
public:
    explicit ListBoxModel(ListBox* list) : QAbstractListModel(list), list_(list) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(list_->items_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || index.row() < 0 || index.row() >= int(list_->items_.size())) return {};
        return list_->items_[std::size_t(index.row())];
    }
    void beginAppend(int first, int last) { beginInsertRows({}, first, last); }
    void endAppend() { endInsertRows(); }
    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }
    void beginRemove(int i) { beginRemoveRows({}, i, i); }
    void endRemove() { endRemoveRows(); }
    void changed(int i) { emit dataChanged(index(i), index(i)); }

private:
    ListBox* list_;
};

namespace {
bool lessCp1250(const QString& a, const QString& b) { return kx::compareCp1250(a, b) < 0; }
}  // namespace

ListBox::ListBox(QWidget* parent) : QListView(parent) {
    model_ = new ListBoxModel(this);
    setModel(model_);
    setUniformItemSizes(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void ListBox::setSorted(bool sorted) {
    flush();
    sorted_ = sorted;
    if (sorted_ && !items_.empty()) {
        model_->beginReset();
        std::stable_sort(items_.begin(), items_.end(), lessCp1250);
        model_->endReset();
    }
}

void ListBox::setMultiSelect(Select mode) {
    switch (mode) {
        case Select::Single: setSelectionMode(SingleSelection); break;
        case Select::Simple: setSelectionMode(MultiSelection); break;
        case Select::Extended: setSelectionMode(ExtendedSelection); break;
    }
}

void ListBox::scheduleFlush() {
    if (flushScheduled_) return;
    flushScheduled_ = true;
    QTimer::singleShot(0, this, [this] { flush(); });
}

void ListBox::flush() const {
    auto* self = const_cast<ListBox*>(this);
    self->flushScheduled_ = false;
    if (pending_.empty()) return;
    if (sorted_) {
        std::stable_sort(pending_.begin(), pending_.end(), lessCp1250);
        // lines move: the selection of a sorted list does not survive an addition
        model_->beginReset();
        const auto middle = items_.size();
        items_.insert(items_.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
        std::inplace_merge(items_.begin(), items_.begin() + std::ptrdiff_t(middle), items_.end(), lessCp1250);
        model_->endReset();
    } else {
        const int first = int(items_.size());
        model_->beginAppend(first, first + int(pending_.size()) - 1);
        items_.insert(items_.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
        model_->endAppend();
    }
    pending_.clear();
}

void ListBox::AddItem(const QString& text) {
    pending_.push_back(text);
    scheduleFlush();
}

void ListBox::AddItem(const QString& text, int index) {
    flush();
    if (sorted_ || index < 0 || index >= int(items_.size())) {
        AddItem(text);
        return;
    }
    model_->beginAppend(index, index);
    items_.insert(items_.begin() + index, text);
    model_->endAppend();
}

void ListBox::RemoveItem(int index) {
    flush();
    if (index < 0 || index >= int(items_.size())) return;
    model_->beginRemove(index);
    items_.erase(items_.begin() + index);
    model_->endRemove();
}

void ListBox::Clear() {
    pending_.clear();
    model_->beginReset();
    items_.clear();
    model_->endReset();
}

int ListBox::ListCount() const {
    flush();
    return int(items_.size());
}

QString ListBox::List(int index) const {
    flush();
    if (index < 0 || index >= int(items_.size())) return {};
    return items_[std::size_t(index)];
}

void ListBox::setList(int index, const QString& text) {
    flush();
    if (index < 0 || index >= int(items_.size())) return;
    items_[std::size_t(index)] = text;
    model_->changed(index);
}

QStringList ListBox::items() const {
    flush();
    return QStringList(items_.begin(), items_.end());
}

int ListBox::ListIndex() const {
    flush();
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void ListBox::setListIndex(int index) {
    flush();
    if (index < 0 || index >= int(items_.size())) {
        selectionModel()->clearCurrentIndex();
        if (selectionMode() == SingleSelection) selectionModel()->clearSelection();
        return;
    }
    const auto flags = selectionMode() == SingleSelection ? QItemSelectionModel::ClearAndSelect
                                                          : QItemSelectionModel::NoUpdate;
    selectionModel()->setCurrentIndex(model_->index(index), flags);
    scrollTo(model_->index(index));
}

bool ListBox::Selected(int index) const {
    flush();
    return index >= 0 && index < int(items_.size()) && selectionModel()->isSelected(model_->index(index));
}

void ListBox::setSelected(int index, bool selected) {
    flush();
    if (index < 0 || index >= int(items_.size())) return;
    selectionModel()->select(model_->index(index),
                             selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

int ListBox::SelCount() const {
    flush();
    return int(selectionModel()->selectedIndexes().size());
}

int ListBox::TopIndex() const {
    flush();
    const QModelIndex i = indexAt(QPoint(1, 1));
    return i.isValid() ? i.row() : 0;
}

void ListBox::setTopIndex(int index) {
    flush();
    if (index < 0 || index >= int(items_.size())) return;
    scrollTo(model_->index(index), PositionAtTop);
}

void ListBox::userClick(int index) {
    flush();
    if (index < 0 || index >= int(items_.size())) return;
    const auto flags = selectionMode() == SingleSelection ? QItemSelectionModel::ClearAndSelect
                       : selectionMode() == MultiSelection ? QItemSelectionModel::Toggle
                                                            : QItemSelectionModel::ClearAndSelect;
    selectionModel()->setCurrentIndex(model_->index(index), flags);
    emit Click();
}

void ListBox::userDoubleClick(int index) {
    flush();
    if (index < 0 || index >= int(items_.size())) return;
    emit DblClick();
}

void ListBox::mousePressEvent(QMouseEvent* event) {
    flush();
    QListView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) emit Click();
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) emit DblClick();
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    int ascii = keyAscii(*event);
    if (ascii != 0) {
        emit KeyPress(ascii);
        if (ascii == 0) return;  // taken by the handler
    }
    QListView::keyPressEvent(event);
}

void ListBox::keyReleaseEvent(QKeyEvent* event) {
    QListView::keyReleaseEvent(event);
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            emit Click();  // moving the selection with the keys is a click too
            break;
        default: break;
    }
}

void ListBox::paintEvent(QPaintEvent* event) {
    flush();
    QListView::paintEvent(event);
}

}  // namespace plat

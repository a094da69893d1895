#include "platform/list_box.h"

#include <QTimer>
#include <algorithm>

#include "common/text_file.h"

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

ListBox::ListBox(QWidget* parent) : ListView(parent) {
    model_ = new ListBoxModel(this);
    setModel(model_);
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

void ListBox::reserve(std::size_t more) {
    pending_.reserve(pending_.size() + more);
    items_.reserve(items_.size() + pending_.size() + more);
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

}  // namespace plat

#include "platform/key_list_box.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>

namespace plat {

class KeyListModel : public QAbstractListModel {
public:
    KeyListModel(kx::LineList& lines, QObject* parent) : QAbstractListModel(parent), lines_(lines) {}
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
    kx::LineList& lines_;
    int shown_ = 0;
    quint64 resets_ = 0;
};

KeyListBox::KeyListBox(kx::LineList& lines, QWidget* parent) : ListView(parent), lines_(lines) {
    model_ = new KeyListModel(lines_, this);
    setModel(model_);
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

}  // namespace plat

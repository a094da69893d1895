#pragma once
// The lines of itemcheck's key list List1: the loaded key's rows, then the
// lines a check adds after them. The key's rows are shown from the key
// itself, never copied, unless a row of the key is taken out of the list
// (the key keeps it).
#include <QStringList>
#include <optional>

#include "common/position_rows.h"

namespace itemcheck {

class KeyListLines : public kx::LineList {
public:
    explicit KeyListLines(const kx::PositionRowList& key) : key_(&key) {}

    // The key was replaced: the list shows its rows alone.
    void showKey() {
        own_.reset();
        added_.clear();
        reset();
    }

    int count() const override { return keyRows().count() + int(added_.size()); }
    QString line(int index) const override {
        const int rows = keyRows().count();
        if (index < rows) return keyRows().line(index);
        return added_.value(index - rows);
    }
    void addLine(const QString& text) override {
        added_.append(text);
        appended();
    }
    void removeLine(int index) override {
        const int rows = keyRows().count();
        if (index < 0 || index >= count()) return;
        if (index >= rows) {
            added_.removeAt(index - rows);
        } else {
            if (!own_) own_ = *key_;
            own_->removeLine(index);
        }
        reset();
    }
    void clear() override {
        own_.emplace(key_->lead());
        added_.clear();
        reset();
    }

private:
    const kx::PositionRowList& keyRows() const { return own_ ? *own_ : *key_; }

    const kx::PositionRowList* key_;
    std::optional<kx::PositionRowList> own_;  // the key's rows once one was taken out
    QStringList added_;
};

}  // namespace itemcheck

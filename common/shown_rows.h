#pragma once
// A list box's lines over rows a window replaces whole (a load, a build, a
// new key): the box keeps one line list for its life, the rows behind it
// change, and every change tells the box.
#include "common/line_list.h"

namespace kx {

class ShownRows : public LineList {
public:
    explicit ShownRows(LineList& rows) : rows_(&rows) {}

    int count() const override { return rows_->count(); }
    QString line(int index) const override { return rows_->line(index); }
    void addLine(const QString& text) override {
        rows_->addLine(text);
        appended();
    }
    void removeLine(int index) override {
        rows_->removeLine(index);
        reset();
    }
    void clear() override {
        rows_->clear();
        reset();
    }
    // The rows behind the list were changed or replaced.
    void refresh() { reset(); }

private:
    LineList* rows_;
};

}  // namespace kx

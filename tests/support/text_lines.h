#pragma once
// A row list that knows only its texts, as most lists of the suite: the
// tests hold a list's own way of reading or writing its rows (cells, packed
// rows) against this.
#include <QStringList>
#include <utility>

#include "common/key_list.h"

namespace testing_support {

class TextLines : public kx::LineList {
public:
    TextLines() = default;
    explicit TextLines(QStringList lines) : lines_(std::move(lines)) {}
    int count() const override { return int(lines_.size()); }
    QString line(int index) const override { return lines_.value(index); }
    void addLine(const QString& text) override { lines_.append(text); }
    void removeLine(int index) override { lines_.removeAt(index); }
    void clear() override { lines_.clear(); }

private:
    QStringList lines_;
};

}  // namespace testing_support

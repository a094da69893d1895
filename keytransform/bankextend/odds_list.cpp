#include "keytransform/bankextend/odds_list.h"

#include <cmath>

#include "common/numbers.h"
#include "common/offer_files.h"

namespace bankextend {

namespace {

// Right-aligned in width characters, never cut.
QString field(const QString& text, int width) {
    return text.size() >= width ? text : QString(width - text.size(), u' ') + text;
}

}  // namespace

float rowOdds(std::span<const kx::KeyCell> cells, const std::vector<float>& odds) {
    float product = 1.0f;
    for (const kx::KeyCell& c : cells) {
        const int index = kx::cellIndex(c.serial, c.column);
        product *= index >= 1 && index < int(odds.size()) ? odds[std::size_t(index)] : 0.0f;
    }
    return product;
}

QString oddsListLine(int rowNumber, float rowOdds) {
    return field(kx::Format(double(rowNumber), u"###0"), 5) + field(kx::Format(rowOdds, u"###0.00"), 9);
}

QString OddsList::line(int index) const {
    if (index < 0 || index >= count()) return {};
    return oddsListLine(index + 1, values_[std::size_t(index)]);
}

void OddsList::addLine(const QString& text) {
    values_.push_back(float(kx::Val(QStringView(text).mid(5))));
    appended();
}

void OddsList::removeLine(int index) {
    if (index < 0 || index >= count()) return;
    values_.erase(values_.begin() + index);
    reset();
}

void OddsList::clear() {
    values_.clear();
    values_.shrink_to_fit();
    total_ = 0;
    reset();
}

void OddsList::fill(const kx::KeyRows& rows, const std::vector<float>& odds) {
    values_.clear();
    values_.reserve(std::size_t(rows.count()));
    total_ = 0;
    std::vector<kx::KeyCell> cells;
    for (int i = 0; i < rows.count(); ++i) {
        rows.cellsInto(i, cells);
        const float product = rowOdds(cells, odds);
        values_.push_back(product);
        total_ += product;
    }
    reset();
}

QString rowCountText(int rows) { return QString::number(rows); }

QString totalText(float total) {
    if (!std::isfinite(total)) return {};
    return kx::Format(std::floor(double(total)), u"0");
}

}  // namespace bankextend

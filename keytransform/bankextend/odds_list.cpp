#include "keytransform/bankextend/odds_list.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "common/offer_files.h"

namespace bankextend {

namespace {

const QString kTooLarge = QStringLiteral("túl nagy");

// A product past the range times an outcome not offered is no number: the
// row pays nothing.
float paid(float product) { return std::isnan(product) ? 0.0f : product; }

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
    return paid(product);
}

QString oddsListLine(int rowNumber, float rowOdds) {
    return field(kx::Format(double(rowNumber), u"###0"), 5) +
           field(std::isfinite(rowOdds) ? kx::Format(rowOdds, u"###0.00") : kTooLarge, 9);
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

std::vector<float> oddsByCode(const std::vector<float>& odds) {
    std::vector<float> byCode(std::size_t(1) << 16);
    for (std::size_t code = 0; code < byCode.size(); ++code) {
        const int index = kx::cellIndex(kx::KeyRows::codeSerial(quint16(code)), kx::KeyRows::codeColumn(quint16(code)));
        byCode[code] = index >= 1 && index < int(odds.size()) ? odds[std::size_t(index)] : 0.0f;
    }
    return byCode;
}

void OddsList::take(std::vector<float> values, float total) {
    values_ = std::move(values);
    total_ = total;
    reset();
}

void OddsList::fill(const kx::KeyRows& rows, const std::vector<float>& odds) {
    values_.clear();
    values_.resize(std::size_t(rows.count()));
    total_ = 0;
    const std::vector<float> byCode = oddsByCode(odds);
    float* out = values_.data();
    if (const std::span<const quint16> all = rows.uniformCellCodes(); !all.empty()) {
        codeRowsOdds(all.data(), std::size_t(rows.count()), rows.rowLength(), byCode.data(), out);
        for (std::size_t i = 0; i < std::size_t(rows.count()); ++i) total_ += out[i];
    } else {
        std::vector<kx::KeyCell> cells;
        for (int i = 0; i < rows.count(); ++i) {
            const std::span<const quint16> codes = rows.plainCellCodes(i);
            if (codes.empty()) {
                rows.cellsInto(i, cells);
                out[i] = rowOdds(cells, odds);
            } else {
                out[i] = codeRowOdds(codes.data(), codes.size(), byCode.data());
            }
            total_ += out[i];
        }
    }
    reset();
}

QString rowCountText(int rows) { return QString::number(rows); }

QString totalText(float total) {
    if (!std::isfinite(total)) return kTooLarge;
    return kx::Format(std::floor(double(total)), u"0");
}

int OddsList::firstTooLarge() const {
    if (std::isfinite(total_)) return -1;
    const auto at = std::find_if(values_.begin(), values_.end(), [](float v) { return !std::isfinite(v); });
    return at == values_.end() ? -1 : int(at - values_.begin());
}

std::optional<kx::Message> oddsRangeMessage(const OddsList& list) {
    if (std::isfinite(list.total())) return std::nullopt;
    const int row = list.firstTooLarge();
    // the wording of a row's odds the suite cannot use, as the stake spreading says it
    if (row >= 0) return kx::critical(QStringLiteral("HIBA -> a(z) %1. sor oddsa túl nagy !").arg(row + 1));
    return kx::critical(QStringLiteral("HIBA -> az oddsok összege túl nagy !"));
}

}  // namespace bankextend

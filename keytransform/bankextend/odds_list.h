#pragma once
// The odds list of the extended key (List3): one line per row, in row order,
// the row's number ("###0" in five characters) followed by its row odds
// ("###0.00" in nine). A longer text keeps every digit and makes the line
// longer: a cut number would show another row or other odds. The lines are
// made when the list shows them; the list holds the odds alone.
#include <QString>
#include <cmath>
#include <optional>
#include <vector>

#include "common/key_list.h"
#include "common/message.h"

namespace bankextend {

// The row odds: the product of the odds of the row's cells, in single
// precision factor by factor in cell order, over every cell however many. A
// cell outside the odds table has odds 0.
float rowOdds(std::span<const kx::KeyCell> cells, const std::vector<float>& odds);

// The odds of every cell code the key rows hold (serial * 4 + column - 1),
// as rowOdds finds them: 0 for a cell outside the odds table.
std::vector<float> oddsByCode(const std::vector<float>& odds);

// The row odds of a row of codes, figured as rowOdds figures them from its
// cells, with byCode from oddsByCode.
inline float codeRowOdds(const quint16* codes, std::size_t n, const float* byCode) {
    float product = 1.0f;
    for (std::size_t j = 0; j < n; ++j) product *= byCode[codes[j]];
    // a product past the range times an outcome not offered is no number:
    // the row pays nothing
    return std::isnan(product) ? 0.0f : product;
}

// The row odds of rows of n codes each, one after the other, into out: each
// as codeRowOdds figures it, four rows at a time so that their products,
// each a chain of multiplications in its cells' order, run side by side.
inline void codeRowsOdds(const quint16* codes, std::size_t rows, std::size_t n, const float* byCode, float* out) {
    std::size_t i = 0;
    for (; i + 4 <= rows; i += 4) {
        const quint16* r = codes + i * n;
        float p0 = 1.0f, p1 = 1.0f, p2 = 1.0f, p3 = 1.0f;
        for (std::size_t j = 0; j < n; ++j) {
            p0 *= byCode[r[j]];
            p1 *= byCode[r[n + j]];
            p2 *= byCode[r[2 * n + j]];
            p3 *= byCode[r[3 * n + j]];
        }
        out[i] = std::isnan(p0) ? 0.0f : p0;
        out[i + 1] = std::isnan(p1) ? 0.0f : p1;
        out[i + 2] = std::isnan(p2) ? 0.0f : p2;
        out[i + 3] = std::isnan(p3) ? 0.0f : p3;
    }
    for (; i < rows; ++i) out[i] = codeRowOdds(codes + i * n, n, byCode);
}

// A line of the odds list: row number from 1. Row odds past the largest a
// single holds read "túl nagy": no figure would be true.
QString oddsListLine(int rowNumber, float rowOdds);

class OddsList : public kx::LineList {
public:
    int count() const override { return int(values_.size()); }
    QString line(int index) const override;
    // The list is made from the rows; a line added by hand is taken as odds.
    void addLine(const QString& text) override;
    void removeLine(int index) override;
    void clear() override;

    // List3 for these rows, the total in single precision.
    void fill(const kx::KeyRows& rows, const std::vector<float>& odds);
    // List3 as the step that built the rows figured it: values row by row,
    // their total summed in row order (fill's figures).
    void take(std::vector<float> values, float total);
    float total() const { return total_; }
    float value(int index) const { return values_[std::size_t(index)]; }
    // The first row (from 0) whose odds passed the largest a single holds;
    // -1 when none did.
    int firstTooLarge() const;
    std::size_t bytesUsed() const { return values_.capacity() * sizeof(float); }

private:
    std::vector<float> values_;
    float total_ = 0;
};

// Label6 and Label5: the row count and the total rounded down to a whole
// number, without a leading blank; a total past the largest a single holds
// reads "túl nagy".
QString rowCountText(int rows);
QString totalText(float total);

// The box that says a row's odds, or their total, passed the largest a single
// holds; nothing while every figure of the list is true.
std::optional<kx::Message> oddsRangeMessage(const OddsList& list);

}  // namespace bankextend

#pragma once
// The odds lists of a key list: List3, each row's odds at its row's index,
// and List1, the same odds sorted (or lines of another kind sorted as text).
#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "common/flat_buffer.h"
#include "common/line_list.h"
#include "common/row_odds_text.h"

namespace kx {

// The odds of the rows as List3 and List1 hold them: as singles while every
// row's odds came as a single-precision product (the generators' rows), each
// standing for the double oddsFromSingle makes of it, in half the room;
// singles sort in the order of those doubles. The first value of another kind
// turns them into doubles.
class RowOddsValues {
public:
    std::size_t size() const { return singles_ ? floats_.size() : doubles_.size(); }
    double value(std::size_t i) const { return singles_ ? oddsFromSingle(floats_[i]) : doubles_[i]; }
    void addSingle(float rowOdds) {
        if (singles_) {
            floats_.push_back(rowOdds);
        } else {
            doubles_.push_back(oddsFromSingle(rowOdds));
        }
    }
    void add(double rowOdds);
    // The values made anew as n doubles (a step's new odds), to be written by
    // the caller: their room is not cleared first.
    double* newDoubles(std::size_t n) {
        singles_ = false;
        floats_.release();
        doubles_.release();
        return doubles_.grow(n);
    }
    // The number the odds text of value i shows: the value rounded to cents.
    double rounded(std::size_t i) const {
        return singles_ ? roundedSingleOdds(floats_[i]) : roundedRowOdds(doubles_[i]);
    }
    void erase(std::size_t index);
    void clear();
    void reserve(std::size_t n);
    // Sorts the values from `from` on and merges them into those before,
    // calling working (when there is one) as it goes.
    void sortFrom(std::size_t from, const std::function<void()>& working = {});
    std::size_t bytesUsed() const {
        return floats_.capacity() * sizeof(float) + doubles_.capacity() * sizeof(double);
    }

private:
    bool singles_ = true;
    FlatBuffer<float> floats_;
    FlatBuffer<double> doubles_;
};

// List3: the odds texts of the rows, held as their values.
class OddsColumn : public LineList {
public:
    int count() const override { return int(values_.size()); }
    QString line(int index) const override;
    // An odds text is held as the number it shows.
    void addLine(const QString& text) override;
    void removeLine(int index) override;
    void clear() override;

    void add(double rowOdds);
    double value(int index) const;  // the number the line shows
    void reserve(std::size_t n) { values_.reserve(n); }
    std::size_t bytesUsed() const { return values_.bytesUsed(); }
    void setForm(const RowOddsForm& form) { form_ = form; }

    // A single-precision product, the views not told (KeyListAppender).
    void appendSingle(float rowOdds) { values_.addSingle(rowOdds); }
    void tellAppended() const { appended(); }
    const RowOddsValues& values() const { return values_; }
    // The column made anew of these values; the views hear of it once.
    void assign(RowOddsValues values) {
        values_ = std::move(values);
        reset();
    }

private:
    RowOddsForm form_;
    RowOddsValues values_;
};

// Lines that stand in their list's order already and are made only when
// read: a list of millions of them holds what makes them, not their texts.
class OrderedLines {
public:
    virtual ~OrderedLines() = default;
    virtual int count() const = 0;
    virtual QString line(int index) const = 0;
};

// List1: sorted ascending. While it holds only odds texts it holds their
// values and orders them by value (for texts of the field's width the order
// of the texts too, and the right one for a product too wide for it); a line
// that is no odds text (the stake table) turns it into a list of texts sorted
// by their code page 1250 codes, until it is emptied. Lines shown whole at
// once in their order (showOrdered, the stake table) are held as what makes
// them until a line is added or removed; then they become texts like any.
class SortedOdds : public LineList {
public:
    int count() const override;
    QString line(int index) const override;
    void addLine(const QString& text) override;
    void removeLine(int index) override;
    void clear() override;
    void settle(const std::function<void()>& working) const override;

    void add(double rowOdds);
    void reserve(std::size_t n) { values_.reserve(n); }
    bool holdsOddsOnly() const { return !textMode_ && !ordered_; }
    // The list made anew of these lines, which must stand in the list's
    // order (ascending by their code page 1250 codes).
    void showOrdered(std::shared_ptr<const OrderedLines> lines);
    std::size_t bytesUsed() const { return values_.bytesUsed(); }
    void setForm(const RowOddsForm& form) { form_ = form; }

    // A single-precision product, the views not told (KeyListAppender).
    void appendSingle(float rowOdds) {
        if (ordered_) makeTexts();
        if (textMode_) {
            texts_.push_back(rowOddsText(oddsFromSingle(rowOdds), form_));
        } else {
            values_.addSingle(rowOdds);
        }
    }
    void tellAppended() { reset(); }  // a sorted list puts a new line anywhere
    // The list made anew of these values.
    void assign(const RowOddsValues& values);
    void assign(RowOddsValues&& values);

private:
    void sortPending(const std::function<void()>& working = {}) const;
    void makeTexts();  // the ordered lines become texts
    RowOddsForm form_;
    bool textMode_ = false;
    std::shared_ptr<const OrderedLines> ordered_;
    mutable RowOddsValues values_;
    mutable std::size_t sortedValues_ = 0;
    mutable std::vector<QString> texts_;
    mutable std::size_t sortedTexts_ = 0;
};

}  // namespace kx

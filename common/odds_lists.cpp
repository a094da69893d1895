#include "common/odds_lists.h"

#include <algorithm>

#include "common/numbers.h"
#include "common/run_state.h"
#include "common/text_file.h"

namespace kx {

namespace {

bool isOddsText(const QString& text, const RowOddsForm& form) { return text == rowOddsText(Val(text), form); }

}  // namespace

// --- RowOddsValues ---

void RowOddsValues::add(double rowOdds) {
    if (singles_) {
        // from now on doubles: the singles become the doubles they stand for
        doubles_.reserve(std::max(floats_.capacity(), floats_.size() + 1));
        for (float f : floats_) doubles_.push_back(oddsFromSingle(f));
        floats_.release();
        singles_ = false;
    }
    doubles_.push_back(rowOdds);
}

void RowOddsValues::erase(std::size_t index) {
    if (singles_) {
        floats_.erase(index, 1);
    } else {
        doubles_.erase(index, 1);
    }
}

void RowOddsValues::clear() {
    singles_ = true;
    floats_.release();
    doubles_.release();
}

void RowOddsValues::reserve(std::size_t n) {
    if (singles_) {
        floats_.reserve(n);
    } else {
        doubles_.reserve(n);
    }
}

void RowOddsValues::sortFrom(std::size_t from, const std::function<void()>& working) {
    const auto sortAndMerge = [from, &working](auto* begin, auto* end) {
        sortAndMergePolling(begin, begin + from, end, std::less<>(), working);
    };
    if (singles_) {
        sortAndMerge(floats_.begin(), floats_.end());
    } else {
        sortAndMerge(doubles_.data(), doubles_.data() + doubles_.size());
    }
}

// --- OddsColumn ---

QString OddsColumn::line(int index) const {
    if (index < 0 || index >= count()) return {};
    return rowOddsText(values_.value(std::size_t(index)), form_);
}

void OddsColumn::addLine(const QString& text) { add(Val(text)); }

void OddsColumn::add(double rowOdds) {
    values_.add(rowOdds);
    appended();
}

double OddsColumn::value(int index) const {
    return index >= 0 && index < count() ? values_.value(std::size_t(index)) : 0.0;
}

void OddsColumn::removeLine(int index) {
    if (index < 0 || index >= count()) return;
    values_.erase(std::size_t(index));
    reset();
}

void OddsColumn::clear() {
    values_.clear();
    reset();
}

// --- SortedOdds ---

int SortedOdds::count() const {
    if (ordered_) return ordered_->count();
    return int(textMode_ ? texts_.size() : values_.size());
}

void SortedOdds::showOrdered(std::shared_ptr<const OrderedLines> lines) {
    textMode_ = false;
    values_.clear();
    std::vector<QString>().swap(texts_);
    sortedValues_ = sortedTexts_ = 0;
    ordered_ = std::move(lines);
    reset();
}

void SortedOdds::makeTexts() {
    const std::shared_ptr<const OrderedLines> lines = std::move(ordered_);
    ordered_.reset();
    texts_.clear();
    texts_.reserve(std::size_t(lines->count()) + 1);
    for (int i = 0; i < lines->count(); ++i) texts_.push_back(lines->line(i));
    sortedTexts_ = texts_.size();
    textMode_ = true;
}

void SortedOdds::sortPending(const std::function<void()>& working) const {
    if (textMode_) {
        if (sortedTexts_ == texts_.size()) return;
        const auto less = [](const QString& a, const QString& b) { return compareCp1250(a, b) < 0; };
        const auto middle = texts_.begin() + std::ptrdiff_t(sortedTexts_);
        std::stable_sort(middle, texts_.end(), less);
        std::inplace_merge(texts_.begin(), middle, texts_.end(), less);
        sortedTexts_ = texts_.size();
        return;
    }
    if (sortedValues_ == values_.size()) return;
    values_.sortFrom(sortedValues_, working);
    sortedValues_ = values_.size();
}

void SortedOdds::settle(const std::function<void()>& working) const {
    if (!ordered_) sortPending(working);
}

QString SortedOdds::line(int index) const {
    if (index < 0 || index >= count()) return {};
    if (ordered_) return ordered_->line(index);
    sortPending();
    return textMode_ ? texts_[std::size_t(index)] : rowOddsText(values_.value(std::size_t(index)), form_);
}

void SortedOdds::addLine(const QString& text) {
    if (ordered_) makeTexts();
    if (!textMode_ && isOddsText(text, form_)) {
        add(Val(text));
        return;
    }
    if (!textMode_) {
        // from now on a list of texts: the odds already held become their texts
        sortPending();
        texts_.clear();
        texts_.reserve(values_.size() + 1);
        for (std::size_t i = 0; i < values_.size(); ++i) texts_.push_back(rowOddsText(values_.value(i), form_));
        values_.clear();
        sortedValues_ = 0;
        // texts of the field's width sort as their values; longer ones need their place
        std::stable_sort(texts_.begin(), texts_.end(),
                         [](const QString& a, const QString& b) { return compareCp1250(a, b) < 0; });
        sortedTexts_ = texts_.size();
        textMode_ = true;
    }
    texts_.push_back(text);
    reset();
}

void SortedOdds::add(double rowOdds) {
    if (ordered_) makeTexts();
    if (textMode_) {
        texts_.push_back(rowOddsText(rowOdds, form_));
    } else {
        values_.add(rowOdds);
    }
    reset();  // a sorted list puts a new line anywhere
}

void SortedOdds::assign(const RowOddsValues& values) { assign(RowOddsValues(values)); }

void SortedOdds::assign(RowOddsValues&& values) {
    ordered_.reset();
    textMode_ = false;
    std::vector<QString>().swap(texts_);
    sortedTexts_ = 0;
    values_ = std::move(values);
    sortedValues_ = 0;
    reset();
}

void SortedOdds::removeLine(int index) {
    if (index < 0 || index >= count()) return;
    if (ordered_) makeTexts();
    sortPending();
    if (textMode_) {
        texts_.erase(texts_.begin() + index);
        sortedTexts_ = texts_.size();
    } else {
        values_.erase(std::size_t(index));
        sortedValues_ = values_.size();
    }
    reset();
}

void SortedOdds::clear() {
    ordered_.reset();
    textMode_ = false;
    values_.clear();
    std::vector<QString>().swap(texts_);
    sortedValues_ = sortedTexts_ = 0;
    reset();
}

}  // namespace kx

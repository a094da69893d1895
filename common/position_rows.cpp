#include "common/position_rows.h"

#include <algorithm>
#include <numeric>

#include "common/run_state.h"
#include "common/text_file.h"

namespace kx {

namespace {

// Field values are 0 to 999 (kFieldBits, kFieldMask, kTextMark and shiftOf
// in the header).
// The blank after a run's last field: the lowest bit of the word that holds
// the first empty field, below every field's bits, so that the row orders
// after the bare run and before any run that goes on.
constexpr std::uint64_t kLastBlank = 1;

int wordsFor(int fields) { return std::max(1, (fields + 5) / 6); }

}  // namespace

PositionRowList::PositionRowList(QString lead, Order order, LastBlank lastBlank)
    : lead_(std::move(lead)), sorted_(order == Order::Sorted), holdsLastBlank_(lastBlank == LastBlank::Held) {}

int PositionRowList::count() const { return int(count_); }

void PositionRowList::reserve(std::size_t rows) {
    // room a row of the widest row so far, or of 14 positions before the first
    words_.reserve(rows * std::size_t(stride_ > 0 ? stride_ : 3));
}

std::uint64_t* PositionRowList::newRecord(int words) {
    if (words > stride_) widen(words);
    std::uint64_t* r = words_.grow(std::size_t(stride_));
    std::fill_n(r, stride_, 0);
    ++count_;
    return r;
}

// A longer row than any before: every record gets the new width, the words
// it gains empty, which keeps each row's numbers and order.
void PositionRowList::widen(int words) {
    if (count_ > 0) {
        FlatBuffer<std::uint64_t> wider;
        std::uint64_t* to = wider.grow(count_ * std::size_t(words));
        std::fill_n(to, count_ * std::size_t(words), 0);
        for (std::size_t r = 0; r < count_; ++r)
            std::copy_n(words_.data() + r * std::size_t(stride_), stride_, to + r * std::size_t(words));
        words_ = std::move(wider);
    }
    stride_ = words;
}

void PositionRowList::noteAdded() {
    if (!sorted_ || unsorted_ || count_ < 2) return;
    const std::uint64_t* last = record(count_ - 1);
    const std::uint64_t* before = record(count_ - 2);
    // two runs of fields, as a key's rows mostly are, compare as their words
    if ((last[0] & kTextMark) != kTextMark && (before[0] & kTextMark) != kTextMark)
        unsorted_ = std::lexicographical_compare(last, last + stride_, before, before + stride_);
    else
        unsorted_ = lessRow(count_ - 1, count_ - 2);
}

void PositionRowList::addFields(const int* values, int n, bool lastBlank) {
    const int words = lastBlank ? n / 6 + 1 : wordsFor(n);
    if (words > stride_) widen(words);
    // each word made in a register and written once, six fields a word
    std::uint64_t* r = words_.grow(std::size_t(stride_));
    int w = 0;
    for (int j = 0; j < n; ++w) {
        std::uint64_t word = 0;
        for (int shift = shiftOf(0); shift >= 0 && j < n; shift -= kFieldBits, ++j)
            word |= (std::uint64_t(values[j]) + 1) << shift;
        r[w] = word;
    }
    for (; w < stride_; ++w) r[w] = 0;
    if (lastBlank) r[n / 6] |= kLastBlank;
    ++count_;
    noteAdded();
}

bool PositionRowList::lastBlankAfter(const std::uint64_t* r, int fields) const {
    return holdsLastBlank_ && fields / 6 < stride_ && (r[fields / 6] & kLastBlank) != 0;
}

// The numbers of a row that is a run of written fields, with its one blank
// after it where the list holds that; -1 for any other row.
template <class Row>
int PositionRowList::runIn(Row row, int* values, bool& lastBlank) const {
    lastBlank = holdsLastBlank_ && !row.empty() && row.back() == u' ';
    if (!lastBlank) return writtenRunFields(row, values, kMaxFields);
    // the mark needs a place after the last field
    return writtenRunFields(Row(row.data(), row.size() - 1), values, kMaxFields - 1);
}

int PositionRowList::runOf(std::string_view row, int* values, bool& lastBlank) const {
    return runIn(row, values, lastBlank);
}

int PositionRowList::runOf(QStringView row, int* values, bool& lastBlank) const {
    return runIn(row, values, lastBlank);
}

void PositionRowList::addText(QString text) {
    std::uint64_t* r = newRecord(1);
    r[0] = kTextMark | std::uint64_t(texts_.size());
    texts_.push_back(std::move(text));
    noteAdded();
}

void PositionRowList::addRow(std::span<const int> fields) { addRow(fields, false); }

void PositionRowList::addRow(std::span<const int> fields, bool lastBlank) {
    Q_ASSERT(!fields.empty() && fields.size() <= std::size_t(kMaxFields - (lastBlank ? 1 : 0)));
    Q_ASSERT(!lastBlank || holdsLastBlank_);
    addFields(fields.data(), int(fields.size()), lastBlank);
}

void PositionRowList::addRow(std::string_view row) {
    int values[kMaxFields];
    bool lastBlank = false;
    const int n = runOf(row, values, lastBlank);
    if (n > 0)
        addFields(values, n, lastBlank);
    else
        addText(lead_ + QString::fromLatin1(row.data(), qsizetype(row.size())));
}

void PositionRowList::addRow(QStringView row) {
    int values[kMaxFields];
    bool lastBlank = false;
    const int n = runOf(row, values, lastBlank);
    if (n > 0)
        addFields(values, n, lastBlank);
    else
        addText(lead_ + row.toString());
}

void PositionRowList::addLine(const QString& text) {
    if (text.startsWith(lead_))
        addRow(QStringView(text).mid(lead_.size()));
    else
        addText(text);
    // an addition out of order moves lines: the views start again
    if (unsorted_)
        reset();
    else
        appended();
}

int PositionRowList::fields(int index, Fields& out) const {
    ensureSorted();
    if (index < 0 || std::size_t(index) >= count_) return -1;
    const std::uint64_t* r = record(std::size_t(index));
    if ((r[0] & kTextMark) == kTextMark) return -1;
    // a word at a time, its fields from the top bits down: the first empty
    // one ends the run
    int n = 0;
    for (const std::uint64_t* w = r; w != r + stride_; ++w)
        for (int shift = shiftOf(0); shift >= 0; shift -= kFieldBits) {
            const std::uint64_t v = (*w >> shift) & kFieldMask;
            if (v == 0) return n;
            out[std::size_t(n++)] = int(v - 1);
        }
    return n;
}

QString PositionRowList::line(int index) const {
    ensureSorted();
    if (index < 0 || std::size_t(index) >= count_) return {};
    const std::uint64_t* r = record(std::size_t(index));
    if ((r[0] & kTextMark) == kTextMark) return texts_[std::size_t(r[0] & 0xffffffffu)];
    Fields values;
    const int n = fields(index, values);
    QString text(lead_.size() + 4 * n - (lastBlankAfter(r, n) ? 0 : 1), u' ');
    QChar* out = text.data();
    for (QChar c : lead_) *out++ = c;
    for (int j = 0; j < n; ++j) {
        const int v = values[std::size_t(j)];
        out[0] = QChar(u'0' + v / 100);
        out[1] = QChar(u'0' + v / 10 % 10);
        out[2] = QChar(u'0' + v % 10);
        out += 4;
    }
    return text;
}

void PositionRowList::removeLine(int index) {
    ensureSorted();
    if (index < 0 || std::size_t(index) >= count_) return;
    words_.erase(std::size_t(index) * std::size_t(stride_), std::size_t(stride_));
    --count_;
    reset();
}

void PositionRowList::clear() {
    words_.release();
    texts_.clear();
    texts_.shrink_to_fit();
    count_ = 0;
    stride_ = 0;
    unsorted_ = false;
    reset();
}

QStringList PositionRowList::lines() const {
    QStringList out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i) out.append(line(i));
    return out;
}

void PositionRowList::take(PositionRowList&& other, const std::function<void()>& working) {
    // a row kept as text holds the lead it was read with, a run its last blank
    // as the list it was read into holds it
    Q_ASSERT(other.lead_ == lead_ && other.holdsLastBlank_ == holdsLastBlank_);
    // rows kept in order as they came need no look to be known in order
    const bool knownInOrder = other.sorted_ && !other.unsorted_;
    words_ = std::move(other.words_);
    texts_ = std::move(other.texts_);
    count_ = other.count_;
    stride_ = other.stride_;
    other.clear();
    unsorted_ = sorted_ && !knownInOrder && outOfOrder(working);
    reset();
}

bool PositionRowList::lessRow(std::size_t a, std::size_t b) const {
    const std::uint64_t* ra = record(a);
    const std::uint64_t* rb = record(b);
    const bool textA = (ra[0] & kTextMark) == kTextMark;
    const bool textB = (rb[0] & kTextMark) == kTextMark;
    if (!textA && !textB) return std::lexicographical_compare(ra, ra + stride_, rb, rb + stride_);
    // lines of which one is no run of fields compare as the texts they are
    auto text = [this](std::size_t r, bool isText) {
        if (isText) return texts_[std::size_t(record(r)[0] & 0xffffffffu)];
        return line(int(r));
    };
    return compareCp1250(text(a, textA), text(b, textB)) < 0;
}

bool PositionRowList::outOfOrder(const std::function<void()>& working) const {
    RowPoll poll(working);
    for (std::size_t r = 1; r < count_; ++r) {
        poll.row();
        if (lessRow(r, r - 1)) return true;
    }
    return false;
}

void PositionRowList::ensureSorted() const {
    if (unsorted_) const_cast<PositionRowList*>(this)->sortRows();
}

void PositionRowList::settle(const std::function<void()>& working) const {
    if (unsorted_) const_cast<PositionRowList*>(this)->sortRows(working);
}

namespace {
// Records of W words sorted in place: equal records are equal lines, so the
// order among them does not matter.
template <int W>
void sortRecords(FlatBuffer<std::uint64_t>& words, const std::function<void()>& working) {
    auto* first = reinterpret_cast<std::array<std::uint64_t, std::size_t(W)>*>(words.data());
    auto* last = first + words.size() / std::size_t(W);
    kx::sortAndMergePolling(first, first, last, std::less<>(), working);
}
template <int... W>
bool sortByWidth(int stride, FlatBuffer<std::uint64_t>& words, const std::function<void()>& working,
                 std::integer_sequence<int, W...>) {
    return ((stride == W + 1 ? (sortRecords<W + 1>(words, working), true) : false) || ...);
}
}  // namespace

void PositionRowList::sortRows(const std::function<void()>& working) {
    unsorted_ = false;
    if (texts_.empty() && sortByWidth(stride_, words_, working, std::make_integer_sequence<int, kMaxWords>{}))
        return;
    // with text among the rows the sort is stable, as a list box's is
    std::vector<std::uint32_t> order(count_);
    std::iota(order.begin(), order.end(), 0u);
    const auto less = [this](std::uint32_t a, std::uint32_t b) { return lessRow(a, b); };
    if (working) {
        int compared = 0;
        std::stable_sort(order.begin(), order.end(), kx::PollingLess<decltype(less)>(less, working, compared));
    } else {
        std::stable_sort(order.begin(), order.end(), less);
    }
    FlatBuffer<std::uint64_t> sorted;
    std::uint64_t* to = sorted.grow(words_.size());
    for (std::size_t r = 0; r < count_; ++r) std::copy_n(record(order[r]), stride_, to + r * std::size_t(stride_));
    words_ = std::move(sorted);
}

}  // namespace kx

#include "common/sorted_rows.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>
#include <utility>

#include "common/flat_buffer.h"
#include "common/run_state.h"
#include "common/text_file.h"

namespace kx {

namespace {

// The letters of a cell in text order, and the odds column of each.
constexpr char kRankLetter[3] = {'D', 'H', 'V'};
constexpr qint8 kRankColumn[3] = {2, 1, 3};
constexpr quint16 kColumnRank[4] = {0, 1, 0, 2};

int rankOf(QChar letter) {
    switch (letter.unicode()) {
    case u'D': return 0;
    case u'H': return 1;
    case u'V': return 2;
    default: return -1;
    }
}

// Sorted rows are read in an order unrelated to where they lie, so passes
// over them ask for a row's place and cells a few rows ahead.
constexpr std::ptrdiff_t kAhead = 16;
inline void prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

// The three digits of every serial a row can hold, looked up: a save
// writes tens of millions of them.
const auto kSerialDigits = [] {
    std::array<std::array<char, 3>, kMaxSerial + 1> digits{};
    for (int s = 0; s <= kMaxSerial; ++s)
        digits[std::size_t(s)] = {char('0' + s / 100), char('0' + s / 10 % 10), char('0' + s % 10)};
    return digits;
}();

// The length of the text of n cells, the last blank only with trailingBlank.
constexpr qsizetype cellsLength(int n, bool trailingBlank) {
    return n == 0 ? 0 : qsizetype(n) * kPickCellWidth - (trailingBlank ? 0 : 1);
}

// The text of a row of cell codes: "ddd:L " per cell, the last blank only
// with trailingBlank; its length.
template <class Code>
qsizetype writeCells(Code&& codeAt, int n, bool trailingBlank, char* p) {
    for (int j = 0; j < n; ++j, p += 6) {
        const unsigned code = codeAt(j);
        const unsigned serial = code >> 2;
        if (serial <= unsigned(kMaxSerial)) {
            std::memcpy(p, kSerialDigits[serial].data(), 3);
        } else {
            p[0] = char('0' + serial / 100);
            p[1] = char('0' + serial / 10 % 10);
            p[2] = char('0' + serial % 10);
        }
        p[3] = ':';
        p[4] = kRankLetter[std::min(code & 3u, 2u)];
        p[5] = ' ';
    }
    return cellsLength(n, trailingBlank);
}

quint16 codeOf(const KeyCell& c) {
    return quint16(c.serial * 4 + kColumnRank[std::size_t(std::clamp<int>(c.column, 0, 3))]);
}
KeyCell cellOfCode(unsigned code) { return {qint16(code >> 2), kRankColumn[std::min(code & 3u, 2u)]}; }

template <int W>
bool packCells(std::span<const KeyCell> cells, bool trailingBlank, PackedRow<W>& row) {
    if (cells.size() > std::size_t(PackedRow<W>::kCells)) return false;
    row = {};
    for (std::size_t j = 0; j < cells.size(); ++j) {
        if (cells[j].serial < 0 || cells[j].serial > kMaxSerial) return false;
        row.words[j / 5] |= quint64(codeOf(cells[j]) + 1u) << PackedRow<W>::shift(int(j));
    }
    if (trailingBlank) row.words[W - 1] |= 1;
    return true;
}

int wordsFor(std::size_t cells) { return cells <= 5 ? 1 : cells <= 10 ? 2 : 3; }

// The text of a packed row into room for its longest, the cells written as
// they are found (packed rows hold serials of three digits only); its length.
// A save writes every row through it, so it stays inside the save's loop.
template <int W>
[[gnu::always_inline]] inline qsizetype writePacked(const PackedRow<W>& row, char* p) {
    int n = 0;
    for (unsigned slot; n < PackedRow<W>::kCells && (slot = row.slot(n)) != 0; ++n)
        writeCells([slot](int) { return slot - 1; }, 1, true, p + qsizetype(n) * kPickCellWidth);
    return cellsLength(n, row.trailingBlank());
}

template <int W>
QString packedLine(const PackedRow<W>& row) {
    char text[PackedRow<W>::kCells * kPickCellWidth];
    return QString::fromLatin1(text, writePacked(row, text));
}

}  // namespace

// The packed rows of the width in use; one of the three vectors holds them.
template <class F>
decltype(auto) SortedRows::withPacked(F&& f) const {
    if (width_ == 1) return f(packed1_);
    if (width_ == 2) return f(packed2_);
    return f(packed3_);
}
template <class F>
decltype(auto) SortedRows::withPacked(F&& f) {
    if (width_ == 1) return f(packed1_);
    if (width_ == 2) return f(packed2_);
    return f(packed3_);
}

int SortedRows::packedCount() const {
    return withPacked([](const auto& v) { return int(v.size()); });
}

// A longer row than the packed rows hold so far: every row gets the words.
void SortedRows::widenTo(int words) {
    if (words <= width_) return;
    const auto widen = [](const auto& from, auto& to) {
        using To = typename std::decay_t<decltype(to)>::value_type;
        to.reserve(std::max(from.capacity(), from.size()));
        for (const auto& row : from) {
            To wide;
            for (std::size_t w = 0; w < row.words.size(); ++w) wide.words[w] = row.words[w] & ~quint64(1);
            wide.words.back() |= row.words.back() & 1;
            to.push_back(wide);
        }
    };
    if (width_ == 1 && words == 2) widen(packed1_, packed2_);
    if (width_ == 1 && words == 3) widen(packed1_, packed3_);
    if (width_ == 2) widen(packed2_, packed3_);
    std::vector<PackedRow<1>>().swap(packed1_);
    if (words == 3) std::vector<PackedRow<2>>().swap(packed2_);
    width_ = words;
}

bool SortedRows::addPacked(std::span<const KeyCell> cells, bool trailingBlank) {
    if (cells.size() > std::size_t(PackedRow<3>::kCells)) return false;
    const int words = wordsFor(cells.size());
    if (width_ == 0) width_ = words;
    const bool fits = withPacked([&](auto& v) {
        typename std::decay_t<decltype(v)>::value_type row;
        if (int(row.words.size()) < words || !packCells(cells, trailingBlank, row)) return false;
        v.push_back(row);
        return true;
    });
    if (fits) return true;
    // a serial beyond three digits is no packed row
    for (const KeyCell& c : cells)
        if (c.serial < 0 || c.serial > kMaxSerial) return false;
    widenTo(words);
    return addPacked(cells, trailingBlank);
}

bool SortedRows::addPackedCodes(std::span<const quint16> codes, bool trailingBlank) {
    const int words = wordsFor(codes.size());
    if (width_ == 0) width_ = words;
    widenTo(words);
    return withPacked([&](auto& v) {
        typename std::decay_t<decltype(v)>::value_type row;
        if (!packCodes(codes, trailingBlank, row)) return false;
        v.push_back(row);
        return true;
    });
}

void SortedRows::addCodes(std::span<const quint16> codes, bool trailingBlank) {
    // the reader's code is serial * 4 + column - 1, ours orders the letters
    // as the text does; a row packs straight from the codes, the rank of each
    // letter the one its cell would get
    std::array<quint16, PackedRow<3>::kCells> ranked;
    if (!general_ && !codes.empty() && codes.size() <= ranked.size()) {
        for (std::size_t j = 0; j < codes.size(); ++j)
            ranked[j] = quint16((codes[j] & ~3u) | kColumnRank[std::min(codes[j] % 4u + 1u, 3u)]);
        if (addPackedCodes({ranked.data(), codes.size()}, trailingBlank)) {
            appended();
            return;
        }
    }
    KeyRowTarget::addCodes(codes, trailingBlank);
}

void SortedRows::unpackAll() {
    if (general_) return;
    general_ = true;
    withPacked([&](auto& v) {
        rows_.reserve(v.size());
        order_.reserve(v.size());
        for (const auto& row : v) {
            const int n = row.cellCount();
            rows_.push_back({quint32(cells_.size()), quint16(n), row.trailingBlank() ? quint16(0) : quint16(NoTrailingBlank)});
            for (int j = 0; j < n; ++j) cells_.push_back(quint16(row.slot(j) - 1));
            order_.push_back(quint32(rows_.size() - 1));
        }
        std::decay_t<decltype(v)>().swap(v);
    });
    width_ = 0;
}

void SortedRows::addRows(std::vector<PackedRow<3>>&& rows) { takeRows(std::move(rows)); }
void SortedRows::addRows(std::vector<PackedRow<2>>&& rows) { takeRows(std::move(rows)); }
void SortedRows::addRows(std::vector<PackedRow<1>>&& rows) { takeRows(std::move(rows)); }

template <int Words>
void SortedRows::takeRows(std::vector<PackedRow<Words>>&& rows) {
    if (!general_ && count() == 0) {
        std::vector<PackedRow<1>>().swap(packed1_);
        std::vector<PackedRow<2>>().swap(packed2_);
        std::vector<PackedRow<3>>().swap(packed3_);
        width_ = Words;
        sorted_ = 0;
        withPacked([&rows](auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::vector<PackedRow<Words>>>) v = std::move(rows);
        });
        if (count() > 0) appended();
        return;
    }
    std::vector<KeyCell> cells;
    for (const auto& row : rows) {
        cells.clear();
        for (int j = 0; j < row.cellCount(); ++j) cells.push_back(cellOfCode(row.slot(j) - 1));
        addRow(cells, row.trailingBlank());
    }
    rows.clear();
}

void SortedRows::prefetchRow(quint32 row, quint32 nextRow, std::size_t from) const {
    prefetch(&rows_[nextRow]);
    const Row& r = rows_[row];
    if (!(r.flags & Text) && from < r.length) prefetch(cells_.data() + r.start + from);
}

void SortedRows::addRow(std::span<const KeyCell> cells, bool trailingBlank) {
    if (!general_) {
        if (addPacked(cells, trailingBlank)) {
            appended();
            return;
        }
        unpackAll();
    }
    rows_.push_back({quint32(cells_.size()), quint16(cells.size()), trailingBlank ? quint16(0) : quint16(NoTrailingBlank)});
    for (const KeyCell& c : cells) cells_.push_back(codeOf(c));
    order_.push_back(quint32(rows_.size() - 1));
    appended();
}

void SortedRows::addLine(const QString& text) {
    // a row of H/D/V cells is held as cells, as long as its text comes back the same
    const qsizetype length = text.size();
    const qsizetype n = (length + 1) / kPickCellWidth;
    bool asCells = n >= 1 && n <= 0xFFFF && (length == n * 6 || length == n * 6 - 1);
    std::vector<KeyCell> cells;
    for (qsizetype j = 0; asCells && j < n; ++j) {
        const qsizetype p = j * 6;
        int serial = 0;
        for (qsizetype d = p; d < p + 3 && asCells; ++d) {
            const QChar c = text[d];
            asCells = c >= u'0' && c <= u'9';
            serial = serial * 10 + (c.unicode() - u'0');
        }
        const int rank = asCells ? rankOf(text[p + 4]) : -1;
        asCells = asCells && text[p + 3] == u':' && rank >= 0 && (p + 5 >= length || text[p + 5] == u' ');
        if (asCells) cells.push_back({qint16(serial), kRankColumn[rank]});
    }
    if (asCells) {
        addRow(cells, length == n * 6);
        return;
    }
    unpackAll();
    texts_.push_back(toCp1250(text));
    rows_.push_back({quint32(texts_.size() - 1), 0, quint16(Text)});
    order_.push_back(quint32(rows_.size() - 1));
    appended();
}

void SortedRows::reserve(std::size_t rows, std::size_t cellsPerRow) {
    if (!general_ && cellsPerRow <= std::size_t(PackedRow<3>::kCells)) {
        if (width_ == 0) width_ = wordsFor(cellsPerRow);
        widenTo(wordsFor(cellsPerRow));
        // fresh room for millions of rows asks for huge pages, as the key rows' does
        withPacked([&](auto& v) {
            if (v.empty()) reserveLarge(v, rows);
            else v.reserve(v.size() + rows);
        });
        return;
    }
    // rows this long are held as cells
    if (!general_ && count() == 0) unpackAll();
    if (!general_) return;
    rows_.reserve(rows_.size() + rows);
    order_.reserve(order_.size() + rows);
    cells_.reserve(cells_.size() + rows * cellsPerRow);
}

QByteArray SortedRows::bytes(quint32 index) const {
    const Row& r = rows_[index];
    if (r.flags & Text) return texts_[r.start];
    QByteArray out(qsizetype(r.length) * kPickCellWidth, ' ');
    const quint16* codes = cells_.data() + r.start;
    out.truncate(writeCells([codes](int j) { return unsigned(codes[j]); }, r.length, !(r.flags & NoTrailingBlank), out.data()));
    return out;
}

int SortedRows::compare(quint32 a, quint32 b) const {
    const Row& x = rows_[a];
    const Row& y = rows_[b];
    if (!((x.flags | y.flags) & Text)) {
        // the codes order as the cells' texts; then a row that is the
        // beginning of the other comes first, and a row without its closing
        // blank before the same row with it
        const quint16* cx = cells_.data() + x.start;
        const quint16* cy = cells_.data() + y.start;
        const int n = std::min(x.length, y.length);
        for (int j = 0; j < n; ++j)
            if (cx[j] != cy[j]) return cx[j] < cy[j] ? -1 : 1;
        if (x.length != y.length) return x.length < y.length ? -1 : 1;
        const bool bx = !(x.flags & NoTrailingBlank), by = !(y.flags & NoTrailingBlank);
        return bx == by ? 0 : (bx ? 1 : -1);
    }
    const QByteArray tx = bytes(a), ty = bytes(b);
    const qsizetype n = std::min(tx.size(), ty.size());
    const int c = n > 0 ? std::memcmp(tx.constData(), ty.constData(), std::size_t(n)) : 0;
    if (c != 0) return c < 0 ? -1 : 1;
    return tx.size() == ty.size() ? 0 : (tx.size() < ty.size() ? -1 : 1);
}

// Four cells of a row from cell `from` on as one number that orders as
// their texts: each cell's code plus one, 0 where the row has ended, so a row
// that is the beginning of another comes first; then what follows them,
// ordered as the text goes on: nothing, the closing blank, more cells.
SortedRows::KeyedRow SortedRows::keyOf(quint32 row, std::size_t from) const {
    const Row& r = rows_[row];
    quint64 key = 0;
    for (std::size_t j = from; j < from + 4; ++j) key = (key << 16) | (j < r.length ? quint64(cells_[r.start + j]) + 1 : 0);
    const quint32 after = r.length > from + 4 ? More : (r.flags & NoTrailingBlank) ? End : EndWithBlank;
    return {key, row, after};
}

// Keys made once per row and level, not cells compared once per comparison:
// rows that agree on their first four cells and go on (a product or a
// substitution gives millions that do) are keyed again by their next four
// and sorted among themselves, until their keys differ or their cells end.
void SortedRows::sortByCellKeys(std::vector<KeyedRow>& keyed, const std::function<void()>& working) const {
    struct Run {
        std::size_t begin, end, from;
    };
    const auto less = [](const KeyedRow& l, const KeyedRow& r) {
        return l.cells != r.cells ? l.cells < r.cells : l.after < r.after;
    };
    std::vector<Run> runs{{0, keyed.size(), 0}};
    while (!runs.empty()) {
        const Run run = runs.back();
        runs.pop_back();
        const auto first = keyed.begin() + std::ptrdiff_t(run.begin);
        const auto last = keyed.begin() + std::ptrdiff_t(run.end);
        if (run.from > 0)
            for (auto it = first; it != last; ++it) {
                if (last - it > 2 * kAhead) prefetchRow((it + kAhead)->row, (it + 2 * kAhead)->row, run.from);
                *it = keyOf(it->row, run.from);
            }
        sortAndMergePolling(first, first, last, less, working);
        if (working) working();
        for (auto it = first; it != last;) {
            auto end = it + 1;
            while (end != last && end->cells == it->cells && end->after == it->after) ++end;
            if (end - it > 1 && it->after == More)
                runs.push_back({std::size_t(it - keyed.begin()), std::size_t(end - keyed.begin()), run.from + 4});
            it = end;
        }
    }
}

void SortedRows::sortPending(const std::function<void()>& working) const {
    if (!general_) {
        withPacked([this, &working](auto& v) {
            if (sorted_ == v.size()) return;
            const auto pending = v.begin() + std::ptrdiff_t(sorted_);
            // rows built in their order need no sort
            if (std::is_sorted(pending, v.end())) {
                mergePolling(v.begin(), pending, v.end(), std::less<>(), working);
            } else {
                sortAndMergePolling(v.begin(), pending, v.end(), std::less<>(), working);
            }
            sorted_ = v.size();
        });
        return;
    }
    if (sorted_ == order_.size()) return;
    const auto less = [this](quint32 a, quint32 b) { return compare(a, b) < 0; };
    const auto pending = order_.begin() + std::ptrdiff_t(sorted_);
    if (texts_.empty()) {
        std::vector<KeyedRow> keyed;
        keyed.reserve(std::size_t(order_.end() - pending));
        for (auto it = pending; it != order_.end(); ++it) keyed.push_back(keyOf(*it, 0));
        sortByCellKeys(keyed, working);
        auto out = pending;
        for (const auto& k : keyed) *out++ = k.row;
        if (sorted_ > 0) std::inplace_merge(order_.begin(), pending, order_.end(), less);
    } else {
        sortAndMergePolling(order_.begin(), pending, order_.end(), less, working);
    }
    sorted_ = order_.size();
}

QString SortedRows::line(int index) const {
    if (index < 0 || index >= count()) return {};
    sortPending();
    if (!general_) return withPacked([index](const auto& v) { return packedLine(v[std::size_t(index)]); });
    const quint32 row = order_[std::size_t(index)];
    // a row of cells is plain ASCII; only other lines need the code page
    if (rows_[row].flags & Text) return fromCp1250(texts_[rows_[row].start]);
    return QString::fromLatin1(bytes(row));
}

bool SortedRows::appendLineBytes(int index, QByteArray& out) const {
    const qsizetype at = out.size();
    if (!general_) {
        // a save asks this of every row: one look at the packed rows, the
        // cells written as they are found, in room for the longest row
        return withPacked([&](const auto& v) {
            if (index < 0 || std::size_t(index) >= v.size()) return false;
            // the check sortPending makes, without its call on every row
            if (sorted_ != v.size()) sortPending();
            const auto& row = v[std::size_t(index)];
            using Row = std::decay_t<decltype(row)>;
            out.resize(at + qsizetype(Row::kCells) * kPickCellWidth);
            out.truncate(at + writePacked(row, out.data() + at));
            return true;
        });
    }
    if (index < 0 || index >= count()) return false;
    sortPending();
    const Row& r = rows_[order_[std::size_t(index)]];
    if (r.flags & Text) return false;
    const quint16* codes = cells_.data() + r.start;
    // a serial past three digits writes characters past ASCII: as text then
    for (std::size_t j = 0; j < r.length; ++j)
        if (codes[j] > kLargestCellCode) return false;
    out.resize(at + qsizetype(r.length) * kPickCellWidth);
    out.truncate(at + writeCells([codes](int j) { return unsigned(codes[j]); }, r.length,
                                 !(r.flags & NoTrailingBlank), out.data() + at));
    return true;
}

void SortedRows::removeLine(int index) {
    if (index < 0 || index >= count()) return;
    sortPending();
    if (!general_) {
        withPacked([&](auto& v) {
            v.erase(v.begin() + index);
            sorted_ = v.size();
        });
    } else {
        order_.erase(order_.begin() + index);
        sorted_ = order_.size();
    }
    reset();
}

void SortedRows::clear() {
    std::vector<PackedRow<1>>().swap(packed1_);
    std::vector<PackedRow<2>>().swap(packed2_);
    std::vector<PackedRow<3>>().swap(packed3_);
    width_ = 0;
    general_ = false;
    std::vector<Row>().swap(rows_);
    std::vector<quint16>().swap(cells_);
    std::vector<QByteArray>().swap(texts_);
    std::vector<quint32>().swap(order_);
    sorted_ = 0;
    reset();
}

int SortedRows::removeEqualNeighbours(const std::function<void()>& working) {
    sortPending(working);
    if (!general_) {
        const int removed = withPacked([this](auto& v) {
            const auto end = std::unique(v.begin(), v.end());
            const int n = int(v.end() - end);
            v.erase(end, v.end());
            sorted_ = v.size();
            return n;
        });
        if (removed > 0) reset();
        return removed;
    }
    if (order_.size() < 2) return 0;
    std::size_t kept = 1;
    RowPoll poll(working);
    for (std::size_t i = 1; i < order_.size(); ++i) {
        poll.row();
        if (i + 2 * kAhead < order_.size()) prefetchRow(order_[i + kAhead], order_[i + 2 * kAhead], 0);
        if (compare(order_[kept - 1], order_[i]) != 0) order_[kept++] = order_[i];
    }
    const int removed = int(order_.size() - kept);
    order_.resize(kept);
    sorted_ = kept;
    if (removed > 0) reset();
    return removed;
}

bool SortedRows::holdsCells(int index) const {
    if (index < 0 || index >= count()) return false;
    sortPending();
    return !general_ || !(rows_[order_[std::size_t(index)]].flags & Text);
}

namespace {

// Ours orders D before H, the reader's code H before D: the two swap.
inline quint16 readerCode(unsigned code) { return quint16(code ^ ((~code >> 1) & 1u)); }

// Packed rows of N cells as reader's codes, N known to the compiler, so
// that each cell's place in its word is too; false at a row of another length.
template <int N, int W>
bool unpackRows(const PackedRow<W>* row, const PackedRow<W>* end, quint16* out) {
    for (; row != end; ++row, out += N) {
        // a row's cells stand from its first slot on, the rest 0
        if (row->slot(N - 1) == 0) return false;
        if constexpr (N < PackedRow<W>::kCells) {
            if (row->slot(N) != 0) return false;
        }
        for (int j = 0; j < N; ++j) out[j] = readerCode(row->slot(j) - 1);
    }
    return true;
}

// A packed row of any length as reader's codes; how many. Word by word,
// every slot at once: a slot holds its code plus one, whose two low bits
// 01 (D) and 10 (H) swap for the reader's code plus one, 11 (V) and an empty
// slot's 00 staying; then five slots at fixed shifts.
template <int W>
int unpackReaderCodes(const PackedRow<W>& row, quint16* out) {
    constexpr quint64 kLow = [] {
        quint64 low = 0;
        for (int k = 0; k < 5; ++k) low |= quint64(1) << PackedRow<W>::shift(k);
        return low;
    }();
    int n = 0;
    for (int w = 0; w < W; ++w) {
        quint64 word = row.words[std::size_t(w)];
        const quint64 differ = (word ^ (word >> 1)) & kLow;
        word ^= differ | (differ << 1);
        for (int k = 0; k < 5; ++k, ++n) {
            const unsigned s = unsigned(word >> PackedRow<W>::shift(k)) & 0xFFF;
            if (s == 0) return n;
            out[n] = quint16(s - 1);
        }
    }
    return n;
}

template <int W, int... N>
bool unpackRowsOf(int n, const PackedRow<W>* row, const PackedRow<W>* end, quint16* out,
                  std::integer_sequence<int, N...>) {
    bool done = false;
    ((n == N + 1 && (done = unpackRows<N + 1>(row, end, out), true)) || ...);
    return done;
}

}  // namespace

bool SortedRows::codesOfRows(int first, int rows, std::size_t rowLength, quint16* out) const {
    if (first < 0 || rows < 0 || rows > count() - first || rowLength == 0) return false;
    sortPending();
    const std::size_t end = std::size_t(first) + std::size_t(rows);
    if (!general_) {
        return withPacked([&](const auto& v) {
            using Row = typename std::decay_t<decltype(v)>::value_type;
            if (rowLength > std::size_t(Row::kCells)) return false;
            return unpackRowsOf(int(rowLength), v.data() + first, v.data() + end, out,
                                std::make_integer_sequence<int, Row::kCells>{});
        });
    }
    for (std::size_t i = std::size_t(first); i < end; ++i, out += rowLength) {
        const Row& r = rows_[order_[i]];
        if ((r.flags & Text) || r.length != rowLength) return false;
        for (std::size_t j = 0; j < rowLength; ++j) out[j] = readerCode(cells_[r.start + j]);
    }
    return true;
}

int SortedRows::codesOfRowsOfAnyLength(int first, int rows, quint16* out, std::size_t room, quint8* lengths, char* seen) const {
    if (first < 0 || rows <= 0 || first >= count()) return 0;
    sortPending();
    rows = std::min(rows, count() - first);
    int done = 0;
    std::size_t used = 0;
    if (!general_) {
        withPacked([&](const auto& v) {
            using Packed = typename std::decay_t<decltype(v)>::value_type;
            const Packed* const row = v.data() + first;
            for (; done < rows && used + std::size_t(Packed::kCells) <= room; ++done) {
                const int n = unpackReaderCodes(row[done], out + used);
                if (seen)
                    for (int j = 0; j < n; ++j) seen[out[used + j]] = 1;
                lengths[done] = quint8(n);
                used += std::size_t(n);
            }
        });
        return done;
    }
    for (; done < rows; ++done) {
        const Row& r = rows_[order_[std::size_t(first + done)]];
        if ((r.flags & Text) || r.length > 0xFF || used + r.length > room) break;
        for (std::size_t j = 0; j < r.length; ++j) out[used + j] = readerCode(cells_[r.start + j]);
        if (seen)
            for (std::size_t j = 0; j < r.length; ++j) seen[out[used + j]] = 1;
        lengths[done] = quint8(r.length);
        used += r.length;
    }
    return done;
}

std::vector<KeyCell> SortedRows::cells(int index) const {
    std::vector<KeyCell> out;
    cellsInto(index, out);
    return out;
}

int SortedRows::cellCount(int index) const {
    if (index < 0 || index >= count()) return 0;
    sortPending();
    if (!general_) return withPacked([index](const auto& v) { return v[std::size_t(index)].cellCount(); });
    const Row& r = rows_[order_[std::size_t(index)]];
    if (r.flags & Text) return int((texts_[r.start].size() + 1) / kPickCellWidth);
    return r.length;
}

std::size_t SortedRows::bytesUsed() const {
    std::size_t n = rows_.capacity() * sizeof(Row) + cells_.capacity() * sizeof(quint16) +
                    order_.capacity() * sizeof(quint32) + texts_.capacity() * sizeof(QByteArray);
    for (const QByteArray& t : texts_) n += std::size_t(t.capacity());
    n += packed1_.capacity() * sizeof(PackedRow<1>) + packed2_.capacity() * sizeof(PackedRow<2>) +
         packed3_.capacity() * sizeof(PackedRow<3>);
    return n;
}

void SortedRows::cellsInto(int index, std::vector<KeyCell>& out) const {
    out.clear();
    if (!holdsCells(index)) return;
    if (!general_) {
        withPacked([&](const auto& v) {
            quint16 codes[PackedRow<3>::kCells];
            const int n = v[std::size_t(index)].codes(codes);
            out.resize(std::size_t(n));
            for (int j = 0; j < n; ++j) out[std::size_t(j)] = cellOfCode(codes[j]);
        });
        return;
    }
    // a pass reads the rows one after the other: ask for those a few ahead
    const auto ahead = std::size_t(index) + std::size_t(kAhead);
    if (ahead < order_.size())
        prefetchRow(order_[ahead], order_[std::min(ahead + std::size_t(kAhead), order_.size() - 1)], 0);
    const Row& r = rows_[order_[std::size_t(index)]];
    out.resize(r.length);
    for (std::size_t j = 0; j < r.length; ++j) out[j] = cellOfCode(cells_[r.start + j]);
}

void SortedRows::swapRows(SortedRows& other) {
    std::swap(general_, other.general_);
    std::swap(width_, other.width_);
    packed1_.swap(other.packed1_);
    packed2_.swap(other.packed2_);
    packed3_.swap(other.packed3_);
    rows_.swap(other.rows_);
    cells_.swap(other.cells_);
    texts_.swap(other.texts_);
    order_.swap(other.order_);
    std::swap(sorted_, other.sorted_);
    reset();
}

KeyReadReport readKeyRows(const QString& path, const KeyReadRules& rules, SortedRows& rows) {
    return readKeyRows(path, rules, rows, rows);
}

}  // namespace kx

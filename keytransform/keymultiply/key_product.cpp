#include "keytransform/keymultiply/key_product.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "common/flat_buffer.h"
#include "common/text_file.h"

namespace keymultiply {

kx::KeyReadRules loadRules() {
    kx::KeyReadRules rules;
    rules.firstLine = rules.laterLines = kx::KeyLineForm::Trimmed;
    rules.test = kx::KeyRowTest::ColonFourth;
    rules.skipBlankLines = false;
    return rules;
}

KeyOne::KeyOne() {
    rows.changed = [this] {
        if (rows.resets() != rowResets_) {
            rowResets_ = rows.resets();
            reset();
        } else {
            appended();
        }
    };
}

QString KeyOne::line(int index) const {
    if (index < 0 || index >= count()) return {};
    return ledByBlank_ ? u' ' + rows.line(index) : rows.line(index);
}

void KeyOne::setLedByBlank(bool led) {
    if (led == ledByBlank_) return;
    ledByBlank_ = led;
    reset();
}

int mostCells(const kx::KeyRows& rows) {
    // rows of one length, every one of them cells
    if (rows.count() > 0 && rows.rowLength() > 0) return int(rows.rowLength());
    int most = 0;
    std::vector<kx::KeyCell> cells;
    for (int i = 0; i < rows.count(); ++i) {
        if (rows.holdsCells(i)) {
            rows.cellsInto(i, cells);
            most = std::max(most, int(cells.size()));
        } else {
            most = std::max(most, kx::cellCount(kx::trimBlanks(rows.line(i))));
        }
    }
    return most;
}

bool productTooWide(const kx::KeyRows& one, const kx::KeyRows& two) {
    return mostCells(one) + mostCells(two) > kMaxProductCells;
}

int LongestRow::of(const kx::KeyRows& rows) {
    if (known_.resets != rows.resets() || known_.rows != rows.count()) know(rows, mostCells(rows));
    return known_.cells;
}

namespace {

// The sorted rows' cell codes (serial * 4 + D 0, H 1, V 2) order as the
// cells' texts; the key rows' (serial * 4 + column - 1: H 0, D 1, V 2) differ
// from them in the order of H and D alone, so one swap turns either into the
// other.
constexpr quint16 kSwapHD[4] = {1, 0, 2, 2};
quint16 otherCode(quint16 code) { return quint16((code & ~3u) | kSwapHD[code & 3u]); }
// The same of a cell: "D" before "H" before "V".
quint16 textOrderCode(const kx::KeyCell& c) {
    return quint16(c.serial * 4 + (c.column == 2 ? 0 : c.column == 1 ? 1 : 2));
}
QString cellsText(std::span<const quint16> codes) {
    QString text;
    for (const quint16 c : codes) text += kx::pickCell(c >> 2, QChar(u"DHV"[std::min(c & 3u, 2u)]));
    return kx::trimBlanks(text);
}

// The rows of a key as the product takes them: each row's cells as codes in
// text order, one row after the other; a row of other letters as its
// trimmed text.
class Factors {
public:
    void add(const kx::KeyRows& key, int i) {
        const std::size_t start = codes_.size();
        const std::span<const quint16> plain = key.plainCellCodes(i);
        if (!plain.empty()) {
            for (const quint16 c : plain) codes_.push_back(otherCode(c));
        } else if (key.holdsCells(i)) {  // a marked row, or one of no cells
            key.cellsInto(i, cells_);
            for (const kx::KeyCell& c : cells_) codes_.push_back(textOrderCode(c));
        } else {
            rows_.push_back({start, 0, texts_.size()});
            texts_.push_back(kx::trimBlanks(key.line(i)));
            oneLength_ = false;
            return;
        }
        std::sort(codes_.begin() + std::ptrdiff_t(start), codes_.end());
        const std::size_t length = codes_.size() - start;
        oneLength_ = oneLength_ && (rows_.empty() || length == rows_.front().length);
        rows_.push_back({start, length, kNoText});
    }
    std::size_t count() const { return rows_.size(); }
    // The cells of every row, when all rows are cells of one length; -1
    // otherwise.
    int oneLength() const { return oneLength_ && !rows_.empty() ? int(rows_.front().length) : -1; }
    bool asCells(std::size_t i) const { return rows_[i].text == kNoText; }
    std::span<const quint16> codes(std::size_t i) const { return {codes_.data() + rows_[i].start, rows_[i].length}; }
    QString text(std::size_t i) const { return asCells(i) ? cellsText(codes(i)) : texts_[rows_[i].text]; }
    std::size_t longest() const {
        std::size_t most = 0;
        for (const Row& r : rows_) most = std::max(most, r.length);
        return most;
    }

private:
    static constexpr std::size_t kNoText = ~std::size_t(0);
    struct Row {
        std::size_t start, length, text;
    };
    std::vector<quint16> codes_;
    std::vector<Row> rows_;
    std::vector<QString> texts_;
    std::vector<kx::KeyCell> cells_;
    bool oneLength_ = true;
};

// The slices of "row I, blank, row II", trimmed, sorted as text and compared
// by their first three characters; false when two stand for one event. The
// order of a factor's cells does not count: its slices are sorted.
bool joinTexts(const QString& a, const QString& b, QString& row) {
    const QString pair = a + u' ' + b;
    const int n = kx::cellCount(pair);
    QStringList cells;
    for (int k = 0; k < n; ++k) cells << kx::trimBlanks(pair.mid(qsizetype(k) * 6, 6));
    std::sort(cells.begin(), cells.end(),
              [](const QString& x, const QString& y) { return kx::toCp1250(x) < kx::toCp1250(y); });
    for (qsizetype i = 1; i < cells.size(); ++i)
        if (cells[i].left(3) == cells[i - 1].left(3)) return false;
    row.clear();
    for (const QString& c : cells) row += c + u' ';
    return true;
}

// New rows of a result, packed where they fit and handed over at once; the
// few that do not (more cells than a packed row holds, a serial past three
// digits, other letters) follow them one by one.
template <int Words>
class ResultRows {
public:
    void reserve(std::size_t rows) { kx::reserveLarge(packed_, rows); }
    // codes in text order
    void add(std::span<const quint16> codes, bool trailingBlank) {
        kx::PackedRow<Words> row;
        if (codes.size() < kPackers.size() && kPackers[codes.size()](codes.data(), trailingBlank, row)) {
            packed_.push_back(row);
            return;
        }
        addUnpacked(codes, trailingBlank);
    }
    // The same of N codes, packed with their places known.
    template <int N>
    void addOf(const quint16* codes, bool trailingBlank) {
        kx::PackedRow<Words> row;
        if (kx::packCodesOf<N, Words>(codes, trailingBlank, row)) {
            packed_.push_back(row);
            return;
        }
        addUnpacked({codes, std::size_t(N)}, trailingBlank);
    }
    void addText(const QString& text) { texts_.push_back(text); }
    void into(kx::SortedRows& out) {
        out.addRows(std::move(packed_));
        std::vector<kx::KeyCell> cells;
        std::size_t at = 0;
        for (const auto& [length, blank] : unpackedRows_) {
            cells.clear();
            for (std::size_t j = at; j < at + length; ++j)
                cells.push_back({qint16(unpacked_[j] >> 2), qint8(otherCode(unpacked_[j]) % 4 + 1)});
            at += length;
            out.addRow(cells, blank);
        }
        for (const QString& t : texts_) out.addLine(t);
    }

private:
    void addUnpacked(std::span<const quint16> codes, bool trailingBlank) {
        for (const quint16 c : codes) unpacked_.push_back(c);
        unpackedRows_.push_back({codes.size(), trailingBlank});
    }
    // the packing of a row of n cells at n
    template <std::size_t... N>
    static constexpr auto packersOf(std::index_sequence<N...>) {
        return std::array{&kx::packCodesOf<int(N), Words>...};
    }
    static constexpr auto kPackers = packersOf(std::make_index_sequence<kx::PackedRow<Words>::kCells + 1>{});

    std::vector<kx::PackedRow<Words>> packed_;
    std::vector<quint16> unpacked_;
    std::vector<std::pair<std::size_t, bool>> unpackedRows_;
    std::vector<QString> texts_;
};

int wordsFor(std::size_t cells) { return cells <= 5 ? 1 : cells <= 10 ? 2 : 3; }

// Every pair's row in turn: each factor's cells are in order already, so a
// pair's are merged. Done, Full at the pair after the last allowed, or
// Overlap at a pair whose rows share an event (unless it is skipped).
ResultEnd pairRows(const Factors& first, const Factors& second, bool skipOverlaps, ResultRows<3>& rows) {
    std::vector<quint16> cells(first.longest() + second.longest());
    QString row;
    int pairs = 0;
    for (std::size_t i = 0; i < first.count(); ++i) {
        const std::span<const quint16> a = first.codes(i);
        const bool aCells = first.asCells(i);
        for (std::size_t j = 0; j < second.count(); ++j) {
            if (++pairs > kMaxResultRows) return ResultEnd::Full;
            bool overlap = false;
            if (aCells && second.asCells(j)) {
                const std::span<const quint16> b = second.codes(j);
                const std::size_t n = a.size() + b.size();
                std::merge(a.begin(), a.end(), b.begin(), b.end(), cells.begin());
                for (std::size_t k = 1; k < n; ++k) overlap |= (cells[k] >> 2) == (cells[k - 1] >> 2);
                if (!overlap) rows.add({cells.data(), n}, true);
            } else {
                overlap = !joinTexts(first.text(i), second.text(j), row);
                if (!overlap) rows.addText(row);
            }
            if (overlap && !skipOverlaps) return ResultEnd::Overlap;
        }
    }
    return ResultEnd::Done;
}

// pairRows of keys whose rows are all cells, of one length in each, that
// make rows of N cells: the test and the packing with each cell's place
// known, as a product of thousands of rows of one length asks.
template <int N>
ResultEnd pairRowsOf(const Factors& first, const Factors& second, bool skipOverlaps, ResultRows<3>& rows) {
    std::array<quint16, std::size_t(N)> cells;
    int pairs = 0;
    for (std::size_t i = 0; i < first.count(); ++i) {
        const std::span<const quint16> a = first.codes(i);
        for (std::size_t j = 0; j < second.count(); ++j) {
            if (++pairs > kMaxResultRows) return ResultEnd::Full;
            const std::span<const quint16> b = second.codes(j);
            std::merge(a.begin(), a.end(), b.begin(), b.end(), cells.begin());
            bool overlap = false;
            for (std::size_t k = 1; k < std::size_t(N); ++k) overlap |= (cells[k] >> 2) == (cells[k - 1] >> 2);
            if (!overlap) rows.addOf<N>(cells.data(), true);
            else if (!skipOverlaps) return ResultEnd::Overlap;
        }
    }
    return ResultEnd::Done;
}

// pairRowsOf for the n cells of every pair's row, up to what a packed row holds.
template <int N = 1>
ResultEnd pairRowsOfLength(int n, const Factors& first, const Factors& second, bool skipOverlaps,
                           ResultRows<3>& rows) {
    if constexpr (N < kx::PackedRow<3>::kCells) {
        if (n != N) return pairRowsOfLength<N + 1>(n, first, second, skipOverlaps, rows);
    }
    return pairRowsOf<N>(first, second, skipOverlaps, rows);
}

}  // namespace

ResultEnd multiply(const kx::KeyRows& one, const kx::KeyRows& two, bool skipOverlaps, kx::SortedRows& out) {
    out.clear();
    if (two.count() == 0) return ResultEnd::Done;
    // no pair passes the limit, so no more rows of either key are read than
    // the limit's pairs reach: a key of millions of rows costs no more
    const int firstRows = int(std::min<qint64>(one.count(), kMaxResultRows / two.count() + 1));
    const int secondRows = std::min(two.count(), kMaxResultRows + 1);
    Factors first, second;
    for (int i = 0; i < firstRows; ++i) first.add(one, i);
    for (int j = 0; j < secondRows; ++j) second.add(two, j);
    ResultRows<3> rows;
    rows.reserve(std::size_t(std::min<qint64>(qint64(firstRows) * secondRows, kMaxResultRows)));
    const int n = first.oneLength() + second.oneLength();
    const ResultEnd end = first.oneLength() >= 0 && second.oneLength() >= 0 && n >= 1 && n <= kx::PackedRow<3>::kCells
                              ? pairRowsOfLength(n, first, second, skipOverlaps, rows)
                              : pairRows(first, second, skipOverlaps, rows);
    if (end == ResultEnd::Overlap) {
        out.clear();
        return end;
    }
    rows.into(out);
    if (end == ResultEnd::Done && skipOverlaps) out.removeEqualNeighbours();
    return end;
}

namespace {

template <int Words>
ResultEnd uniteAs(const kx::KeyRows& one, const kx::KeyRows& two, kx::SortedRows& out,
                  const std::function<void()>& working) {
    // every row of key I, then of key II up to the limit
    const int secondRows = std::clamp(kMaxResultRows - one.count(), 0, two.count());
    ResultRows<Words> rows;
    rows.reserve(std::size_t(one.count()) + std::size_t(secondRows));
    std::vector<kx::KeyCell> cells;
    std::vector<quint16> codes;
    const auto add = [&](const kx::KeyRows& key, int count) {
        for (int i = 0; i < count; ++i) {
            if (working && i % 4096 == 0) working();
            const std::span<const quint16> plain = key.plainCellCodes(i);
            if (!plain.empty()) {
                codes.resize(plain.size());
                for (std::size_t j = 0; j < plain.size(); ++j) codes[j] = otherCode(plain[j]);
                rows.add(codes, false);
            } else if (key.holdsCells(i)) {  // a marked row, or one of no cells
                key.cellsInto(i, cells);
                codes.resize(cells.size());
                for (std::size_t j = 0; j < cells.size(); ++j) codes[j] = textOrderCode(cells[j]);
                rows.add(codes, false);
            } else {
                rows.addText(kx::trimBlanks(key.line(i)));
            }
        }
    };
    add(one, one.count());
    add(two, secondRows);
    rows.into(out);
    return secondRows < two.count() ? ResultEnd::Full : ResultEnd::Done;
}

// The most cells of a row held as its codes alone.
std::size_t longestPlain(const kx::KeyRows& key, int count) {
    if (count > 0 && key.rowLength() > 0) return key.rowLength();
    std::size_t most = 0;
    for (int i = 0; i < count; ++i) most = std::max(most, key.plainCellCodes(i).size());
    return most;
}

}  // namespace

ResultEnd unite(const kx::KeyRows& one, const kx::KeyRows& two, kx::SortedRows& out,
                const std::function<void()>& working) {
    out.clear();
    // the packed rows as wide as the longest row needs
    const int secondRows = std::clamp(kMaxResultRows - one.count(), 0, two.count());
    const int words = wordsFor(std::max(longestPlain(one, one.count()), longestPlain(two, secondRows)));
    if (words == 1) return uniteAs<1>(one, two, out, working);
    if (words == 2) return uniteAs<2>(one, two, out, working);
    return uniteAs<3>(one, two, out, working);
}

int copyBack(const kx::SortedRows& result, kx::KeyRows& out) {
    const int count = result.count();
    if (count == 0) return 0;
    const bool blank = result.line(0).endsWith(u' ');
    const int length = result.holdsCells(0) ? result.cellCount(0) : 0;
    out.reserve(std::size_t(count), std::size_t(length > 0 ? length : kMaxProductCells));
    // rows of the first row's length go over in blocks of their codes; a
    // block with any other row goes row by row
    constexpr int kBlockRows = 4096;
    std::vector<quint16> block(std::size_t(kBlockRows) * std::size_t(length));
    std::vector<kx::KeyCell> cells;
    int most = 0;
    for (int first = 0; first < count; first += kBlockRows) {
        const int rows = std::min(kBlockRows, count - first);
        if (length > 0 && result.codesOfRows(first, rows, std::size_t(length), block.data())) {
            out.appendCodeRows({block.data(), std::size_t(rows) * std::size_t(length)}, std::size_t(length), blank);
            most = std::max(most, length);
            continue;
        }
        for (int i = first; i < first + rows; ++i) {
            if (result.holdsCells(i)) {
                result.cellsInto(i, cells);
                out.appendRow(cells, false, blank);
                most = std::max(most, int(cells.size()));
            } else {
                const QString line = result.line(i);
                out.addLine(line);
                most = std::max(most, kx::cellCount(kx::trimBlanks(line)));
            }
        }
    }
    out.tellAppended();
    return most;
}

}  // namespace keymultiply

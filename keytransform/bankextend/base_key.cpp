#include "keytransform/bankextend/base_key.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "common/file_reading.h"
#include "common/key_reader.h"
#include "common/numbers.h"
#include "common/run_state.h"

namespace bankextend {

namespace {

int columnOf(QChar letter) {
    switch (letter.unicode()) {
        case u'H': return 1;
        case u'D': return 2;
        case u'V': return 3;
        default: return 0;
    }
}

// The three characters of a cell's serial as a number: three digits as
// written, or what else reads as a number ("  7"); a fraction or a sign is no
// serial.
std::optional<int> cellSerialNumber(QStringView text) {
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (text.size() == 3 && digit(text[0]) && digit(text[1]) && digit(text[2]))
        return (text[0].unicode() - u'0') * 100 + (text[1].unicode() - u'0') * 10 + (text[2].unicode() - u'0');
    if (!kx::IsNumber(text)) return std::nullopt;
    const double value = kx::Val(text);
    const auto serial = kx::CheckedRound(value, 0, kx::kMaxSerial);
    if (!serial || double(*serial) != value) return std::nullopt;
    return int(*serial);
}

void markRow(BaseKey& key, std::span<const kx::KeyCell> cells) {
    for (const kx::KeyCell& c : cells) {
        if (!kx::isKnownSerial(c.serial)) continue;  // names no event: marks nothing
        key.flags[std::size_t(kx::cellIndex(c.serial, c.column))] = 1;
    }
}

// The cells of millions of rows marked by their codes (serial * 4 + column -
// 1): each code met noted in a table, the marks set from it once.
class CodeMarks {
public:
    void note(std::span<const quint16> codes) {
        quint8* seen = seen_.data();  // a byte's store would otherwise have the vector read anew
        for (const quint16 c : codes) seen[c] = 1;
    }
    // Where a pass notes each code c itself: seen()[c] = 1.
    quint8* seen() { return seen_.data(); }
    bool anyFrom(std::size_t code) const {
        return std::any_of(seen_.begin() + std::ptrdiff_t(code), seen_.end(), [](quint8 s) { return s != 0; });
    }
    void markInto(BaseKey& key) const {
        for (std::size_t code = 0; code < seen_.size(); ++code) {
            // a code of no H, D or V letter marks nothing (the reader gives none)
            if (!seen_[code] || (code & 3) == 3) continue;
            const kx::KeyCell cell{qint16(kx::KeyRows::codeSerial(quint16(code))),
                                   qint8(kx::KeyRows::codeColumn(quint16(code)))};
            markRow(key, std::span<const kx::KeyCell>(&cell, 1));
        }
    }

private:
    std::vector<quint8> seen_ = std::vector<quint8>(std::size_t(1) << 16, 0);
};

}  // namespace

void BaseKey::clear() {
    rows.clear();
    std::fill(flags.begin(), flags.end(), qint16(0));
    lastRowCells = 0;
}

int BaseKey::markedCells(int cellCount) const {
    const int last = std::min(cellCount, int(flags.size()) - 1);
    return int(std::count(flags.begin() + 1, flags.begin() + 1 + std::max(last, 0), qint16(1)));
}

kx::Message loadProblemMessage(LoadProblem problem) {
    if (problem == LoadProblem::NotAKeyRow)
        return kx::critical(QStringLiteral("Hibás kulcsformátun !"), QStringLiteral("KALVEX'99"));
    return kx::critical(QStringLiteral("Hibás kulcs formátum !"));
}

bool readRowCells(QStringView row, std::vector<kx::KeyCell>& cells) {
    // the count rounded, halves to even: with or without its last blank a row
    // has the same cells
    const auto n = kx::RoundBankers((double(row.size()) + 1.0) / kx::kPickCellWidth);
    cells.clear();
    for (qsizetype j = 0; j < n; ++j) {
        const qsizetype p = j * kx::kPickCellWidth;
        const int column = p + 4 < row.size() ? columnOf(row[p + 4]) : 0;
        if (column == 0) return false;
        const auto serial = cellSerialNumber(row.mid(p, 3));
        if (!serial) return false;
        cells.push_back({qint16(*serial), qint8(column)});
    }
    return true;
}

namespace {

// The key of items given one by one (false at the end); every item is read,
// so that an item that is no key row anywhere in the file is the message.
template <typename NextItem>
LoadProblem baseKeyOf(NextItem nextItem, std::size_t rowsExpected, BaseKey& key) {
    key.clear();
    std::vector<kx::KeyCell> cells;
    bool badCell = false;
    QStringView item;
    while (nextItem(item)) {
        if (!kx::hasKeyRowFormat(item)) {
            key.clear();
            return LoadProblem::NotAKeyRow;
        }
        if (badCell) continue;
        if (!readRowCells(item, cells)) {
            badCell = true;
            continue;
        }
        if (key.rows.count() == 0) key.rows.reserve(rowsExpected, cells.size());
        key.rows.addRow(cells, item.size() % kx::kPickCellWidth == 0);
        markRow(key, cells);
    }
    if (badCell) {
        key.clear();
        return LoadProblem::BadCell;
    }
    // the last row of the list, in its text order
    if (!key.empty()) key.lastRowCells = key.rows.cellCount(key.rows.count() - 1);
    return LoadProblem::None;
}

}  // namespace

LoadedBaseKey baseKeyFromItems(const QStringList& items) {
    qsizetype next = 0;
    LoadedBaseKey loaded;
    loaded.problem = baseKeyOf(
        [&](QStringView& item) {
            if (next >= items.size()) return false;
            item = items[next++];
            return true;
        },
        std::size_t(items.size()), loaded.key);
    return loaded;
}

namespace {

// The rows of a key file as the reader hands them over, judged as the items
// of the texts are: a row of well-formed cells as it stands (as its codes,
// straight into the sorted rows), any other through readRowCells. The reader
// stops at the first item that is no key row, so that item is the message
// whatever came before it. working, when given, is called now and then as
// the rows come (the window's paint during a long load).
class BaseKeyTarget : public kx::KeyRowTarget {
public:
    BaseKeyTarget(BaseKey& key, std::function<void()> working) : key_(key), poll_(std::move(working)) {}
    ~BaseKeyTarget() override { marks_.markInto(key_); }

    void reserveRows(std::size_t rows, std::size_t cellsPerRow) override { key_.rows.reserve(rows, cellsPerRow); }
    void addCodes(std::span<const quint16> codes, bool trailingBlank) override {
        poll_.row();
        if (badCell) return;
        key_.rows.addCodes(codes, trailingBlank);
        marks_.note(codes);
    }
    void addCells(std::span<const kx::KeyCell> cells, bool trailingBlank) override {
        poll_.row();
        if (badCell) return;
        key_.rows.addRow(cells, trailingBlank);
        markRow(key_, cells);
    }
    void addText(const QString& text) override {
        if (badCell) return;
        if (!readRowCells(text, cells_)) {
            badCell = true;
            return;
        }
        addCells(cells_, text.size() % kx::kPickCellWidth == 0);
    }

    bool badCell = false;

private:
    BaseKey& key_;
    kx::RowPoll poll_;
    CodeMarks marks_;
    std::vector<kx::KeyCell> cells_;
};

kx::KeyReadRules itemRules() {
    kx::KeyReadRules rules;
    rules.firstLine = rules.laterLines = kx::KeyLineForm::EveryItem;
    rules.test = kx::KeyRowTest::ColonFourth;
    rules.skipBlankLines = false;  // an empty line is an empty item, no key row
    return rules;
}

}  // namespace

std::optional<LoadProblem> loadBaseKey(const QString& path, BaseKey& key, kx::ReadFailure* failure,
                                       const std::function<void()>& working) {
    if (failure) *failure = kx::ReadFailure::None;
    // what is no regular file, or larger than any key, is refused before
    // anything waits on it or the key is touched
    if (kx::FileReader file; !file.open(path, kx::file_limits::kKey)) {
        if (failure) *failure = file.failure();
        return std::nullopt;
    }
    // read in blocks straight into sorted rows of its own: the file is never
    // held whole, and the key given goes only once the file is read whole
    BaseKey read;
    bool badCell = false;
    kx::KeyReadReport report;
    {
        BaseKeyTarget target(read, working);
        report = kx::readKeyRows(path, itemRules(), target);
        badCell = target.badCell;
    }
    switch (report.problem) {
    case kx::KeyReadProblem::None: break;
    case kx::KeyReadProblem::Unreadable:
        // opened, and yet not read whole (a read failed, a line longer than
        // any, more than the memory holds): the key stays as it was
        if (failure) *failure = report.failure;
        return std::nullopt;
    default: key.clear(); return LoadProblem::NotAKeyRow;
    }
    key.clear();
    if (badCell) return LoadProblem::BadCell;
    // the rows' sort is the load's, painting, not the work of the first read
    // after it (the last row's cells below, the list's first paint)
    read.rows.settle(working);
    key.rows.swapRows(read.rows);
    key.flags.swap(read.flags);
    // the last row of the list, in its text order
    if (!key.empty()) key.lastRowCells = key.rows.cellCount(key.rows.count() - 1);
    return LoadProblem::None;
}

namespace {

// The slot of a packed row (its cell's code in text order, plus one) for each
// code the key rows hold (serial * 4 + column - 1) of a serial of three
// digits, read from a table: "<- vissza" packs millions of cells.
struct RowCodeSlots {
    static constexpr std::size_t kCodes = (kx::kMaxSerial + 1) * 4u;
    std::array<quint16, 1 << 16> slot{};
    RowCodeSlots() {
        static constexpr quint16 kRank[4] = {1, 0, 2, 2};  // H, D, V, and any other letter as V
        for (std::size_t code = 0; code < kCodes; ++code) slot[code] = quint16((code & ~std::size_t(3)) + kRank[code & 3] + 1);
    }
};

// Rows of N cells, one after the other, as packed rows of W words (the
// cells' loop unrolled by the fold over J), each cell noted; false, and
// nothing packed, when a code names a serial past three digits: the marks
// tell that once, after the pass.
template <int W, std::size_t N, std::size_t... J>
bool packRowsOf(std::span<const quint16> all, std::vector<kx::PackedRow<W>>& packed, CodeMarks& marks,
                const std::function<void()>& working, std::index_sequence<J...>) {
    static const RowCodeSlots table;
    const quint16* slot = table.slot.data();
    kx::reserveLarge(packed, all.size() / N);
    quint8* seen = marks.seen();
    // a block of rows between two calls of working, the rows' loop as lean
    // as without them
    constexpr std::size_t kBlockCodes = 4096 * N;
    for (const quint16* block = all.data(), *end = block + all.size(); block != end;) {
        if (working) working();
        const quint16* blockEnd = block + std::min<std::size_t>(kBlockCodes, std::size_t(end - block));
        for (const quint16* row = block; row != blockEnd; row += N) {
            kx::PackedRow<W> p;
            p.words[W - 1] = 1;  // the blank after the last cell
            ((seen[row[J]] = 1, p.words[J / 5] |= quint64(slot[row[J]]) << kx::PackedRow<W>::shift(int(J))), ...);
            packed.push_back(p);
        }
        block = blockEnd;
    }
    if (marks.anyFrom(RowCodeSlots::kCodes)) {
        packed.clear();
        return false;
    }
    return true;
}

template <std::size_t N = 1>
bool packUniformRows(std::span<const quint16> all, std::size_t length, kx::SortedRows& rows, CodeMarks& marks,
                     const std::function<void()>& working) {
    if constexpr (N <= std::size_t(kx::PackedRow<3>::kCells)) {
        if (length != N) return packUniformRows<N + 1>(all, length, rows, marks, working);
        constexpr int W = N <= 5 ? 1 : N <= 10 ? 2 : 3;
        std::vector<kx::PackedRow<W>> packed;
        if (!packRowsOf<W, N>(all, packed, marks, working, std::make_index_sequence<N>())) return false;
        rows.addRows(std::move(packed));
        return true;
    } else {
        return false;
    }
}

}  // namespace

void takeRows(BaseKey& key, const kx::KeyRows& rows, const std::function<void()>& working) {
    key.clear();
    const int n = rows.count();
    CodeMarks marks;
    std::vector<kx::KeyCell> cells;
    const std::span<const quint16> all = rows.uniformCellCodes();
    // rows of one length and no more cells than a packed row holds go in
    // packed as they stand, a length at a time
    if (!all.empty() && packUniformRows(all, rows.rowLength(), key.rows, marks, working)) {
        marks.markInto(key);
        key.lastRowCells = int(rows.rowLength());
        // their sort is the step's, painting, not the list's first paint's
        key.rows.settle(working);
        return;
    }
    key.rows.reserve(std::size_t(n), n > 0 ? rows.cells(0).size() : 0);
    kx::RowPoll poll(working);
    if (!all.empty()) {
        const std::size_t length = rows.rowLength();
        for (std::size_t i = 0; i < std::size_t(n); ++i) {
            poll.row();
            key.rows.addCodes(all.subspan(i * length, length), true);
        }
        marks.note(all);
    } else {
        for (int i = 0; i < n; ++i) {
            poll.row();
            if (const std::span<const quint16> codes = rows.plainCellCodes(i); !codes.empty()) {
                key.rows.addCodes(codes, true);
                marks.note(codes);
                continue;
            }
            // a marked row, or a line held as text
            rows.cellsInto(i, cells);
            key.rows.addRow(cells, true);
            markRow(key, cells);
        }
    }
    marks.markInto(key);
    // the last row as the rows were given, not as they now stand
    if (n > 0) key.lastRowCells = int(rows.cells(n - 1).size());
    key.rows.settle(working);
}

}  // namespace bankextend

#include "keytransform/pickexchange/pick_exchange.h"

#include <QStringView>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <compare>
#include <functional>
#include <iterator>
#include <span>
#include <unordered_set>

#include "common/flat_buffer.h"
#include "common/key_file.h"
#include "common/largest_key.h"
#include "common/numbers.h"
#include "common/run_state.h"
#include "common/text_file.h"

namespace pickexchange {

namespace {

const QString kExchangeTitle = QStringLiteral("KALVEX csere");
constexpr int kMaxRowCells = 14;

int cellIndex(int serial, int column) { return 3 * (serial - 1) + column; }

// The serial of cell j, when its three characters are a number.
std::optional<int> serialOf(QStringView row, int j) {
    const QStringView digits = row.mid(6 * j, 3).trimmed();
    if (digits.isEmpty() || !kx::IsNumber(digits)) return std::nullopt;
    const auto value = kx::CheckedTrunc(kx::Val(digits), -999999, 999999);
    if (!value) return std::nullopt;
    return int(*value);
}

// A cell of a new row: blanks off both ends.
QString cellOf(QStringView row, int j) { return row.mid(6 * j, 6).trimmed().toString(); }

// The cells of a new row in text order, each with its blank; false when two
// cells stand on one event.
struct NewRow {
    QString text;
    int cells = 0;
    bool twoOfOneEvent = false;
};

NewRow joinCells(std::vector<QString>& cells) {
    std::sort(cells.begin(), cells.end());
    NewRow row;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0 && QStringView(cells[i]).left(3) == QStringView(cells[i - 1]).left(3)) row.twoOfOneEvent = true;
        row.text += cells[i];
        row.text += u' ';
    }
    row.cells = kx::cellCount(row.text);
    return row;
}

}  // namespace

QString pickText(int serial, int column) {
    static const QChar letters[] = {u'H', u'H', u'D', u'V'};
    return kx::pickCell(serial, letters[std::clamp(column, 0, 3)]).left(5);
}

int pickColumn(QChar letter) {
    if (letter == u'D') return 2;
    if (letter == u'V') return 3;
    return 1;
}

QStringList PickMarks::replacementTexts() const {
    QStringList texts;
    for (int i = 1; i <= cellCount() && i < kCellTable; ++i)
        if (replacement[i] == 1) texts << pickText((i - 1) / 3 + 1, i - 3 * ((i - 1) / 3));
    std::sort(texts.begin(), texts.end());
    return texts;
}

void PickMarks::clearExchangeMarks() {
    std::fill(swap.begin(), swap.end(), 0);
    std::fill(replacement.begin(), replacement.end(), 0);
    swapText.clear();
}

std::vector<PictureChange> clickCell(PickMarks& marks, int event, int column, float odds, bool swapMode) {
    if (event < 1 || event > marks.eventCount || column < 1 || column > 3 || odds == 0) return {};
    const int k = cellIndex(event, column);
    if (swapMode) {
        if (marks.keyPick[k] != 1) return {};
        if (marks.swap[k] == 1) {
            marks.swap[k] = 0;
            marks.swapText.clear();
            return {{k, CellPicture::KeyPick}};
        }
        std::vector<PictureChange> changes;
        marks.swap[k] = 1;
        const QString previous = marks.swapText.trimmed();
        if (!previous.isEmpty()) {
            const auto serial = serialOf(previous, 0);
            const int old = cellIndex(serial.value_or(0), pickColumn(previous.back()));
            if (old >= 1 && old < kCellTable && old != k) {
                marks.swap[old] = 0;
                changes.push_back({old, CellPicture::KeyPick});
            }
        }
        changes.push_back({k, CellPicture::Swap});
        marks.swapText = pickText(event, column);
        return changes;
    }
    if (marks.replacement[k] == 1) {
        marks.replacement[k] = 0;
        const CellPicture picture = marks.keyPick[k] == 0 ? CellPicture::None
                                    : marks.swap[k] == 1  ? CellPicture::Swap
                                                          : CellPicture::KeyPick;
        return {{k, picture}};
    }
    marks.replacement[k] = 1;
    const CellPicture picture =
        marks.keyPick[k] == 1 && marks.swap[k] == 1 ? CellPicture::SwapReplacement : CellPicture::Replacement;
    return {{k, picture}};
}

namespace {

// The exchanges work on cell codes as the loaded rows hold them, serial * 4
// + column - 1 (H 0, D 1, V 2): between cells of different events they order
// as the cells' texts do, and a new row with two cells of one event is
// refused, so its cells stand in text order once they stand in the order of
// their codes. Only a new row's packing takes the letters' text order.

// The text-order code (serial * 4 + D 0, H 1, V 2) of a loaded row's cell
// code (serial * 4 + column - 1); a code past the V column ranks as V.
quint16 textOrderCode(quint16 code) {
    static constexpr quint16 kRank[4] = {1, 0, 2, 2};
    return quint16((code & ~3u) | kRank[code & 3u]);
}

// A pick text "007:D" as the code a loaded row holds it as. Nothing for any
// other text.
std::optional<quint16> pickCode(QStringView text) {
    if (text.size() != 5 || text[3] != u':') return std::nullopt;
    int serial = 0;
    for (int d = 0; d < 3; ++d) {
        if (text[d] < u'0' || text[d] > u'9') return std::nullopt;
        serial = serial * 10 + (text[d].unicode() - u'0');
    }
    switch (text[4].unicode()) {
    case u'H': return quint16(serial * 4);
    case u'D': return quint16(serial * 4 + 1);
    case u'V': return quint16(serial * 4 + 2);
    default: return std::nullopt;
    }
}

// Codes for all the texts, or false when one of them is no pick text.
bool codesOf(const std::vector<QString>& texts, std::vector<quint16>& codes) {
    codes.clear();
    for (const QString& text : texts) {
        const auto code = pickCode(text);
        if (!code) return false;
        codes.push_back(*code);
    }
    return true;
}

// A row held as its cells and without the mark of a row over the maximum
// odds: a marked row's cells stand two characters further on in its text,
// where the exchange reads them, so it is taken as text.
bool plainCells(const kx::KeyRows& rows, int r) { return rows.holdsCells(r) && !rows.marked(r); }

// A loaded row's cells as codes, when each cell is a pick text; false when
// the row is taken as text.
bool rowCodes(const kx::KeyRows& rows, int r, std::vector<quint16>& codes) {
    codes.clear();
    if (const std::span<const quint16> held = rows.plainCellCodes(r); !held.empty()) {
        // a packed row holds serials of three digits
        for (const quint16 c : held)
            if (kx::KeyRows::codeSerial(c) > kx::kMaxSerial) return false;
        codes.assign(held.begin(), held.end());
        return true;
    }
    const QString row = rows.line(r).trimmed();
    const int count = kx::cellCount(row);
    for (int j = 0; j < count; ++j) {
        const auto code = pickCode(QStringView(row).mid(6 * j, 6).trimmed());
        if (!code) return false;
        codes.push_back(*code);
    }
    return !codes.empty();
}

// The codes in the order of their events; true when two of them stand on
// one event.
bool sortAndFindTwoOfOneEvent(std::vector<quint16>& codes) {
    std::sort(codes.begin(), codes.end());
    for (std::size_t i = 1; i < codes.size(); ++i)
        if (codes[i] >> 2 == codes[i - 1] >> 2) return true;
    return false;
}

// The largest code of a three-digit serial, which a packed row holds.
constexpr quint16 kLargestHeldCode = kx::kMaxSerial * 4 + 3;

// A loaded row as the exchanges read it: its codes (where the key rows hold
// them, or parsed from its text), empty when the row is taken as text;
// whether its serials rise from cell to cell (as in every row the suite
// writes: the row is then in text order and holds no event twice); and the
// place of the swap pick's code in it (the row's length when it holds none).
struct RowRead {
    std::span<const quint16> codes;
    bool ordered = false;
    std::size_t swapAt = 0;
};

// (codes: at least one; a row of serials past three digits is no row of
// codes)
RowRead readCodes(std::span<const quint16> codes, std::optional<quint16> swapCode) {
    const quint16* const c = codes.data();
    const std::size_t n = codes.size();
    // a row of the suite passes in one look at each cell: its serials rise,
    // so its last is its largest
    unsigned previous = c[0] >> 2;
    std::size_t j = 1;
    for (; j < n; ++j) {
        const unsigned serial = c[j] >> 2;
        if (serial <= previous) break;
        previous = serial;
    }
    const bool plain = j == n;
    if (plain ? previous > unsigned(kx::kMaxSerial)
              : std::any_of(c, c + n, [](quint16 code) { return code > kLargestHeldCode; }))
        return {};
    // no code matches a swap pick that is no pick text
    const std::size_t at = swapCode ? std::size_t(std::find(c, c + n, *swapCode) - c) : n;
    return {codes, plain, at};
}

RowRead readRow(const kx::KeyRows& rows, int r, std::optional<quint16> swapCode, std::vector<quint16>& parsed) {
    if (const std::span<const quint16> held = rows.plainCellCodes(r); !held.empty()) return readCodes(held, swapCode);
    if (!rowCodes(rows, r, parsed)) return {};
    return readCodes(parsed, swapCode);
}

// The cells of a new row in the order of their events: the loaded row's
// codes with its swap pick's replaced by the inserted codes (in the order of
// their codes), in the row's own codes when it holds no swap pick, in out
// otherwise; and whether two of them stand on one event. A row whose serials
// rise from cell to cell takes them merged into place (one inserted code
// moved to it); any other row is sorted whole.
struct NewCells {
    std::span<const quint16> codes;
    bool twoOfOneEvent = false;
};

NewCells exchangeCells(const RowRead& read, std::optional<quint16> swapCode, std::span<const quint16> inserted,
                       std::vector<quint16>& out) {
    const std::span<const quint16> codes = read.codes;
    const std::size_t n = codes.size();
    if (read.swapAt == n && read.ordered) return {codes, false};
    if (!read.ordered) {
        // the swap pick may stand in such a row more than once
        out.clear();
        for (const quint16 c : codes) {
            if (swapCode && c == *swapCode) out.insert(out.end(), inserted.begin(), inserted.end());
            else out.push_back(c);
        }
        const bool two = sortAndFindTwoOfOneEvent(out);
        return {out, two};
    }
    const std::size_t m = n - 1 + inserted.size();
    if (out.size() < m) out.resize(m);  // room kept from row to row
    quint16* const o = out.data();
    if (inserted.size() == 1) {
        // the column exchange: the one code moved from the swap pick's place
        // to its own, only its new neighbours to be looked at
        const quint16 q = inserted[0];
        std::size_t at = read.swapAt;
        std::copy(codes.begin(), codes.end(), o);
        for (; at > 0 && o[at - 1] > q; --at) o[at] = o[at - 1];
        for (; at + 1 < n && o[at + 1] < q; ++at) o[at] = o[at + 1];
        o[at] = q;
        const bool two = (at > 0 && o[at - 1] >> 2 == q >> 2) || (at + 1 < n && o[at + 1] >> 2 == q >> 2);
        return {{o, m}, two};
    }
    const quint16* a = codes.data();
    const quint16* const aEnd = a + n;
    const quint16* const swap = a + read.swapAt;
    const quint16* b = inserted.data();
    const quint16* const bEnd = b + inserted.size();
    quint16* w = o;
    for (; a != aEnd; ++a) {
        if (a == swap) continue;
        while (b != bEnd && *b < *a) *w++ = *b++;
        *w++ = *a;
    }
    std::copy(b, bEnd, w);
    // the row's own serials rise, so two cells of one event stand side by side
    bool two = false;
    for (std::size_t t = 1; t < m; ++t) two |= o[t] >> 2 == o[t - 1] >> 2;
    return {{o, m}, two};
}

// A new row (at most 14 cells, each ending with its blank) as the value the
// sorted list holds it as, which orders as its text.
using PackedRow = kx::PackedRow<3>;

// (codes: at most 15 in the order of their events, of three-digit serials;
// each cell's slot at its fixed place in its word, as the exchanges pack
// millions of rows)
PackedRow packed(std::span<const quint16> codes) {
    std::array<quint16, PackedRow::kCells> cell{};
    std::copy(codes.begin(), codes.end(), cell.begin());
    // the lowest bit of each of the row's slots, n slots from the first
    static constexpr auto kLowBits = [] {
        std::array<std::array<quint64, 3>, PackedRow::kCells + 1> bits{};
        for (int n = 0; n <= PackedRow::kCells; ++n)
            for (int j = 0; j < n; ++j) bits[std::size_t(n)][std::size_t(j / 5)] |= quint64(1) << PackedRow::shift(j);
        return bits;
    }();
    const std::array<quint64, 3>& low = kLowBits[codes.size()];
    PackedRow row;
    for (std::size_t w = 0; w < 3; ++w) {
        const quint16* s = cell.data() + 5 * w;
        const quint64 word = quint64(s[0]) << 52 | quint64(s[1]) << 40 | quint64(s[2]) << 28 | quint64(s[3]) << 16 |
                             quint64(s[4]) << 4;
        // every slot at once: the letter's text order as columnCode gives it
        // (the codes hold the columns 1 to 3), then the code plus one
        row.words[w] = (word ^ (~(word >> 1) & low[w])) + low[w];
    }
    row.words[2] |= 1;  // each new row ends with its blank
    return row;
}

void unpack(const PackedRow& row, std::vector<quint16>& codes) {
    codes.resize(PackedRow::kCells);
    codes.resize(std::size_t(row.codes(codes.data())));
}

bool holdsCode(const PackedRow& row, quint16 code) {
    for (int j = 0; j < PackedRow::kCells; ++j) {
        const unsigned slot = row.slot(j);
        if (slot == 0) return false;
        if (slot == code + 1u) return true;
    }
    return false;
}

// The rows into the list, which sorts them on its first read.
void addInTextOrder(std::vector<PackedRow>& rows, kx::SortedRows& out) { out.addRows(std::move(rows)); }

// A sort of millions of new rows that calls working as it goes.
void sortRows(std::vector<PackedRow>& rows, const std::function<void()>& working) {
    kx::sortAndMergePolling(rows.begin(), rows.begin(), rows.end(), std::less<>{}, working);
}

// Sorted rows with equal ones once, calling working as it goes.
void dropEqualNeighbours(std::vector<PackedRow>& rows, const std::function<void()>& working) {
    if (rows.empty()) return;
    kx::RowPoll poll(working);
    auto kept = rows.begin();
    for (auto it = std::next(kept); it != rows.end(); ++it) {
        poll.row();
        if (!(*it == *kept)) *++kept = *it;
    }
    rows.erase(std::next(kept), rows.end());
}

// The column exchange's rows with equal ones taken out every so often, so
// the passes hold little more than the result.
class DistinctRows {
public:
    void add(const PackedRow& row) {
        if (pending_.empty()) pending_.reserve(limit());
        pending_.push_back(row);
    }
    bool full() const { return pending_.size() >= limit(); }
    // Takes out the equal rows; how many rows are left.
    std::size_t compact(const std::function<void()>& working = {}) {
        if (pending_.empty()) return rows_.size();
        sortRows(pending_, working);
        dropEqualNeighbours(pending_, working);
        if (rows_.empty()) {
            rows_.swap(pending_);
            return rows_.size();
        }
        std::vector<PackedRow> merged;
        merged.reserve(rows_.size() + pending_.size());
        std::set_union(rows_.begin(), rows_.end(), pending_.begin(), pending_.end(), std::back_inserter(merged));
        rows_.swap(merged);
        pending_.clear();
        return rows_.size();
    }
    std::vector<PackedRow>& rows() { return rows_; }

private:
    std::size_t limit() const { return std::max<std::size_t>(std::size_t(1) << 16, rows_.size()); }

    std::vector<PackedRow> rows_;  // sorted, no two equal
    std::vector<PackedRow> pending_;
};

// Where two rows of codes first differ (n when their first n codes agree):
// four codes at a time, as one word each.
std::size_t firstDifference(const quint16* a, const quint16* b, std::size_t n) {
    std::size_t j = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; j + 4 <= n; j += 4) {
            quint64 x, y;
            std::memcpy(&x, a + j, sizeof x);
            std::memcpy(&y, b + j, sizeof y);
            // the first code stands in the low bits
            if (x != y) return j + std::size_t(std::countr_zero(x ^ y) / 16);
        }
    }
    while (j < n && a[j] == b[j]) ++j;
    return j;
}

// The loaded rows as the column exchange meets them: whether no two are
// equal, as when each rises above the one before in the order of their codes
// (a generator's key) or of their texts (a sorted list saved), and how many
// hold the swap pick; and what each row holds for the exchange's passes
// (found). Nothing for a key with a row that is no plain row of codes or
// is refused.
struct KeyOrder {
    bool distinct = false;
    std::size_t holdingSwap = 0;
};

// What the key's look found of a row: the swap pick's place (kNoSwap for
// none), and whether the serials rise.
constexpr unsigned kPlace = 0x3F, kNoSwap = 0x3F, kOrdered = 0x40;

KeyOrder keyOrder(const kx::KeyRows& rows, std::optional<quint16> swapCode, std::vector<quint8>& found,
                  const std::function<void()>& working) {
    KeyOrder order{true, 0};
    bool byCodes = true, byTexts = true;
    found.resize(std::size_t(rows.count()));
    std::span<const quint16> previous;
    kx::RowPoll poll(working);
    for (int r = 0; r < rows.count(); ++r) {
        poll.row();
        const std::span<const quint16> row = rows.plainCellCodes(r);
        if (row.empty()) return {};
        if (r > 0) {
            // both orders compare the first cell in which the rows differ
            const std::size_t common = std::min(previous.size(), row.size());
            const std::size_t j = firstDifference(previous.data(), row.data(), common);
            if (j == common) {
                // a row comes before the rows it begins, in both orders
                const bool before = previous.size() < row.size();
                byCodes &= before;
                byTexts &= before;
            } else {
                byCodes &= previous[j] < row[j];
                byTexts &= textOrderCode(previous[j]) < textOrderCode(row[j]);
            }
            if (!byCodes && !byTexts) return {};
        }
        const RowRead read = readCodes(row, swapCode);
        if (read.codes.empty() || read.codes.size() > std::size_t(kMaxRowCells)) return {};
        const bool holds = read.swapAt < read.codes.size();
        found[std::size_t(r)] = quint8((holds ? unsigned(read.swapAt) : kNoSwap) | (read.ordered ? kOrdered : 0u));
        order.holdingSwap += holds ? 1 : 0;
        previous = row;
    }
    return order;
}

// The column exchange straight from the loaded rows, each read as its codes
// where it lies, as the key's look found it: one new row per pass for a row
// with the swap pick, one in all for a row without, into room reserved once
// for `room` rows; then sorted, equal rows once. False when a row is
// refused: the exchange is then judged row by row.
bool exchangeAllRows(const kx::KeyRows& rows, std::optional<quint16> swapCode, const std::vector<quint16>& pickCodes,
                     const std::vector<quint8>& found, std::size_t room, std::vector<PackedRow>& out,
                     const std::function<void()>& working) {
    kx::reserveLarge(out, room);
    std::vector<quint16> row;
    kx::RowPoll poll(working);
    const std::size_t passes = std::max<std::size_t>(pickCodes.size(), 1);
    // pass by pass, as the rule goes: each pass's rows stand in the loaded
    // key's order, which the sort finds partly ordered
    for (std::size_t p = 0; p < passes; ++p) {
        for (int r = 0; r < rows.count(); ++r) {
            poll.row();
            const quint8 note = found[std::size_t(r)];
            const bool holds = (note & kPlace) != kNoSwap;
            if (!holds && p > 0) continue;  // the same in every pass
            const std::span<const quint16> codes = rows.plainCellCodes(r);
            const RowRead read{codes, (note & kOrdered) != 0, holds ? std::size_t(note & kPlace) : codes.size()};
            const NewCells cells =
                exchangeCells(read, swapCode, {pickCodes.data() + p, pickCodes.empty() ? 0u : 1u}, row);
            if (cells.twoOfOneEvent || out.size() == room) return false;
            out.push_back(packed(cells.codes));
        }
    }
    sortRows(out, working);
    dropEqualNeighbours(out, working);
    return true;
}

// The column exchange when every loaded row is a row of pick codes, no row is
// refused and the result cannot pass the largest key; nothing otherwise, and
// the exchange is then judged pass by pass, row by row, where the first
// refused row decides the message. Equal loaded rows give equal new rows, so
// each distinct loaded row is exchanged once, and a row without the swap pick
// (the same in every pass) once in all: the result holds little more than
// its rows.
std::optional<std::vector<PackedRow>> exchangeDistinctRows(const kx::KeyRows& rows, std::optional<quint16> swapCode,
                                                           const std::vector<quint16>& pickCodes,
                                                           const std::function<void()>& working) {
    std::vector<quint16> codes;
    std::vector<PackedRow> loaded;
    kx::reserveLarge(loaded, std::size_t(rows.count()));
    kx::RowPoll poll(working);
    for (int r = 0; r < rows.count(); ++r) {
        poll.row();
        if (!rowCodes(rows, r, codes) || codes.size() > std::size_t(kMaxRowCells)) return std::nullopt;
        PackedRow row;
        kx::packCodes(codes, false, row);
        loaded.push_back(row);
    }
    // equal packed rows are the same row, so the order of equal rows is
    // never seen: the sort needs no stability and no buffer of its own
    sortRows(loaded, working);
    dropEqualNeighbours(loaded, working);
    loaded.shrink_to_fit();
    const auto holdsSwap = [&](const PackedRow& row) { return swapCode && holdsCode(row, *swapCode); };
    long long most = 0;
    for (const PackedRow& row : loaded) most += holdsSwap(row) ? qsizetype(pickCodes.size()) : 1;
    if (kx::exceedsLargestKey(most)) return std::nullopt;
    std::vector<PackedRow> out;
    kx::reserveLarge(out, std::size_t(most));
    std::vector<quint16> row;
    for (const PackedRow& loadedRow : loaded) {
        poll.row();
        unpack(loadedRow, codes);
        const RowRead read = readCodes(codes, swapCode);
        const bool swapped = read.swapAt < codes.size();
        for (std::size_t p = 0; p < (swapped ? pickCodes.size() : 1); ++p) {
            const NewCells cells = exchangeCells(read, swapCode, {pickCodes.data() + p, swapped ? 1u : 0u}, row);
            if (cells.twoOfOneEvent) return std::nullopt;
            out.push_back(packed(cells.codes));
        }
    }
    std::vector<PackedRow>().swap(loaded);
    sortRows(out, working);
    dropEqualNeighbours(out, working);
    return out;
}

// The loaded row's cells as texts with the swap pick's in place of the
// inserted ones.
void textCells(const QString& loaded, const QString& swapPick, std::span<const QString> inserted,
               std::vector<QString>& cells) {
    const QString row = loaded.trimmed();
    const int count = kx::cellCount(row);
    cells.clear();
    for (int j = 0; j < count; ++j) {
        QString cell = cellOf(row, j);
        if (cell == swapPick) cells.insert(cells.end(), inserted.begin(), inserted.end());
        else cells.push_back(std::move(cell));
    }
}

// A row kept as text passes the load when it has a cell and every serial is a number.
bool readableRow(const QString& row) {
    const int cells = kx::cellCount(row);
    bool good = cells >= 1;
    for (int j = 0; good && j < cells; ++j) good = serialOf(row, j).has_value();
    return good;
}

kx::KeyRows keyRowsOf(const QStringList& rows) {
    kx::KeyRows key;
    for (const QString& row : rows) key.addLine(row);
    return key;
}

QStringList linesOf(const kx::LineList& list) {
    QStringList lines;
    lines.reserve(list.count());
    for (int i = 0; i < list.count(); ++i) lines << list.line(i);
    return lines;
}

}  // namespace

bool readyToExchange(const QString& swap, int loadedRows, qsizetype replacements) {
    return !swap.trimmed().isEmpty() && loadedRows > 0 && replacements > 0;
}

namespace {

// The picks a key's rows hold and the events they use. Millions of cells
// hold a few thousand codes: each code is noted where it stands and marked
// once at the end (a code past the table's serials marks nothing); a row
// read as its text (a marked row, a line kept as text) is marked cell by
// cell.
class KeyPicks {
public:
    KeyPicks() : used_(kx::kMaxSerial + 1, 0), keyPick_(kCellTable, 0) {}

    // (a note for every code there is, so that no code needs a look first)
    char* notes() { return held_.data(); }
    void note(std::span<const quint16> codes) {
        char* const notes = held_.data();
        const quint16* c = codes.data();
        const quint16* const end = c + codes.size();
        // four at a time: no store waits on the loop's count
        for (; end - c >= 4; c += 4) {
            notes[c[0]] = 1;
            notes[c[1]] = 1;
            notes[c[2]] = 1;
            notes[c[3]] = 1;
        }
        for (; c != end; ++c) notes[*c] = 1;
    }
    // Row r of the rows, as its codes where they are held so, else as its text.
    void noteRow(const kx::KeyRows& rows, int r) {
        if (const std::span<const quint16> codes = rows.plainCellCodes(r); !codes.empty()) {
            note(codes);
            return;
        }
        // a marked row is read as its text, whose cells stand after the mark
        const QString row = rows.line(r);
        const int cells = kx::cellCount(row);
        for (int j = 0; j < cells; ++j)
            mark(serialOf(row, j).value_or(0), pickColumn(row.size() > 6 * j + 4 ? row[6 * j + 4] : QChar()));
    }
    void finish(int eventCount, std::vector<qint16>& keyPick, std::vector<int>& events) {
        for (std::size_t c = 0; c < held_.size(); ++c)
            if (held_[c]) mark(kx::KeyRows::codeSerial(quint16(c)), kx::KeyRows::codeColumn(quint16(c)));
        keyPick = std::move(keyPick_);
        events.clear();
        for (int serial = 1; serial <= std::min(eventCount, kx::kMaxSerial); ++serial)
            if (used_[std::size_t(serial)]) events.push_back(serial);
    }

private:
    void mark(int serial, int column) {
        if (!kx::isKnownSerial(serial)) return;
        used_[std::size_t(serial)] = 1;
        const int k = cellIndex(serial, column);
        if (k < kCellTable) keyPick_[std::size_t(k)] = 1;
    }

    std::vector<char> held_ = std::vector<char>(std::size_t(1) << 16, 0);
    std::vector<char> used_;
    std::vector<qint16> keyPick_;
};

}  // namespace

void decodeKey(const kx::KeyRows& rows, int eventCount, std::vector<qint16>& keyPick, std::vector<int>& events,
               const std::function<void()>& working) {
    KeyPicks picks;
    if (const std::span<const quint16> all = rows.uniformCellCodes(); !all.empty()) {
        // a few thousand rows' codes between two polls
        constexpr std::size_t kCodesBetweenPolls = std::size_t(1) << 16;
        for (std::size_t at = 0; at < all.size(); at += kCodesBetweenPolls) {
            picks.note(all.subspan(at, std::min(kCodesBetweenPolls, all.size() - at)));
            if (working) working();
        }
    } else {
        kx::RowPoll poll(working);
        for (int r = 0; r < rows.count(); ++r) {
            poll.row();
            picks.noteRow(rows, r);
        }
    }
    picks.finish(eventCount, keyPick, events);
}

std::optional<KeyLoad> loadExchangeKey(const QString& path, int eventCount, const QString& secondFormatTitle,
                                       kx::KeyRows& rows, kx::ReadFailure* failure,
                                       const std::function<void()>& working) {
    rows.clear();
    kx::KeyReadRules rules;
    rules.firstLine = rules.laterLines = kx::KeyLineForm::FirstItem;
    rules.skipBlankLines = false;  // an empty line fails the format test
    kx::KeyRowsTarget target(rows, working);
    const kx::KeyReadReport read = kx::readKeyRows(path, rules, target, rows);
    if (failure) *failure = read.failure;
    if (read.problem == kx::KeyReadProblem::Unreadable) {
        rows.clear();
        return std::nullopt;
    }
    KeyLoad key;
    const auto refuse = [&](kx::Message message) {
        rows.clear();
        key.keyPick.assign(kCellTable, 0);
        key.failure = std::move(message);
        return key;
    };
    if (read.problem != kx::KeyReadProblem::None)
        return refuse(kx::critical(QStringLiteral("Hibás kulcs-formátun !"), QStringLiteral("Dorvak-Soft/2010")));
    // a row held as cells has numeric serials; only rows kept as text need a look
    kx::RowPoll poll(working);
    for (int r = 0; r < rows.count(); ++r) {
        poll.row();
        if (!plainCells(rows, r) && !readableRow(rows.line(r)))
            return refuse(kx::critical(QStringLiteral("Hibás kulcs formátum !"), secondFormatTitle));
    }
    decodeKey(rows, eventCount, key.keyPick, key.events, working);
    return key;
}

kx::Message twoPicksOfOneEvent() {
    return kx::critical(QStringLiteral("Hibás kijelölés - egy eseményből 2 odds !"), kExchangeTitle);
}
kx::Message moreThanFourteenEvents() {
    return kx::critical(QStringLiteral("Hibás kijelölés - több mint 14 esemény !"), kExchangeTitle);
}

std::optional<kx::Message> typeExchange(const kx::KeyRows& rows, const QString& swap, const QStringList& replacements,
                                        bool keepSwap, kx::SortedRows& out, const std::function<void()>& working) {
    if (!readyToExchange(swap, rows.count(), replacements.size())) return std::nullopt;
    out.clear();
    const QString swapPick = swap.trimmed();
    std::vector<QString> inserted;
    for (const QString& pick : replacements) inserted.push_back(pick.trimmed());
    // the kept swap pick counts as one more replacement pick for this run only
    if (keepSwap) inserted.push_back(swapPick);
    // rows of pick texts are exchanged as codes; a swap pick that is no pick
    // text is in none of them
    const auto swapCode = pickCode(swapPick);
    std::vector<quint16> insertedCodes;
    const bool asCodes = codesOf(inserted, insertedCodes) || !swapCode;
    // merged into each row in text order
    std::sort(insertedCodes.begin(), insertedCodes.end());
    // the list stays empty until every row passed
    std::vector<PackedRow> built;
    // fresh room for millions of rows, asked for huge pages
    kx::reserveLarge(built, std::size_t(rows.count()));
    std::vector<QString> builtTexts;
    std::vector<quint16> codes, row;
    std::vector<QString> texts;
    kx::RowPoll poll(working);
    for (int r = 0; r < rows.count(); ++r) {
        poll.row();
        if (const RowRead read = asCodes ? readRow(rows, r, swapCode, codes) : RowRead{}; !read.codes.empty()) {
            const NewCells cells = exchangeCells(read, swapCode, insertedCodes, row);
            if (cells.twoOfOneEvent) return twoPicksOfOneEvent();
            if (cells.codes.size() > std::size_t(kMaxRowCells)) return moreThanFourteenEvents();
            built.push_back(packed(cells.codes));
            continue;
        }
        textCells(rows.line(r), swapPick, inserted, texts);
        NewRow joined = joinCells(texts);
        if (joined.twoOfOneEvent) return twoPicksOfOneEvent();
        if (joined.cells > kMaxRowCells) return moreThanFourteenEvents();
        builtTexts.push_back(std::move(joined.text));
    }
    addInTextOrder(built, out);
    for (const QString& text : builtTexts) out.addLine(text);
    return std::nullopt;
}

std::optional<kx::Message> columnExchange(const kx::KeyRows& rows, const QString& swap,
                                          const QStringList& replacements, kx::SortedRows& out,
                                          const std::function<void()>& working) {
    if (!readyToExchange(swap, rows.count(), replacements.size())) return std::nullopt;
    out.clear();
    const QString swapPick = swap.trimmed();
    std::vector<QString> sortedPicks;
    for (const QString& pick : replacements) sortedPicks.push_back(pick.trimmed());
    std::sort(sortedPicks.begin(), sortedPicks.end());
    const auto swapCode = pickCode(swapPick);
    std::vector<quint16> pickCodes;
    const bool asCodes = codesOf(sortedPicks, pickCodes) || !swapCode;
    if (asCodes) {
        // Distinct loaded rows give the passes' rows once each, but where a
        // row without the swap pick meets an exchanged one: room for that
        // many is all the passes take. Equal loaded rows (a key of repeated
        // rows) would take room for all their copies: each distinct one is
        // exchanged once instead.
        std::vector<quint8> found;
        const KeyOrder order = keyOrder(rows, swapCode, found, working);
        const std::size_t room = order.holdingSwap * pickCodes.size() + (std::size_t(rows.count()) - order.holdingSwap);
        if (order.distinct && !kx::exceedsLargestKey(qsizetype(room))) {
            std::vector<PackedRow> exchanged;
            if (exchangeAllRows(rows, swapCode, pickCodes, found, room, exchanged, working)) {
                out.addRows(std::move(exchanged));
                return std::nullopt;
            }
        } else if (auto distinct = exchangeDistinctRows(rows, swapCode, pickCodes, working)) {
            out.addRows(std::move(*distinct));
            return std::nullopt;
        }
    }
    // The result stops at the largest derived key as soon as the distinct rows
    // pass it; they only grow, so a refused row decides only when the rows
    // before it stayed within the limit.
    DistinctRows seen;
    std::unordered_set<QString> seenTexts;
    const auto beyondLargestKey = [&] {
        return kx::exceedsLargestKey(qsizetype(seen.compact(working) + seenTexts.size()));
    };
    std::vector<quint16> codes;
    std::vector<QString> texts;
    kx::RowPoll poll(working);
    for (std::size_t p = 0; p < sortedPicks.size(); ++p) {
        for (int r = 0; r < rows.count(); ++r) {
            poll.row();
            std::optional<kx::Message> refusal;
            if (asCodes && rowCodes(rows, r, codes)) {
                if (swapCode) std::replace(codes.begin(), codes.end(), *swapCode, pickCodes[p]);
                const bool twoOfOneEvent = sortAndFindTwoOfOneEvent(codes);
                if (codes.size() > std::size_t(kMaxRowCells)) refusal = moreThanFourteenEvents();
                else if (twoOfOneEvent) refusal = twoPicksOfOneEvent();
                else seen.add(packed(codes));
            } else {
                textCells(rows.line(r), swapPick, {&sortedPicks[p], 1}, texts);
                NewRow row = joinCells(texts);
                if (row.cells > kMaxRowCells) refusal = moreThanFourteenEvents();
                else if (row.twoOfOneEvent) refusal = twoPicksOfOneEvent();
                // a row of pick texts is one of the rows held as codes
                else if (codesOf(texts, codes)) seen.add(packed(codes));
                else seenTexts.insert(std::move(row.text));
            }
            if (refusal) return beyondLargestKey() ? kx::largestKeyRefusal() : *refusal;
            if (seen.full() && beyondLargestKey()) return kx::largestKeyRefusal();
        }
    }
    if (beyondLargestKey()) return kx::largestKeyRefusal();
    // already sorted: the list's sort finds them in order
    addInTextOrder(seen.rows(), out);
    for (const QString& row : seenTexts) out.addLine(row);
    return std::nullopt;
}

void takeNewKey(const kx::SortedRows& newKey, int eventCount, kx::KeyRows& loaded, std::vector<qint16>& keyPick,
                std::vector<int>& events, const std::function<void()>& working) {
    // A block of rows at a time: their codes read where the new key holds
    // them and written where the loaded key keeps them (each row ending with
    // its blank, as every new row does), each code noted as it goes by, then
    // the block's rows taken; a line the new key keeps as text goes alone.
    // The views hear of the rows once.
    constexpr int kBlock = 1024;
    constexpr std::size_t kBlockRoom = std::size_t(kBlock) * kx::PackedRow<3>::kCells;
    // room for every row's codes, and a block's room past the last
    loaded.reserve(std::size_t(loaded.count() + newKey.count()) + kBlockRoom / kMaxRowCells + 1, kMaxRowCells);
    KeyPicks picks;
    std::array<quint8, kBlock> lengths;
    const int before = loaded.count();
    int blocks = 0;
    for (int first = 0; first < newKey.count();) {
        // four blocks between two polls, as a RowPoll's rows
        if (working && ++blocks % 4 == 0) working();
        quint16* const room = loaded.rowRoom(kBlockRoom);
        const int rows = newKey.codesOfRowsOfAnyLength(first, kBlock, room, kBlockRoom, lengths.data(), picks.notes());
        loaded.takeWrittenRows({lengths.data(), std::size_t(rows)}, true);
        first += rows;
        if (rows == kBlock || first == newKey.count()) continue;
        // a line kept as text (or a row too long for the block's room)
        loaded.addLine(newKey.line(first++));
        picks.noteRow(loaded, loaded.count() - 1);
    }
    if (loaded.count() != before) loaded.tellAppended();
    picks.finish(eventCount, keyPick, events);
}

std::optional<LoadedKey> loadExchangeKey(const QString& path, int eventCount, const QString& secondFormatTitle) {
    kx::KeyRows rows;
    auto load = loadExchangeKey(path, eventCount, secondFormatTitle, rows);
    if (!load) return std::nullopt;
    LoadedKey key;
    static_cast<KeyLoad&>(key) = std::move(*load);
    key.rows = linesOf(rows);
    return key;
}

void decodeRows(const QStringList& rows, int eventCount, std::vector<qint16>& keyPick, std::vector<int>& events) {
    decodeKey(keyRowsOf(rows), eventCount, keyPick, events);
}

Exchanged typeExchange(const QStringList& rows, const QString& swap, const QStringList& replacements, bool keepSwap) {
    kx::SortedRows out;
    if (auto failure = typeExchange(keyRowsOf(rows), swap, replacements, keepSwap, out)) return {{}, failure};
    return {linesOf(out), std::nullopt};
}

Exchanged columnExchange(const QStringList& rows, const QString& swap, const QStringList& replacements) {
    kx::SortedRows out;
    if (auto failure = columnExchange(keyRowsOf(rows), swap, replacements, out)) return {{}, failure};
    return {linesOf(out), std::nullopt};
}

}  // namespace pickexchange

#include "keytransform/bankextend/extension.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/flat_buffer.h"
#include "common/run_state.h"
#include "keytransform/bankextend/odds_list.h"

namespace bankextend {

namespace {

const QString kNoKey = QStringLiteral("Nincs GENERÁLT kulcs betöltve !");
const QString kNoFix = QStringLiteral("Nincs FIX kijelölve !");
const QString kBadFix = QStringLiteral("Hibás fix kijelölés - eseményenként csak egy tipp lehet !");
const QString kBadDoubleChance = QStringLiteral("Hibás kétesély kijelölés - pontosan egy kétesély lehet !");

// The rows are built on their cells' codes where they stand: a base row's
// codes come in text order of the cells (serial * 4 + the letter's rank, D 0,
// H 1, V 2, so that sorting the numbers sorts the cells' texts: serials have
// three digits), and a new row is written as the key rows hold it (serial * 4
// + column - 1), a block of rows at a time into room taken once.

// A cell's code in text order.
quint16 textCode(const kx::KeyCell& c) {
    static constexpr quint16 kLetterRank[4] = {2, 1, 0, 2};  // by column: H 1, D 0, V and any other 2
    return quint16(c.serial * 4 + (unsigned(c.column) < 4u ? kLetterRank[c.column] : 2));
}

// A code in text order as the key rows hold it: D and H change places.
inline quint16 rowCode(quint16 textOrder) { return quint16(textOrder ^ (~(textOrder >> 1) & 1u)); }

// Whether a row's codes stand in text order, looked at whole (no way out
// halfway in a row this short, so the loop runs on vectors).
bool inOrder(std::span<const quint16> row) {
    unsigned unordered = 0;
    for (std::size_t j = 1; j < row.size(); ++j) unordered |= row[j - 1] > row[j];
    return unordered == 0;
}

// A base row's codes in text order: as they stand when they are, else sorted
// in sorted (equal cells both stay; rows are short and mostly in order
// already, so codes are moved one at a time).
std::span<const quint16> inTextOrder(std::span<const quint16> row, std::vector<quint16>& sorted) {
    if (inOrder(row)) return row;
    sorted.assign(row.begin(), row.end());
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const quint16 c = sorted[i];
        std::size_t j = i;
        for (; j > 0 && c < sorted[j - 1]; --j) sorted[j] = sorted[j - 1];
        sorted[j] = c;
    }
    return sorted;
}

// The row (in text order) with the added codes (ascending) each behind the
// cells of its place, as if put last and the row sorted, written as the key
// rows hold codes. Each pick's place is the count of the cells up to it, and
// the runs between them are written whole: loops without branches a cell.
void writeInOrder(std::span<const quint16> row, std::span<const quint16> added, quint16* out) {
    std::size_t from = 0;
    for (const quint16 pick : added) {
        std::size_t to = 0;
        for (const quint16 c : row) to += c <= pick;
        for (std::size_t j = from; j < to; ++j) out[j - from] = rowCode(row[j]);
        out += to - from;
        *out++ = rowCode(pick);
        from = to;
    }
    for (std::size_t j = from; j < row.size(); ++j) out[j - from] = rowCode(row[j]);
}

// writeInOrder of a single added code in one pass over the row's cells: a
// cell past the added code moves on by one, and the row's order is checked
// on the way; false when the row's codes do not stand in text order, out
// then holding nothing of use.
inline bool writeWithOne(std::span<const quint16> row, quint16 pick, quint16* out) {
    unsigned unordered = 0;
    std::size_t place = 0;
    quint16 previous = 0;
    for (std::size_t j = 0; j < row.size(); ++j) {
        const quint16 c = row[j];
        const std::size_t past = c > pick;
        out[j + past] = rowCode(c);
        place += 1 - past;
        unordered |= unsigned(c < previous);
        previous = c;
    }
    out[place] = rowCode(pick);
    return unordered == 0;
}

// The same codes added to many rows, written as writeInOrder writes them in
// a single pass over a row's cells: a cell moves on by the count of added
// codes below it, read from a table by code (the last entry for every code
// past the added ones), and the row's order is checked on the way.
class Insertion {
public:
    explicit Insertion(std::span<const quint16> added)
        : added_(added), below_(std::size_t(added.empty() ? 0 : added.back()) + 2) {
        for (std::size_t c = 0; c < below_.size(); ++c)
            below_[c] = quint16(std::lower_bound(added.begin(), added.end(), c) - added.begin());
    }

    // Writes the row and the added codes into out; false when the row's codes
    // do not stand in text order, out then holding nothing of use.
    bool write(std::span<const quint16> row, quint16* out) const {
        const std::size_t last = below_.size() - 1;
        unsigned unordered = 0;
        quint16 previous = 0;
        for (std::size_t j = 0; j < row.size(); ++j) {
            const quint16 c = row[j];
            out[j + below_[std::min<std::size_t>(c, last)]] = rowCode(c);
            unordered |= unsigned(c < previous);
            previous = c;
        }
        if (unordered != 0) return false;
        // an added code stands behind the cells not above it
        std::size_t j = 0;
        for (std::size_t i = 0; i < added_.size(); ++i) {
            while (j < row.size() && row[j] <= added_[i]) ++j;
            out[i + j] = rowCode(added_[i]);
        }
        return true;
    }

private:
    std::span<const quint16> added_;
    std::vector<quint16> below_;
};

// The new rows written where the key rows keep them: into the room they give
// at their end while every row is of one length, else a block at a time
// (rows of another length make the key rows index them). Each row's odds are
// figured as it is added, while its codes are still at hand.
class RowWriter {
public:
    RowWriter(Extension& result, std::size_t rows, std::size_t rowLength, const FixMarks& marks)
        : rows_(result.rows), odds_(result.odds), expected_(rows), poll_(marks.working) {
        const std::vector<float>* odds = marks.odds;
        rows_.reserve(rows, rowLength);
        if (odds) {
            byCode_ = oddsByCode(*odds);
            odds_.emplace();
            kx::reserveLarge(odds_->values, rows);
        }
    }
    ~RowWriter() { finish(); }
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    // Room for the next row, of n codes, to be written and then added.
    [[gnu::always_inline]] quint16* room(std::size_t n) {
        if (!block_ && n == length_ && taken_ < roomRows_) return room_ + taken_ * length_;
        return newRoom(n);
    }
    // The row written into the room is one of the key.
    [[gnu::always_inline]] void add() {
        poll_.row();
        ++written_;
        if (!block_) {
            // the odds of rows in the room are figured a few hundred at a
            // time, while their codes are still in the cache
            if (++taken_ - figured_ == kFiguredAtOnce) figure();
            return;
        }
        addToBlock();
    }
    // The row added last, while no room was asked for since.
    std::span<const quint16> last() const {
        return block_ ? block_->last() : std::span<const quint16>(room_ + (taken_ - 1) * length_, length_);
    }
    // Every row added is one of the key rows.
    void finish() {
        takeWritten();
        if (block_) block_->flush();
    }

private:
    static constexpr std::size_t kFiguredAtOnce = 256;

    // Room for a row of another length, or once the room is full.
    [[gnu::noinline]] quint16* newRoom(std::size_t n) {
        if (block_) return block_->room(n);
        if (n != length_ || taken_ == roomRows_) {
            takeWritten();
            // a little more than the rows expected, should more come
            roomRows_ = std::max<std::size_t>(expected_ > written_ ? expected_ - written_ : 0, 1024);
            room_ = rows_.codeRowRoom(roomRows_, n, true);
            if (!room_) {
                block_.emplace(rows_);
                return block_->room(n);
            }
            length_ = n;
        }
        return room_ + taken_ * length_;
    }
    void addToBlock() {
        block_->add();
        if (odds_) {
            const std::span<const quint16> row = block_->last();
            const float value = codeRowOdds(row.data(), row.size(), byCode_.data());
            odds_->values.push_back(value);
            odds_->total += value;
        }
    }

    // The odds of the rows added to the room since the last time.
    void figure() {
        if (!odds_ || taken_ == figured_) return;
        std::vector<float>& values = odds_->values;
        const std::size_t at = values.size(), n = taken_ - figured_;
        values.resize(at + n);
        codeRowsOdds(room_ + figured_ * length_, n, length_, byCode_.data(), values.data() + at);
        for (std::size_t i = at; i < at + n; ++i) odds_->total += values[i];
        figured_ = taken_;
    }
    void takeWritten() {
        figure();
        if (taken_ > 0) rows_.takeWrittenRows(taken_, length_, true);
        taken_ = 0;
        figured_ = 0;
    }

    kx::KeyRows& rows_;
    std::optional<ExtendedOdds>& odds_;
    std::size_t expected_;
    kx::RowPoll poll_;
    std::vector<float> byCode_;
    std::optional<kx::KeyRowBlock> block_;
    quint16* room_ = nullptr;
    std::size_t roomRows_ = 0;
    std::size_t length_ = 0;
    std::size_t taken_ = 0;    // rows written into room_ and added
    std::size_t figured_ = 0;  // of them, the rows whose odds are figured
    std::size_t written_ = 0;  // rows added in all
};

// The code the key rows hold for each slot of a packed row (its code in text
// order plus one), read from a table: a step writes millions of cells.
struct SlotRowCodes {
    std::array<quint16, 1 << 12> code{};
    SlotRowCodes() {
        for (std::size_t slot = 1; slot < code.size(); ++slot) code[slot] = rowCode(quint16(slot - 1));
    }
};

// One cell of writePackedWithOne: the cell in slot s at j.
[[gnu::always_inline]] inline void writeCellWithOne(std::size_t j, unsigned s, unsigned pickSlot, const quint16* codes,
                                                    quint16* out, std::size_t& place, unsigned& unordered,
                                                    unsigned& previous) {
    const std::size_t past = s > pickSlot;
    out[j + past] = codes[s];
    place += 1 - past;
    unordered |= unsigned(s < previous);
    previous = s;
}

// writeWithOne of a packed row of N cells, each unpacked from the place the
// compiler knows (the cells' loop unrolled by the fold over J).
template <int W, std::size_t... J>
[[gnu::always_inline]] inline bool writePackedWithOne(const kx::PackedRow<W>& row, quint16 pick, const quint16* codes,
                                                      quint16* out, std::index_sequence<J...>) {
    unsigned unordered = 0, previous = 0;
    std::size_t place = 0;
    const unsigned pickSlot = pick + 1u;
    (writeCellWithOne(J, unsigned(row.words[J / 5] >> kx::PackedRow<W>::shift(int(J)) & 0xFFF), pickSlot, codes, out,
                      place, unordered, previous),
     ...);
    out[place] = rowCode(pick);
    return unordered == 0;
}

// Whether a packed row holds exactly N cells.
template <int N, int W>
inline bool holdsCells(const kx::PackedRow<W>& row) {
    if constexpr (N == kx::PackedRow<W>::kCells) return row.slot(N - 1) != 0;
    else return row.slot(N - 1) != 0 && row.slot(N) == 0;
}

// Every packed row with the pick, the rows of N cells (a key's usual length)
// unpacked as they are written, any other through its codes.
template <int N, int W>
void addOneToRowsOf(std::span<const kx::PackedRow<W>> rows, quint16 pick, RowWriter& writer) {
    static const SlotRowCodes slotCodes;
    std::vector<quint16> sorted;
    std::array<quint16, kx::PackedRow<3>::kCells> codes;
    for (const kx::PackedRow<W>& row : rows) {
        if (holdsCells<N>(row)) {
            quint16* out = writer.room(N + 1);
            if (!writePackedWithOne(row, pick, slotCodes.code.data(), out, std::make_index_sequence<N>())) {
                const std::span<const quint16> cells(codes.data(), std::size_t(row.codes(codes.data())));
                writeWithOne(inTextOrder(cells, sorted), pick, out);
            }
        } else {
            const std::span<const quint16> cells(codes.data(), std::size_t(row.codes(codes.data())));
            quint16* out = writer.room(cells.size() + 1);
            if (!writeWithOne(cells, pick, out)) writeWithOne(inTextOrder(cells, sorted), pick, out);
        }
        writer.add();
    }
}

template <int W, int N = 1>
void addOneToPackedRows(std::span<const kx::PackedRow<W>> rows, int cells, quint16 pick, RowWriter& writer) {
    if constexpr (N < kx::PackedRow<W>::kCells) {
        if (cells != N) return addOneToPackedRows<W, N + 1>(rows, cells, pick, writer);
    }
    addOneToRowsOf<N>(rows, pick, writer);
}

// Every base row in text order with the added codes (ascending) among its
// cells, into out.
void addToEveryRow(const BaseKey& base, std::span<const quint16> added, RowWriter& writer) {
    std::vector<quint16> sorted;
    if (added.size() == 1) {
        const quint16 pick = added[0];
        // the rows as the sorted rows pack them, those of the last row's
        // length read straight from their words
        const int cells = std::clamp(base.lastRowCells, 1, kx::PackedRow<3>::kCells);
        if (base.rows.withPackedRows([&](auto rows) { addOneToPackedRows(rows, cells, pick, writer); })) return;
        base.rows.forEachRowCodes([&](std::span<const quint16> row) {
            quint16* out = writer.room(row.size() + 1);
            if (!writeWithOne(row, pick, out)) writeWithOne(inTextOrder(row, sorted), pick, out);
            writer.add();
        });
        return;
    }
    const Insertion insertion(added);
    base.rows.forEachRowCodes([&](std::span<const quint16> row) {
        quint16* out = writer.room(row.size() + added.size());
        if (!insertion.write(row, out)) insertion.write(inTextOrder(row, sorted), out);
        writer.add();
    });
}

// The fix picks in ascending cell order.
std::vector<int> fixPicks(const FixMarks& marks) {
    std::vector<int> cells;
    const int last = std::min(3 * marks.eventCount, int(marks.fixFlags.size()) - 1);
    for (int c = 1; c <= last; ++c)
        if (marks.fixFlags[std::size_t(c)] == 1) cells.push_back(c);
    return cells;
}

struct EventMarks {
    int fixes = 0;
    int baseCells = 0;
};

EventMarks eventMarks(const BaseKey& base, const FixMarks& marks, int serial) {
    EventMarks m;
    for (int k = 1; k <= 3; ++k) {
        const auto c = std::size_t(kx::cellIndex(serial, k));
        if (c < marks.fixFlags.size() && marks.fixFlags[c] == 1) ++m.fixes;
        if (base.flags[c] == 1) ++m.baseCells;
    }
    return m;
}

// The preconditions of every building button; the picks when they hold.
std::optional<kx::Message> preconditions(const BaseKey& base, const std::vector<int>& picks) {
    if (base.empty()) return kx::critical(kNoKey);
    if (picks.empty()) return kx::critical(kNoFix);
    return std::nullopt;
}

std::optional<kx::Message> overLimit(const RowLimit& limit, std::size_t rows) {
    return limit ? limit(rows) : std::nullopt;
}

}  // namespace

kx::KeyCell fixCell(int c) { return {qint16((c - 1) / 3 + 1), qint8(c - 3 * ((c - 1) / 3))}; }

Extension addFixes(const BaseKey& base, const FixMarks& marks, const RowLimit& limit) {
    Extension result;
    const std::vector<int> picks = fixPicks(marks);
    if ((result.refusal = preconditions(base, picks))) return result;
    for (int serial = 1; serial <= marks.eventCount; ++serial) {
        // a fix pick must be the event's only cell, of the fixes and the base key
        const EventMarks m = eventMarks(base, marks, serial);
        if (m.fixes >= 1 && m.fixes + m.baseCells > 1) {
            result.refusal = kx::critical(kBadFix);
            return result;
        }
    }
    if ((result.refusal = overLimit(limit, std::size_t(base.rows.count())))) return result;

    std::vector<quint16> added;
    for (int c : picks) added.push_back(textCode(fixCell(c)));
    std::sort(added.begin(), added.end());
    RowWriter writer(result, std::size_t(base.rows.count()), std::size_t(base.lastRowCells) + added.size(), marks);
    addToEveryRow(base, added, writer);
    writer.finish();
    return result;
}

Extension addSuperFixes(const BaseKey& base, const FixMarks& marks, const RowLimit& limit) {
    Extension result;
    const std::vector<int> picks = fixPicks(marks);
    if ((result.refusal = preconditions(base, picks))) return result;
    if ((result.refusal = overLimit(limit, std::size_t(base.rows.count()) * picks.size()))) return result;

    RowWriter block(result, std::size_t(base.rows.count()) * picks.size(), std::size_t(base.lastRowCells) + 1,
                    marks);
    std::vector<quint16> fixes;
    for (int c : picks) fixes.push_back(textCode(fixCell(c)));
    std::vector<quint16> sorted, kept;
    // the base row that last held each serial
    std::vector<int> heldBy(std::size_t(1) << 14, -1);
    int i = 0;
    base.rows.forEachRowCodes([&](std::span<const quint16> codes) {
        const std::span<const quint16> row = inTextOrder(codes, sorted);
        for (const quint16 c : row) heldBy[c >> 2] = i;
        bool previousAsItIs = false;
        bool added = false;
        for (std::size_t k = 0; k < fixes.size(); ++k) {
            const quint16 pick = fixes[k];
            // a row that holds the pick's event stays as it is
            const bool asItIs = heldBy[pick >> 2] == i;
            // equal neighbours are one row; rows apart stay apart. Of one base
            // row's rows only two left as they are can be equal: the others
            // differ in their length or in the fix pick they took.
            if (k > 0 && asItIs && previousAsItIs) continue;
            previousAsItIs = asItIs;
            const std::size_t n = row.size() + (asItIs ? 0 : 1);
            quint16* out = block.room(n);
            writeInOrder(row, asItIs ? std::span<const quint16>() : std::span<const quint16>(&pick, 1), out);
            if (k == 0 && !kept.empty() && std::equal(out, out + n, kept.begin(), kept.end())) continue;
            block.add();
            added = true;
        }
        // the row the next base row's first new row is held against
        if (added) kept.assign(block.last().begin(), block.last().end());
        ++i;
    });
    block.finish();
    return result;
}

Extension addDoubleChance(const BaseKey& base, const FixMarks& marks, const RowLimit& limit) {
    Extension result;
    const std::vector<int> picks = fixPicks(marks);
    if ((result.refusal = preconditions(base, picks))) return result;
    for (int serial = 1; serial <= marks.eventCount; ++serial) {
        const EventMarks m = eventMarks(base, marks, serial);
        // only events with fix picks are judged: the base key may use all
        // three outcomes of another event
        if (m.fixes > 0 && (m.fixes != 2 || m.fixes + m.baseCells == 3)) {
            result.refusal = kx::critical(kBadDoubleChance);
            return result;
        }
    }
    if (picks.size() > 2) {
        result.refusal = kx::critical(kBadDoubleChance);
        return result;
    }
    if ((result.refusal = overLimit(limit, 2 * std::size_t(base.rows.count())))) return result;

    RowWriter writer(result, 2 * std::size_t(base.rows.count()), std::size_t(base.lastRowCells) + 1, marks);
    for (int c : picks) {
        const quint16 pick = textCode(fixCell(c));
        addToEveryRow(base, std::span<const quint16>(&pick, 1), writer);
    }
    writer.finish();
    return result;
}

}  // namespace bankextend

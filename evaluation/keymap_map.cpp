#include "evaluation/keymap_map.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>

#include "common/flat_buffer.h"
#include "common/items.h"
#include "common/key_file.h"
#include "common/key_list.h"
#include "common/key_reader.h"
#include "common/numbers.h"
#include "common/run_state.h"
#include "common/text_file.h"

namespace keymap {

namespace {

constexpr std::uint16_t kNoColumn = 0xFFFF;

int pickIndex(QChar letter) {
    switch (letter.unicode()) {
        case u'H': return 1;
        case u'D': return 2;
        case u'V': return 3;
        default: return 0;
    }
}

const QString kLetters[3] = {QStringLiteral("H"), QStringLiteral("D"), QStringLiteral("V")};

// For each byte of a column's bits, the eight rows' lanes: all ones where
// the row picks the column.
constexpr std::array<std::array<std::uint16_t, 8>, 256> byteLanes() {
    std::array<std::array<std::uint16_t, 8>, 256> lanes{};
    for (unsigned bits = 0; bits < 256; ++bits)
        for (unsigned i = 0; i < 8; ++i) lanes[bits][i] = (bits >> i) & 1u ? 0xFFFF : 0;
    return lanes;
}
constexpr std::array<std::array<std::uint16_t, 8>, 256> kByteLanes = byteLanes();

}  // namespace

// The rows as they are read. A row's kept picks are serial * 4 + outcome
// (kNoColumn for a cell without a column), written straight into the map's
// row table, and each pick gathers its rows as they come: the map needs no
// second pass over the rows once the groups are known.
class KeyMap::Builder : public kx::KeyRowTarget {
public:
    Builder(KeyMap& map, int eventCount, const std::function<void()>& working = {})
        : map_(map), eventCount_(std::clamp(eventCount, 0, kSerialRoom)), working_(working), poll_(working) {}

    void reserveRows(std::size_t rows, std::size_t cellsPerRow) override {
        // fresh room for millions of rows asks for huge pages, as the key rows' does
        map_.rowPicks_.reserve(rows * cellsPerRow);
        expectedWords_ = (rows + 63) / 64;
    }
    void addCells(std::span<const kx::KeyCell> cells, bool) override {
        begin(int(cells.size()));
        std::uint16_t* row = newRow();
        const std::size_t kept = std::min(cells.size(), std::size_t(map_.stride_));
        for (std::size_t j = 0; j < cells.size(); ++j) {
            const int s = cells[j].serial;
            map_.inKey_[std::size_t(s)] = 1;
            if (j < kept && s >= 1 && s <= eventCount_) row[j] = std::uint16_t(s * 4 + cells[j].column);
        }
        takeRow(row);
    }
    // A code is serial * 4 + column - 1: the kept pick is the code plus one.
    // One pass over the cells marks their events, writes the row's picks and
    // gives each pick of bits the row (a bit set twice is set once); a row
    // whose picks do not stand strictly ascending is put in order after it,
    // and the picks of lists take the row once it is.
    // (Everything the pass needs is held in locals: its byte stores to the
    // event marks could touch anything else.)
    void addCodes(std::span<const quint16> codes, bool) override {
        begin(int(codes.size()));
        const std::size_t stride = std::size_t(map_.stride_);
        std::uint16_t* const row = map_.rowPicks_.grow(stride);
        const std::size_t r = startRow();
        const std::size_t word = r / 64;
        const std::uint64_t bit = std::uint64_t(1) << (r % 64);
        std::uint64_t* const* const bitsOf = bitsOfPick_.data();
        const quint16* const in = codes.data();
        const std::size_t n = codes.size();
        const std::size_t kept = std::min(n, stride);
        const unsigned events = unsigned(eventCount_);
        std::uint8_t* const inKey = map_.inKey_.data();
        bool ascending = true;
        bool listed = false;
        unsigned before = 0;
        for (std::size_t j = 0; j < kept; ++j) {
            const unsigned code = in[j];
            const unsigned s = code >> 2;
            inKey[s] = 1;
            unsigned pick = kNoColumn;
            if (s - 1u < events) {
                pick = code + 1;
                if (std::uint64_t* bits = bitsOf[pick]) {
                    bits[word] |= bit;
                } else {
                    listed = true;
                }
            }
            row[j] = std::uint16_t(pick);
            ascending &= before < pick;
            before = pick;
        }
        for (std::size_t j = kept; j < n; ++j) inKey[in[j] >> 2] = 1;
        std::fill(row + kept, row + stride, kNoColumn);
        if (!ascending) putInOrder(row);
        if (listed)
            for (const std::uint16_t* c = row; c != row + stride && *c != kNoColumn; ++c)
                if (!bitsOfPick_[*c]) takeInList(*c, r);
        endRow();
    }
    void addText(const QString& text) override { addRow(text); }

    void addRow(QStringView item) {
        const int n = kx::cellCount(item);
        begin(n);
        // every cell of the row gives its event columns
        for (int j = 0; j < n; ++j) {
            const int s = kx::cellSerial(item, j);
            if (s <= kSerialRoom) map_.inKey_[std::size_t(s)] = 1;
        }
        // the first keyType cells get asterisks; a shorter row leaves the rest empty
        std::uint16_t* row = newRow();
        for (int j = 0; j < std::min(n, map_.stride_); ++j) {
            const int s = kx::cellSerial(item, j);
            const int p = pickIndex(kx::cellLetter(item, j));
            if (s >= 1 && s <= eventCount_ && p > 0) row[j] = std::uint16_t(s * 4 + p);
        }
        takeRow(row);
    }

    KeyMap finish() {
        map_.finish(eventCount_, keyType_, rowsOfPick_, working_);
        return std::move(map_);
    }

private:
    void begin(int cells) {
        if (keyType_ >= 0) return;
        keyType_ = cells;
        map_.stride_ = cells;
    }
    // The room of a row, every place without a pick.
    std::uint16_t* newRow() {
        std::uint16_t* row = map_.rowPicks_.grow(std::size_t(map_.stride_));
        std::fill(row, row + map_.stride_, kNoColumn);
        return row;
    }
    // The row about to be read, with room in every pick's bits.
    std::size_t startRow() {
        const std::size_t r = std::size_t(map_.rowCount_);
        if (r >= bitWords_ * 64) growBits();
        return r;
    }
    // A row's picks in ascending order, each once: serial * 4 + outcome
    // orders them as their columns will. (A row that names one pick twice
    // has one asterisk there.)
    void putInOrder(std::uint16_t* row) {
        std::uint16_t* end = row + map_.stride_;
        if (std::adjacent_find(row, end, std::greater_equal<>()) == end) return;
        std::sort(row, end);
        std::fill(std::unique(row, end), end, kNoColumn);
    }
    // A row of cells or text: put in order, then each pick takes it.
    void takeRow(std::uint16_t* row) {
        putInOrder(row);
        const std::size_t r = startRow();
        for (const std::uint16_t* c = row; c != row + map_.stride_ && *c != kNoColumn; ++c) {
            if (std::uint64_t* bits = bitsOfPick_[*c]) {
                bits[r / 64] |= std::uint64_t(1) << (r % 64);
            } else {
                takeInList(*c, r);
            }
        }
        endRow();
    }
    void endRow() {
        ++map_.rowCount_;
        poll_.row();
    }
    // A pick's rows are a list until the list would outgrow a bit a row of
    // the room the bits have (twice the rows read at most); then bits, which
    // so never take much more than its list would.
    void takeInList(std::uint16_t code, std::size_t r) {
        PickRows& pick = rowsOfPick_[code];
        pick.rows.push_back(std::int32_t(r));
        if (pick.rows.size() <= 2 * bitWords_) return;
        pick.words.assign(bitWords_, 0);
        for (const std::int32_t row : pick.rows) pick.words[std::size_t(row) / 64] |= std::uint64_t(1) << (row % 64);
        std::vector<std::int32_t>().swap(pick.rows);
        pick.bits = true;
        bitsOfPick_[code] = pick.words.data();
    }
    // More rows than the bits have room for: every pick of bits gets twice
    // the room, or the room of the rows the file is expected to hold where
    // that is less.
    void growBits() {
        const std::size_t before = bitWords_;
        bitWords_ = std::max<std::size_t>(2 * bitWords_, 1);
        if (expectedWords_ > before && expectedWords_ < bitWords_) bitWords_ = expectedWords_;
        for (std::size_t code = 0; code < rowsOfPick_.size(); ++code) {
            PickRows& pick = rowsOfPick_[code];
            if (!pick.bits) continue;
            pick.words.resize(bitWords_, 0);
            bitsOfPick_[code] = pick.words.data();
        }
    }

    KeyMap& map_;
    int eventCount_;
    int keyType_ = -1;
    std::function<void()> working_;
    kx::RowPoll poll_;
    std::vector<PickRows> rowsOfPick_ = std::vector<PickRows>(std::size_t(kSerialRoom + 1) * 4);
    // where a pick of bits keeps them, nothing for a pick of a list
    std::vector<std::uint64_t*> bitsOfPick_ = std::vector<std::uint64_t*>(rowsOfPick_.size(), nullptr);
    std::size_t bitWords_ = 0;  // a pick's bits: room for bitWords_ * 64 rows
    std::size_t expectedWords_ = 0;  // the words of the rows the file's size promises
};

std::optional<KeyMap> KeyMap::fromText(const QString& content, int eventCount) {
    KeyMap map;
    Builder builder(map, eventCount);
    kx::ItemReader reader(content);
    QStringView item;
    while (reader.readTextView(item)) {
        item = kx::trimmedKeyLine(item);  // a closed quote's blanks too
        if (!kx::hasKeyRowFormat(item)) return std::nullopt;
        builder.addRow(item);
    }
    return builder.finish();
}

KeyMapLoad KeyMap::fromFile(const QString& path, int eventCount, const std::function<void()>& working) {
    KeyMapLoad load;
    KeyMap map;
    Builder builder(map, eventCount, working);
    kx::KeyReadRules rules;
    rules.firstLine = rules.laterLines = kx::KeyLineForm::EveryItemTrimmed;
    rules.test = kx::KeyRowTest::ColonFourth;
    rules.skipBlankLines = false;  // an empty line is an empty item, no key row
    const kx::KeyReadReport report = kx::readKeyRows(path, rules, builder);
    switch (report.problem) {
    case kx::KeyReadProblem::None:
        load.opened = true;
        load.map = builder.finish();
        return load;
    case kx::KeyReadProblem::Unreadable: load.failure = report.failure; return load;
    default: load.opened = true; return load;
    }
}

void KeyMap::finish(int eventCount, int keyType, std::vector<PickRows>& rowsOfPick,
                    const std::function<void()>& working) {
    KeyMap& map = *this;
    map.loaded_ = true;
    map.keyType_ = std::max(keyType, 0);

    for (int s = 1; s <= eventCount; ++s) {
        if (!map.inKey_[std::size_t(s)]) continue;
        map.groupSerials_.push_back(s);
        map.groupOfSerial_[std::size_t(s)] = std::int16_t(map.groupSerials_.size());
    }

    // A column that a good share of the rows pick keeps them as a bit a row
    // (a full system's columns hold a third of the rows each), any other as
    // the list of its rows: whichever is smaller for the rows read. A pick
    // gathered the other way is turned, its own rows alone.
    const int columns = map.columnCount();
    const std::size_t words = (std::size_t(map.rowCount_) + 63) / 64;
    map.columns_.assign(std::size_t(columns) + 1, PickRows{});
    for (int c = 1; c <= columns; ++c) {
        // a column of a key of millions is a pass of its own
        if (working) working();
        PickRows& column = map.columns_[std::size_t(c)];
        column = std::move(rowsOfPick[map.pickOf(c)]);
        column.count = std::int32_t(column.rows.size());
        for (const std::uint64_t word : column.words) column.count += std::popcount(word);
        const bool bits = words * sizeof(std::uint64_t) < std::size_t(column.count) * sizeof(std::int32_t);
        if (bits && !column.bits) {
            column.words.assign(words, 0);
            for (const std::int32_t r : column.rows) column.words[std::size_t(r) / 64] |= std::uint64_t(1) << (r % 64);
            std::vector<std::int32_t>().swap(column.rows);
        } else if (!bits && column.bits) {
            column.rows.reserve(std::size_t(column.count));
            for (std::size_t w = 0; w < column.words.size(); ++w)
                for (std::uint64_t word = column.words[w]; word != 0; word &= word - 1)
                    column.rows.push_back(std::int32_t(w * 64 + unsigned(std::countr_zero(word))));
            std::vector<std::uint64_t>().swap(column.words);
        } else if (bits) {
            column.words.resize(words);
            if (column.words.capacity() > words + words / 8) column.words.shrink_to_fit();
        } else if (column.rows.capacity() > column.rows.size() + column.rows.size() / 4) {
            column.rows.shrink_to_fit();
        }
        column.bits = bits;
    }
    std::vector<PickRows>().swap(rowsOfPick);
    if (working) working();

    map.columnMarked_.assign(std::size_t(columns) + 1, 0);
    map.hits_.assign(std::size_t(map.rowCount_), 0);
}

std::size_t KeyMap::bytesUsed() const {
    std::size_t bytes = rowPicks_.capacity() * sizeof(std::uint16_t) + hits_.capacity() * sizeof(std::uint16_t);
    for (const PickRows& column : columns_)
        bytes += column.rows.capacity() * sizeof(std::int32_t) + column.words.capacity() * sizeof(std::uint64_t);
    return bytes;
}

std::uint16_t KeyMap::pickOf(int col) const {
    return std::uint16_t(groupSerial(groupOf(col)) * 4 + letterOf(col) + 1);
}

int KeyMap::eventGroup(int serial) const {
    return serial >= 0 && serial <= kSerialRoom ? groupOfSerial_[std::size_t(serial)] : 0;
}

int KeyMap::groupSerial(int group) const {
    return group >= 1 && group <= groupCount() ? groupSerials_[std::size_t(group - 1)] : 0;
}

bool KeyMap::eventInKey(int serial) const {
    return serial >= 0 && serial <= kSerialRoom && inKey_[std::size_t(serial)];
}

bool KeyMap::picks(int row, int col) const {
    if (row < 1 || row > rowCount_ || col < 1 || col > columnCount()) return false;
    const std::uint16_t* cells = rowPicks_.data() + std::size_t(row - 1) * std::size_t(stride_);
    return std::binary_search(cells, cells + stride_, pickOf(col));
}

int KeyMap::picksInColumn(int col) const {
    if (col < 1 || col > columnCount()) return 0;
    return columns_[std::size_t(col)].count;
}

QString KeyMap::text(int gridRow, int gridCol) const {
    if (!loaded_ || gridRow < 0 || gridCol < 0 || gridRow >= gridRows() || gridCol >= gridCols()) return {};
    if (gridCol == 0) {
        if (gridRow == 0) return QStringLiteral("Ssz.");
        if (gridRow == 1) return QStringLiteral("Tipp");
        return QString::number(gridRow - 1);
    }
    if (gridRow == 0) {
        const QString serial = QString::number(groupSerial(groupOf(gridCol))).rightJustified(3, u' ');
        return serial.mid((gridCol - 1) % 3, 1);
    }
    if (gridRow == 1) return columnMarked(gridCol) ? QString() : kLetters[letterOf(gridCol)];
    return picks(gridRow - 1, gridCol) ? QStringLiteral("*") : QString();
}

Mark KeyMap::mark(int gridRow, int gridCol) const {
    if (!loaded_ || gridRow < 1 || gridCol < 0) return Mark::None;
    if (gridCol == 0) return gridRow >= 2 && rowMarked(gridRow - 1) ? Mark::Row : Mark::None;
    if (!columnMarked(gridCol)) return Mark::None;
    if (gridRow == 1) return Mark::Header;
    return picks(gridRow - 1, gridCol) ? Mark::Hit : Mark::None;
}

bool KeyMap::columnMarked(int col) const {
    return col >= 1 && col < int(columnMarked_.size()) && columnMarked_[std::size_t(col)];
}

bool KeyMap::groupLocked(int group) const { return group >= 1 && group < int(groupHit_.size()) && groupHit_[std::size_t(group)]; }

bool KeyMap::columnLocked(int col) const { return col >= 1 && col < int(columnHit_.size()) && columnHit_[std::size_t(col)]; }

bool KeyMap::lockedOut(int col) const { return groupLocked(groupOf(col)) && !columnLocked(col); }

bool KeyMap::wouldMark(int col) const { return picksInColumn(col) > 0 && !columnMarked(col); }

Pass KeyMap::markColumn(int col) {
    if (picksInColumn(col) == 0) return Pass::None;
    const bool mark = !columnMarked(col);
    // taking a mark back adds 65 535, one less in two bytes
    const std::uint16_t step = mark ? 1 : 0xFFFF;
    std::uint16_t* hits = hits_.data();
    const PickRows& column = columns_[std::size_t(col)];
    if (column.bits) {
        // eight rows at a time: the byte of their bits picks the lanes that
        // take the step; the rows of a last byte that the key does not fill
        // one at a time
        const std::uint64_t* words = column.words.data();
        const std::size_t rows = std::size_t(rowCount_), wholeBytes = rows / 8;
        for (std::size_t b = 0; b < wholeBytes; ++b) {
            const std::uint64_t word = words[b / 8];
            if (word == 0) {  // none of its 64 rows
                b |= 7;
                continue;
            }
            const unsigned bits = unsigned(word >> (8 * (b % 8))) & 0xFFu;
            if (bits == 0) continue;
            const std::array<std::uint16_t, 8>& lanes = kByteLanes[bits];
            std::uint16_t* h = hits + 8 * b;
            // all eight read before any is written, so they go as one
            std::uint16_t sum[8];
            for (std::size_t i = 0; i < 8; ++i) sum[i] = std::uint16_t(h[i] + (lanes[i] & step));
            std::memcpy(h, sum, sizeof sum);
        }
        for (std::size_t r = 8 * wholeBytes; r < rows; ++r)
            if ((words[r / 64] >> (r % 64)) & 1u) hits[r] = std::uint16_t(hits[r] + step);
    } else {
        const std::int32_t* rows = column.rows.data();
        for (std::size_t i = 0; i < std::size_t(column.count); ++i) {
            std::uint16_t& h = hits[std::size_t(rows[i])];
            h = std::uint16_t(h + step);
        }
    }
    columnMarked_[std::size_t(col)] = mark ? 1 : 0;
    markedCount_ += mark ? 1 : -1;
    markedByLetter_[letterOf(col)] += mark ? 1 : -1;
    return mark ? Pass::Marked : Pass::Unmarked;
}

void KeyMap::growLocks(int col) {
    const std::size_t groups = std::size_t(groupOf(col)) + 1;
    if (groupHit_.size() < groups) groupHit_.resize(groups, 0);
    if (columnHit_.size() < std::size_t(col) + 1) columnHit_.resize(std::size_t(col) + 1, 0);
}

void KeyMap::toggleLock(int col) {
    if (col < 1) return;
    growLocks(col);
    const std::size_t g = std::size_t(groupOf(col));
    const std::uint8_t now = groupHit_[g] ? 0 : 1;
    groupHit_[g] = now;
    columnHit_[std::size_t(col)] = now;
}

int KeyMap::hits(int row) const { return row >= 1 && row <= rowCount_ ? hits_[std::size_t(row - 1)] : 0; }

void KeyMap::recount(double min, double max) {
    winners_.clear();
    // room for every row at once: growing while the rows are gone through
    // copied the winners so far at each step, and only the pages written
    // take memory
    if (winners_.capacity() < std::size_t(rowCount_)) winners_.reserve(std::size_t(rowCount_));
    // hits are whole numbers from 0 to 65 535: those from min up to max,
    // tested as the hits less the least of them in one two-byte compare
    const double least = std::max(std::ceil(min), 0.0);
    const double most = std::min(std::floor(max), double(std::numeric_limits<std::uint16_t>::max()));
    if (!(least <= most)) return;
    const std::uint16_t from = std::uint16_t(least);
    const std::uint16_t span = std::uint16_t(std::uint16_t(most) - from);
    const std::uint16_t* hits = hits_.data();
    const std::size_t rows = std::size_t(rowCount_);
    // a block of rows none of which is in costs one compare a row without a
    // branch; only a block with winners is gone through row by row
    constexpr std::size_t kBlock = 64;
    std::size_t r = 0;
    for (; r + kBlock <= rows; r += kBlock) {
        const std::uint16_t* block = hits + r;
        unsigned any = 0;
        for (std::size_t i = 0; i < kBlock; ++i) any |= std::uint16_t(block[i] - from) <= span ? 1u : 0u;
        if (any == 0) continue;
        for (std::size_t i = 0; i < kBlock; ++i)
            if (std::uint16_t(block[i] - from) <= span) winners_.push_back(int(r + i) + 1);
    }
    for (; r < rows; ++r)
        if (std::uint16_t(hits[r] - from) <= span) winners_.push_back(int(r) + 1);
}

bool KeyMap::rowMarked(int row) const { return std::binary_search(winners_.begin(), winners_.end(), row); }

void KeyMap::clearMarks() {
    std::fill(groupHit_.begin(), groupHit_.end(), std::uint8_t(0));
    std::fill(columnHit_.begin(), columnHit_.end(), std::uint8_t(0));
    std::fill(columnMarked_.begin(), columnMarked_.end(), std::uint8_t(0));
    std::fill(hits_.begin(), hits_.end(), std::uint16_t(0));
    winners_.clear();
    markedCount_ = 0;
    std::fill(std::begin(markedByLetter_), std::end(markedByLetter_), 0);
}

HitRange readHitRange(const QString& minText, const QString& maxText, int keyType) {
    HitRange range;
    range.min = kx::Val(minText);
    if (range.min == 0) {
        range.min = keyType - 1;
        range.minText = boxNumber(range.min);
    }
    range.max = kx::Val(maxText);
    return range;
}

double stepDown(const QString& boxText, double lowest) { return std::max(kx::Val(boxText) - 1, lowest); }

double stepUp(const QString& boxText, double highest) { return std::min(kx::Val(boxText) + 1, highest); }

QString boxNumber(double value) { return kx::Shortest(value); }

kx::Message badRangeMessage() { return kx::critical(QStringLiteral("Hibás tól-, ig- beállítás !"), kTitle); }

kx::Message pictureFailureMessage() {
    return kx::Message{QStringLiteral("Rendszer-korlát hiba!"), kx::MsgIcon::Exclamation, kTitle};
}

kx::Message badKeyMessage() { return kx::critical(QStringLiteral("Hibás kulcsformátum !"), kTitle); }

}  // namespace keymap

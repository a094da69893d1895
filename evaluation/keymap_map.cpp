#include "evaluation/keymap_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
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

// The rows as they are read. While reading, a row's kept picks are serial *
// 4 + outcome (kNoColumn for a cell without a column), written straight
// into the map's row table; they become columns once the groups are known.
class KeyMap::Builder : public kx::KeyRowTarget {
public:
    Builder(KeyMap& map, int eventCount, const std::function<void()>& working = {})
        : map_(map), eventCount_(std::clamp(eventCount, 0, kSerialRoom)), poll_(working) {}

    void reserveRows(std::size_t rows, std::size_t cellsPerRow) override {
        // fresh room for millions of rows asks for huge pages, as the key rows' does
        kx::reserveLarge(map_.rowColumns_, rows * cellsPerRow);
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
        endRow(row);
    }
    // A code is serial * 4 + column - 1: the kept pick is the code plus one.
    void addCodes(std::span<const quint16> codes, bool) override {
        begin(int(codes.size()));
        std::uint16_t* row = newRow();
        const std::size_t kept = std::min(codes.size(), std::size_t(map_.stride_));
        for (std::size_t j = 0; j < codes.size(); ++j) {
            const int s = kx::KeyRows::codeSerial(codes[j]);
            map_.inKey_[std::size_t(s)] = 1;
            if (j < kept && s >= 1 && s <= eventCount_) row[j] = std::uint16_t(codes[j] + 1);
        }
        endRow(row);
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
        endRow(row);
    }

    KeyMap finish() {
        map_.finish(eventCount_, keyType_);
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
        const std::size_t at = map_.rowColumns_.size();
        map_.rowColumns_.resize(at + std::size_t(map_.stride_), kNoColumn);
        return map_.rowColumns_.data() + at;
    }
    // A row's picks in ascending order, each once, counted while the row is
    // at hand: serial * 4 + outcome orders them as their columns will, so
    // they become columns in finish's one pass.
    void endRow(std::uint16_t* row) {
        std::uint16_t* end = row + map_.stride_;
        // a row that names one pick twice has one asterisk there (the rows
        // of a key mostly come in ascending order already)
        if (!std::is_sorted(row, end)) std::sort(row, end);
        std::uint16_t* last = std::unique(row, end);
        std::fill(last, end, kNoColumn);
        for (std::uint16_t* c = row; c != last && *c != kNoColumn; ++c) ++map_.picksOfCode_[*c];
        ++map_.rowCount_;
        poll_.row();
    }

    KeyMap& map_;
    int eventCount_;
    int keyType_ = -1;
    kx::RowPoll poll_;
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
    switch (kx::readKeyRows(path, rules, builder).problem) {
    case kx::KeyReadProblem::None:
        load.opened = true;
        load.map = builder.finish();
        return load;
    case kx::KeyReadProblem::Unreadable: return load;
    default: load.opened = true; return load;
    }
}

void KeyMap::finish(int eventCount, int keyType) {
    KeyMap& map = *this;
    map.loaded_ = true;
    map.keyType_ = std::max(keyType, 0);

    for (int s = 1; s <= eventCount; ++s) {
        if (!map.inKey_[std::size_t(s)]) continue;
        map.groupSerials_.push_back(s);
        map.groupOfSerial_[std::size_t(s)] = std::int16_t(map.groupSerials_.size());
    }

    const int columns = map.columnCount();
    const std::size_t stride = std::size_t(map.stride_);
    std::vector<std::uint16_t> columnOfCode(std::size_t(kSerialRoom + 1) * 4, kNoColumn);
    std::vector<std::int32_t> perColumn(std::size_t(columns) + 2, 0);
    for (std::size_t code = 0; code < columnOfCode.size(); ++code) {
        const int g = map.groupOfSerial_[code / 4];
        const int p = int(code % 4);
        if (g == 0 || p == 0) continue;
        const std::uint16_t col = std::uint16_t(3 * (g - 1) + p);
        columnOfCode[code] = col;
        perColumn[std::size_t(col) + 1] = map.picksOfCode_[code];
    }
    std::vector<std::int32_t>().swap(map.picksOfCode_);
    // A column that a good share of the rows pick keeps them as a bit a row
    // (a full system's columns hold a third of the rows each), any other as
    // the list of its rows: whichever is smaller.
    const std::size_t words = (std::size_t(map.rowCount_) + 63) / 64;
    map.columns_.assign(std::size_t(columns) + 1, Column{});
    std::size_t listed = 0, bitWords = 0;
    for (std::size_t c = 1; c <= std::size_t(columns); ++c) {
        Column& column = map.columns_[c];
        column.count = perColumn[c + 1];
        column.bits = words * sizeof(std::uint64_t) < std::size_t(column.count) * sizeof(std::int32_t);
        column.start = column.bits ? std::exchange(bitWords, bitWords + words) : std::exchange(listed, listed + std::size_t(column.count));
    }
    map.columnRows_.resize(listed);
    map.columnBits_.assign(bitWords, 0);
    std::vector<std::size_t> next(std::size_t(columns) + 1, 0);
    for (std::size_t c = 1; c <= std::size_t(columns); ++c) next[c] = map.columns_[c].start;
    // each pick becomes its column in place
    for (std::size_t r = 0; r < std::size_t(map.rowCount_); ++r) {
        std::uint16_t* row = map.rowColumns_.data() + r * stride;
        for (std::size_t j = 0; j < stride && row[j] != kNoColumn; ++j) {
            const std::uint16_t col = columnOfCode[row[j]];
            row[j] = col;
            const Column& column = map.columns_[col];
            if (column.bits)
                map.columnBits_[column.start + r / 64] |= std::uint64_t(1) << (r % 64);
            else
                map.columnRows_[next[col]++] = std::int32_t(r);
        }
    }

    map.columnMarked_.assign(std::size_t(columns) + 1, 0);
    map.hits_.assign(std::size_t(map.rowCount_), 0);
}

std::size_t KeyMap::bytesUsed() const {
    return rowColumns_.capacity() * sizeof(std::uint16_t) + columnRows_.capacity() * sizeof(std::int32_t) +
           columnBits_.capacity() * sizeof(std::uint64_t) +
           hits_.capacity() * sizeof(std::uint16_t);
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
    if (row < 1 || row > rowCount_ || col < 1) return false;
    const std::uint16_t* cells = rowColumns_.data() + std::size_t(row - 1) * std::size_t(stride_);
    return std::binary_search(cells, cells + stride_, std::uint16_t(col));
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
    const Column& column = columns_[std::size_t(col)];
    if (column.bits) {
        // eight rows at a time: the byte of their bits picks the lanes that
        // take the step; the rows of a last byte that the key does not fill
        // one at a time
        const std::uint64_t* words = columnBits_.data() + column.start;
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
        const std::int32_t* rows = columnRows_.data() + column.start;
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

#include "common/key_rows.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/key_file.h"
#include "common/row_odds_text.h"

namespace kx {

namespace {

int letterCode(QChar letter) {
    switch (letter.unicode()) {
        case u'H': return 1;
        case u'D': return 2;
        case u'V': return 3;
        default: return 0;
    }
}

// The text of a row held as cells, after what text holds.
void appendRowText(QString& text, const quint16* cells, int length, bool marked, bool trailingBlank) {
    const qsizetype from = text.size();
    text.resize(from + (marked ? 2 : 0) + length * kPickCellWidth - (trailingBlank || length == 0 ? 0 : 1));
    QChar* out = text.data() + from;
    if (marked) {
        *out++ = u'*';
        *out++ = u' ';
    }
    for (int j = 0; j < length; ++j) {
        const int serial = cells[j] >> 2;
        *out++ = QChar(u'0' + serial / 100);
        *out++ = QChar(u'0' + serial / 10 % 10);
        *out++ = QChar(u'0' + serial % 10);
        *out++ = u':';
        *out++ = KeyRows::codeLetter(cells[j]);
        if (j + 1 < length || trailingBlank) *out++ = u' ';
    }
}

}  // namespace

QChar columnLetter(int column) {
    switch (column) {
        case 1: return u'H';
        case 2: return u'D';
        case 3: return u'V';
        default: return u'?';
    }
}

// --- KeyRows ---

inline KeyRows::Place KeyRows::place(std::size_t index) const {
    if (indexed_) {
        const Row& r = rows_[index];
        return {r.start, r.length, r.flags};
    }
    quint16 flags = uniformBlank(index) ? quint16(0) : quint16(NoTrailingBlank);
    if (marks_[index]) flags |= Marked;
    return {index * length_, length_, flags};
}

QString KeyRows::line(int index) const {
    if (index < 0 || index >= count()) return {};
    const Place r = place(std::size_t(index));
    if (r.flags & Text) return texts_[r.start];
    QString text;
    appendRowText(text, cells_.data() + r.start, int(r.length), r.flags & Marked, !(r.flags & NoTrailingBlank));
    return text;
}

void KeyRows::appendLine(int index, QString& out) const {
    if (index < 0 || index >= count()) return;
    const Place r = place(std::size_t(index));
    if (r.flags & Text) {
        out += texts_[r.start];
        return;
    }
    appendRowText(out, cells_.data() + r.start, int(r.length), r.flags & Marked, !(r.flags & NoTrailingBlank));
}

void KeyRows::addLine(const QString& text) {
    // a key row of H/D/V cells is held as cells, as long as its text comes back the same
    const qsizetype size = text.size();
    const bool marked = text.startsWith(kOverMaxMark);
    const qsizetype from = marked ? 2 : 0;
    const qsizetype length = size - from;
    const qsizetype n = (length + 1) / kPickCellWidth;
    bool cells = n >= 1 && n <= 0xFFFF && (length == n * 6 || length == n * 6 - 1);
    std::vector<KeyCell> parsed;
    if (cells) {
        parsed.reserve(std::size_t(n));
        for (qsizetype j = 0; j < n && cells; ++j) {
            const qsizetype p = from + j * 6;
            int serial = 0;
            for (qsizetype d = p; d < p + 3; ++d) {
                const QChar c = text[d];
                if (c < u'0' || c > u'9') {
                    cells = false;
                    break;
                }
                serial = serial * 10 + (c.unicode() - u'0');
            }
            const int code = cells ? letterCode(text[p + 4]) : 0;
            if (!cells || text[p + 3] != u':' || code == 0 || (p + 5 < size && text[p + 5] != u' ')) {
                cells = false;
                break;
            }
            parsed.push_back({qint16(serial), qint8(code)});
        }
    }
    if (!cells) {
        if (!indexed_) makeIndex();
        rows_.push_back({quint32(texts_.size()), 0, Text});
        texts_.push_back(text);
        ++count_;
        appended();
        return;
    }
    appendRow(parsed, marked, length == n * 6);
    appended();
}

void KeyRows::addRow(std::span<const KeyCell> cells, bool marked, bool trailingBlank) {
    appendRow(cells, marked, trailingBlank);
    appended();
}

bool KeyRows::fitsUniform(std::size_t length, bool trailingBlank) {
    if (indexed_) return false;
    if (count_ == 0) {
        if (length > 0xFFFF) return false;
        // the first row sets the kind every row shares until one differs
        length_ = length;
        trailingBlank_ = trailingBlank;
        return true;
    }
    if (length != length_) return false;
    if (trailingBlank == trailingBlank_) return true;
    // the second row may set the blank of all but the first (a key whose
    // first line was trimmed and the others not)
    if (count_ != 1) return false;
    trailingBlank_ = trailingBlank;
    firstBlankDiffers_ = !firstBlankDiffers_;
    return true;
}

void KeyRows::appendOther(std::span<const KeyCell> cells, bool marked, bool trailingBlank) {
    if (fitsUniform(cells.size(), trailingBlank)) {
        quint16* out = cells_.grow(cells.size());
        for (const KeyCell& c : cells) *out++ = cellCode(c);
        marks_.push_back(marked);
        markedRows_ += marked ? 1 : 0;
        ++count_;
        return;
    }
    if (!indexed_) makeIndex();
    quint16 flags = marked ? quint16(Marked) : quint16(0);
    if (!trailingBlank) flags |= NoTrailingBlank;
    rows_.push_back({quint32(cells_.size()), quint16(cells.size()), flags});
    quint16* out = cells_.grow(cells.size());
    for (const KeyCell& c : cells) *out++ = cellCode(c);
    ++count_;
}

void KeyRows::appendOtherCodes(std::span<const quint16> codes, bool trailingBlank, bool marked) {
    std::memcpy(rowRoom(codes.size()), codes.data(), codes.size() * sizeof(quint16));
    takeOtherWrittenRow(codes.size(), trailingBlank, marked);
}

void KeyRows::takeOtherWrittenRow(std::size_t n, bool trailingBlank, bool marked) {
    // the codes stand at the end of the cells, where either kind of row keeps them
    if (fitsUniform(n, trailingBlank)) {
        cells_.grow(n);
        marks_.push_back(marked);
        markedRows_ += marked ? 1 : 0;
        ++count_;
        return;
    }
    if (!indexed_) makeIndex();
    quint16 flags = trailingBlank ? quint16(0) : quint16(NoTrailingBlank);
    if (marked) flags |= Marked;
    rows_.push_back({quint32(cells_.size()), quint16(n), flags});
    cells_.grow(n);
    ++count_;
}

void KeyRows::appendCodeRows(std::span<const quint16> codes, std::size_t rowLength, bool trailingBlank,
                             std::span<const bool> marked) {
    if (rowLength == 0) return;
    const std::size_t n = codes.size() / rowLength;
    std::size_t row = 0;
    // one at a time until the rows are known to be all of this kind
    for (; row < n && (indexed_ || count_ == 0 || rowLength != length_ || trailingBlank != trailingBlank_); ++row)
        appendOtherCodes(codes.subspan(row * rowLength, rowLength), trailingBlank, !marked.empty() && marked[row]);
    if (row == n) return;
    std::memcpy(cells_.grow((n - row) * rowLength), codes.data() + row * rowLength,
                (n - row) * rowLength * sizeof(quint16));
    appendMarks(n - row, marked.empty() ? marked : marked.subspan(row));
    count_ += n - row;
}

void KeyRows::appendMarks(std::size_t n, std::span<const bool> marked) {
    if (marked.empty()) {
        marks_.resize(marks_.size() + n, false);
        return;
    }
    // a block at once: a step marks millions of rows
    marks_.insert(marks_.end(), marked.begin(), marked.begin() + std::ptrdiff_t(n));
    markedRows_ += std::size_t(std::count(marked.begin(), marked.begin() + std::ptrdiff_t(n), true));
}

quint16* KeyRows::codeRowRoom(std::size_t rows, std::size_t rowLength, bool trailingBlank) {
    if (indexed_ || rowLength == 0 || rowLength > 0xFFFF) return nullptr;
    if (count_ > 0 && (rowLength != length_ || trailingBlank != trailingBlank_)) return nullptr;
    // room grows as a vector's does, so that many rooms cost a copy or two
    const std::size_t needed = cells_.size() + rows * rowLength;
    if (needed > cells_.capacity()) cells_.reserve(std::max(needed, 2 * cells_.capacity()));
    return cells_.data() + cells_.size();
}

void KeyRows::takeWrittenRows(std::size_t n, std::size_t rowLength, bool trailingBlank, std::span<const bool> marked) {
    if (n == 0) return;
    if (count_ == 0) fitsUniform(rowLength, trailingBlank);
    cells_.grow(n * rowLength);  // inside the room: the codes written stay where they are
    appendMarks(n, marked);
    count_ += n;
}

void KeyRows::takeWrittenRows(std::span<const quint8> lengths, bool trailingBlank) {
    std::size_t i = 0;
    if (!indexed_) {
        // the first row may set the kind; the run of rows of that kind after
        // it goes over at once
        if (count_ == 0 && !lengths.empty()) takeWrittenRow(lengths[i++], trailingBlank);
        if (!indexed_ && trailingBlank == trailingBlank_) {
            const std::size_t from = i;
            while (i < lengths.size() && lengths[i] == length_) ++i;
            cells_.grow((i - from) * length_);  // inside the room: the codes stay where they were written
            marks_.resize(marks_.size() + (i - from), false);
            count_ += i - from;
        }
        // the row that differs makes the index
        if (i < lengths.size()) takeWrittenRow(lengths[i++], trailingBlank);
    }
    if (!indexed_) {
        for (; i < lengths.size(); ++i) takeWrittenRow(lengths[i], trailingBlank);
        return;
    }
    const quint16 flags = trailingBlank ? quint16(0) : quint16(NoTrailingBlank);
    std::size_t start = cells_.size();
    count_ += lengths.size() - i;
    for (; i < lengths.size(); ++i) {
        rows_.push_back({quint32(start), quint16(lengths[i]), flags});
        start += lengths[i];
    }
    cells_.grow(start - cells_.size());
}

void KeyRows::makeIndex() {
    // the room reserved for the rows' marks is room for their places now
    // (asked for huge pages: millions of rows may follow)
    kx::reserveLarge(rows_, std::max({count_ + 1, rows_.capacity(), marks_.capacity()}));
    // (rows written by the million are unmarked: no mark to look up)
    const bool anyMarked = markedRows_ > 0;
    for (std::size_t i = 0; i < count_; ++i) {
        const quint16 blank = uniformBlank(i) ? quint16(0) : quint16(NoTrailingBlank);
        rows_.push_back({quint32(i * length_), quint16(length_), quint16(blank | (anyMarked && marks_[i] ? Marked : 0))});
    }
    std::vector<bool>().swap(marks_);
    markedRows_ = 0;
    firstBlankDiffers_ = false;
    indexed_ = true;
}

void KeyRows::reserve(std::size_t rows, std::size_t cellsPerRow) {
    if (indexed_) {
        rows_.reserve(rows);
    } else {
        marks_.reserve(rows);
    }
    cells_.reserve(rows * cellsPerRow);
}

void KeyRows::swapRows(KeyRows& other) {
    std::swap(count_, other.count_);
    std::swap(indexed_, other.indexed_);
    std::swap(length_, other.length_);
    std::swap(trailingBlank_, other.trailingBlank_);
    std::swap(firstBlankDiffers_, other.firstBlankDiffers_);
    marks_.swap(other.marks_);
    std::swap(markedRows_, other.markedRows_);
    rows_.swap(other.rows_);
    cells_.swap(other.cells_);
    texts_.swap(other.texts_);
    reset();
}

void KeyRows::removeRow(int index, const std::function<void()>& working) {
    if (index < 0 || index >= count()) return;
    if (indexed_) {
        rows_.erase(rows_.begin() + index);
    } else {
        cells_.erase(std::size_t(index) * length_, length_);
        if (working) working();
        if (marks_[std::size_t(index)]) --markedRows_;
        marks_.erase(marks_.begin() + index);
        if (index == 0) firstBlankDiffers_ = false;
    }
    --count_;
    reset();
}

void KeyRows::clear() {
    count_ = 0;
    indexed_ = false;
    length_ = 0;
    trailingBlank_ = true;
    firstBlankDiffers_ = false;
    std::vector<bool>().swap(marks_);
    markedRows_ = 0;
    std::vector<Row>().swap(rows_);
    cells_.release();
    std::vector<QString>().swap(texts_);
    reset();
}

bool KeyRows::holdsCells(int index) const {
    return index >= 0 && index < count() && !(place(std::size_t(index)).flags & Text);
}

bool KeyRows::marked(int index) const { return holdsCells(index) && (place(std::size_t(index)).flags & Marked); }

std::vector<KeyCell> KeyRows::cells(int index) const {
    std::vector<KeyCell> out;
    cellsInto(index, out);
    return out;
}

void KeyRows::cellsInto(int index, std::vector<KeyCell>& out) const {
    out.clear();
    if (!holdsCells(index)) return;
    const Place r = place(std::size_t(index));
    out.resize(r.length);
    const quint16* codes = cells_.data() + r.start;
    for (std::size_t j = 0; j < r.length; ++j) out[j] = {qint16(codeSerial(codes[j])), qint8(codeColumn(codes[j]))};
}

bool KeyRows::beginsWithMark(int index) const {
    if (index < 0 || index >= count()) return false;
    const Place r = place(std::size_t(index));
    if (r.flags & Text) return texts_[r.start].startsWith(u'*');
    return r.flags & Marked;
}

namespace {

// The text of every cell code, "001:H " to "999:V ", made once: the rows of
// a key are written by the million.
struct CellTexts {
    std::array<std::array<char, kPickCellWidth>, 1000 * 4> text{};
    CellTexts() {
        for (std::size_t code = 0; code < text.size(); ++code) {
            const std::size_t serial = code >> 2;
            text[code] = {char('0' + serial / 100), char('0' + serial / 10 % 10), char('0' + serial % 10), ':',
                          char(KeyRows::codeLetter(quint16(code)).unicode()), ' '};
        }
    }
};

}  // namespace

bool KeyRows::appendCellsText(int index, QByteArray& out) const {
    if (index < 0 || index >= count()) return false;
    const Place r = place(std::size_t(index));
    if (r.flags & Text) return false;
    static const CellTexts cellTexts;
    const bool marked = r.flags & Marked, trailingBlank = !(r.flags & NoTrailingBlank);
    const qsizetype at = out.size();
    const qsizetype length = (marked ? 2 : 0) + qsizetype(r.length) * kPickCellWidth;
    out.resize(at + length);
    char* p = out.data() + at;
    if (marked) {
        *p++ = '*';
        *p++ = ' ';
    }
    const quint16* codes = cells_.data() + r.start;
    for (std::size_t j = 0; j < r.length; ++j, p += kPickCellWidth) {
        if (codes[j] < cellTexts.text.size()) {
            std::memcpy(p, cellTexts.text[codes[j]].data(), kPickCellWidth);
            continue;
        }
        // a serial past three digits, written as line() writes it, as long
        // as that stays ASCII; else the line is taken as text
        QString cell;
        appendRowText(cell, codes + j, 1, false, true);
        for (int k = 0; k < kPickCellWidth; ++k) {
            if (cell[k].unicode() >= 0x80) {
                out.truncate(at);
                return false;
            }
            p[k] = char(cell[k].unicode());
        }
    }
    if (!trailingBlank && r.length > 0) out.chop(1);
    return true;
}

std::size_t KeyRows::bytesUsed() const {
    std::size_t n = rows_.capacity() * sizeof(Row) + cells_.capacity() * sizeof(quint16) + marks_.capacity() / 8 +
                    texts_.capacity() * sizeof(QString);
    for (const QString& t : texts_) n += std::size_t(t.capacity()) * sizeof(QChar);
    return n;
}

}  // namespace kx

#include "common/key_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "common/key_file.h"
#include "common/numbers.h"
#include "common/text_file.h"

namespace kx {

namespace {


// Whole cents of a value the way the "0.00" masks round it (half away from
// zero on the value's shortest text), when the value is not so near a half
// cent that the shortest text could round otherwise than the value itself.
std::optional<long long> plainCents(double v, double relativeError) {
    if (!(v >= 0) || v >= 1e13) return std::nullopt;
    const double t = v * 100.0;
    const double whole = std::floor(t);
    const double frac = t - whole;
    if (std::fabs(frac - 0.5) <= 1e-7 + t * relativeError) return std::nullopt;
    return static_cast<long long>(whole) + (frac > 0.5 ? 1 : 0);
}

constexpr double kDoubleError = 1e-13;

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

bool isOddsText(const QString& text, const RowOddsForm& form) { return text == rowOddsText(Val(text), form); }

// A mask of '#' digits and ".00" is written by hand: the full systems write
// millions of them.
bool plainMask(const QString& mask) {
    const qsizetype n = mask.size();
    if (n < 4 || !mask.endsWith(QLatin1String(".00"))) return false;
    for (qsizetype i = 0; i < n - 3; ++i)
        if (mask[i] != u'#') return false;
    return true;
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

QString rowOddsText(double rowOdds, const RowOddsForm& form) {
    const int width = form.width;
    if (auto cents = plainMask(form.mask) && width <= 40 ? plainCents(rowOdds, kDoubleError) : std::nullopt) {
        char buf[64];
        char* end = buf + sizeof buf;
        char* p = end;
        const int fraction = int(*cents % 100);
        *--p = char('0' + fraction % 10);
        *--p = char('0' + fraction / 10);
        *--p = '.';
        // the mask's '#' digits show nothing for a whole part of 0
        for (long long whole = *cents / 100; whole > 0; whole /= 10) *--p = char('0' + whole % 10);
        while (end - p < width) *--p = ' ';
        return QString::fromLatin1(p, end - p);
    }
    const QString text = Format(rowOdds, form.mask);
    return text.size() < width ? text.rightJustified(width, u' ') : text;
}

double roundedRowOdds(double rowOdds) {
    if (auto cents = plainCents(rowOdds, kDoubleError)) return double(*cents) / 100.0;
    return Val(Format(rowOdds, u"0.00"));
}

namespace {

constexpr std::uint64_t kPowersOfTen[] = {1ull,
                                          10ull,
                                          100ull,
                                          1000ull,
                                          10000ull,
                                          100000ull,
                                          1000000ull,
                                          10000000ull,
                                          100000000ull,
                                          1000000000ull,
                                          10000000000ull,
                                          100000000000ull,
                                          1000000000000ull,
                                          10000000000000ull,
                                          100000000000000ull,
                                          1000000000000000ull};
constexpr int kLastPowerOfTen = int(std::size(kPowersOfTen)) - 1;

// x / 10^p with a constant divisor, which the compiler makes a multiplication.
std::uint64_t dividedByPowerOfTen(std::uint64_t x, int p) {
    switch (p) {
        case 0: return x;
        case 1: return x / kPowersOfTen[1];
        case 2: return x / kPowersOfTen[2];
        case 3: return x / kPowersOfTen[3];
        case 4: return x / kPowersOfTen[4];
        case 5: return x / kPowersOfTen[5];
        case 6: return x / kPowersOfTen[6];
        case 7: return x / kPowersOfTen[7];
        case 8: return x / kPowersOfTen[8];
        case 9: return x / kPowersOfTen[9];
        case 10: return x / kPowersOfTen[10];
        case 11: return x / kPowersOfTen[11];
        case 12: return x / kPowersOfTen[12];
        case 13: return x / kPowersOfTen[13];
        case 14: return x / kPowersOfTen[14];
        default: return x / kPowersOfTen[15];
    }
}

// The single's shortest text read back as a double, decided in whole numbers,
// or the single itself when every text that reads back as it rounds to the
// same cents; nothing when only the digits themselves can tell.
//
// The shortest text of a single is the decimal with the fewest digits inside
// the single's rounding interval (its ends belong to it when the mantissa is
// even), the nearest to the single among several. Its cents differ from the
// single's own only when a half cent lies inside the interval, and then the
// text has at most three decimals (the half cent itself is such a decimal),
// so whole thousandths are fine enough to find it. The text is the one
// std::to_chars writes, in its shorter form.
std::optional<double> exactSingleOdds(float rowOdds) {
    if (!(rowOdds >= 0x1p-20f && rowOdds < 0x1p40f)) return std::nullopt;
    const auto bits = std::bit_cast<std::uint32_t>(rowOdds);
    const std::uint64_t mantissa = (bits & 0x7FFFFFu) | 0x800000u;
    const int e = int(bits >> 23) - 150;  // rowOdds = mantissa * 2^e, mantissa in [2^23, 2^24)
    const bool lowestMantissa = mantissa == 0x800000u;
    // A whole single with gaps under 10 000 is written in the plain form, as
    // the whole number it holds, unless a multiple of 100 000 lies within
    // half a gap of it (then the exponent form may be shorter).
    if (e >= 1 && e <= 12) {
        const std::uint64_t rest = (mantissa << e) % 100000;
        const std::uint64_t halfGap = std::uint64_t(1) << (e - 1);
        if (rest > halfGap && 100000 - rest > halfGap) return double(rowOdds);
    }

    // in cents, all exact: 24 bits times 100 and the half gaps fit a double
    const double ulp = std::bit_cast<double>(std::uint64_t(e + 1023) << 52);
    const double cents = double(rowOdds) * 100.0;
    const double above = 50.0 * ulp;
    const double below = lowestMantissa ? 25.0 * ulp : above;  // the gap below a power of two is half as wide
    if (std::floor(cents + above - 0.5) < cents - below - 0.5) return double(rowOdds);

    // The interval in thousandths of a unit, over the denominator 2^-(e - 2)
    // (quarter gaps keep the narrower lower end whole); below 2^50 in this range.
    const int shift = e - 2;
    const int up = shift > 0 ? shift : 0;
    const int down = shift < 0 ? -shift : 0;
    const std::uint64_t low = ((4 * mantissa - (lowestMantissa ? 1 : 2)) * 1000) << up;
    const std::uint64_t middle = (4 * mantissa * 1000) << up;
    const std::uint64_t high = ((4 * mantissa + 2) * 1000) << up;
    const bool endsBelong = mantissa % 2 == 0;
    const auto inside = [&](std::uint64_t x) { return endsBelong ? x >= low && x <= high : x > low && x < high; };

    // The coarsest step with a multiple inside: any step narrower than the
    // interval has one, a few wider ones may. A step is a power of ten over
    // the denominator: divided by it, a number is shifted down, then divided
    // by a constant.
    const auto floorBy = [down](std::uint64_t x, int p) { return dividedByPowerOfTen(x >> down, p); };
    const auto ceilBy = [down](std::uint64_t x, int p) {
        const std::uint64_t shifted = (x + (std::uint64_t(1) << down) - 1) >> down;
        const std::uint64_t q = dividedByPowerOfTen(shifted, p);
        return q * kPowersOfTen[p] < shifted ? q + 1 : q;
    };
    const auto multipleInside = [&](int p) {
        const std::uint64_t step = kPowersOfTen[p] << down;
        if (step > high) return false;
        const std::uint64_t first = endsBelong ? ceilBy(low, p) : floorBy(low, p) + 1;
        return inside(first * step);
    };
    const std::uint64_t width = high - low;
    int p = 0;
    while (p < kLastPowerOfTen && (kPowersOfTen[p + 1] << down) < width) ++p;
    // the text has more than three decimals
    if ((kPowersOfTen[p] << down) >= width && !multipleInside(p)) return std::nullopt;
    while (p < kLastPowerOfTen && multipleInside(p + 1)) ++p;
    const std::uint64_t step = kPowersOfTen[p] << down;
    const std::uint64_t power = kPowersOfTen[p];

    // the nearest multiple inside, an even one on a tie
    const std::uint64_t lowerMultiple = floorBy(middle, p);
    std::uint64_t chosen = lowerMultiple;
    if (!inside(lowerMultiple * step)) {
        chosen = lowerMultiple + 1;
    } else if (inside((lowerMultiple + 1) * step)) {
        const std::uint64_t toLower = middle - lowerMultiple * step;
        const std::uint64_t toUpper = (lowerMultiple + 1) * step - middle;
        if (toUpper < toLower || (toUpper == toLower && lowerMultiple % 2 == 1)) chosen = lowerMultiple + 1;
    }
    if (power > 1000) {
        // The digits stop before the units. The plain form, chosen when it is
        // no longer than the exponent form ("9.999969e+07": the digits, the
        // point after the first of several, four more), writes the whole
        // number the single holds instead ("99999688").
        const int zeros = p - 3;
        if (zeros <= (chosen >= 10 ? 5 : 4)) return double(rowOdds);
    }
    // thousandths below 2^53: the quotient is the double the text reads as
    return double(chosen * power) / 1000.0;
}

}  // namespace

double oddsFromSingle(float rowOdds) {
    if (const std::optional<double> exact = exactSingleOdds(rowOdds)) return *exact;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, rowOdds);
    double value = 0;
    std::from_chars(buf, res.ptr, value);
    return value;
}

KeyListStatistics keyListStatistics(int count, QStringView firstLine, QStringView lastLine, QStringView mask) {
    KeyListStatistics s;
    s.count = QString::number(count);
    if (count <= 0) return s;
    if (IsNumber(firstLine)) s.minimum = Format(Val(firstLine) / count, mask);
    if (IsNumber(lastLine)) s.maximum = Format(Val(lastLine) / count, mask);
    return s;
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

void KeyRows::appendOtherCodes(std::span<const quint16> codes, bool trailingBlank) {
    if (fitsUniform(codes.size(), trailingBlank)) {
        std::memcpy(cells_.grow(codes.size()), codes.data(), codes.size() * sizeof(quint16));
        marks_.push_back(false);
        ++count_;
        return;
    }
    if (!indexed_) makeIndex();
    const quint16 flags = trailingBlank ? quint16(0) : quint16(NoTrailingBlank);
    rows_.push_back({quint32(cells_.size()), quint16(codes.size()), flags});
    std::memcpy(cells_.grow(codes.size()), codes.data(), codes.size() * sizeof(quint16));
    ++count_;
}

void KeyRows::appendCodeRows(std::span<const quint16> codes, std::size_t length, bool trailingBlank) {
    if (length == 0) return;
    const std::size_t rows = codes.size() / length;
    if (rows == 0) return;
    if (fitsUniform(length, trailingBlank)) {
        std::memcpy(cells_.grow(rows * length), codes.data(), rows * length * sizeof(quint16));
        marks_.resize(count_ + rows, false);
        count_ += rows;
        return;
    }
    for (std::size_t i = 0; i < rows; ++i) appendOtherCodes(codes.subspan(i * length, length), trailingBlank);
}

void KeyRows::makeIndex() {
    rows_.reserve(std::max(count_ + 1, rows_.capacity()));
    for (std::size_t i = 0; i < count_; ++i) {
        const quint16 blank = uniformBlank(i) ? quint16(0) : quint16(NoTrailingBlank);
        rows_.push_back({quint32(i * length_), quint16(length_), quint16(blank | (marks_[i] ? Marked : 0))});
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

void KeyRows::removeLine(int index) {
    if (index < 0 || index >= count()) return;
    if (indexed_) {
        rows_.erase(rows_.begin() + index);
    } else {
        cells_.erase(std::size_t(index) * length_, length_);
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
        doubles_.erase(doubles_.begin() + std::ptrdiff_t(index));
    }
}

void RowOddsValues::clear() {
    singles_ = true;
    floats_.release();
    std::vector<double>().swap(doubles_);
}

void RowOddsValues::reserve(std::size_t n) {
    if (singles_) {
        floats_.reserve(n);
    } else {
        doubles_.reserve(n);
    }
}

void RowOddsValues::sortFrom(std::size_t from) {
    const auto sortAndMerge = [from](auto* begin, auto* end) {
        auto* middle = begin + from;
        std::sort(middle, end);
        std::inplace_merge(begin, middle, end);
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

void SortedOdds::sortPending() const {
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
    values_.sortFrom(sortedValues_);
    sortedValues_ = values_.size();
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

void SortedOdds::assign(const RowOddsValues& values) {
    ordered_.reset();
    textMode_ = false;
    std::vector<QString>().swap(texts_);
    sortedTexts_ = 0;
    values_ = values;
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

// --- KeyList ---

void KeyList::clear() {
    sorted.clear();
    odds.clear();
    rows.clear();
}

void KeyList::addRow(std::span<const KeyCell> cells, double rowOdds, bool marked, bool trailingBlank) {
    rows.addRow(cells, marked, trailingBlank);
    odds.add(rowOdds);
    sorted.add(rowOdds);
}

void KeyList::reserve(std::size_t n, std::size_t cellsPerRow) {
    rows.reserve(std::size_t(rows.count()) + n, cellsPerRow);
    odds.reserve(std::size_t(odds.count()) + n);
    sorted.reserve(std::size_t(sorted.count()) + n);
}

void KeyList::rebuildSorted() { sorted.assign(odds.values()); }

void KeyList::setRowOddsForm(const RowOddsForm& form) {
    odds.setForm(form);
    sorted.setForm(form);
}

KeyListStatistics KeyList::statistics(QStringView mask) const {
    const int n = sorted.count();
    if (n == 0) return keyListStatistics(0, {}, {}, mask);
    return keyListStatistics(n, sorted.line(0), sorted.line(n - 1), mask);
}

bool deleteKeyRow(KeyList& list, int index) {
    if (index < 0 || index >= list.rows.count()) return false;
    list.rows.removeLine(index);
    if (index < list.odds.count()) list.odds.removeLine(index);
    list.rebuildSorted();
    return true;
}

namespace {

QStringView withoutMark(QStringView text, bool& marked) {
    marked = text.startsWith(kOverMaxMark);
    return marked ? text.mid(2) : text;
}

// The row text extended by one cell the way every row that is not held as
// cells is: blanks trimmed, the cell behind, five-character cells sorted as
// text and joined, each with its blank.
QString extendedText(QStringView row, const QString& cell) {
    const QString extended = trimBlanks(row.toString()) + u' ' + cell;
    const int n = cellCount(extended);
    QStringList cells;
    for (int j = 0; j < n; ++j) cells.append(cellText(extended, j));
    std::sort(cells.begin(), cells.end(), [](const QString& a, const QString& b) { return compareCp1250(a, b) < 0; });
    QString out;
    for (const QString& c : cells) out += c + u' ';
    return out;
}

}  // namespace

FixedPickResult extendByFixedPick(KeyList& list, const FixedPick& pick) {
    const int rowCount = list.rows.count();
    for (int i = 0; i < rowCount; ++i) {
        if (list.rows.holdsCells(i)) {
            for (const KeyCell& c : list.rows.cells(i))
                if (c.serial == pick.serial) return FixedPickResult::Overlap;
            continue;
        }
        bool marked = false;
        const QString text = list.rows.line(i);
        const QStringView body = withoutMark(text, marked);
        for (int j = 0, n = cellCount(body); j < n; ++j)
            if (cellSerial(body, j) == pick.serial) return FixedPickResult::Overlap;
    }

    const KeyCell fixed{qint16(pick.serial), qint8(pick.column)};
    const QString fixedCell = pickCell(pick.serial, columnLetter(pick.column));
    const auto cellBefore = [](const KeyCell& a, const KeyCell& b) {
        return a.serial != b.serial ? a.serial < b.serial
                                    : compareCp1250(QString(columnLetter(a.column)), QString(columnLetter(b.column))) < 0;
    };

    // the new rows are made first and put in place together, keeping their order
    KeyRows fresh;
    std::vector<double> newOdds;
    newOdds.reserve(std::size_t(rowCount));
    for (int i = 0; i < rowCount; ++i) {
        // the new odds rest on the old odds text, the product rounded to two decimals
        const double old = i < list.odds.count() ? roundedRowOdds(list.odds.value(i)) : 0.0;
        newOdds.push_back(old * pick.odds);
        if (list.rows.holdsCells(i)) {
            std::vector<KeyCell> cells = list.rows.cells(i);
            cells.push_back(fixed);
            std::stable_sort(cells.begin(), cells.end(), cellBefore);
            fresh.addRow(cells, list.rows.marked(i), true);
        } else {
            bool marked = false;
            const QString text = list.rows.line(i);
            const QString extended = extendedText(withoutMark(text, marked), fixedCell);
            fresh.addLine(marked ? kOverMaxMark.toString() + extended : extended);
        }
    }
    list.odds.clear();
    list.sorted.clear();
    list.rows.clear();
    list.rows.reserve(std::size_t(rowCount), std::size_t(rowCount ? fresh.cells(0).size() : 0));
    list.odds.reserve(std::size_t(rowCount));
    list.sorted.reserve(std::size_t(rowCount));
    for (int i = 0; i < rowCount; ++i) {
        list.odds.add(newOdds[std::size_t(i)]);
        list.sorted.add(newOdds[std::size_t(i)]);
        if (fresh.holdsCells(i)) {
            list.rows.addRow(fresh.cells(i), fresh.marked(i), true);
        } else {
            list.rows.addLine(fresh.line(i));
        }
    }
    return FixedPickResult::Extended;
}

}  // namespace kx

#include "common/key_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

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

// The text of a row held as cells.
QString cellsText(const quint16* cells, int length, bool marked, bool trailingBlank) {
    QString text;
    text.resize((marked ? 2 : 0) + length * kPickCellWidth - (trailingBlank || length == 0 ? 0 : 1));
    QChar* out = text.data();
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
        *out++ = columnLetter((cells[j] & 3) + 1);
        if (j + 1 < length || trailingBlank) *out++ = u' ';
    }
    return text;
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
    int exponent = 0;
    const auto mantissa = std::uint32_t(std::ldexp(std::frexp(rowOdds, &exponent), 24));
    const int e = exponent - 24;  // rowOdds = mantissa * 2^e, mantissa in [2^23, 2^24)
    const bool lowestMantissa = mantissa == (1u << 23);

    // in cents, all exact: 24 bits times 100 and the half gaps fit a double
    const double ulp = std::ldexp(1.0, e);
    const double cents = double(rowOdds) * 100.0;
    const double above = 50.0 * ulp;
    const double below = lowestMantissa ? 25.0 * ulp : above;  // the gap below a power of two is half as wide
    if (std::floor(cents + above - 0.5) < cents - below - 0.5) return double(rowOdds);

    // The interval in thousandths of a unit, over the denominator 2^-(e - 2):
    // quarter gaps keep the narrower lower end whole.
    using Wide = unsigned __int128;
    const int shift = e - 2;
    const Wide scale = shift > 0 ? Wide(1) << shift : Wide(1);
    const Wide denominator = shift < 0 ? Wide(1) << -shift : Wide(1);
    const Wide low = Wide(4ull * mantissa - (lowestMantissa ? 1 : 2)) * 1000 * scale;
    const Wide middle = Wide(4ull * mantissa) * 1000 * scale;
    const Wide high = Wide(4ull * mantissa + 2) * 1000 * scale;
    const bool endsBelong = mantissa % 2 == 0;
    const auto inside = [&](Wide x) { return endsBelong ? x >= low && x <= high : x > low && x < high; };
    const auto multipleInside = [&](Wide step) {
        const Wide first = (endsBelong ? (low + step - 1) / step : low / step + 1) * step;
        return inside(first);
    };

    Wide step = denominator;  // one thousandth
    if (!multipleInside(step)) return std::nullopt;
    std::uint64_t power = 1;
    while (power < 1'000'000'000'000'000ull && multipleInside(step * 10)) {
        step *= 10;
        power *= 10;
    }
    // the nearest multiple inside, an even one on a tie
    const Wide lowerMultiple = middle / step;
    Wide chosen = lowerMultiple;
    const bool lowerInside = inside(lowerMultiple * step);
    const bool upperInside = inside((lowerMultiple + 1) * step);
    if (!lowerInside) {
        chosen = lowerMultiple + 1;
    } else if (upperInside) {
        const Wide toLower = middle - lowerMultiple * step;
        const Wide toUpper = (lowerMultiple + 1) * step - middle;
        if (toUpper < toLower || (toUpper == toLower && lowerMultiple % 2 == 1)) chosen = lowerMultiple + 1;
    }
    const auto digits = std::uint64_t(chosen);
    if (power > 1000) {
        // The digits stop before the units. The plain form, chosen when it is
        // no longer than the exponent form, writes the whole number the
        // single holds instead ("99999688", not "9.999969e+07").
        int significant = 0;
        for (std::uint64_t d = digits; d > 0; d /= 10) ++significant;
        int zeros = 0;
        for (std::uint64_t q = power; q > 1000; q /= 10) ++zeros;
        const int plainLength = significant + zeros;
        const int exponentLength = significant + (significant > 1 ? 1 : 0) + 4;  // "9.999969e+07"
        if (plainLength <= exponentLength) return double(rowOdds);
    }
    // thousandths below 2^53: the quotient is the double the text reads as
    const auto thousandths = digits * power;
    return double(thousandths) / 1000.0;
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

QString KeyRows::line(int index) const {
    if (index < 0 || index >= count()) return {};
    const Row& r = rows_[std::size_t(index)];
    if (r.flags & Text) return texts_[r.start];
    return cellsText(cells_.data() + r.start, r.length, r.flags & Marked, !(r.flags & NoTrailingBlank));
}

void KeyRows::addLine(const QString& text) {
    // a key row of H/D/V cells is held as cells, as long as its text comes back the same
    const qsizetype size = text.size();
    const bool marked = text.startsWith(kOverMaxMark);
    const qsizetype from = marked ? 2 : 0;
    const qsizetype length = size - from;
    const qsizetype n = (length + 1) / kPickCellWidth;
    bool cells = n >= 1 && n <= 0xFFFF && (length == n * 6 || length == n * 6 - 1);
    std::vector<quint16> parsed;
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
            parsed.push_back(quint16(serial * 4 + code - 1));
        }
    }
    if (!cells) {
        rows_.push_back({quint32(texts_.size()), 0, Text});
        texts_.push_back(text);
        appended();
        return;
    }
    quint16 flags = marked ? quint16(Marked) : quint16(0);
    if (length == n * 6 - 1) flags |= NoTrailingBlank;
    rows_.push_back({quint32(cells_.size()), quint16(n), flags});
    cells_.insert(cells_.end(), parsed.begin(), parsed.end());
    appended();
}

void KeyRows::addRow(std::span<const KeyCell> cells, bool marked, bool trailingBlank) {
    quint16 flags = marked ? quint16(Marked) : quint16(0);
    if (!trailingBlank) flags |= NoTrailingBlank;
    rows_.push_back({quint32(cells_.size()), quint16(cells.size()), flags});
    for (const KeyCell& c : cells) cells_.push_back(quint16(c.serial * 4 + (c.column - 1)));
    appended();
}

void KeyRows::reserve(std::size_t rows, std::size_t cellsPerRow) {
    rows_.reserve(rows);
    cells_.reserve(rows * cellsPerRow);
}

void KeyRows::removeLine(int index) {
    if (index < 0 || index >= count()) return;
    rows_.erase(rows_.begin() + index);
    reset();
}

void KeyRows::clear() {
    std::vector<Row>().swap(rows_);
    std::vector<quint16>().swap(cells_);
    std::vector<QString>().swap(texts_);
    reset();
}

bool KeyRows::holdsCells(int index) const {
    return index >= 0 && index < count() && !(rows_[std::size_t(index)].flags & Text);
}

bool KeyRows::marked(int index) const { return holdsCells(index) && (rows_[std::size_t(index)].flags & Marked); }

std::vector<KeyCell> KeyRows::cells(int index) const {
    std::vector<KeyCell> out;
    if (!holdsCells(index)) return out;
    const Row& r = rows_[std::size_t(index)];
    out.reserve(r.length);
    for (int j = 0; j < r.length; ++j) {
        const quint16 c = cells_[r.start + std::size_t(j)];
        out.push_back({qint16(c >> 2), qint8((c & 3) + 1)});
    }
    return out;
}

bool KeyRows::beginsWithMark(int index) const {
    if (index < 0 || index >= count()) return false;
    const Row& r = rows_[std::size_t(index)];
    if (r.flags & Text) return texts_[r.start].startsWith(u'*');
    return r.flags & Marked;
}

std::size_t KeyRows::bytesUsed() const {
    std::size_t n = rows_.capacity() * sizeof(Row) + cells_.capacity() * sizeof(quint16) +
                    texts_.capacity() * sizeof(QString);
    for (const QString& t : texts_) n += std::size_t(t.capacity()) * sizeof(QChar);
    return n;
}

// --- OddsColumn ---

QString OddsColumn::line(int index) const {
    if (index < 0 || index >= count()) return {};
    return rowOddsText(values_[std::size_t(index)], form_);
}

void OddsColumn::addLine(const QString& text) { add(Val(text)); }

void OddsColumn::add(double rowOdds) {
    values_.push_back(rowOdds);
    appended();
}

double OddsColumn::value(int index) const {
    return index >= 0 && index < count() ? values_[std::size_t(index)] : 0.0;
}

void OddsColumn::removeLine(int index) {
    if (index < 0 || index >= count()) return;
    values_.erase(values_.begin() + index);
    reset();
}

void OddsColumn::clear() {
    std::vector<double>().swap(values_);
    reset();
}

// --- SortedOdds ---

int SortedOdds::count() const { return int(textMode_ ? texts_.size() : values_.size()); }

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
    const auto middle = values_.begin() + std::ptrdiff_t(sortedValues_);
    std::sort(middle, values_.end());
    std::inplace_merge(values_.begin(), middle, values_.end());
    sortedValues_ = values_.size();
}

QString SortedOdds::line(int index) const {
    if (index < 0 || index >= count()) return {};
    sortPending();
    return textMode_ ? texts_[std::size_t(index)] : rowOddsText(values_[std::size_t(index)], form_);
}

void SortedOdds::addLine(const QString& text) {
    if (!textMode_ && isOddsText(text, form_)) {
        add(Val(text));
        return;
    }
    if (!textMode_) {
        // from now on a list of texts: the odds already held become their texts
        sortPending();
        texts_.clear();
        texts_.reserve(values_.size() + 1);
        for (double v : values_) texts_.push_back(rowOddsText(v, form_));
        std::vector<double>().swap(values_);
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
    if (textMode_) {
        texts_.push_back(rowOddsText(rowOdds, form_));
    } else {
        values_.push_back(rowOdds);
    }
    reset();  // a sorted list puts a new line anywhere
}

void SortedOdds::removeLine(int index) {
    if (index < 0 || index >= count()) return;
    sortPending();
    if (textMode_) {
        texts_.erase(texts_.begin() + index);
        sortedTexts_ = texts_.size();
    } else {
        values_.erase(values_.begin() + index);
        sortedValues_ = values_.size();
    }
    reset();
}

void SortedOdds::clear() {
    textMode_ = false;
    std::vector<double>().swap(values_);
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

void KeyList::rebuildSorted() {
    sorted.clear();
    sorted.reserve(std::size_t(odds.count()));
    for (int i = 0; i < odds.count(); ++i) sorted.add(odds.value(i));
}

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

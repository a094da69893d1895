#include "common/row_odds_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>

#include "common/numbers.h"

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

double roundedSingleOdds(float rowOdds) {
    if (rowOdds >= 0x1p-20f && rowOdds < 0x1p35f) {
        const auto bits = std::bit_cast<std::uint32_t>(rowOdds);
        const std::uint64_t mantissa = (bits & 0x7FFFFFu) | 0x800000u;
        const int e = int(bits >> 23) - 150;  // rowOdds = mantissa * 2^e
        if (e >= 1) {
            // a whole single written in the plain form: its text is the whole
            // number it holds (as oddsFromSingle finds it)
            const std::uint64_t whole = mantissa << e;
            const std::uint64_t rest = whole % 100000, halfGap = std::uint64_t(1) << (e - 1);
            if (rest > halfGap && 100000 - rest > halfGap) return double(whole * 100) / 100.0;
        } else if (e >= -6) {
            // 2^17 to 2^24: the gap is wider than a cent, so the text has at
            // most two decimals and shows itself. It is the single's whole
            // number when it holds one (no other whole number lies within
            // half a gap); else the multiple of a tenth within half a gap, or
            // failing one the multiple of a cent, nearest to the single (an
            // even one on a tie). In units of 2^(e - 1) / 100 the single is
            // 200 * mantissa, half a gap 100 and a cent 2^(1 - e).
            const int s = -e;
            if ((mantissa & ((std::uint64_t(1) << s) - 1)) == 0) return double((mantissa >> s) * 100) / 100.0;
            const std::uint64_t f = 200 * mantissa;
            const bool endsBelong = mantissa % 2 == 0;
            const auto nearest = [f](std::uint64_t lower, std::uint64_t step) {
                const std::uint64_t rest = f - lower * step, half = step / 2;
                return rest < half ? lower : rest > half ? lower + 1 : lower + (lower & 1);
            };
            const std::uint64_t tenth = std::uint64_t(10) << (s + 1);
            const std::uint64_t tenths = nearest((f >> (s + 1)) / 10, tenth);
            const std::uint64_t off = tenths * tenth > f ? tenths * tenth - f : f - tenths * tenth;
            if (endsBelong ? off <= 100 : off < 100) return double(tenths * 10) / 100.0;
            return double(nearest(f >> (s + 1), std::uint64_t(1) << (s + 1))) / 100.0;
        } else {
            // below 2^17: where no half cent lies within half a gap (nor so
            // near one that the rounding could tell otherwise) the single's
            // text rounds to the cents the single does
            const double cents = double(rowOdds) * 100.0;
            const double whole = std::floor(cents);
            const double frac = cents - whole;
            if (std::fabs(frac - 0.5) > cents * 0x1p-24 + 1e-7 + cents * kDoubleError)
                return double(static_cast<long long>(whole) + (frac > 0.5 ? 1 : 0)) / 100.0;
        }
    }
    return roundedRowOdds(oddsFromSingle(rowOdds));
}

}  // namespace kx

#include "common/numbers.h"

#include "common/text_file.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace kx {

namespace {

// Blanks, tabs and line feeds are skipped anywhere in a number; a carriage
// return is not, so "12", CR, "5" reads 12.
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }

// Collects the leading number of a text (blanks dropped) in C locale form: an
// optional sign, digits and at most one "." up to the first other character.
// An exponent is no part of it: "2e1" is 2.
std::string leadingNumber(QStringView text) {
    std::string out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skip = [&] {
        while (i < n && isBlank(text[i])) ++i;
    };
    skip();
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        out += char(text[i].unicode());
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (;; ++i) {
        skip();
        if (i >= n) break;
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            out += char(c.unicode());
            digits = true;
        } else if (c == u'.' && !point) {
            out += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return {};
    return out;
}

QChar& groupSeparatorRef() {
    static QChar sep = QLocale::system().groupSeparator().isEmpty()
                           ? QChar(u' ')
                           : QLocale::system().groupSeparator().at(0);
    return sep;
}

// The fewest significant digits that read back as the same value, written
// out without an exponent: 123456792 as a single is "123456790", 1e20 is
// "100000000000000000000". (The fixed form of the conversion would print
// every digit of the exact binary value instead.)
template <typename T>
QString shortestOf(T value) {
    if (!std::isfinite(value) || value == 0) return QStringLiteral("0");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view sci(buf, std::size_t(res.ptr - buf));  // "-1.2345679e+08"
    const std::size_t e = sci.find('e');
    const bool negative = sci.front() == '-';
    std::string digits;
    for (char c : sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
        if (c != '.') digits += c;
    int exponent = 0;
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    // the point stands after digit number exponent + 1
    const int pointAt = exponent + 1;
    std::string out;
    if (pointAt <= 0) {
        out = "0." + std::string(std::size_t(-pointAt), '0') + digits;
    } else if (pointAt >= int(digits.size())) {
        out = digits + std::string(std::size_t(pointAt) - digits.size(), '0');
    } else {
        out = digits.substr(0, std::size_t(pointAt)) + '.' + digits.substr(std::size_t(pointAt));
    }
    if (negative) out.insert(out.begin(), '-');
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

// Rounds a plain decimal text (digits, optional ".", no sign) half away from
// zero to `decimals` places. Returns whole and fraction digit strings.
void roundDecimalText(const QString& text, int decimals, QString& whole, QString& fraction) {
    const qsizetype dot = text.indexOf(u'.');
    whole = dot < 0 ? text : text.left(dot);
    QString frac = dot < 0 ? QString() : text.mid(dot + 1);
    bool up = frac.size() > decimals && frac[decimals] >= u'5';
    frac = frac.left(decimals).leftJustified(decimals, u'0');
    if (up) {
        QString digits = whole + frac;
        qsizetype i = digits.size() - 1;
        while (i >= 0) {
            if (digits[i] == u'9') {
                digits[i] = u'0';
                --i;
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        if (i < 0) digits.prepend(u'1');
        whole = digits.left(digits.size() - decimals);
        frac = digits.right(decimals);
    }
    fraction = frac;
    while (whole.size() > 1 && whole[0] == u'0') whole.remove(0, 1);
    if (whole.isEmpty()) whole = QStringLiteral("0");
}

QString formatText(const QString& shortest, QStringView mask) {
    const qsizetype dot = mask.indexOf(u'.');
    const QStringView wholeMask = dot < 0 ? mask : mask.left(dot);
    const QStringView fracMask = dot < 0 ? QStringView() : mask.mid(dot + 1);
    const int decimals = int(fracMask.size());
    int minWhole = 0;
    bool group = false;
    for (QChar c : wholeMask) {
        if (c == u'0') ++minWhole;
        if (c == u',') group = true;
    }
    int requiredFrac = 0;  // '0' places always shown; '#' places only when not zero
    for (qsizetype i = 0; i < fracMask.size(); ++i)
        if (fracMask[i] == u'0') requiredFrac = int(i) + 1;

    const bool negative = shortest.startsWith(u'-');
    QString whole, fraction;
    roundDecimalText(negative ? shortest.mid(1) : shortest, decimals, whole, fraction);

    // trailing '#' places drop their zeros
    while (fraction.size() > requiredFrac && fraction.endsWith(u'0')) fraction.chop(1);

    if (whole == QLatin1String("0")) whole.clear();
    if (whole.size() < minWhole) whole = whole.rightJustified(minWhole, u'0');
    if (group && whole.size() > 3) {
        const QChar sep = GroupSeparator();
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, sep);
    }
    QString out = whole;
    if (!fraction.isEmpty()) out += u'.' + fraction;
    const bool zero = !std::any_of(out.begin(), out.end(), [](QChar c) { return c.isDigit() && c != u'0'; });
    if (negative && !zero) out.prepend(u'-');
    return out;
}

}  // namespace

std::optional<double> ValChecked(QStringView text) {
    const std::string s = leadingNumber(text);
    if (s.empty()) return 0.0;
    double v = 0;
    const char* first = s.data();
    if (*first == '+') ++first;
    auto res = std::from_chars(first, s.data() + s.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // an underflow (no digit but 0 before the point) is a plain 0; only
        // an overflow cannot be read
        const std::size_t point = s.find('.');
        const std::string_view whole(first, std::min(s.size(), point) - std::size_t(first - s.data()));
        if (whole.find_first_not_of("-0") == std::string_view::npos) return 0.0;
        return std::nullopt;
    }
    if (res.ec != std::errc()) return 0.0;
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

double Val(QStringView text) { return ValChecked(text).value_or(0.0); }

std::optional<float> ToSingle(double value) {
    const float single = float(value);
    if (std::isinf(single) && !std::isinf(value)) return std::nullopt;
    return single;
}

bool IsNumber(QStringView text) {
    // blanks only, as reading skips them: a no-break space is part of the text
    const QString t = trimBlanks(text.toString());
    if (t.isEmpty()) return false;
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (t[i] == u'-' || t[i] == u'+') ++i;
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        if (t[i].isDigit() && t[i].unicode() < 128) {
            digits = true;
        } else if (t[i] == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    return digits && i == n;
}

QString SignForm(long long n) { return n >= 0 ? u' ' + QString::number(n) : QString::number(n); }

QString Shortest(float value) { return shortestOf(value); }
QString Shortest(double value) { return shortestOf(value); }

QString Format(double value, QStringView mask) { return formatText(shortestOf(value), mask); }
QString Format(float value, QStringView mask) { return formatText(shortestOf(value), mask); }

namespace {
// Whole values that convert to long long: below 2^63 in size.
constexpr double kWholeLimit = 9223372036854774784.0;

std::optional<long long> checkedWhole(double whole, long long lowest, long long highest) {
    if (!(whole >= -kWholeLimit && whole <= kWholeLimit)) return std::nullopt;  // NaN too
    const auto n = static_cast<long long>(whole);
    if (n < lowest || n > highest) return std::nullopt;
    return n;
}
}  // namespace

long long RoundBankers(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<long long>(std::clamp(std::nearbyint(value), -kWholeLimit, kWholeLimit));
}

std::optional<long long> CheckedRound(double value, long long lowest, long long highest) {
    return checkedWhole(std::nearbyint(value), lowest, highest);
}

std::optional<long long> CheckedTrunc(double value, long long lowest, long long highest) {
    return checkedWhole(std::trunc(value), lowest, highest);
}

double RoundHalfAway(double value, int decimals) {
    QString mask = QStringLiteral("0");
    if (decimals > 0) mask += u'.' + QString(decimals, u'0');
    return Val(Format(value, mask));
}

QChar GroupSeparator() { return groupSeparatorRef(); }
void SetGroupSeparator(QChar separator) { groupSeparatorRef() = separator; }

}  // namespace kx

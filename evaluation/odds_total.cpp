#include "evaluation/odds_total.h"

#include <algorithm>
#include <limits>
#include <string>

namespace keyeval {

namespace {

using Limbs = std::vector<std::uint32_t>;
constexpr std::uint32_t kBase = 1'000'000'000;
constexpr int kLimbDigits = 9;
constexpr std::size_t kShownDigits = 15;

void addAt(Limbs& sum, std::size_t at, std::uint64_t value) {
    if (value && sum.size() < at) sum.resize(at, 0);
    for (std::size_t i = at; value; ++i) {
        if (i == sum.size()) sum.push_back(0);
        const std::uint64_t s = std::uint64_t(sum[i]) + value % kBase;
        sum[i] = std::uint32_t(s % kBase);
        value = value / kBase + s / kBase;
    }
}

void addLimbs(Limbs& sum, const Limbs& value) {
    for (std::size_t i = 0; i < value.size(); ++i) addAt(sum, i, value[i]);
}

// Decimal digits (no sign, no point) as limbs.
Limbs limbsOf(const std::string& digits) {
    Limbs out;
    for (std::size_t end = digits.size(); end > 0;) {
        const std::size_t begin = end > std::size_t(kLimbDigits) ? end - kLimbDigits : 0;
        out.push_back(std::uint32_t(std::stoul(digits.substr(begin, end - begin))));
        end = begin;
    }
    return out;
}

void trim(Limbs& a) {
    while (!a.empty() && a.back() == 0) a.pop_back();
}

bool less(const Limbs& a, const Limbs& b) {
    if (a.size() != b.size()) return a.size() < b.size();
    return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
}

// a − b, a not less than b.
Limbs minus(Limbs a, const Limbs& b) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::int64_t d = std::int64_t(a[i]) - borrow - (i < b.size() ? std::int64_t(b[i]) : 0);
        borrow = d < 0;
        if (d < 0) d += kBase;
        a[i] = std::uint32_t(d);
    }
    trim(a);
    return a;
}

std::string digitsOf(const Limbs& a) {
    if (a.empty()) return "0";
    std::string out = std::to_string(a.back());
    for (std::size_t i = a.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(a[i]);
        out += std::string(std::size_t(kLimbDigits) - limb.size(), '0') + limb;
    }
    return out;
}

}  // namespace

void OddsTotal::add(long long hundredths) {
    std::uint64_t& sum = hundredths < 0 ? minus_ : plus_;
    Limbs& limbs = hundredths < 0 ? minusLimbs_ : plusLimbs_;
    // the magnitude, the most negative value included
    const std::uint64_t magnitude = hundredths < 0 ? 0 - std::uint64_t(hundredths) : std::uint64_t(hundredths);
    if (sum > std::numeric_limits<std::uint64_t>::max() - magnitude) {
        addAt(limbs, 0, sum);
        sum = 0;
    }
    sum += magnitude;
}

void OddsTotal::addText(QStringView text) {
    // the leading number as kx::Val reads it: blanks, tabs and line feeds
    // skipped anywhere, a sign, digits with at most one point
    bool negative = false, signSeen = false, pointSeen = false, digitSeen = false;
    std::string whole, fraction;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n') continue;
        if (!signSeen && !digitSeen && !pointSeen && (c == u'-' || c == u'+')) {
            negative = c == u'-';
            signSeen = true;
        } else if (c >= u'0' && c <= u'9') {
            (pointSeen ? fraction : whole) += char(c.unicode());
            digitSeen = true;
        } else if (c == u'.' && !pointSeen) {
            pointSeen = true;
        } else {
            break;
        }
        signSeen = true;
    }
    const bool up = fraction.size() > 2 && fraction[2] >= '5';
    fraction.resize(2, '0');
    Limbs value = limbsOf(whole + fraction);
    if (up) addAt(value, 0, 1);
    trim(value);
    addLimbs(negative ? minusLimbs_ : plusLimbs_, value);
}

QString OddsTotal::signPlaceText() const {
    Limbs plus = plusLimbs_, minusSum = minusLimbs_;
    addAt(plus, 0, plus_);
    addAt(minusSum, 0, minus_);
    trim(plus);
    trim(minusSum);
    const bool negative = less(plus, minusSum);
    std::string digits = digitsOf(negative ? minus(minusSum, plus) : minus(plus, minusSum));
    if (digits.size() > kShownDigits) {
        const bool up = digits[kShownDigits] >= '5';
        std::fill(digits.begin() + std::ptrdiff_t(kShownDigits), digits.end(), '0');
        if (up) {
            std::size_t i = kShownDigits;
            while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
            if (i == 0) digits.insert(digits.begin(), '1');
            else ++digits[i - 1];
        }
    }
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    std::string hundredths = digits.substr(digits.size() - 2);
    digits.resize(digits.size() - 2);
    while (!hundredths.empty() && hundredths.back() == '0') hundredths.pop_back();
    QString text = negative ? QStringLiteral("-") : QStringLiteral(" ");
    text += QString::fromLatin1(digits);
    if (!hundredths.empty()) text += u'.' + QString::fromLatin1(hundredths);
    return text;
}

}  // namespace keyeval

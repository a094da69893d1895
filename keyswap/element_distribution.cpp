#include "keyswap/element_distribution.h"

#include <array>

#include "common/numbers.h"

namespace keyswap {

namespace {

bool asciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

constexpr int kCounted = 80;

class Tally {
public:
    void countText(QStringView row) {
        const int n = int((row.size() + 1) / 4);
        for (int i = 0; i < n; ++i) {
            const QStringView f = row.mid(4 * i, 4);
            // three digits and a blank (or the row's end), as every generated
            // key writes its fields, read at once; anything else as any
            // number in a text is read
            if (f.size() >= 3 && asciiDigit(f[0]) && asciiDigit(f[1]) && asciiDigit(f[2]) &&
                (f.size() == 3 || f[3] == u' ')) {
                count((f[0].unicode() - '0') * 100 + (f[1].unicode() - '0') * 10 + (f[2].unicode() - '0'));
                continue;
            }
            const auto e = kx::CheckedTrunc(kx::Val(f), 1, kCounted);
            if (e) count(*e);
        }
    }
    // A written field's text is its three digits, so its number is what the
    // text would read; every number of three digits has its place, so a
    // field needs no look before it is counted.
    void countFields(const int* values, int n) {
        for (int i = 0; i < n; ++i) ++counts_[std::size_t(values[i])];
    }
    QStringList lines() const {
        QStringList out;
        for (int e = 1; e <= kCounted; ++e)
            if (counts_[std::size_t(e)] != 0)
                out.append(QStringLiteral("   ") + kx::Format(double(e), u"00") + QStringLiteral("  ") +
                           kx::SignForm(counts_[std::size_t(e)]));
        return out;
    }

private:
    void count(int e) { ++counts_[std::size_t(e)]; }
    std::array<int, 1000> counts_{};  // by number; 1 to 80 are shown
};

}  // namespace

QStringList elementDistribution(const QStringList& rows) {
    Tally tally;
    for (const QString& row : rows) tally.countText(row);
    return tally.lines();
}

QStringList listElementDistribution(const kx::PositionRowList& rows) {
    Tally tally;
    // a lead (one blank at most) puts a blank before each field of the text,
    // which reads as the same number
    kx::PositionRowList::Fields numbers;
    const int n = rows.count();
    for (int i = 0; i < n; ++i) {
        const int held = rows.fields(i, numbers);
        if (held >= 0)
            tally.countFields(numbers.data(), held);
        else
            tally.countText(rows.line(i));
    }
    return tally.lines();
}

}  // namespace keyswap

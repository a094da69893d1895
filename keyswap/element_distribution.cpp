#include "keyswap/element_distribution.h"

#include <array>

#include "common/numbers.h"

namespace keyswap {

namespace {

bool asciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

QStringList elementDistribution(const QStringList& rows) {
    constexpr int kCounted = 80;
    std::array<int, kCounted + 1> tally{};
    for (const QString& row : rows) {
        const int n = int((row.size() + 1) / 4);
        for (int i = 0; i < n; ++i) {
            const QStringView f = QStringView(row).mid(4 * i, 4);
            // three digits and a blank (or the row's end), as every generated
            // key writes its fields, read at once; anything else as any
            // number in a text is read
            if (f.size() >= 3 && asciiDigit(f[0]) && asciiDigit(f[1]) && asciiDigit(f[2]) && (f.size() == 3 || f[3] == u' ')) {
                const int e = (f[0].unicode() - '0') * 100 + (f[1].unicode() - '0') * 10 + (f[2].unicode() - '0');
                if (e >= 1 && e <= kCounted) ++tally[std::size_t(e)];
                continue;
            }
            const auto e = kx::CheckedTrunc(kx::Val(f), 1, kCounted);
            if (e) ++tally[std::size_t(*e)];
        }
    }
    QStringList lines;
    for (int e = 1; e <= kCounted; ++e)
        if (tally[std::size_t(e)] != 0)
            lines.append(QStringLiteral("   ") + kx::Format(double(e), u"00") + QStringLiteral("  ") +
                         kx::SignForm(tally[std::size_t(e)]));
    return lines;
}

}  // namespace keyswap

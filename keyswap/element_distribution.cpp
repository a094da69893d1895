#include "keyswap/element_distribution.h"

#include <array>

#include "common/numbers.h"

namespace keyswap {

QStringList elementDistribution(const QStringList& rows) {
    constexpr int kCounted = 80;
    std::array<int, kCounted + 1> tally{};
    for (const QString& row : rows) {
        const int n = int((row.size() + 1) / 4);
        for (int i = 0; i < n; ++i) {
            const auto e = kx::CheckedTrunc(kx::Val(QStringView(row).mid(4 * i, 4)), 1, kCounted);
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

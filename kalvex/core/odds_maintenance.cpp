#include "kalvex/core/odds_maintenance.h"

#include <cmath>

#include "common/items.h"
#include "common/numbers.h"
#include "common/offer_files.h"
#include "common/text_file.h"

namespace kalvex {

QString oddsSaveLine(double home, double draw, double away) {
    return kx::Shortest(home) + u',' + kx::Shortest(draw) + u',' + kx::Shortest(away);
}

QString plausibilityLine(int serial, const std::array<QString, 3>& cellTexts) {
    double sum = 0;
    bool badStep = false;
    for (const QString& text : cellTexts) {
        const double v = kx::Val(text);
        if (v == 0) continue;
        // every offered odds is a multiple of 0.05
        const long long n = kx::RoundBankers(v * 100);
        const long long d = n - 10 * (n / 10);
        if (d != 0 && d != 5) badStep = true;
        sum += 1 / v;
    }
    const QString mark = QStringLiteral("  *");
    QString line = kx::Format(double(serial), u"###") + QStringLiteral("  ") + kx::Format(sum, u"0.00");
    if (std::fabs(sum - 1.25) > 0.1) line += mark;
    if (badStep) line += mark;
    return line;
}

int reloadOddsFile(const QString& path, int eventCount, std::vector<float>& odds, kx::ReadFailure* failure) {
    const auto content = kx::readTextFile(path, failure, kx::file_limits::kOffer);
    if (!content) return -1;
    kx::ItemReader reader(*content);
    int read = 0;
    for (int serial = 1; serial <= eventCount && !reader.atEnd(); ++serial) {
        std::array<double, 3> record{};
        bool whole = true;
        for (double& v : record) {
            if (!reader.readNumber(v)) {
                whole = false;
                break;
            }
        }
        if (!whole) break;
        for (int k = 1; k <= 3; ++k) {
            const int index = kx::cellIndex(serial, k);
            if (index < int(odds.size())) odds[std::size_t(index)] = float(record[std::size_t(k - 1)]);
        }
        read = serial;
    }
    return read;
}

}  // namespace kalvex

#include "offerentry/page_check.h"

#include "common/numbers.h"
#include "common/text_file.h"

namespace offerentry {

bool isTitleLine(const QString& line) { return kx::trimBlanks(line).startsWith(QLatin1String("KALVEX")); }

int subPageNumber(const QString& titleLine) {
    return int(kx::RoundBankers(kx::Val(kx::trimBlanks(titleLine).right(5).left(2))));
}

QStringList pageCheckReport(const QStringList& kept) {
    QStringList report;
    for (const QString& line : kept)
        if (isTitleLine(line)) report.append(line);
    const qsizetype titles = report.size();
    report.append(QString());
    report.append(QStringLiteral("Hiányzó oldalak:"));
    report.append(QString());

    int p = subPageNumber(report[0]);
    for (qsizetype i = 1; i < titles; ++i) {
        const int c = subPageNumber(report[i]);
        if (c == 0 || c == 99) break;
        while (p != c - 1) {
            report.append(kx::SignForm(p + 1));
            ++p;
            if (p > 99) return report;
        }
        p = c;
    }
    return report;
}

}  // namespace offerentry

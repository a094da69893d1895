#include "literal_coverage.h"

namespace guidegen::literal {

namespace {
int ones(const QString& code) {
    int count = 0;
    for (qsizetype i = 0; i < code.size(); i += 2) count += code[i] == u'1' ? 1 : 0;
    return count;
}
QString twos(int cells) { return QStringLiteral("2 ").repeated(cells); }
}  // namespace

QStringList hitCases(int n, int h) {
    QStringList list4{twos(n), QStringLiteral("1 ") + twos(n - 1)};
    QStringList list5;
    for (int r = 2; r <= n; ++r) {
        for (const QString& code : list4) {
            for (const char* cell : {"2 ", "1 "}) {
                const QString next = code.left(2 * (r - 1)) + QLatin1String(cell) + twos(n - r);
                const int o = ones(next);
                if (o > h || o + (n - r) < h) continue;
                list5.append(next);
            }
        }
        list4 = list5;
        list5.clear();
    }
    for (const QString& code : list4)
        if (ones(code) == h) list5.append(code);
    return list5;
}

Coverage check(const QStringList& codeTexts, int n, int k, int h) {
    Coverage result;
    result.cases = hitCases(n, h);
    for (const QString& hitCase : result.cases) {
        int c = 0;
        for (const QString& row : codeTexts) {
            int same = 0;
            for (int i = 1; i <= n; ++i)
                if (row.mid(2 * i - 2, 1) == hitCase.mid(2 * i - 2, 1)) ++same;
            if (same == k) ++c;
        }
        result.fullyHit.push_back(c);
        if (c >= 1 && c <= 1000) ++result.tally[c];
        if (c == 0) result.zeroHitCases.append(hitCase);
    }
    return result;
}

}  // namespace guidegen::literal

#include "slipprint/combination_boxes.h"

#include "common/numbers.h"

namespace slipprint {

double combinationCount(int n, int k) {
    double numerator = 1;
    for (int i = k + 1; i <= n; ++i) numerator *= i;
    double divisor = 1;
    for (int i = 1; i <= n - k; ++i) divisor *= i;
    return numerator / divisor;
}

QString combinationCaption(int n, int k) {
    if (k <= 1) return QStringLiteral("Egyes kötés ") + kx::SignForm(n);
    return kx::SignForm(n) + u'/' + QString::number(k) + u' ' +
           kx::SignForm(static_cast<long long>(combinationCount(n, k)));
}

int combinationBoxGap(int n) { return n > 14 ? 10 : 100; }

int combinationBoxTop(int n, int k) { return kFirstBoxTop + (k - 1) * (kBoxHeight + combinationBoxGap(n)); }

}  // namespace slipprint

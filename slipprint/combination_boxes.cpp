#include "slipprint/combination_boxes.h"

#include "common/numbers.h"
#include "common/subsets.h"

namespace slipprint {

namespace {
QString countText(int n, int k) {
    if (const std::optional<std::int64_t> count = kx::subsetCount(n, k)) return kx::SignForm(*count);
    return u' ' + QString::number(kx::subsetCountApprox(n, k), 'g', 15).toUpper();
}
}  // namespace

QString combinationCaption(int n, int k) {
    if (k <= 1) return QStringLiteral("Egyes kötés ") + kx::SignForm(n);
    return kx::SignForm(n) + u'/' + QString::number(k) + u' ' + countText(n, k);
}

int combinationBoxGap(int n) { return n > 14 ? 10 : 100; }

int combinationBoxTop(int n, int k) { return kFirstBoxTop + (k - 1) * (kBoxHeight + combinationBoxGap(n)); }

}  // namespace slipprint

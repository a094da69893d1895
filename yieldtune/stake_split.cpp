#include "yieldtune/stake_split.h"

#include <algorithm>
#include <numeric>

#include "common/numbers.h"
#include "yieldtune/saved_offer.h"

namespace yieldtune {

namespace {

std::optional<long long> level(const QString& text) {
    return kx::CheckedRound(kx::Val(text), kx::kInt16Min, kx::kInt16Max);
}

}  // namespace

kx::KeyStakeForm stakeForm() { return {kx::StakeHalving::WhenAllEven, u"####0.0", kTitle}; }

QString levelStepUp(const QString& text) {
    const std::optional<long long> k = level(text);
    if (!k) return QStringLiteral("2");
    return QString::number(*k < kx::kInt16Max ? *k + 1 : *k);
}

QString levelStepDown(const QString& text) {
    const std::optional<long long> k = level(text);
    if (!k || *k < 3) return QStringLiteral("2");
    return QString::number(*k - 1);
}

void StakeMultipliers::take(const kx::StakeRun& run) {
    clear();
    const std::size_t rows = std::min<std::size_t>(run.rows(), kRows);
    for (std::size_t row = 1; row <= rows; ++row) entries_[row] = run.entry(row).units;
}

long long StakeMultipliers::sum() const { return std::accumulate(entries_.begin() + 1, entries_.end(), 0LL); }

std::optional<QStringList> stakeSplit(const QString& amountText, const StakeMultipliers& multipliers) {
    const std::optional<double> amount = kx::ValChecked(amountText);
    if (!amount || !(*amount >= 1)) return std::nullopt;
    const long long total = multipliers.sum();
    if (total == 0) return std::nullopt;
    const double unit = *amount / double(total);
    QStringList lines{kStakeSplitHeader};
    for (int row = 1; row <= StakeMultipliers::kRows && multipliers.at(row) != 0; ++row)
        lines.append(QStringLiteral("    ") + QString::number(row) + QStringLiteral(".      ") +
                     kx::Format(double(multipliers.at(row)) * unit, u"#########0"));
    return lines;
}

}  // namespace yieldtune

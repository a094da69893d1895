#include "poolkeys/pool_extension.h"

#include "common/numbers.h"

namespace poolkeys {

int firstRunLength(const PoolTable& table) {
    for (int r = 1; r <= kPositions; ++r) {
        int run = 0;
        while (run < kKeyColumns && !table.at(r, kFirstKeyColumn + run).isEmpty()) ++run;
        if (run > 0 || r == kPositions) return run;
    }
    return 0;
}

std::optional<int> typedColumnCount(const std::optional<QString>& answer) {
    if (!answer || !kx::IsNumber(*answer)) return std::nullopt;
    const std::optional<long long> n = kx::CheckedRound(kx::Val(*answer), 1, 1'000'000);
    if (!n) return std::nullopt;
    return int(*n);
}

std::optional<kx::Message> extendByRunningRow(PoolTable& table, int p, int n, const QStringList& letters) {
    const int m = int(letters.size());
    // the limit as it always was: one column short of what would still fit
    if (static_cast<long long>(m) * (n + 1) > kLastColumn)
        return kx::critical(QStringLiteral("Nincs elég hely a bővítéshez, használja az 5000 oszlopos modult !"), kTitle);
    if (table.at(p, kMszColumn).isEmpty()) table.at(p, kMszColumn) = kx::Format(double(p), u"00");
    for (int k = 0; k < m; ++k)
        for (int j = 0; j < n; ++j) table.at(p, kFirstKeyColumn + k * n + j) = letters[k];
    for (int k = 1; k < m; ++k)
        for (int r = 1; r <= kPositions; ++r)
            if (r != p)
                for (int j = 0; j < n; ++j) table.at(r, kFirstKeyColumn + k * n + j) = table.at(r, kFirstKeyColumn + j);
    return std::nullopt;
}

}  // namespace poolkeys

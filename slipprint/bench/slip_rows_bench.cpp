#include <benchmark/benchmark.h>

#include "common/stake_line.h"
#include "slipprint/key_listing.h"
#include "slipprint/stake_plan.h"

using namespace slipprint;

namespace {

// A key of 300 000 rows of six events and its stake plan, one line missing in
// the middle so that the matching has to look ahead.
struct LargeKey {
    QStringList rows;
    std::vector<kx::StakeLine> plan;
    LargeKey() {
        for (int r = 0; r < 300000; ++r) {
            QString row;
            for (int c = 0; c < 6; ++c)
                row += QStringLiteral("%1:%2 ").arg((r / (c + 1)) % 999 + 1, 3, 10, QChar(u'0')).arg(QChar(u"HDV"[(r + c) % 3]));
            rows << row;
            if (r != 150000) plan.push_back(kx::readStakeLine(kx::stakeLine({r + 1, r % 50 + 1, 100}, row).value()));
        }
    }
};
const LargeKey& largeKey() {
    static const LargeKey key;
    return key;
}

void BM_MatchStakePlan(benchmark::State& state) {
    const LargeKey& key = largeKey();
    for (auto _ : state) benchmark::DoNotOptimize(matchStakePlan(key.plan, key.rows));
}
BENCHMARK(BM_MatchStakePlan)->Unit(benchmark::kMillisecond);

void BM_ListingLines(benchmark::State& state) {
    const LargeKey& key = largeKey();
    IdentifierTable ids(1001);
    for (int s = 1; s <= 999; ++s) ids[std::size_t(s)] = QStringLiteral("%1").arg(s * 37, 5, 10, QChar(u'0'));
    for (auto _ : state) {
        qsizetype n = 0;
        for (const QString& row : key.rows) n += listingLines(row, ids).size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ListingLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

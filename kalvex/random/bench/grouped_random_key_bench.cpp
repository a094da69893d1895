#include <benchmark/benchmark.h>

#include "kalvex/random/grouped_random_key.h"

using namespace kalvex;

namespace {

// The largest press: 6553 rows wanted (32765 slots) of 14 picks over every
// cell of a 999-event offer, in fourteen groups, with identity 13 so that
// nearly every candidate is compared with every row kept before it.
void BM_LargestGroupedPress(benchmark::State& state) {
    constexpr int events = 999, cells = 3 * events;
    Grouping grouping;
    std::vector<qint16> inPlay(kx::kOddsTableSize, 0);
    std::vector<float> odds(kx::kOddsTableSize, 1.2f);
    for (int p = 1; p <= cells; ++p) {
        inPlay[std::size_t(p)] = 1;
        grouping.group[std::size_t(p)] = qint8((p - 1) % kGroupCount + 1);
    }
    for (int g = 1; g <= kGroupCount; ++g) grouping.max[std::size_t(g)] = events;
    grouping.invalid = false;
    GroupedKeySettings settings;
    settings.rowsWanted = 6553;
    settings.gameType = 14;
    settings.identity = 13;
    settings.maxOdds = 1e9f;
    for (auto _ : state) {
        RandomSource random(5);
        const GroupedKeyResult result = generateGroupedKey({settings, grouping, inPlay, odds, cells}, random, {});
        benchmark::DoNotOptimize(result.key.rows.size());
    }
}
BENCHMARK(BM_LargestGroupedPress)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

#include <benchmark/benchmark.h>

#include <random>

#include "common/stake_optimisation.h"

using namespace kx;

namespace {

// A key as large as the combination generators let it grow, with odds spread
// like those of real rows.
std::vector<long long> largeKey() {
    std::mt19937 rng(11);
    std::uniform_int_distribution<long long> cents(150, 250000);
    std::vector<long long> odds(32736);
    for (auto& o : odds) o = cents(rng);
    return odds;
}

void BM_OptimiseAtMultiplierTwenty(benchmark::State& state) {
    const std::vector<long long> odds = largeKey();
    for (auto _ : state) benchmark::DoNotOptimize(optimiseStakes(odds, 20));
}
BENCHMARK(BM_OptimiseAtMultiplierTwenty)->Unit(benchmark::kMillisecond);

void BM_AutomaticSearch(benchmark::State& state) {
    const std::vector<long long> odds = largeKey();
    for (auto _ : state) {
        const int chosen = chooseMultiplier([&](int k) {
            const StakeRun run = optimiseStakes(odds, k);
            return std::llabs(labelCents(smallestPayoutLabel(run)) - labelCents(largestPayoutLabel(run)));
        });
        benchmark::DoNotOptimize(optimiseStakes(odds, chosen));
    }
}
BENCHMARK(BM_AutomaticSearch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

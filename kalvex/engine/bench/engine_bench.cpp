// What the engines cost without any key list: the rows of a 14-event full
// system, and the multi-pick walk over markings where most tuples repeat an
// event.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "common/offer_files.h"
#include "kalvex/engine/combinations.h"
#include "kalvex/engine/full_system.h"
#include "kalvex/engine/generator_frame.h"

using namespace kalvex;

namespace {

struct Tables {
    std::vector<qint16> pickFlag = std::vector<qint16>(kx::kOddsTableSize, 0);
    std::vector<float> odds = std::vector<float>(kx::kOddsTableSize, 0.0f);
};

Tables allThreePicks(int events) {
    Tables t;
    for (int e = 1; e <= events; ++e)
        for (int k = 1; k <= 3; ++k) {
            const auto cell = std::size_t(kx::cellIndex(e, k));
            t.pickFlag[cell] = 1;
            t.odds[cell] = 1.2f + 0.37f * float((e * 7 + k * 3) % 11);
        }
    return t;
}

void FullSystemRows(benchmark::State& state) {
    const int events = int(state.range(0));
    const Tables t = allThreePicks(events);
    const FullSystem system = *fullSystemEvents(t.pickFlag, t.odds, events);
    for (auto _ : state) {
        float sum = 0;
        auto add = [&](std::span<const RowCell>, float odds) { return sum += odds, true; };
        benchmark::DoNotOptimize(forEachFullSystemRow(system, add));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(system.rowCount()));
}
BENCHMARK(FullSystemRows)->Arg(10)->Arg(14)->Unit(benchmark::kMillisecond);

// The bare loop the key list is measured against: the same rows' odds
// generated into a vector and sorted.
void FullSystemOddsSorted(benchmark::State& state) {
    const Tables t = allThreePicks(14);
    const FullSystem system = *fullSystemEvents(t.pickFlag, t.odds, 14);
    std::vector<float> odds;
    odds.reserve(std::size_t(system.rowCount()));
    for (auto _ : state) {
        odds.clear();
        auto keep = [&](std::span<const RowCell>, float o) { return odds.push_back(o), true; };
        forEachFullSystemRow(system, keep);
        std::sort(odds.begin(), odds.end());
        benchmark::DoNotOptimize(odds.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(system.rowCount()));
}
BENCHMARK(FullSystemOddsSorted)->Unit(benchmark::kMillisecond);

// Five events of 300 picked cells on 100 events: C(300, 5) is about 2e10
// tuples, of which the walk forms only the rows, stopped at the row limit as
// the generator stops.
void MultiPickFiveOfMany(benchmark::State& state) {
    const int events = int(state.range(0));
    const Tables t = allThreePicks(events);
    const auto entries = *multiPickSelection(t.pickFlag, t.odds, 3 * events, 6, events, 5);
    for (auto _ : state) {
        int rows = 0;
        auto upToLimit = [&](std::span<const RowCell>, float) { return ++rows < kCombinationRowLimit + 1; };
        benchmark::DoNotOptimize(forEachCombinationRow(entries, 5, OddsProduct::DoubleRoundedOnce, upToLimit));
    }
}
BENCHMARK(MultiPickFiveOfMany)->Arg(8)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

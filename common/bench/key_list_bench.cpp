// Fills the key list with the full system of 14 events with three picks each
// (4 782 969 rows), then reads the sorted list as a view does.
#include <benchmark/benchmark.h>

#include <array>

#include "common/key_list.h"

using namespace kx;

namespace {

constexpr int kEvents = 14;

// generated: through KeyListAppender, as the generators add their rows
void fillFullSystem(KeyList& list, bool generated = false) {
    std::array<float, 3> odds{1.45f, 3.2f, 5.1f};
    std::array<KeyCell, kEvents> cells{};
    std::array<int, kEvents> pick{};
    int rows = 1;
    for (int e = 0; e < kEvents; ++e) rows *= 3;
    list.reserve(std::size_t(rows), kEvents);
    KeyListAppender appender(list);
    for (int r = 0; r < rows; ++r) {
        float product = 1;
        for (int e = 0; e < kEvents; ++e) {
            cells[std::size_t(e)] = {qint16(e + 1), qint8(pick[std::size_t(e)] + 1)};
            product *= odds[std::size_t(pick[std::size_t(e)])] + 0.05f * float(e % 4);
        }
        if (generated) {
            appender.add(cells, product, product > 2000.0f);
        } else {
            list.addRow(cells, oddsFromSingle(product), product > 2000.0f);
        }
        for (int e = kEvents - 1; e >= 0 && ++pick[std::size_t(e)] == 3; --e) pick[std::size_t(e)] = 0;
    }
}

void BM_FillFullSystem(benchmark::State& state) {
    for (auto _ : state) {
        KeyList list;
        fillFullSystem(list);
        benchmark::DoNotOptimize(list.rows.count());
    }
}
BENCHMARK(BM_FillFullSystem)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FillAndSortFullSystem(benchmark::State& state) {
    for (auto _ : state) {
        KeyList list;
        fillFullSystem(list, state.range(0) != 0);
        // the first read of the sorted list sorts it; the statistics read both ends
        const KeyListStatistics s = list.statistics();
        benchmark::DoNotOptimize(s.count);
        state.counters["bytes_per_row"] =
            double(list.rows.bytesUsed() + list.odds.bytesUsed() + list.sorted.bytesUsed()) / list.rows.count();
    }
}
// 0: rows added one by one with their doubles; 1: a generator's rows
BENCHMARK(BM_FillAndSortFullSystem)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

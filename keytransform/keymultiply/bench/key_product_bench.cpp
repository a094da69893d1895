// "Összeszorzás" at its limit: 176 rows of 7 events times 186 rows of 7
// other events (32 736 pairs), each pair's cells sorted and tested for a
// shared event, the result in the sorted List3 as it shows.
#include <benchmark/benchmark.h>

#include <vector>

#include "keytransform/keymultiply/key_product.h"

namespace {

kx::KeyRows key(int rows, int firstEvent) {
    kx::KeyRows out;
    std::vector<kx::KeyCell> cells(7);
    for (int r = 0; r < rows; ++r) {
        // the events in falling order, so that every pair must be sorted
        for (int e = 0; e < 7; ++e) cells[std::size_t(e)] = {qint16(firstEvent + 6 - e), qint8(1 + (r / (e + 1)) % 3)};
        out.addRow(cells, false, false);
    }
    return out;
}

void BM_ProductAtTheLimit(benchmark::State& state) {
    const kx::KeyRows one = key(176, 1), two = key(186, 8);
    for (auto _ : state) {
        kx::SortedRows result;
        keymultiply::multiply(one, two, false, result);
        benchmark::DoNotOptimize(result.line(0));
        state.counters["rows"] = double(result.count());
    }
}
BENCHMARK(BM_ProductAtTheLimit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

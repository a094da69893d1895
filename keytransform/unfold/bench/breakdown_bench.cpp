// "Kibont" at its size: 1 000 rows of 14 cells into 6-event sub-rows
// (3 003 000 rows), broken down and sorted as List2 shows them.
#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <vector>

#include "keytransform/unfold/breakdown.h"

namespace {

kx::KeyRows thousandRows() {
    kx::KeyRows rows;
    QRandomGenerator random(31);
    std::vector<kx::KeyCell> cells(14);
    for (int r = 0; r < 1000; ++r) {
        for (int e = 0; e < 14; ++e)
            cells[std::size_t(e)] = {qint16(e * 3 + 1 + int(random.bounded(3))), qint8(1 + random.bounded(3))};
        rows.addRow(cells, false, false);
    }
    return rows;
}

void BM_BreakDownAndSort(benchmark::State& state) {
    const kx::KeyRows rows = thousandRows();
    for (auto _ : state) {
        kx::SortedRows out;
        unfold::breakDown(rows, 14, 6, out);
        benchmark::DoNotOptimize(out.line(0));  // the first read sorts
        state.counters["rows"] = double(out.count());
        state.counters["bytes_per_row"] = double(out.bytesUsed()) / double(out.count());
    }
}
BENCHMARK(BM_BreakDownAndSort)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

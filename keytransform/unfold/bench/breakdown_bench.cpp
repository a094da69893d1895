// "Kibont" at its sizes: 1 000 rows of 14 cells into 6-event sub-rows
// (3 003 000 rows) and 300 000 rows of 7 cells into 6-event sub-rows
// (2 100 000 rows), broken down and sorted as List2 shows them, beside a bare
// loop that builds the same sub-rows into a plain vector and sorts it.
// peak_bytes_per_row is the run's peak heap over the sub-rows.
#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <vector>

#include "common/bench/heap_peak.h"
#include "common/subsets.h"
#include "keytransform/unfold/breakdown.h"

namespace {

constexpr int kSubRow = 6;

kx::KeyRows randomRows(int count, int cellsPerRow) {
    kx::KeyRows rows;
    QRandomGenerator random(31);
    auto cells = std::vector<kx::KeyCell>(std::size_t(cellsPerRow));
    for (int r = 0; r < count; ++r) {
        for (int e = 0; e < cellsPerRow; ++e)
            cells[std::size_t(e)] = {qint16(e * 3 + 1 + int(random.bounded(3))), qint8(1 + random.bounded(3))};
        rows.addRow(cells, false, false);
    }
    return rows;
}

void BM_BreakDownAndSort(benchmark::State& state) {
    const int cellsPerRow = int(state.range(1));
    const kx::KeyRows rows = randomRows(int(state.range(0)), cellsPerRow);
    for (auto _ : state) {
        kx::SortedRows out;
        const bench_support::HeapPeakScope heap;
        unfold::breakDown(rows, cellsPerRow, kSubRow, out);
        benchmark::DoNotOptimize(out.line(0));  // the first read sorts
        state.counters["rows"] = double(out.count());
        state.counters["bytes_per_row"] = double(out.bytesUsed()) / double(out.count());
        state.counters["peak_bytes_per_row"] = double(heap.bytes()) / double(out.count());
    }
}
BENCHMARK(BM_BreakDownAndSort)->Args({1000, 14})->Args({300000, 7})->Unit(benchmark::kMillisecond)->Iterations(3);

// What any breakdown must do: each row's cells as two-byte codes (serial * 4
// + D 0, H 1, V 2), every choice of six of them (in the order the subsets
// step) packed twelve bits a cell into two words, and all sub-rows sorted.
void BM_BareBreakDownAndSort(benchmark::State& state) {
    const int m = int(state.range(1));
    const kx::KeyRows rows = randomRows(int(state.range(0)), m);
    constexpr int kRank[4] = {1, 1, 0, 2};
    std::vector<quint16> codes;
    for (int r = 0; r < rows.count(); ++r)
        for (const kx::KeyCell& c : rows.cells(r)) codes.push_back(quint16(c.serial * 4 + kRank[c.column]));
    using SubRow = std::array<quint64, 2>;
    for (auto _ : state) {
        const bench_support::HeapPeakScope heap;
        std::vector<SubRow> out;
        out.reserve(std::size_t(rows.count()) * std::size_t(kx::subsetCount(m, kSubRow).value_or(0)));
        for (std::size_t start = 0; start < codes.size(); start += std::size_t(m)) {
            std::vector<int> at = kx::firstSubset(kSubRow);
            do {
                SubRow row{};
                for (std::size_t j = 0; j < kSubRow; ++j)
                    row[j / 5] |= quint64(codes[start + std::size_t(at[j] - 1)] + 1) << (4 + 12 * (4 - j % 5));
                out.push_back(row);
            } while (kx::nextSubset(at, m));
        }
        std::sort(out.begin(), out.end());
        benchmark::DoNotOptimize(out.data());
        state.counters["rows"] = double(out.size());
        state.counters["peak_bytes_per_row"] = double(heap.bytes()) / double(out.size());
    }
}
BENCHMARK(BM_BareBreakDownAndSort)->Args({1000, 14})->Args({300000, 7})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

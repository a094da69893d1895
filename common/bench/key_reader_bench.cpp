// Reading the largest key of the suite, the full system of 14 events with
// three picks each (4 782 969 rows, a 411 MB file), against a bare loop that
// reads the same bytes in blocks of a megabyte and parses the same cells into
// a flat array of codes, in the same run: each step's ratio_to_bare is its CPU
// time over the bare loop's, bare_MB_per_s the floor's own speed. The key
// file is written once into KALVEX_BENCH_DIR (default: the system's temporary
// folder) and kept for later runs.
#include <benchmark/benchmark.h>

#include <QFileInfo>

#include "common/bench/bare_ratio.h"
#include "common/bench/full_system_key_file.h"
#include "common/bench/system_key_file.h"
#include "common/key_list.h"
#include "common/key_reader.h"
#include "common/sorted_rows.h"

using namespace kx;

namespace {

constexpr int kEvents = bench_support::kFullSystemEvents;
constexpr int kRows = bench_support::kFullSystemRows;

QString keyPath() { return bench_support::fullSystemKeyFile(); }
double keyBytes() { return double(QFileInfo(keyPath()).size()); }

// What any reader of the file must do at least (bench_support::bareReadAndParse).
void BM_BareReadAndParse(benchmark::State& state) {
    const QString path = keyPath();
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        const bench_support::ResidentPeakScope resident;
        state.counters["rows"] = double(bench_support::bareReadAndParse(path, kRows, kEvents));
        state.counters["peak_resident_bytes_per_row"] = resident.bytes() / kRows;
    }
    bench_support::reportBare(state, "read", cpu.seconds(), keyBytes(), kRows);
}
BENCHMARK(BM_BareReadAndParse)->Unit(benchmark::kMillisecond)->Iterations(3);

// A key used whole (the slip printer's rules: its first line trimmed, the
// others not) into the key rows model.
void BM_ReadKeyRows(benchmark::State& state) {
    const QString path = keyPath();
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        const bench_support::ResidentPeakScope resident;
        KeyRows rows;
        const KeyReadReport report = readKeyRows(path, wholeKeyRules(), rows);
        benchmark::DoNotOptimize(report.rows);
        state.counters["rows"] = double(rows.count());
        state.counters["bytes_per_row"] = double(rows.bytesUsed()) / double(std::max(1, rows.count()));
        state.counters["peak_resident_bytes_per_row"] = resident.bytes() / kRows;
    }
    bench_support::reportRatio(state, "read", cpu.seconds(), keyBytes(), kRows);
}
BENCHMARK(BM_ReadKeyRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same key into the sorted row list, sorted on its first read.
void BM_ReadSortedRows(benchmark::State& state) {
    const QString path = keyPath();
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        SortedRows rows;
        readKeyRows(path, KeyReadRules{}, rows);
        benchmark::DoNotOptimize(rows.line(rows.count() / 2));
        state.counters["rows"] = double(rows.count());
        state.counters["bytes_per_row"] = double(rows.bytesUsed()) / double(std::max(1, rows.count()));
    }
    bench_support::reportRatio(state, "read", cpu.seconds(), keyBytes(), kRows);
}
BENCHMARK(BM_ReadSortedRows)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

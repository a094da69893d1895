// Reading the largest key of the suite, the full system of 14 events with
// three picks each (4 782 969 rows, a 411 MB file), against a bare loop that
// reads the same bytes in blocks and parses the same cells into a flat array.
// The key file is written once into KALVEX_BENCH_DIR (default: the system's
// temporary folder) and kept for later runs.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/bench/full_system_key_file.h"
#include "common/key_file.h"
#include "common/key_list.h"
#include "common/key_reader.h"
#include "common/sorted_rows.h"

using namespace kx;

namespace {

constexpr int kEvents = bench_support::kFullSystemEvents;
constexpr int kRows = bench_support::kFullSystemRows;

QString keyPath() { return bench_support::fullSystemKeyFile(); }

// What any reader of the file must do at least (bench_support::bareReadAndParse).
void BM_BareReadAndParse(benchmark::State& state) {
    for (auto _ : state)
        state.counters["rows"] = double(bench_support::bareReadAndParse(keyPath(), kRows, kEvents));
}
BENCHMARK(BM_BareReadAndParse)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadKeyRows(benchmark::State& state) {
    const QString path = keyPath();
    for (auto _ : state) {
        KeyRows rows;
        const KeyReadReport report = readKeyRows(path, wholeKeyRules(), rows);
        benchmark::DoNotOptimize(report.rows);
        state.counters["rows"] = double(rows.count());
        state.counters["bytes_per_row"] = double(rows.bytesUsed()) / double(std::max(1, rows.count()));
    }
}
BENCHMARK(BM_ReadKeyRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same key into the sorted row list, sorted on its first read.
void BM_ReadSortedRows(benchmark::State& state) {
    const QString path = keyPath();
    for (auto _ : state) {
        SortedRows rows;
        readKeyRows(path, KeyReadRules{}, rows);
        benchmark::DoNotOptimize(rows.line(rows.count() / 2));
        state.counters["rows"] = double(rows.count());
        state.counters["bytes_per_row"] = double(rows.bytesUsed()) / double(std::max(1, rows.count()));
    }
}
BENCHMARK(BM_ReadSortedRows)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the slip printer's load did before: the file as lines of text, then
// the check of a key used whole.
void BM_ReadLinesThenCheck(benchmark::State& state) {
    const QString path = keyPath();
    for (auto _ : state) {
        const auto lines = readKeyFile(path);
        const CheckedKey key = checkKeyLines(*lines);
        benchmark::DoNotOptimize(key.rows.size());
    }
}
BENCHMARK(BM_ReadLinesThenCheck)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

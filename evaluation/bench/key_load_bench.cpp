// keyeval's and keymap's load of the largest key of the suite, the full
// system of 14 events with three picks each (4 782 969 rows, a 411 MB file),
// each beside the bare loop that reads the same bytes in blocks and parses
// the same cells (bench_support::bareReadAndParse), in the same run. The key
// file is written once into KALVEX_BENCH_DIR (default: the system's
// temporary folder) and kept for later runs.
#include <benchmark/benchmark.h>

#include <QFileInfo>

#include "common/bench/bare_ratio.h"
#include "common/bench/full_system_key_file.h"
#include "common/items.h"
#include "common/key_list.h"
#include "common/text_file.h"
#include "evaluation/key_evaluation.h"
#include "evaluation/keymap_map.h"

namespace {

constexpr int kEvents = bench_support::kFullSystemEvents;
constexpr int kRows = bench_support::kFullSystemRows;

const QString& keyPath() {
    static const QString path = bench_support::fullSystemKeyFile();
    return path;
}

double keyBytes() { return double(QFileInfo(keyPath()).size()); }

void BM_BareReadAndParse(benchmark::State& state) {
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) state.counters["rows"] = double(bench_support::bareReadAndParse(keyPath(), kRows, kEvents));
    bench_support::reportBare(state, "read", cpu.seconds(), keyBytes(), kRows);
}
BENCHMARK(BM_BareReadAndParse)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Kulcs megnyitás": the rows into List1's key rows, and the marks.
void BM_KeyevalLoad(benchmark::State& state) {
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        kx::KeyRows rows;
        const keyeval::KeyLoad key = keyeval::loadKey(keyPath(), 50, rows);
        benchmark::DoNotOptimize(key.marks.size());
        state.counters["rows"] = double(rows.count());
        state.counters["bytes_per_row"] = double(rows.bytesUsed()) / double(std::max(1, rows.count()));
    }
    bench_support::reportRatio(state, "read", cpu.seconds(), keyBytes(), kRows);
}
BENCHMARK(BM_KeyevalLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Kulcs betölt": the map of the key.
void BM_KeymapLoad(benchmark::State& state) {
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        const keymap::KeyMapLoad load = keymap::KeyMap::fromFile(keyPath(), 50);
        const int rows = load.map ? load.map->rowCount() : 0;
        state.counters["rows"] = double(rows);
        state.counters["bytes_per_row"] = load.map ? double(load.map->bytesUsed()) / double(std::max(1, rows)) : 0;
    }
    bench_support::reportRatio(state, "read", cpu.seconds(), keyBytes(), kRows);
}
BENCHMARK(BM_KeymapLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the loads did before, for the record: keyeval took the file as lines
// of text and each line's item into a list of texts; keymap took the item
// reader over the file's whole text.
void BM_KeyevalLoadAsLinesOfText(benchmark::State& state) {
    for (auto _ : state) {
        const std::optional<QStringList> lines = kx::readLines(keyPath());
        QStringList rows;
        rows.reserve(lines->size());
        for (const QString& line : *lines) {
            QString item;
            kx::ItemReader(line).readText(item);
            if (!kx::hasKeyRowFormat(item)) break;
            rows.append(item);
        }
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_KeyevalLoadAsLinesOfText)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_KeymapLoadFromWholeText(benchmark::State& state) {
    for (auto _ : state) {
        const std::optional<QString> text = kx::readTextFile(keyPath());
        benchmark::DoNotOptimize(keymap::KeyMap::fromText(*text, 50));
    }
}
BENCHMARK(BM_KeymapLoadFromWholeText)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

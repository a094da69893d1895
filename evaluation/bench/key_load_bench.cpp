// keyeval's and keymap's load of the largest key of the suite, the full
// system of 14 events with three picks each (4 782 969 rows, a 411 MB file),
// beside the bare loop that reads the same bytes in blocks and parses the
// same cells (bench_support::bareReadAndParse), the key reader alone, and
// for keymap a bare loop that also builds the map's index, in the same run;
// each with its throughput. The key file is written once into
// KALVEX_BENCH_DIR (default: the system's temporary folder) and kept for
// later runs.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <vector>

#include "common/bench/bare_ratio.h"
#include "common/bench/full_system_key_file.h"
#include "common/key_list.h"
#include "common/key_reader.h"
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

// The bytes and rows each run takes, so that every line shows its throughput.
void countThroughput(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() * QFileInfo(keyPath()).size());
    state.SetItemsProcessed(state.iterations() * kRows);
}

double keyBytes() { return double(QFileInfo(keyPath()).size()); }

void BM_BareReadAndParse(benchmark::State& state) {
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) state.counters["rows"] = double(bench_support::bareReadAndParse(keyPath(), kRows, kEvents));
    bench_support::reportBare(state, "read", cpu.seconds(), keyBytes(), kRows);
    countThroughput(state);
}
BENCHMARK(BM_BareReadAndParse)->Unit(benchmark::kMillisecond)->Iterations(3);

// The key reader alone into key rows: what the loads add lies above it.
void BM_ReadKeyRows(benchmark::State& state) {
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        kx::KeyRows rows;
        benchmark::DoNotOptimize(kx::readKeyRows(keyPath(), kx::KeyReadRules{}, rows).rows);
        state.counters["rows"] = double(rows.count());
    }
    bench_support::reportRatio(state, "read", cpu.seconds(), keyBytes(), kRows);
    countThroughput(state);
}
BENCHMARK(BM_ReadKeyRows)->Unit(benchmark::kMillisecond)->Iterations(3);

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
    countThroughput(state);
}
BENCHMARK(BM_KeyevalLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Kulcs betölt": the map of the key.
void BM_KeymapLoad(benchmark::State& state) {
    for (auto _ : state) {
        const keymap::KeyMapLoad load = keymap::KeyMap::fromFile(keyPath(), 50);
        const int rows = load.map ? load.map->rowCount() : 0;
        state.counters["rows"] = double(rows);
        state.counters["bytes_per_row"] = load.map ? double(load.map->bytesUsed()) / double(std::max(1, rows)) : 0;
    }
    countThroughput(state);
}
BENCHMARK(BM_KeymapLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the map must do at least: the bytes read in blocks, each row's cells
// as two-byte codes (serial * 4 + outcome) in one flat array, the rows of
// each code as a bit a row (a full system's codes are each in a third of
// the rows), and a count of hits a row.
void BM_BareKeymapLoad(benchmark::State& state) {
    for (auto _ : state) {
        std::FILE* f = std::fopen(QFile::encodeName(keyPath()).constData(), "rb");
        std::vector<quint16> cells;
        cells.reserve(std::size_t(kRows) * kEvents);
        const std::size_t words = (std::size_t(kRows) + 63) / 64;
        std::vector<std::vector<quint64>> bitsOfCode(std::size_t(1000) * 4);
        std::size_t row = 0;
        bench_support::forEachLineInBlocks(f, [&](const char* line, const char* p) {
            for (const char* c = line; c + 5 <= p; c += 6) {
                const quint16 code =
                    quint16(((c[0] - '0') * 100 + (c[1] - '0') * 10 + (c[2] - '0')) * 4 + (c[4] == 'H' ? 1 : c[4] == 'D' ? 2 : 3));
                cells.push_back(code);
                std::vector<quint64>& bits = bitsOfCode[code];
                if (bits.empty()) bits.assign(words, 0);
                bits[row / 64] |= quint64(1) << (row % 64);
            }
            ++row;
        });
        std::fclose(f);
        std::vector<quint16> hits(row, 0);
        benchmark::DoNotOptimize(hits.data());
        benchmark::DoNotOptimize(cells.data());
        state.counters["rows"] = double(row);
    }
    countThroughput(state);
}
BENCHMARK(BM_BareKeymapLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// What keymap's load did before, for the record: the item reader over the
// file's whole text.
void BM_KeymapLoadFromWholeText(benchmark::State& state) {
    for (auto _ : state) {
        const std::optional<QString> text = kx::readTextFile(keyPath());
        benchmark::DoNotOptimize(keymap::KeyMap::fromText(*text, 50));
    }
}
BENCHMARK(BM_KeymapLoadFromWholeText)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

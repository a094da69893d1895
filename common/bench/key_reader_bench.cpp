// Reading the largest key of the suite, the full system of 14 events with
// three picks each (4 782 969 rows, a 411 MB file), against a bare loop that
// reads the same bytes in blocks of a megabyte and parses the same cells into
// a flat array of codes, in the same run: each step's ratio_to_bare is its CPU
// time over the bare loop's, bare_MB_per_s the bare loop's own speed. The key
// file is written once into KALVEX_BENCH_DIR (default: the system's temporary
// folder) and kept for later runs.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "common/bench/bare_ratio.h"
#include "common/bench/full_system_key_file.h"
#include "common/bench/system_key_file.h"
#include "common/flat_buffer.h"
#include "common/key_reader.h"
#include "common/key_rows.h"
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

// What a sorted read must do at least: the bytes read in blocks, each row's
// cells packed into three words that order as its text (a cell's serial * 4
// + its letter's rank, D 0, H 1, V 2, plus one, in twelve bits, five to a
// word from the high bits down; the last word's low bit the trailing blank),
// in an array asking for huge pages, then sorted once.
void BM_BareReadParseAndSort(benchmark::State& state) {
    const QString path = keyPath();
    const bench_support::CpuPerIteration cpu(state);
    // the letter's rank by its low five bits: H 8, D 4, V 22
    static constexpr quint8 kRank[32] = {2, 2, 2, 2, 0, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2,
                                         2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    for (auto _ : state) {
        std::FILE* f = std::fopen(QFile::encodeName(path).constData(), "rb");
        std::vector<std::array<quint64, 3>> rows;
        kx::reserveLarge(rows, kRows);
        bench_support::forEachLineInBlocks(f, [&](const char* line, const char* p) {
            if (p > line && p[-1] == '\r') --p;
            std::array<quint64, 3> row{};
            int j = 0;
            for (const char* c = line; c + 5 <= p && j < 15; c += 6, ++j) {
                const quint64 code = quint64(((c[0] - '0') * 100 + (c[1] - '0') * 10 + (c[2] - '0')) * 4 + kRank[c[4] & 31]);
                row[std::size_t(j / 5)] |= (code + 1) << (4 + 12 * (4 - j % 5));
            }
            if ((p - line) % 6 == 0) row[2] |= 1;
            rows.push_back(row);
        });
        std::fclose(f);
        if (!std::is_sorted(rows.begin(), rows.end())) std::sort(rows.begin(), rows.end());
        benchmark::DoNotOptimize(rows[rows.size() / 2]);
        state.counters["rows"] = double(rows.size());
    }
    bench_support::reportBare(state, "sort", cpu.seconds(), keyBytes(), kRows);
}
BENCHMARK(BM_BareReadParseAndSort)->Unit(benchmark::kMillisecond)->Iterations(1);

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
    bench_support::reportRatio(state, "sort", cpu.seconds(), keyBytes(), kRows);
}
BENCHMARK(BM_ReadSortedRows)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

// keyeval's and keymap's load of the largest key of the suite, the full
// system of 14 events with three picks each (4 782 969 rows, a 411 MB file),
// beside the bare loop that reads the same bytes in blocks and parses the
// same cells (bench_support::bareReadAndParse), the key reader alone, and
// for keymap a bare loop that also builds the map's index the fast way, in
// the same run; each with its throughput. The key file is written once into
// KALVEX_BENCH_DIR (default: the system's temporary folder) and kept for
// later runs.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/bench/bare_ratio.h"
#include "common/bench/full_system_key_file.h"
#include "common/flat_buffer.h"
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

// What the map must do at least, the fast way: the bytes read in blocks of
// a megabyte, each row's picks as two-byte codes (serial * 4 + outcome)
// straight into one flat array reserved once, the events the rows name, and
// each pick's rows as a bit a row set while the row is at hand (a full
// system's picks are each in a third of the rows), the bits of a pick made
// once for the rows expected; then a count of hits a row. Bare loop "keymap".
void BM_BareKeymapLoad(benchmark::State& state) {
    // the letter's outcome by its low five bits: H 8 → 1, D 4 → 2, V 22 → 3
    static constexpr quint8 kOutcome[32] = {0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        std::FILE* f = std::fopen(QFile::encodeName(keyPath()).constData(), "rb");
        kx::FlatBuffer<quint16> picks;
        picks.reserve(std::size_t(kRows) * kEvents);
        const std::size_t words = (std::size_t(kRows) + 63) / 64;
        std::vector<std::vector<quint64>> bitsOfPick(std::size_t(1000) * 4);
        std::vector<quint64*> bits(bitsOfPick.size(), nullptr);
        std::vector<quint8> inKey(1001, 0);
        std::size_t row = 0;
        std::vector<char> block(std::size_t(1) << 20);
        std::size_t kept = 0;
        for (;;) {
            const std::size_t got = std::fread(block.data() + kept, 1, block.size() - kept, f);
            const char* line = block.data();
            const char* const end = line + kept + got;
            for (const char* p; (p = static_cast<const char*>(std::memchr(line, '\n', std::size_t(end - line))));
                 line = p + 1, ++row) {
                quint16* out = picks.grow(p - line >= 5 ? std::size_t(p - line - 5) / 6 + 1 : 0);
                for (const char* c = line; c + 5 <= p; c += 6) {
                    const unsigned serial = unsigned((c[0] - '0') * 100 + (c[1] - '0') * 10 + (c[2] - '0'));
                    const quint16 pick = quint16(serial * 4 + kOutcome[c[4] & 31]);
                    *out++ = pick;
                    inKey[serial] = 1;
                    if (!bits[pick]) {
                        bitsOfPick[pick].assign(words, 0);
                        bits[pick] = bitsOfPick[pick].data();
                    }
                    bits[pick][row / 64] |= quint64(1) << (row % 64);
                }
            }
            kept = std::size_t(end - line);
            std::memmove(block.data(), line, kept);
            if (got == 0) break;
        }
        std::fclose(f);
        std::vector<quint16> hits(row, 0);
        benchmark::DoNotOptimize(hits.data());
        benchmark::DoNotOptimize(picks.data());
        benchmark::DoNotOptimize(inKey.data());
        state.counters["rows"] = double(row);
    }
    bench_support::reportBare(state, "keymap", cpu.seconds(), keyBytes(), kRows);
    countThroughput(state);
}
BENCHMARK(BM_BareKeymapLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Kulcs betölt": the map of the key, beside the bare loop "keymap"
// (ratio_to_bare) and the plain block read and parse (ratio_to_read).
void BM_KeymapLoad(benchmark::State& state) {
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        const keymap::KeyMapLoad load = keymap::KeyMap::fromFile(keyPath(), 50);
        const int rows = load.map ? load.map->rowCount() : 0;
        state.counters["rows"] = double(rows);
        state.counters["bytes_per_row"] = load.map ? double(load.map->bytesUsed()) / double(std::max(1, rows)) : 0;
    }
    const double seconds = cpu.seconds();
    bench_support::reportRatio(state, "keymap", seconds, keyBytes(), kRows);
    const auto read = bench_support::bareSeconds().find("read");
    if (read != bench_support::bareSeconds().end() && read->second > 0) {
        state.counters["ratio_to_read"] = seconds / read->second;
        state.counters["read_rows_per_s"] = kRows / read->second;
    }
    countThroughput(state);
}
BENCHMARK(BM_KeymapLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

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

// A key of 30 000 or 300 000 rows of 13 cells with the 13-row base key:
// 390 000 or 3 900 000 rows substituted, sorted and cleared of repeats,
// beside a bare loop that builds the same rows into a plain vector, sorts it
// and makes it unique. peak_bytes_per_row is the run's peak heap over the
// result's rows; ns_per_key_row shows whether the work grows faster than the
// key.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

#include "common/bench/heap_peak.h"
#include "keytransform/poolfaults/base_substitution.h"
#include "keytransform/poolfaults/shipped_base_keys.h"

namespace {

poolfaults::FaultKey faultKey(int rows) {
    QStringList lines;
    for (int r = 0; r < rows; ++r) {
        QString row;
        for (int c = 0; c < 13; ++c)
            row += QStringLiteral("%1:%2 ").arg(c + 1, 3, 10, QChar(u'0')).arg(QChar(u"HDV"[(r >> c) % 3 == 0 ? 0 : (r / (c + 1)) % 3]));
        lines.append(row);
    }
    return *poolfaults::loadFaultKey(lines).key;
}

poolfaults::BaseKey baseKey() { return poolfaults::loadBaseKey(poolfaults::shippedBaseKeys().front().lines).base; }

void BM_Substitute(benchmark::State& state) {
    const int keyRows = int(state.range(0));
    const poolfaults::FaultKey key = faultKey(keyRows);
    const poolfaults::BaseKey base = baseKey();
    for (auto _ : state) {
        kx::SortedRows rows;
        const bench_support::HeapPeakScope heap;
        poolfaults::substitute(key, base, rows);
        benchmark::DoNotOptimize(rows.count());
        state.counters["bytes_per_row"] = double(rows.bytesUsed()) / double(keyRows * base.positions.size());
        state.counters["result_rows"] = double(rows.count());
        state.counters["peak_bytes_per_row"] = double(heap.bytes()) / double(rows.count());
    }
    state.counters["ns_per_key_row"] =
        benchmark::Counter(double(keyRows) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Substitute)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(1);

// What any substitution must do: each key row's cells as two-byte codes
// (serial * 4 + D 0, H 1, V 2), for every base row the codes at its positions
// packed twelve bits a cell into three words, and all rows sorted and made
// unique.
void BM_BareSubstitute(benchmark::State& state) {
    const int keyRows = int(state.range(0));
    const poolfaults::FaultKey key = faultKey(keyRows);
    const poolfaults::BaseKey base = baseKey();
    constexpr int kRank[4] = {1, 1, 0, 2};
    std::vector<quint16> codes;
    for (const kx::KeyCell& c : key.cells) codes.push_back(quint16(c.serial * 4 + kRank[c.column]));
    const std::size_t p = std::size_t((base.lines.front().size() + 1) / 3);
    using Row = std::array<quint64, 3>;
    for (auto _ : state) {
        const bench_support::HeapPeakScope heap;
        std::vector<Row> out;
        out.reserve(std::size_t(keyRows) * base.positions.size());
        for (int i = 0; i < keyRows; ++i) {
            const quint16* cells = codes.data() + key.rowStart[std::size_t(i)];
            for (const auto& positions : base.positions) {
                Row row{};
                for (std::size_t j = 0; j < p; ++j)
                    row[j / 5] |= quint64(cells[positions[j] - 1] + 1) << (4 + 12 * (4 - j % 5));
                out.push_back(row);
            }
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        benchmark::DoNotOptimize(out.data());
        state.counters["result_rows"] = double(out.size());
        state.counters["peak_bytes_per_row"] = double(heap.bytes()) / double(out.size());
    }
    state.counters["ns_per_key_row"] =
        benchmark::Counter(double(keyRows) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareSubstitute)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

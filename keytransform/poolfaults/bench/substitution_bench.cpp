// A key of 300 000 rows of 13 cells with the 13-row base key: 3 900 000 rows
// substituted, sorted and cleared of repeats.
#include <benchmark/benchmark.h>

#include "keytransform/poolfaults/base_substitution.h"
#include "keytransform/poolfaults/shipped_base_keys.h"

namespace {

void BM_Substitute(benchmark::State& state) {
    QStringList lines;
    for (int r = 0; r < 300000; ++r) {
        QString row;
        for (int c = 0; c < 13; ++c)
            row += QStringLiteral("%1:%2 ").arg(c + 1, 3, 10, QChar(u'0')).arg(QChar(u"HDV"[(r >> c) % 3 == 0 ? 0 : (r / (c + 1)) % 3]));
        lines.append(row);
    }
    const auto key = poolfaults::loadFaultKey(lines);
    const auto base = poolfaults::loadBaseKey(poolfaults::shippedBaseKeys().front().lines);
    for (auto _ : state) {
        kx::SortedRows rows;
        poolfaults::substitute(*key.key, base.base, rows);
        benchmark::DoNotOptimize(rows.count());
        state.counters["bytes_per_row"] = double(rows.bytesUsed()) / 3900000.0;
        state.counters["result_rows"] = double(rows.count());
    }
}
BENCHMARK(BM_Substitute)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

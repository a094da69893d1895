// "Autómatikus" on a merged key of 300 000 rows: the twenty trial spreads and
// the chosen one's run written to "opti.txt".
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <random>
#include <utility>

#include "evaluation/stake_spread.h"

namespace {

void BM_AutomaticSearch(benchmark::State& state) {
    const int rows = int(state.range(0));
    std::mt19937 random(7);
    std::uniform_int_distribution<int> odds(120, 4000);
    kx::KeyRows keyRows;
    // the window prices the rows once, at the load
    std::vector<long long> cents;
    for (int i = 0; i < rows; ++i) {
        keyRows.addLine(QStringLiteral("%1:H %2:V").arg(i % 998 + 1, 3, 10, QChar(u'0')).arg(i % 998 + 2, 3, 10, QChar(u'0')));
        cents.push_back(stakespread::oddsCents(float(odds(random)) / 100));
    }
    QTemporaryDir folder;
    const QString opti = folder.filePath(QStringLiteral("opti.txt"));
    for (auto _ : state) {
        kx::StakeSearch search = stakespread::searchSpread(cents);
        const stakespread::Spread s = stakespread::spreadFromRun(keyRows, std::move(search.run), opti);
        benchmark::DoNotOptimize(s.written);
    }
}
BENCHMARK(BM_AutomaticSearch)->Arg(300'000)->Unit(benchmark::kMillisecond);

// The parts of it: the twenty trials alone, and the last spread with its file.
void BM_Trials(benchmark::State& state) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> odds(120, 4000);
    std::vector<long long> cents;
    for (int i = 0; i < state.range(0); ++i) cents.push_back(odds(random));
    for (auto _ : state) benchmark::DoNotOptimize(stakespread::searchMultiplier(cents));
}
BENCHMARK(BM_Trials)->Arg(300'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// "Vizsgál" on a key of 10-event rows over a 200-event offer with results:
// the row odds over the decided events, and the evaluation.
#include <benchmark/benchmark.h>

#include "common/key_file.h"
#include "common/key_list.h"
#include "evaluation/key_evaluation.h"

namespace {

constexpr int kEvents = 200;

kx::KeyRows keyRows(int rows) {
    kx::KeyRows key;
    const QChar letters[] = {u'H', u'D', u'V'};
    for (int r = 0; r < rows; ++r) {
        std::vector<kx::KeyPick> picks;
        for (int c = 0; c < 10; ++c) picks.push_back({1 + (r * 7 + c * 19) % kEvents, letters[(r + c) % 3]});
        key.addLine(kx::keyRowText(picks, false));
    }
    return key;
}

std::vector<kx::EventResult> someResults() {
    const char* const texts[] = {"H", "D", "V", "T", ""};
    std::vector<kx::EventResult> results;
    for (int e = 0; e < kEvents; ++e) results.push_back(QString::fromLatin1(texts[e % 5]));
    return results;
}

kx::OddsTable someOdds() {
    kx::OddsTable odds = kx::emptyOddsTable();
    for (std::size_t i = 1; i < odds.size(); ++i) odds[i] = 1.5f + float(i % 7) * 0.25f;
    return odds;
}

void BM_RowOdds(benchmark::State& state) {
    const kx::KeyRows rows = keyRows(int(state.range(0)));
    const std::vector<kx::EventResult> results = someResults();
    const kx::OddsTable odds = someOdds();
    for (auto _ : state) benchmark::DoNotOptimize(keyeval::rowOddsTexts(rows, results, odds));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RowOdds)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Evaluate(benchmark::State& state) {
    const kx::KeyRows rows = keyRows(int(state.range(0)));
    const std::vector<kx::EventResult> results = someResults();
    const QStringList priced = keyeval::rowOddsTexts(rows, results, someOdds());
    for (auto _ : state) benchmark::DoNotOptimize(keyeval::evaluate(rows, results, priced));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Evaluate)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

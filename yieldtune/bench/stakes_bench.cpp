// "A" on the largest key the combination buttons make: the levels 2 to 20
// and the chosen one, each a whole optimisation with its stake table.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <random>

#include "common/key_list.h"
#include "common/stake_optimisation.h"
#include "yieldtune/yieldtune_window.h"
#include "yieldtune/stake_split.h"

namespace {

constexpr int kLargestCombinationKey = 32736;

// row odds spread like those of real rows, two decimals
std::vector<double> rowOdds() {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> cents(150, 250000);
    std::vector<double> odds(kLargestCombinationKey);
    for (double& o : odds) o = cents(rng) / 100.0;
    return odds;
}

// The rule alone: what the button computes, without the window's lists.
void BM_AutomaticSearchRule(benchmark::State& state) {
    kx::OddsColumn column;
    for (double o : rowOdds()) column.add(o);
    for (auto _ : state) {
        kx::KeyStakes last;
        yieldtune::StakeMultipliers multipliers;
        kx::runAutomaticSearch(
            [&](const QString& level) {
                last = kx::optimiseKeyList(level, column, 100000, yieldtune::stakeForm());
                multipliers.take(last.run);
            },
            [&] { return last.smallestPayout; }, [&] { return last.largestPayout; });
        benchmark::DoNotOptimize(multipliers.sum());
    }
}
BENCHMARK(BM_AutomaticSearchRule)->Unit(benchmark::kMillisecond);

// The button in the window: every run also puts its stake table into the
// sorted list and its figures into the labels.
void BM_AutomaticSearchButton(benchmark::State& state) {
    QTemporaryDir folder;
    yieldtune::KALVEX w(folder.path());
    w.state.MaxOdds = 100000;
    const std::vector<double> odds = rowOdds();
    for (std::size_t i = 0; i < odds.size(); ++i) {
        const kx::KeyCell cells[] = {{qint16(i % 255 + 1), 1}, {qint16(i / 255 % 255 + 1), 2}};
        w.keys->addRow(cells, odds[i], false);
    }
    w.keys->refreshStatistics();
    for (auto _ : state) {
        w.SSCommand2_Click();
        benchmark::DoNotOptimize(w.keys->List1->ListCount());
    }
}
BENCHMARK(BM_AutomaticSearchButton)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

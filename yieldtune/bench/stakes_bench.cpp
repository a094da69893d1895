// "A" on the largest key the combination buttons make: the levels 2 to 20
// and the chosen one, each a whole optimisation with its stake table; and
// "Optimalizálás" and "A" on the largest key any program makes (a full
// system of 14 events with three picks each, loaded), beside bare loops
// spreading the same units over compact arrays.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <random>

#include "common/bench/bare_stake_spread.h"
#include "common/numbers.h"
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
                multipliers.take(last.run());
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

// The window with the full system's 4 782 969 rows in its key list.
yieldtune::KALVEX* largestKeyWindow() {
    static QTemporaryDir folder;
    static yieldtune::KALVEX* w = [] {
        auto* window = new yieldtune::KALVEX(folder.path());
        window->state.MaxOdds = 1e9f;
        constexpr int kEvents = 14;
        std::vector<int> pick(kEvents, 0);
        std::vector<kx::KeyCell> cells(kEvents);
        window->keys->reserve(4782969, kEvents);
        {
            kx::KeyListAppender rows(window->keys->list);
            for (int r = 0; r < 4782969; ++r) {
                float odds = 1;
                for (int e = 0; e < kEvents; ++e) {
                    cells[std::size_t(e)] = {qint16(e + 1), qint8(pick[std::size_t(e)] + 1)};
                    odds *= 1.05f + 0.05f * float(((e + 1) * 7 + (pick[std::size_t(e)] + 1) * 3) % 23);
                }
                rows.add(cells, odds, false, false);
                for (int e = kEvents - 1; e >= 0 && ++pick[std::size_t(e)] == 3; --e) pick[std::size_t(e)] = 0;
            }
        }
        window->keys->refreshStatistics();
        return window;
    }();
    return w;
}

void BM_OptimiseTheLargestKey(benchmark::State& state) {
    yieldtune::KALVEX* w = largestKeyWindow();
    for (auto _ : state) {
        w->Text4->setText(QStringLiteral("2"));
        w->Command3D23_Click();
    }
    state.counters["units"] = kx::Val(w->keys->Label6->text());
}
BENCHMARK(BM_OptimiseTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same in a bare loop: the odds in hundredths, the spread and the
// multipliers of the first 250 rows.
void BM_BareOptimiseTheLargestKey(benchmark::State& state) {
    const bench_support::CompactKey key = bench_support::compactKey(largestKeyWindow()->keys->list);
    bench_support::BareSpread spread;
    std::vector<int> multipliers(251);
    const std::int64_t threshold = bench_support::bareThreshold(bench_support::bareOddsCents(key.singles), 2);
    for (auto _ : state) {
        spread = bench_support::bareSpread(bench_support::bareOddsCents(key.singles), 2, threshold);
        for (std::size_t r = 1; r <= 250; ++r) multipliers[r] = spread.units[r - 1] / spread.divisor;
        benchmark::DoNotOptimize(multipliers.data());
    }
    state.counters["units"] = double(spread.total / spread.divisor);
}
BENCHMARK(BM_BareOptimiseTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_AutomaticSearchTheLargestKey(benchmark::State& state) {
    yieldtune::KALVEX* w = largestKeyWindow();
    for (auto _ : state) w->SSCommand2_Click();
    state.counters["chosen"] = kx::Val(w->Text4->text());
}
BENCHMARK(BM_AutomaticSearchTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareAutomaticSearchTheLargestKey(benchmark::State& state) {
    const bench_support::CompactKey key = bench_support::compactKey(largestKeyWindow()->keys->list);
    int chosen = 0;
    const std::vector<std::int64_t> thresholds =
        bench_support::bareSearchThresholds(bench_support::bareOddsCents(key.singles));
    for (auto _ : state) {
        const std::vector<std::int64_t> cents = bench_support::bareOddsCents(key.singles);
        const auto spreadAt = [&](int k) {
            const bench_support::BareSpread s = bench_support::bareSpread(cents, k, thresholds[std::size_t(k - 2)]);
            const auto shown = [&](std::int64_t r) { return std::llround(double(r) / double(s.total)); };
            return std::llabs(shown(s.smallest) - shown(s.largest));
        };
        long long best = 9999900;
        for (int k = 2; k <= 20; ++k)
            if (const long long spread = spreadAt(k); spread < best) best = spread, chosen = k;
        benchmark::DoNotOptimize(spreadAt(chosen));
    }
    state.counters["chosen"] = chosen;
}
BENCHMARK(BM_BareAutomaticSearchTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// "Optimalizálás" and "A" on the largest key "Számol" makes (14 events with
// three picks each), as the window runs them: the distribution, the stake
// table into List1, the figures and "opti.txt"; beside bare loops that spread
// the same units over compact arrays and write the same file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <fstream>
#include <string>

#include "common/bench/bare_stake_spread.h"
#include "common/numbers.h"
#include "kalvex/core/kalvex_window.h"
#include "platform/dialogs.h"

using namespace kalvex;

namespace {

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Odds of 1.05 to 2.15, so that every row's stake fits "opti.txt" and the
// file is written.
KALVEX* largestKeyWindow() {
    static KALVEX* w = [] {
        auto* window = new KALVEX(folder().path());
        for (int e = 1; e <= 14; ++e)
            for (int k = 1; k <= 3; ++k) {
                const auto cell = std::size_t(kx::cellIndex(e, k));
                window->state.PickFlag[cell] = 1;
                window->state.Odds[cell] = 1.05f + 0.05f * float((e * 7 + k * 3) % 23);
            }
        window->state.EventCount = 14;
        window->state.CellCount = 42;
        window->state.MaxOdds = 1e9f;
        window->keys->Check3D1->setChecked(true);
        window->Command3D3_Click();
        return window;
    }();
    return w;
}

// Resident memory in bytes, now and at its peak since the last reset.
long long statusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stoll(line.substr(std::string(field).size())) * 1024;
    return 0;
}
void resetResidentPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The resident growth of one run of `step` per row: held after it and at its
// peak, over what was resident before it.
template <typename Step>
void measureResident(benchmark::State& state, double rows, Step step) {
    state.PauseTiming();
    const long long before = statusBytes("VmRSS:");
    resetResidentPeak();
    state.ResumeTiming();
    step();
    state.PauseTiming();
    state.counters["resident_held_per_row"] = double(statusBytes("VmRSS:") - before) / rows;
    state.counters["resident_peak_per_row"] = double(statusBytes("VmHWM:") - before) / rows;
    state.ResumeTiming();
}

void BM_OptimiseTheLargestKey(benchmark::State& state) {
    KALVEX* w = largestKeyWindow();
    const double rows = w->keys->list.rows.count();
    for (auto _ : state) {
        w->Text4->setText(QStringLiteral("2"));
        measureResident(state, rows, [&] { w->Command3D23_Click(); });
    }
    state.counters["rows"] = rows;
    state.counters["units"] = kx::Val(w->keys->Label6->text());
    state.counters["file_bytes"] = double(QFile(w->appFile(QStringLiteral("opti.txt"))).size());
}
BENCHMARK(BM_OptimiseTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same in a bare loop: the odds in hundredths, the spread and the file.
void BM_BareOptimiseTheLargestKey(benchmark::State& state) {
    const bench_support::CompactKey key = bench_support::compactKey(largestKeyWindow()->keys->list);
    const QByteArray path = QFile::encodeName(folder().filePath(QStringLiteral("bare.txt")));
    const double rows = double(key.singles.size());
    bench_support::BareSpread spread;
    std::size_t bytes = 0;
    const std::int64_t threshold = bench_support::bareThreshold(bench_support::bareOddsCents(key.singles), 2);
    for (auto _ : state) {
        measureResident(state, rows, [&] {
            const std::vector<std::int64_t> cents = bench_support::bareOddsCents(key.singles);
            spread = bench_support::bareSpread(cents, 2, threshold);
            bytes = bench_support::bareStakeFile(path.constData(), spread, cents, key.cells, key.cellsPerRow);
        });
    }
    state.counters["rows"] = rows;
    state.counters["units"] = double(spread.total / spread.divisor);
    state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(BM_BareOptimiseTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(2);

// "A": the multipliers 2 to 20 and the chosen one, each a whole run with its
// file.
void BM_AutomaticSearchTheLargestKey(benchmark::State& state) {
    KALVEX* w = largestKeyWindow();
    for (auto _ : state) w->SSCommand2_Click();
    state.counters["chosen"] = kx::Val(w->Text4->text());
}
BENCHMARK(BM_AutomaticSearchTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareAutomaticSearchTheLargestKey(benchmark::State& state) {
    const bench_support::CompactKey key = bench_support::compactKey(largestKeyWindow()->keys->list);
    const QByteArray path = QFile::encodeName(folder().filePath(QStringLiteral("bare.txt")));
    int chosen = 0;
    const std::vector<std::int64_t> thresholds =
        bench_support::bareSearchThresholds(bench_support::bareOddsCents(key.singles));
    for (auto _ : state) {
        const std::vector<std::int64_t> cents = bench_support::bareOddsCents(key.singles);
        const auto run = [&](int k) {
            const bench_support::BareSpread s = bench_support::bareSpread(cents, k, thresholds[std::size_t(k - 2)]);
            bench_support::bareStakeFile(path.constData(), s, cents, key.cells, key.cellsPerRow);
            // the payout figures as shown, in hundredths
            const auto shown = [&](std::int64_t r) { return std::llround(double(r) / double(s.total)); };
            return std::llabs(shown(s.smallest) - shown(s.largest));
        };
        long long best = 9999900;
        for (int k = 2; k <= 20; ++k)
            if (const long long spread = run(k); spread < best) best = spread, chosen = k;
        run(chosen);
    }
    state.counters["chosen"] = chosen;
}
BENCHMARK(BM_BareAutomaticSearchTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::DialogScript::enable();  // a payout warning must not wait for a click
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

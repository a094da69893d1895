// What "II" (a fixed pick added to every row) costs on the largest key it
// takes: the full system of 14 events of three picks, the fix on a 15th
// event, through the window; beside a bare loop on compact arrays that reads
// each row's codes, writes them with the fix's code in its place, multiplies
// the odds and sorts them, as the window's List1 is rebuilt in order.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/odds_sheet.h"
#include "kalvex/core/kalvex_window.h"
#include "platform/dialogs.h"

using namespace kalvex;

namespace {

constexpr int kKeyEvents = 14;
constexpr int kFixEvent = 15;
constexpr float kFixOdds = 1.35f;

float oddsOf(int event, int column) { return 1.2f + 0.37f * float((event * 7 + column * 3) % 11); }

KALVEX* largestKeyWindow() {
    static QTemporaryDir folder;
    auto* w = new KALVEX(folder.path());
    for (int e = 1; e <= kFixEvent; ++e)
        for (int k = 1; k <= 3; ++k) w->state.Odds[std::size_t(kx::cellIndex(e, k))] = oddsOf(e, k);
    w->state.Odds[std::size_t(kx::cellIndex(kFixEvent, 1))] = kFixOdds;
    w->state.EventCount = kFixEvent;
    w->state.CellCount = 3 * kFixEvent;
    w->state.MaxOdds = 1e9f;
    w->keys->Check3D1->setChecked(true);
    return w;
}

// The full system of the key's events, then the fix alone marked.
void makeLargestKey(KALVEX& w) {
    std::fill(w.state.PickFlag.begin(), w.state.PickFlag.end(), qint16(0));
    for (int e = 1; e <= kKeyEvents; ++e)
        for (int k = 1; k <= 3; ++k) w.state.PickFlag[std::size_t(kx::cellIndex(e, k))] = 1;
    w.Command3D3_Click();
    std::fill(w.state.PickFlag.begin(), w.state.PickFlag.end(), qint16(0));
    w.state.PickFlag[std::size_t(kx::cellIndex(kFixEvent, 1))] = 1;
}

void BM_FixedPickOfTheLargestKey(benchmark::State& state) {
    static KALVEX* window = largestKeyWindow();
    for (auto _ : state) {
        state.PauseTiming();
        makeLargestKey(*window);
        state.ResumeTiming();
        window->Command3D64_Click();
        benchmark::DoNotOptimize(window->keys->Label5->text());
    }
    state.counters["rows"] = window->keys->list.rows.count();
    state.SetItemsProcessed(state.iterations() * std::int64_t(window->keys->list.rows.count()));
}
BENCHMARK(BM_FixedPickOfTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareFixedPickOfTheLargestKey(benchmark::State& state) {
    // the key as codes (serial * 4 + column), in the full system's order
    std::int64_t rows = 1;
    for (int e = 0; e < kKeyEvents; ++e) rows *= 3;
    std::vector<std::int16_t> codes(std::size_t(rows) * kKeyEvents);
    std::vector<double> keyOdds(static_cast<std::size_t>(rows));
    for (std::int64_t r = 0; r < rows; ++r) {
        std::int64_t rest = r;
        double product = 1;
        for (int e = kKeyEvents; e >= 1; --e) {
            const int column = 1 + int(rest % 3);
            rest /= 3;
            codes[std::size_t(r * kKeyEvents + e - 1)] = std::int16_t(e * 4 + column);
            product *= oddsOf(e, column);
        }
        keyOdds[std::size_t(r)] = product;
    }
    const std::int16_t fix = std::int16_t(kFixEvent * 4 + 1);
    for (auto _ : state) {
        std::vector<std::int16_t> out(std::size_t(rows) * (kKeyEvents + 1));
        std::vector<double> newOdds(static_cast<std::size_t>(rows));
        bool overlap = false;
        for (std::int64_t r = 0; r < rows; ++r) {
            const std::int16_t* in = &codes[std::size_t(r * kKeyEvents)];
            std::int16_t* to = &out[std::size_t(r * (kKeyEvents + 1))];
            int j = 0;
            for (; j < kKeyEvents && in[j] < fix; ++j) to[j] = in[j];
            overlap |= j < kKeyEvents && in[j] / 4 == fix / 4;
            to[j] = fix;
            for (; j < kKeyEvents; ++j) to[j + 1] = in[j];
            newOdds[std::size_t(r)] = std::round(keyOdds[std::size_t(r)] * 100) / 100 * double(kFixOdds);
        }
        std::vector<double> sorted = newOdds;
        std::sort(sorted.begin(), sorted.end());
        benchmark::DoNotOptimize(overlap);
        benchmark::DoNotOptimize(out.data());
        benchmark::DoNotOptimize(sorted.data());
    }
    state.counters["rows"] = double(rows);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_BareFixedPickOfTheLargestKey)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::DialogScript::enable();  // a box must not wait for a click
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

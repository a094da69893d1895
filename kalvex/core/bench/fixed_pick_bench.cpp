// What "II" (a fixed pick added to every row) costs on the largest key it
// takes: the full system of 14 events of three picks, the fix on a 15th
// event, through the window; beside a bare loop on compact arrays that reads
// each row's codes, writes them with the fix's code in its place into room
// taken once, rounds each row's odds (the single the generator made) to
// cents, multiplies it by the fix's odds into List3's and List1's doubles in
// the same pass, and sorts List1's, as the window's List1 is shown in order.
//
// The bare loop runs first and keeps its CPU time; the step beside it gives
// ratio_to_bare (its own CPU time, the key made apart, over the bare loop's)
// with the bare loop's rows a second. Both start their timed part after the
// same block of pages was touched and given back (settleFreshPages), so that
// neither meets pages the other did not.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/bench/bare_ratio.h"
#include "common/bench/settled_pages.h"
#include "common/flat_buffer.h"
#include "common/odds_sheet.h"
#include "kalvex/core/kalvex_window.h"
#include "platform/dialogs.h"

using namespace kalvex;
using namespace bench_support;

namespace {

constexpr int kKeyEvents = 14;
constexpr int kFixEvent = 15;
constexpr float kFixOdds = 1.35f;
constexpr std::size_t kRows = 4782969;  // 3^14

// More than the step writes at the largest key (15 codes a row, its odds in
// List3 and List1).
constexpr std::size_t kSettledBytes = kRows * 56;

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

// The key as the key rows hold it: codes (serial * 4 + column - 1), rows of
// kKeyEvents one after the other in the full system's order, and each row's
// odds the single product the generator made.
struct BareKey {
    std::vector<quint16> codes;
    std::vector<float> odds;
};

BareKey bareKey() {
    BareKey key;
    key.codes.resize(kRows * kKeyEvents);
    key.odds.resize(kRows);
    for (std::size_t r = 0; r < kRows; ++r) {
        std::size_t rest = r;
        quint16* row = &key.codes[r * kKeyEvents];
        for (int e = kKeyEvents; e >= 1; --e) {
            const int column = 1 + int(rest % 3);
            rest /= 3;
            row[e - 1] = quint16(e * 4 + column - 1);
        }
        float product = 1.0f;
        for (int e = 1; e <= kKeyEvents; ++e) product *= oddsOf(e, row[e - 1] % 4 + 1);
        key.odds[r] = product;
    }
    return key;
}

struct BareExtended {
    kx::FlatBuffer<quint16> codes;
    kx::FlatBuffer<double> shown;   // List3
    kx::FlatBuffer<double> sorted;  // List1
};

// Each row's codes with the fix in front of the first serial past its own,
// refused at a row of the fix's event; each row's odds rounded to cents and
// multiplied by the fix's odds into both lists; List1's sorted. The rows made.
[[gnu::noinline]] std::size_t bareFixedPick(const BareKey& key, quint16 fix, double fixOdds, BareExtended& out) {
    const std::size_t rows = key.odds.size();
    quint16* to = out.codes.grow(rows * (kKeyEvents + 1));
    double* shown = out.shown.grow(rows);
    double* sorted = out.sorted.grow(rows);
    const unsigned serial = fix / 4u;
    std::size_t r = 0;
    for (; r < rows; ++r, to += kKeyEvents + 1) {
        const quint16* in = &key.codes[r * kKeyEvents];
        int j = 0;
        for (; j < kKeyEvents && in[j] / 4u < serial; ++j) to[j] = in[j];
        if (j < kKeyEvents && in[j] / 4u == serial) break;
        to[j] = fix;
        for (; j < kKeyEvents; ++j) to[j + 1] = in[j];
        const double odds = std::round(double(key.odds[r]) * 100) / 100 * fixOdds;
        shown[r] = odds;
        sorted[r] = odds;
    }
    std::sort(sorted, sorted + r);
    return r;
}

void BM_BareFixedPickOfTheLargestKey(benchmark::State& state) {
    const BareKey key = bareKey();
    const quint16 fix = quint16(kFixEvent * 4 + 0);  // H
    std::size_t rows = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BareExtended out;
        settleFreshPages(kSettledBytes);
        state.ResumeTiming();
        const double start = threadCpuSeconds();
        rows = bareFixedPick(key, fix, double(kFixOdds), out);
        seconds += threadCpuSeconds() - start;
        benchmark::DoNotOptimize(out.codes.data());
        benchmark::DoNotOptimize(out.shown.data());
        benchmark::DoNotOptimize(out.sorted.data());
        state.PauseTiming();
        out = BareExtended();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    reportBare(state, "fixed pick", seconds / double(std::max<benchmark::IterationCount>(1, state.iterations())), 0,
               double(rows));
}
BENCHMARK(BM_BareFixedPickOfTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FixedPickOfTheLargestKey(benchmark::State& state) {
    static KALVEX* window = largestKeyWindow();
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        makeLargestKey(*window);
        settleFreshPages(kSettledBytes);
        state.ResumeTiming();
        const double start = threadCpuSeconds();
        window->Command3D64_Click();
        QCoreApplication::processEvents();
        seconds += threadCpuSeconds() - start;
        benchmark::DoNotOptimize(window->keys->Label5->text());
    }
    const int rows = window->keys->list.rows.count();
    state.counters["rows"] = rows;
    reportRatio(state, "fixed pick", seconds / double(std::max<benchmark::IterationCount>(1, state.iterations())), 0,
                rows);
}
BENCHMARK(BM_FixedPickOfTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(1);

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

// The stake optimisation's spread: on the largest key the combination
// generators make (32 736 rows of random odds), and on the largest key of the
// suite (the full system of 14 events with three picks each, 4 782 969 rows)
// priced by four offers:
//   demo    the demo folder's offer, its first 14 events with no outcome
//           priced 0 (a row priced 0 refuses a spread before it starts);
//   near1   odds near 1, as stakespread's window benchmark prices it;
//   kalvex  odds of 1.05 to 2.15, as kalvex's window benchmark prices it;
//   random  each row's odds drawn from 1.50 to 2500.00.
// Beside them runs the bare loop a spread cannot do without: one pass that
// divides a fixed return by every row's odds and stores the quotient. One
// spread (`optimiseStakes`) should stay within 4 times that pass, the
// automatic search (`searchStakes`, 19 spreads and the chosen one's returns)
// within 19 × 4. Each step reports the longest stretch of CPU time between
// two calls of its `working` (how long a window waits to paint; in a Debug
// build it should stay near 0.1 s).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <random>

#include "common/bench/bare_ratio.h"
#include "common/bench/full_system_key_file.h"
#include "common/key_list.h"
#include "common/row_odds_text.h"
#include "common/stake_optimisation.h"

using namespace kx;

namespace {

// A key as large as the combination generators let it grow, with odds spread
// like those of real rows.
std::vector<long long> largeKey() {
    std::mt19937 rng(11);
    std::uniform_int_distribution<long long> cents(150, 250000);
    std::vector<long long> odds(32736);
    for (auto& o : odds) o = cents(rng);
    return odds;
}

void BM_OptimiseAtMultiplierTwenty(benchmark::State& state) {
    const std::vector<long long> odds = largeKey();
    for (auto _ : state) benchmark::DoNotOptimize(optimiseStakes(odds, 20));
}
BENCHMARK(BM_OptimiseAtMultiplierTwenty)->Unit(benchmark::kMillisecond);

void BM_AutomaticSearch(benchmark::State& state) {
    const std::vector<long long> odds = largeKey();
    for (auto _ : state) {
        const int chosen = chooseMultiplier([&](int k) {
            const StakeRun run = optimiseStakes(odds, k);
            return std::llabs(labelCents(smallestPayoutLabel(run)) - labelCents(largestPayoutLabel(run)));
        });
        benchmark::DoNotOptimize(optimiseStakes(odds, chosen));
    }
}
BENCHMARK(BM_AutomaticSearch)->Unit(benchmark::kMillisecond);

enum Offer { Demo, NearOne, Kalvex, Random };
const char* offerName(int offer) {
    static const char* const names[] = {"demo", "near1", "kalvex", "random"};
    return names[offer];
}

// The odds of outcome k (0 H, 1 D, 2 V) of every event, 14 events.
std::vector<std::array<float, 3>> eventOdds(int offer) {
    std::vector<std::array<float, 3>> odds;
    if (offer == Demo) {
        QFile demo(QStringLiteral(KALVEX_DEMO_FOLDER "/kalvex.txt"));
        if (!demo.open(QIODevice::ReadOnly)) qFatal("no demo offer");
        for (const QByteArray& line : demo.readAll().split('\n')) {
            const QStringList fields = QString::fromLatin1(line).simplified().split(u' ');
            if (fields.size() < 3 || fields.contains(QStringLiteral("0.00"))) continue;
            if (odds.size() < std::size_t(bench_support::kFullSystemEvents))
                odds.push_back({fields[0].toFloat(), fields[1].toFloat(), fields[2].toFloat()});
        }
        return odds;
    }
    for (int e = 1; e <= bench_support::kFullSystemEvents; ++e) {
        std::array<float, 3> event{};
        for (int k = 0; k < 3; ++k)
            event[std::size_t(k)] = offer == NearOne ? float(std::lround((1.05 + 0.01 * e + 0.1 * k) * 100)) / 100
                                                     : 1.05f + 0.05f * float((e * 7 + (k + 1) * 3) % 23);
        odds.push_back(event);
    }
    return odds;
}

// The rows' odds in hundredths as the key list gives them (a single-precision
// product, rounded as its odds text shows it), rows in the order of the
// full system's file.
const std::vector<long long>& largestKeyOdds(int offer) {
    static std::vector<long long> keys[4];
    std::vector<long long>& cents = keys[offer];
    if (!cents.empty()) return cents;
    cents.reserve(std::size_t(bench_support::kFullSystemRows));
    if (offer == Random) {
        std::mt19937 rng(5);
        std::uniform_int_distribution<long long> drawn(150, 250000);
        for (int r = 0; r < bench_support::kFullSystemRows; ++r) cents.push_back(drawn(rng));
        return cents;
    }
    const std::vector<std::array<float, 3>> odds = eventOdds(offer);
    constexpr int kEvents = bench_support::kFullSystemEvents;
    std::vector<int> pick(kEvents, 0);
    for (int r = 0; r < bench_support::kFullSystemRows; ++r) {
        float product = 1;
        for (int e = 0; e < kEvents; ++e) product *= odds[std::size_t(e)][std::size_t(pick[std::size_t(e)])];
        cents.push_back(rowOddsCents(roundedRowOdds(oddsFromSingle(product))));
        for (int e = kEvents - 1; e >= 0 && ++pick[std::size_t(e)] == 3; --e) pick[std::size_t(e)] = 0;
    }
    return cents;
}

// The longest stretch of CPU time between two calls of `working`.
class Stretches {
public:
    std::function<void()> working() {
        return [this] {
            const double now = bench_support::threadCpuSeconds();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        };
    }
    void start() { last_ = bench_support::threadCpuSeconds(); }
    void report(benchmark::State& state) {
        working()();
        state.counters["longest_stretch_ms"] = longest_ * 1e3;
    }

private:
    double last_ = 0, longest_ = 0;
};

std::string bareName(int offer) { return std::string("pass/") + offerName(offer); }

// One pass over the rows: a fixed return (the estimate of the multiplier 2's
// threshold, steps / H) divided by every row's odds, each quotient stored.
void BM_BareDividingPass(benchmark::State& state) {
    const int offer = int(state.range(0));
    state.SetLabel(offerName(offer));
    const std::vector<long long>& odds = largestKeyOdds(offer);
    double h = 0;
    for (long long o : odds) h += 1.0 / double(o);
    const auto threshold = static_cast<long long>(2.0 * double(odds.size()) / h);
    std::vector<long long> quotients(odds.size());
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        const long long* o = odds.data();
        long long* q = quotients.data();
        for (std::size_t i = 0; i < odds.size(); ++i) q[i] = threshold / o[i];
        benchmark::DoNotOptimize(quotients.data());
        benchmark::ClobberMemory();
    }
    bench_support::reportBare(state, bareName(offer), cpu.seconds(), 0, double(odds.size()));
}
BENCHMARK(BM_BareDividingPass)->DenseRange(Demo, Random)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_SpreadTheLargestKey(benchmark::State& state) {
    const int offer = int(state.range(0));
    const double multiplier = double(state.range(1));
    state.SetLabel(offerName(offer));
    const std::vector<long long>& odds = largestKeyOdds(offer);
    Stretches stretches;
    const std::function<void()> working = stretches.working();
    long long units = 0;
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        stretches.start();
        const StakeRun run = optimiseStakes(odds, multiplier, StakeHalving::WhenAllEven, working);
        stretches.report(state);
        units = run.totalUnits;
    }
    bench_support::reportRatio(state, bareName(offer), cpu.seconds(), 0, double(odds.size()));
    state.counters["units"] = double(units);
}
BENCHMARK(BM_SpreadTheLargestKey)
    ->ArgsProduct({{Demo, NearOne, Kalvex, Random}, {2, 20}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_SearchTheLargestKey(benchmark::State& state) {
    const int offer = int(state.range(0));
    state.SetLabel(offerName(offer));
    const std::vector<long long>& odds = largestKeyOdds(offer);
    Stretches stretches;
    const std::function<void()> working = stretches.working();
    int chosen = 0;
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        stretches.start();
        chosen = searchStakes(odds, StakeHalving::Never, working).multiplier;
        stretches.report(state);
    }
    bench_support::reportRatio(state, bareName(offer), cpu.seconds(), 0, double(odds.size()));
    state.counters["chosen"] = chosen;
}
BENCHMARK(BM_SearchTheLargestKey)->DenseRange(Demo, Random)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

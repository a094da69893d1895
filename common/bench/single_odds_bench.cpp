// The row odds of a full system of 14 events (4 782 969 single products) made
// into the doubles the key list keeps: the bare loop takes each single as it
// is, the format-and-parse loop reads each back from its shortest text, and
// oddsFromSingle decides from the single's bits.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <vector>

#include "common/row_odds_text.h"

namespace {

const std::vector<float>& fullSystemProducts() {
    static const std::vector<float> products = [] {
        constexpr int events = 14;
        std::vector<float> out;
        std::array<int, events> pick{};
        int rows = 1;
        for (int e = 0; e < events; ++e) rows *= 3;
        out.reserve(std::size_t(rows));
        for (int r = 0; r < rows; ++r) {
            float product = 1;
            for (int e = 0; e < events; ++e)
                product *= 1.2f + 0.37f * float((e * 7 + (pick[std::size_t(e)] + 1) * 3) % 11);
            out.push_back(product);
            for (int e = events - 1; e >= 0 && ++pick[std::size_t(e)] == 3; --e) pick[std::size_t(e)] = 0;
        }
        return out;
    }();
    return products;
}

void BM_SinglesAsTheyAre(benchmark::State& state) {
    const std::vector<float>& products = fullSystemProducts();
    std::vector<double> odds(products.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < products.size(); ++i) odds[i] = double(products[i]);
        benchmark::DoNotOptimize(odds.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(products.size()));
}
BENCHMARK(BM_SinglesAsTheyAre)->Unit(benchmark::kMillisecond);

void BM_SinglesThroughTheirText(benchmark::State& state) {
    const std::vector<float>& products = fullSystemProducts();
    std::vector<double> odds(products.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < products.size(); ++i) {
            char buf[64];
            const auto written = std::to_chars(buf, buf + sizeof buf, products[i]);
            std::from_chars(buf, written.ptr, odds[i]);
        }
        benchmark::DoNotOptimize(odds.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(products.size()));
}
BENCHMARK(BM_SinglesThroughTheirText)->Unit(benchmark::kMillisecond);

void BM_OddsFromSingle(benchmark::State& state) {
    const std::vector<float>& products = fullSystemProducts();
    std::vector<double> odds(products.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < products.size(); ++i) odds[i] = kx::oddsFromSingle(products[i]);
        benchmark::DoNotOptimize(odds.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(products.size()));
}
BENCHMARK(BM_OddsFromSingle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

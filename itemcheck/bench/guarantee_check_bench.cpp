// The fast check against the literal one on the same keys and subsets:
// (a) the largest key, 32 767 rows of 17 positions over 1..90, k = 16, its
// first 10 000 subsets; (b) a whole check of 1 000 rows of 8 over 22
// positions, k = 8. Each pair lists the same lines, which the setup checks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>

#include "common/guarantee_check.h"
#include "itemcheck/guarantee_reference.h"
#include "common/item_key.h"

namespace {

using namespace itemcheck;

ItemKey randomKey(int rows, int fields, int positions, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<int> all(static_cast<std::size_t>(positions));
    for (int p = 0; p < positions; ++p) all[std::size_t(p)] = p + 1;
    QStringList lines;
    for (int r = 0; r < rows; ++r) {
        std::shuffle(all.begin(), all.end(), random);
        std::vector<int> row(all.begin(), all.begin() + fields);
        std::sort(row.begin(), row.end());
        QString line = QStringLiteral(" ");
        for (int p : row) line += QStringLiteral("%1 ").arg(p, 3, 10, QChar(u'0'));
        line.chop(1);
        lines.append(line);
    }
    return itemKeyFromLines(lines);
}

struct Setting {
    ItemKey key;
    int k;
    std::int64_t limit;
};

const Setting& largest() {
    static const Setting s{randomKey(32767, 17, 90, 1), 16, 10000};
    return s;
}
const Setting& whole() {
    static const Setting s{randomKey(1000, 8, 22, 2), 8, -1};
    return s;
}

GuaranteeListing fast(const Setting& s) {
    const auto g = checkGuarantee(checkRows(s.key.rows, s.key.rowLength), s.key.positionCount, s.k, {}, s.limit);
    return guaranteeListing(*g, s.key.rowLength);
}

GuaranteeListing reference(const Setting& s) {
    const WorstCases w = referenceWorstCases(s.key.rows.lines(), s.key.positionCount, s.key.rowLength, s.k, s.limit);
    return guaranteeListing(w.rows, w.examples, s.key.rowLength);
}

void run(benchmark::State& state, const Setting& s, bool literal) {
    static std::map<const Setting*, GuaranteeListing> expected;
    if (!expected.count(&s)) expected[&s] = fast(s);
    for (auto _ : state) {
        const GuaranteeListing listing = literal ? reference(s) : fast(s);
        if (listing.counts != expected[&s].counts || listing.examples != expected[&s].examples)
            state.SkipWithError("the two checks list different lines");
        benchmark::DoNotOptimize(listing);
    }
}

void BM_LargestKeyFirstSubsets_Fast(benchmark::State& state) { run(state, largest(), false); }
void BM_LargestKeyFirstSubsets_Reference(benchmark::State& state) { run(state, largest(), true); }
void BM_WholeCheck22_Fast(benchmark::State& state) { run(state, whole(), false); }
void BM_WholeCheck22_Reference(benchmark::State& state) { run(state, whole(), true); }

}  // namespace

BENCHMARK(BM_LargestKeyFirstSubsets_Fast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestKeyFirstSubsets_Reference)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WholeCheck22_Fast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeCheck22_Reference)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();

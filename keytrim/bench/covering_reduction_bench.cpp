// The fast reduction against the literal walk on the same keys:
// (a) the largest key, 30 001 rows of 20 positions over 1..90, k = 20: the
// first tested row over the first 10 000 subsets, no stop at the first one
// that keeps it; (b) a whole run on all 1 287 rows of five positions over
// 1..13, k = 8, also as the first run of a fresh process (the program runs
// itself once per iteration with --first-run, and the child's own CPU time
// of the run is the time). Each pair must give the same result, which the
// setup checks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

#include "common/text_file.h"
#include "keytrim/covering_reduction.h"
#include "keytrim/covering_reference.h"

namespace {

using namespace keytrim;

QString rowText(const std::vector<int>& row) {
    QString line;
    for (int p : row) line += QStringLiteral("%1 ").arg(p, 3, 10, QChar(u'0'));
    line.chop(1);
    return line;
}

QStringList sorted(QStringList lines) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString& a, const QString& b) { return kx::compareCp1250(a, b) < 0; });
    return lines;
}

const QStringList& largestKey() {
    static const QStringList key = [] {
        std::mt19937 random(35);
        std::vector<int> all(90);
        for (int p = 0; p < 90; ++p) all[std::size_t(p)] = p + 1;
        QStringList lines;
        for (int r = 0; r < 30001; ++r) {
            std::shuffle(all.begin(), all.end(), random);
            std::vector<int> row(all.begin(), all.begin() + 20);
            std::sort(row.begin(), row.end());
            lines.append(rowText(row));
        }
        return sorted(lines);
    }();
    return key;
}

const QStringList& allFiveOfThirteen() {
    static const QStringList key = [] {
        QStringList lines;
        std::vector<int> row{1, 2, 3, 4, 5};
        for (;;) {
            lines.append(rowText(row));
            int i = 4;
            while (i >= 0 && row[std::size_t(i)] == 13 - 4 + i) --i;
            if (i < 0) break;
            ++row[std::size_t(i)];
            for (int j = i + 1; j < 5; ++j) row[std::size_t(j)] = row[std::size_t(j - 1)] + 1;
        }
        return lines;
    }();
    return key;
}

constexpr std::int64_t kFirstSubsets = 10000;

void BM_LargestKeyFirstSubsets_Fast(benchmark::State& state) {
    const QStringList& key = largestKey();
    const std::int64_t expected = referenceKeepingSubsets(key, 90, 20, 100);
    if (keepingSubsets(key, {}, 0, 90, 20, 100) != expected) state.SkipWithError("the two differ");
    for (auto _ : state) benchmark::DoNotOptimize(keepingSubsets(key, {}, 0, 90, 20, kFirstSubsets));
}

void BM_LargestKeyFirstSubsets_Reference(benchmark::State& state) {
    const QStringList& key = largestKey();
    const std::int64_t fast = keepingSubsets(key, {}, 0, 90, 20, kFirstSubsets);
    for (auto _ : state) {
        const std::int64_t literal = referenceKeepingSubsets(key, 90, 20, kFirstSubsets);
        if (literal != fast) state.SkipWithError("the two differ");
        benchmark::DoNotOptimize(literal);
    }
}

void BM_WholeRun13_Fast(benchmark::State& state) {
    const QStringList& key = allFiveOfThirteen();
    for (auto _ : state) benchmark::DoNotOptimize(reduceKey(key, 13, 8));
}

void BM_WholeRun13_Reference(benchmark::State& state) {
    const QStringList& key = allFiveOfThirteen();
    const Reduction fast = reduceKey(key, 13, 8);
    state.counters["removed"] = fast.removedCount;
    for (auto _ : state) {
        const Reduction literal = referenceReduceKey(key, 13, 8);
        if (literal.removed != fast.removed) state.SkipWithError("the two differ");
        benchmark::DoNotOptimize(literal);
    }
}

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// In the child: the run once, its CPU seconds on standard output.
int firstRun() {
    const QStringList& key = allFiveOfThirteen();
    const double start = processSeconds();
    const Reduction r = reduceKey(key, 13, 8);
    const double seconds = processSeconds() - start;
    std::printf("%.9f %d\n", seconds, r.removedCount);
    return 0;
}

void BM_WholeRun13_FastFirstRunOfAProcess(benchmark::State& state) {
    const std::string command = std::filesystem::read_symlink("/proc/self/exe").string() + " --first-run";
    const int removed = reduceKey(allFiveOfThirteen(), 13, 8).removedCount;
    for (auto _ : state) {
        std::FILE* child = popen(command.c_str(), "r");
        double seconds = 0;
        int childRemoved = -1;
        const bool read = child && std::fscanf(child, "%lf %d", &seconds, &childRemoved) == 2;
        if (child) pclose(child);
        if (!read || childRemoved != removed) {
            state.SkipWithError("the child run failed or differs");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

}  // namespace

BENCHMARK(BM_WholeRun13_FastFirstRunOfAProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_LargestKeyFirstSubsets_Fast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestKeyFirstSubsets_Reference)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WholeRun13_Fast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRun13_Reference)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--first-run") == 0) return firstRun();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

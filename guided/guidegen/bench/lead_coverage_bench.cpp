// What the coverage check costs at its largest: n = 14 events, h = 7 leads
// hit (3432 cases), over base keys of 16 384 rows, "bkulcs.txt" read
// included:
//  - every lead / second-choice row over all 14 events (k = 14);
//  - rows of seven of the 14 events, now and then a third choice (k = 7);
//  - hand-made codes of 14 events checked with k = 7, where every row must
//    be tested against every case.
#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QTemporaryDir>

#include "common/text_file.h"
#include "guided/guidegen/lead_coverage.h"

using namespace guidegen;

namespace {

constexpr int kEvents = 14;
constexpr int kRows = 16384;

enum KeyKind { FullTwoChoice, SevenEvents, LongRows };

QStringList codeFileLines(KeyKind kind) {
    QRandomGenerator random(14);
    QStringList lines;
    for (int r = 0; r < kRows; ++r) {
        QString code(2 * kEvents, u' ');
        for (int i = 0; i < kEvents; ++i) {
            if (kind == SevenEvents) code[2 * i] = u'0';
            else if (kind == FullTwoChoice) code[2 * i] = (r >> (kEvents - 1 - i)) & 1 ? u'2' : u'1';
            else code[2 * i] = random.bounded(2) ? u'1' : u'2';
        }
        for (int placed = 0; kind == SevenEvents && placed < 7;) {
            const int e = int(random.bounded(kEvents));
            if (code[2 * e] != u'0') continue;
            code[2 * e] = random.bounded(20) == 0 ? u'3' : (random.bounded(2) ? u'1' : u'2');
            ++placed;
        }
        lines << u'"' + code + u'"';
    }
    return lines;
}

void CoverageCheckOfTheLargestKey(benchmark::State& state) {
    const auto kind = KeyKind(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bkulcs.txt"));
    kx::writeLines(path, codeFileLines(kind));
    const int k = kind == FullTwoChoice ? kEvents : 7;
    for (auto _ : state) {
        auto result = checkLeadCoverage(kEvents, k, 7, path);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(CoverageCheckOfTheLargestKey)
    ->ArgName("key")
    ->Arg(FullTwoChoice)
    ->Arg(SevenEvents)
    ->Arg(LongRows)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// "Vizsgál": the row odds over the decided events and the evaluation on a key
// of 10-event rows over a 200-event offer; and the whole handler on the
// largest key of the suite (the full system of 14 events with three picks
// each, 4 782 969 rows, every result "H") through the window, beside the
// bare loop that does the same work on compact arrays: the hits of every
// row, the odds of the winning rows over the decided events, their sum.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

#include "common/bench/full_system_key_file.h"
#include "common/key_file.h"
#include "common/key_list.h"
#include "common/offer_files.h"
#include "common/text_file.h"
#include "common/bench/resident_memory.h"
#include "evaluation/key_evaluation.h"
#include "evaluation/keyeval_window.h"
#include "platform/dialogs.h"

namespace {

constexpr int kEvents = 200;

kx::KeyRows keyRows(int rows) {
    kx::KeyRows key;
    const QChar letters[] = {u'H', u'D', u'V'};
    for (int r = 0; r < rows; ++r) {
        std::vector<kx::KeyPick> picks;
        for (int c = 0; c < 10; ++c) picks.push_back({1 + (r * 7 + c * 19) % kEvents, letters[(r + c) % 3]});
        key.addLine(kx::keyRowText(picks, false));
    }
    return key;
}

std::vector<kx::EventResult> someResults() {
    const char* const texts[] = {"H", "D", "V", "T", ""};
    std::vector<kx::EventResult> results;
    for (int e = 0; e < kEvents; ++e) results.push_back(QString::fromLatin1(texts[e % 5]));
    return results;
}

kx::OddsTable someOdds() {
    kx::OddsTable odds = kx::emptyOddsTable();
    for (std::size_t i = 1; i < odds.size(); ++i) odds[i] = 1.5f + float(i % 7) * 0.25f;
    return odds;
}

// Every row priced, as List4 keeps them when another key is loaded.
void BM_RowOdds(benchmark::State& state) {
    const kx::KeyRows rows = keyRows(int(state.range(0)));
    const std::vector<kx::EventResult> results = someResults();
    const kx::OddsTable odds = someOdds();
    for (auto _ : state) {
        keyeval::RowOddsLines priced;
        priced.price(rows, results, odds);
        priced.keepValues();
        benchmark::DoNotOptimize(priced.hundredths(0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RowOdds)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Evaluate(benchmark::State& state) {
    const kx::KeyRows rows = keyRows(int(state.range(0)));
    const std::vector<kx::EventResult> results = someResults();
    keyeval::RowOddsLines priced;
    priced.price(rows, results, someOdds());
    keyeval::RowLines lines;
    for (auto _ : state) benchmark::DoNotOptimize(keyeval::evaluate(rows, results, priced, lines));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Evaluate)->Arg(100000)->Unit(benchmark::kMillisecond);

// --- the largest key

constexpr int kFullEvents = bench_support::kFullSystemEvents;
constexpr int kFullRows = bench_support::kFullSystemRows;

// An offer of the full system's 14 events, its odds, and every result "H".
struct Offer {
    QTemporaryDir dir;
    Offer() {
        QStringList ids, odds, results;
        for (int e = 1; e <= kFullEvents; ++e) {
            ids << QStringLiteral("%1 %2").arg(e, 3, 10, QChar(u'0')).arg(10000 + e);
            odds << QStringLiteral("%1 %2 %3")
                        .arg(1.15 + 0.07 * e, 0, 'f', 2)
                        .arg(2.9 + 0.03 * e, 0, 'f', 2)
                        .arg(3.3 + 0.11 * e, 0, 'f', 2);
            results << QStringLiteral("H");
        }
        kx::writeLines(file(QStringLiteral("kalvex.dat")), {QStringLiteral("\"Maximum odds\",2000"),
                                                           QStringLiteral("\"Events\",14")});
        kx::writeLines(file(QStringLiteral("azonosito.txt")), ids);
        kx::writeLines(file(kx::kOddsFileName), odds);
        kx::writeLines(file(kx::kResultsFileName), results);
    }
    QString file(const QString& name) const { return dir.filePath(name); }
};

// "Vizsgál" pressed on the loaded key, to the painted window: the row odds,
// the evaluation and what List2, List3, List4 and the labels show.
void BM_VizsgalLargestKey(benchmark::State& state) {
    Offer offer;
    keyeval::Form1 w(offer.dir.path());
    w.Form_Load();
    plat::DialogScript::queueFileName(bench_support::fullSystemKeyFile());
    w.Command3D3_Click();
    w.show();
    QCoreApplication::processEvents();
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = bench_support::residentBytes();
        bench_support::restartResidentPeak();
        state.ResumeTiming();
        w.Command3D4_Click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (first) {
            // the first run: what the evaluation adds to the loaded key
            const double rows = double(w.List1->ListCount());
            state.counters["rows"] = rows;
            state.counters["resident_bytes_per_row"] = (bench_support::residentBytes() - before) / rows;
            state.counters["peak_bytes_per_row"] = (bench_support::residentPeakBytes() - before) / rows;
            first = false;
        }
        state.counters["winners"] = w.Label9->text().toDouble();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VizsgalLargestKey)->Unit(benchmark::kMillisecond)->Iterations(40);

// The handler's own work without the window: the pricing and the
// evaluation into List2's lines.
void BM_EvaluateLargestKey(benchmark::State& state) {
    Offer offer;
    kx::KeyRows rows;
    keyeval::loadKey(bench_support::fullSystemKeyFile(), kFullEvents, rows);
    kx::OddsTable odds = kx::emptyOddsTable();
    kx::readOddsFile(offer.file(kx::kOddsFileName), kFullEvents, odds);
    const std::vector<kx::EventResult> results(kFullEvents, QStringLiteral("H"));
    keyeval::RowOddsLines priced;
    keyeval::RowLines lines;
    for (auto _ : state) {
        priced.price(rows, results, odds);
        state.counters["winners"] = keyeval::evaluate(rows, results, priced, lines).winners;
    }
}
BENCHMARK(BM_EvaluateLargestKey)->Unit(benchmark::kMillisecond)->Iterations(40);

// The same work on compact arrays: the full system's rows as two-byte codes
// (serial * 4 + column), a table of hits and one of the decided odds per
// code; a row's hits into a byte array, the odds of every winning row in
// hundredths summed.
void BM_BareVizsgalLargestKey(benchmark::State& state) {
    std::vector<quint16> codes;
    codes.reserve(std::size_t(kFullRows) * kFullEvents);
    std::vector<int> pick(kFullEvents, 0);
    for (int r = 0; r < kFullRows; ++r) {
        for (int e = 0; e < kFullEvents; ++e) codes.push_back(quint16((e + 1) * 4 + pick[std::size_t(e)] + 1));
        for (int e = kFullEvents - 1; e >= 0 && ++pick[std::size_t(e)] == 3; --e) pick[std::size_t(e)] = 0;
    }
    Offer offer;
    kx::OddsTable odds = kx::emptyOddsTable();
    kx::readOddsFile(offer.file(kx::kOddsFileName), kFullEvents, odds);
    std::vector<quint8> hit(4 * 1001, 0);
    std::vector<double> factor(4 * 1001, 1.0);
    for (int e = 1; e <= kFullEvents; ++e)
        for (int k = 1; k <= 3; ++k) {
            hit[std::size_t(e * 4 + k)] = k == 1;  // every result "H"
            factor[std::size_t(e * 4 + k)] = double(odds[std::size_t(kx::cellIndex(e, k))]);
        }
    for (auto _ : state) {
        std::vector<quint8> hits(kFullRows, 0);
        long long cents = 0;
        int winners = 0;
        const quint16* row = codes.data();
        for (std::size_t r = 0; r < std::size_t(kFullRows); ++r, row += kFullEvents) {
            int h = 0;
            for (int c = 0; c < kFullEvents; ++c) h += hit[row[c]];
            hits[r] = quint8(h);
            if (h != kFullEvents) continue;
            double product = 1;
            for (int c = 0; c < kFullEvents; ++c) product *= factor[row[c]];
            cents += std::llround(product * 100.0);
            ++winners;
        }
        benchmark::DoNotOptimize(hits.data());
        benchmark::DoNotOptimize(cents);
        state.counters["winners"] = winners;
    }
}
BENCHMARK(BM_BareVizsgalLargestKey)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::DialogScript::enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

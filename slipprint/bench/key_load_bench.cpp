// slipprint's "Kulcs választás" of the largest key of the suite: the full
// system of 14 events with three picks each (4 782 969 rows), through the
// window as a user loads it, with the memory the loaded key takes, beside
// the bare loop that reads and parses the same file, each with its
// throughput. The key file is written once into KALVEX_BENCH_DIR (default:
// the temporary folder).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include "common/bench/full_system_key_file.h"
#include "common/bench/resident_memory.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "slipprint/slipprint_window.h"

namespace {

QString keyPath() { return bench_support::fullSystemKeyFile(); }

using bench_support::residentBytes;

// The bytes and rows each run takes, so that every line shows its throughput.
void countThroughput(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() * QFileInfo(keyPath()).size());
    state.SetItemsProcessed(state.iterations() * bench_support::kFullSystemRows);
}

void BM_SlipprintLoadsTheLargestKey(benchmark::State& state) {
    const QString path = keyPath();
    for (auto _ : state) {
        state.PauseTiming();
        auto* w = new slipprint::Form1(QDir::tempPath());
        const double before = residentBytes();
        plat::DialogScript::queueFileName(path);
        state.ResumeTiming();
        w->Command3D4->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        state.counters["rows"] = double(w->List1->ListCount());
        state.counters["resident_bytes_per_row"] = (residentBytes() - before) / double(bench_support::kFullSystemRows);
        delete w;
        state.ResumeTiming();
    }
    countThroughput(state);
}
BENCHMARK(BM_SlipprintLoadsTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(2);

// What the load must do at least: the bytes read in blocks and every row's
// cells parsed into two-byte codes (bench_support::bareReadAndParse).
void BM_BareReadAndParse(benchmark::State& state) {
    const QString path = keyPath();
    for (auto _ : state)
        state.counters["rows"] = double(bench_support::bareReadAndParse(
            path, bench_support::kFullSystemRows, bench_support::kFullSystemEvents));
    countThroughput(state);
}
BENCHMARK(BM_BareReadAndParse)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::initApplication(app, QStringLiteral("slipprint"));
    plat::DialogScript::enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

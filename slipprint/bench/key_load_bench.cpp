// slipprint's "Kulcs választás" of the largest key of the suite: the full
// system of 14 events with three picks each (4 782 969 rows), through the
// window as a user loads it, with the memory the loaded key takes. The key
// file is written once into KALVEX_BENCH_DIR (default: the temporary folder).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <unistd.h>
#include <vector>

#include "common/bench/bare_ratio.h"
#include "common/bench/full_system_key_file.h"
#include "common/bench/resident_memory.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "slipprint/slipprint_window.h"

namespace {

QString keyPath() { return bench_support::fullSystemKeyFile(); }

using bench_support::residentBytes;

double keyBytes() { return double(QFileInfo(keyPath()).size()); }

// What any reader of the file must do at least (bench_support::bareReadAndParse).
void BM_BareReadAndParse(benchmark::State& state) {
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state)
        state.counters["rows"] = double(bench_support::bareReadAndParse(
            keyPath(), bench_support::kFullSystemRows, bench_support::kFullSystemEvents));
    bench_support::reportBare(state, "read", cpu.seconds(), keyBytes(), bench_support::kFullSystemRows);
}
BENCHMARK(BM_BareReadAndParse)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SlipprintLoadsTheLargestKey(benchmark::State& state) {
    const QString path = keyPath();
    double seconds = 0;  // the click's alone
    for (auto _ : state) {
        state.PauseTiming();
        auto* w = new slipprint::Form1(QDir::tempPath());
        const double before = residentBytes();
        plat::DialogScript::queueFileName(path);
        state.ResumeTiming();
        const double start = bench_support::threadCpuSeconds();
        w->Command3D4->click();
        QCoreApplication::processEvents();
        seconds += bench_support::threadCpuSeconds() - start;
        state.PauseTiming();
        state.counters["rows"] = double(w->List1->ListCount());
        state.counters["resident_MB"] = (residentBytes() - before) / 1e6;
        delete w;
        state.ResumeTiming();
    }
    bench_support::reportRatio(state, "read", seconds / double(state.iterations()), keyBytes(),
                               bench_support::kFullSystemRows);
}
BENCHMARK(BM_SlipprintLoadsTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(1);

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

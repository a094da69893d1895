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

#include "common/bench/full_system_key_file.h"
#include "common/bench/resident_memory.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "slipprint/slipprint_window.h"

namespace {

QString keyPath() { return bench_support::fullSystemKeyFile(); }

using bench_support::residentBytes;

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
        state.counters["resident_MB"] = (residentBytes() - before) / 1e6;
        delete w;
        state.ResumeTiming();
    }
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

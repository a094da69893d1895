// itemcheck's "Kulcs betölt" of a position key of the full system of 14
// events (4 782 969 rows of 14 positions), through the window as a user loads
// it, beside the bare loop of the same work, with the resident memory each
// takes per row. The key file is written once (common/bench/position_key_bench.h).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <memory>

#include "common/bench/position_key_bench.h"
#include "itemcheck/itemcheck_window.h"
#include "platform/app.h"
#include "platform/dialogs.h"

namespace {

using namespace bench_support;

void BM_ItemcheckLoadsAPositionKey(benchmark::State& state) {
    const int rows = int(state.range(0));
    const QString path = positionKeyFile(rows);
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<itemcheck::hibasak>(QDir::tempPath());
        w->Form_Load();
        QCoreApplication::processEvents();
        resetResidentPeak();
        const double before = residentBytes();
        plat::DialogScript::queueFileName(path);
        state.ResumeTiming();
        w->Command3D2->click();
        benchmark::DoNotOptimize(w->List1->ListCount());
        QCoreApplication::processEvents();
        state.PauseTiming();
        countPerRow(state, before, w->List1->ListCount());
        state.counters["positions"] = w->Label2->text().toDouble();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ItemcheckLoadsAPositionKey)->Arg(1000000)->Arg(kPositionKeyRows)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareItemcheckLoad(benchmark::State& state) {
    const int rows = int(state.range(0));
    const QString path = positionKeyFile(rows);
    for (auto _ : state) {
        state.PauseTiming();
        resetResidentPeak();
        const double before = residentBytes();
        state.ResumeTiming();
        BareKey key = bareLoadPositionKey(path, std::size_t(rows), false);
        int positions = 0;
        for (int p = 1; p <= 90; ++p) positions += key.tally[std::size_t(p)] > 0 ? 1 : 0;
        benchmark::DoNotOptimize(positions);
        state.PauseTiming();
        countPerRow(state, before, int(key.rows.size()));
        state.counters["positions"] = positions;
        key = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareItemcheckLoad)->Arg(1000000)->Arg(kPositionKeyRows)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::initApplication(app, QStringLiteral("itemcheck"));
    plat::DialogScript::enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

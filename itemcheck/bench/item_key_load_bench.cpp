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
    windowLoad(
        state,
        [](const QString& path) {
            auto w = std::make_unique<itemcheck::hibasak>(QDir::tempPath());
            w->Form_Load();
            plat::DialogScript::queueFileName(path);
            return w;
        },
        [](itemcheck::hibasak& w) { w.Command3D2->click(); },
        [](itemcheck::hibasak& w) { return std::pair{w.List1->ListCount(), w.Label2->text().toInt()}; });
}
BENCHMARK(BM_ItemcheckLoadsAPositionKey)->Arg(1000000)->Arg(kPositionKeyRows)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareItemcheckLoad(benchmark::State& state) { bareLoad(state, false); }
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

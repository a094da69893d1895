// "Kalvex" at the table's limits: 13 positions of events 1 to 13 in the Msz
// column and all 1 000 key columns filled with tips, in position mode, the
// key closed up, converted and saved (1 000 rows of 13 cells) as the button
// runs it; beside a bare loop that forms the same rows from the tips as
// two-byte codes, sorts each row's cells and writes their text.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "common/bench/step_measure.h"
#include "common/text_file.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "poolkeys/pool_table_window.h"

namespace {

using namespace poolkeys;

// The tip of position r in key column k.
char tip(int r, int k) { return "1x2"[(k / (r + 1) + r) % 3]; }

const QTemporaryDir& folder() {
    static QTemporaryDir dir;
    static bool written = false;
    if (!written) {
        written = true;
        QStringList ids;
        for (int i = 1; i <= kPositions; ++i) ids << QStringLiteral("%1 %2").arg(i, 3, 10, QChar(u'0')).arg(10000 + i);
        kx::writeLines(dir.filePath(QStringLiteral("azonosito.txt")), ids);
    }
    return dir;
}

void BM_WindowConvertsAndSaves(benchmark::State& state) {
    const QString saved = folder().filePath(QStringLiteral("kkulcs1.txt"));
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<totorogz>(folder().path());
        w->Form_Load();
        w->show();
        for (int r = 1; r <= kPositions; ++r) {
            w->Grid1->setTextAt(r, kMszColumn, QString::number(r));
            for (int k = 0; k < kKeyColumns; ++k)
                w->Grid1->setTextAt(r, kFirstKeyColumn + k, QString(QChar::fromLatin1(tip(r, k))));
        }
        QCoreApplication::processEvents();
        const bench_support::StepMeasure measure;
        plat::DialogScript::queueFileName(saved);
        state.ResumeTiming();
        w->Command3D19->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        const auto lines = kx::readLines(saved);
        measure.report(state, lines ? double(lines->size()) : 0);
        w.reset();
        QFile::remove(saved);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowConvertsAndSaves)->Unit(benchmark::kMillisecond);

void BM_BareConvertsAndSaves(benchmark::State& state) {
    const QString path = folder().filePath(QStringLiteral("bare.txt"));
    std::vector<std::array<char, kPositions>> tips(kKeyColumns);
    for (int k = 0; k < kKeyColumns; ++k)
        for (int r = 1; r <= kPositions; ++r) tips[std::size_t(k)][std::size_t(r - 1)] = tip(r, k);
    for (auto _ : state) {
        bench_support::BareRowWriter out(path);
        for (const auto& column : tips) {
            std::array<quint16, kPositions> codes{};
            for (std::size_t r = 0; r < codes.size(); ++r) {
                const char t = column[r];
                codes[r] = quint16((r + 1) * 4 + (t == '1' ? 1 : t == 'x' ? 0 : 2));
            }
            std::sort(codes.begin(), codes.end());
            for (const quint16 code : codes) out.cell(code, true);
            out.endRow();
        }
        state.counters["rows"] = double(tips.size());
    }
    QFile::remove(path);
}
BENCHMARK(BM_BareConvertsAndSaves)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::initApplication(app, QStringLiteral("poolkeys"));
    plat::DialogScript::enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

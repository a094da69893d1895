#pragma once
// What the benchmarks of a window's whole-key steps share: the offer folder
// a window starts on, one step of a window timed with its peak resident
// memory per row, a key save, and the bare write a key save stands beside.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <functional>
#include <memory>

#include "common/bench/system_key_file.h"
#include "common/text_file.h"

namespace bench_support {

// kalvex.dat, azonosito.txt and kalvex.txt of an offer of events events,
// odds 1.5 / 3.2 / 4 + serial.
inline void writeBenchOffer(const QString& folder, int events) {
    QStringList ids, odds;
    for (int i = 1; i <= events; ++i) {
        ids << QStringLiteral("%1 %2").arg(i, 3, 10, QChar(u'0')).arg(10000 + i, 5, 10, QChar(u'0'));
        odds << QStringLiteral("1.5 3.2 %1").arg(4 + i);
    }
    const QDir dir(folder);
    kx::writeLines(dir.filePath(QStringLiteral("kalvex.dat")),
                   {QStringLiteral("\"Max\",2000"), QStringLiteral("\"Db\",%1").arg(events)});
    kx::writeLines(dir.filePath(QStringLiteral("azonosito.txt")), ids);
    kx::writeLines(dir.filePath(QStringLiteral("kalvex.txt")), odds);
}

// One run of a window's step: the window prepared and dropped untimed, the
// step timed until the window has shown what it changed. peak_B_per_row is
// the step's peak resident memory over the rows it leaves (Qt's strings
// counted), kept_B_per_row what stays resident after it.
template <class Window>
void runWindowStep(benchmark::State& state, const std::function<std::unique_ptr<Window>()>& prepare,
                   const std::function<void(Window&)>& step, const std::function<int(const Window&)>& rows) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Window> w = prepare();
        const ResidentPeakScope resident;
        state.ResumeTiming();
        step(*w);
        QCoreApplication::processEvents();
        state.PauseTiming();
        const int n = std::max(rows(*w), 1);
        state.counters["rows"] = rows(*w);
        state.counters["peak_B_per_row"] = resident.bytes() / n;
        state.counters["kept_B_per_row"] = resident.kept() / n;
        w.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// A window's key save to a file of the benchmark folder under name:
// saveTo(window, path) answers the save dialog with the path and presses
// the button; the file is removed after the run.
template <class Window>
void runWindowSave(benchmark::State& state, const std::function<std::unique_ptr<Window>()>& prepare,
                   const std::function<void(Window&, const QString&)>& saveTo,
                   const std::function<int(const Window&)>& rows, const QString& name) {
    const QString path = QDir(benchFolder()).filePath(name);
    runWindowStep<Window>(state, prepare, [&](Window& w) { saveTo(w, path); }, rows);
    QFile::remove(path);
}

// The bare loop of a key save: the compact key written as a key file.
inline void runBareSave(benchmark::State& state, const CompactKey& key, const QString& name) {
    const QString path = QDir(benchFolder()).filePath(name);
    for (auto _ : state) {
        const ResidentPeakScope resident;
        benchmark::DoNotOptimize(bareWrite(path, key));
        state.counters["rows"] = double(key.rows());
        state.counters["peak_B_per_row"] = resident.bytes() / double(key.rows());
    }
    QFile::remove(path);
}

}  // namespace bench_support

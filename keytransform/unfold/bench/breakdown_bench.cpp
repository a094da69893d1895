// "Kibont" at its sizes: 1 000 and 1 592 rows of 14 cells into 6-event
// sub-rows (3 003 000 and 4 780 776 rows) and 300 000 and 683 281 rows of 7
// cells into 6-event sub-rows (2 100 000 and 4 782 967 rows, the largest key
// less two), broken down and sorted as List2 shows them, beside a bare loop
// that builds the same sub-rows into a plain vector and sorts it.
// peak_bytes_per_row is the run's peak heap over the sub-rows. Then the
// window's steps, each as its button runs it: "Kulcs betölt" with the full
// system of 14 events (4 782 969 rows), "Kibont" and "Ment" with the largest
// breakdown, beside bare loops (read and parse; write the rows' text).
// resident_bytes_per_row is a step's growth of the process's resident memory
// (Qt's strings included), list_bytes_per_row what the list of its rows holds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/bench/step_measure.h"
#include "common/flat_buffer.h"
#include "common/subsets.h"
#include "keytransform/unfold/breakdown.h"
#include "keytransform/unfold/unfold_window.h"
#include "platform/app.h"
#include "platform/dialogs.h"

namespace {

constexpr int kSubRow = 6;

kx::KeyRows randomRows(int count, int cellsPerRow) {
    kx::KeyRows rows;
    QRandomGenerator random(31);
    auto cells = std::vector<kx::KeyCell>(std::size_t(cellsPerRow));
    for (int r = 0; r < count; ++r) {
        for (int e = 0; e < cellsPerRow; ++e)
            cells[std::size_t(e)] = {qint16(e * 3 + 1 + int(random.bounded(3))), qint8(1 + random.bounded(3))};
        rows.addRow(cells, false, false);
    }
    return rows;
}

std::string breakdownFloor(const benchmark::State& state) {
    return "breakdown " + std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
}

// What any breakdown must do: each row's codes as the key rows hold them
// (serial * 4 + column - 1) put in text order (D 0, H 1, V 2), every choice
// of six of them (their places worked out once, in the order the subsets
// step) packed twelve bits a cell into two words in room reserved once, and
// all sub-rows sorted.
void BM_BareBreakDownAndSort(benchmark::State& state) {
    const int m = int(state.range(1));
    const kx::KeyRows rows = randomRows(int(state.range(0)), m);
    const std::span<const quint16> key = rows.uniformCellCodes();
    using SubRow = std::array<quint64, 2>;
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        const bench_support::HeapPeakScope heap;
        std::vector<int> choices;
        std::vector<int> at = kx::firstSubset(kSubRow);
        do {
            for (const int p : at) choices.push_back(p - 1);
        } while (kx::nextSubset(at, m));
        std::vector<SubRow> out;
        kx::reserveLarge(out, std::size_t(rows.count()) * (choices.size() / kSubRow));
        std::array<quint16, 14> codes{};
        for (std::size_t start = 0; start < key.size(); start += std::size_t(m)) {
            for (std::size_t j = 0; j < std::size_t(m); ++j) {
                const unsigned c = key[start + j];
                codes[j] = quint16(c ^ ((~c >> 1) & 1u));
            }
            for (std::size_t c = 0; c < choices.size(); c += kSubRow) {
                SubRow row{};
                for (std::size_t j = 0; j < kSubRow; ++j)
                    row[j / 5] |= quint64(codes[std::size_t(choices[c + j])] + 1) << (4 + 12 * (4 - j % 5));
                out.push_back(row);
            }
        }
        std::sort(out.begin(), out.end());
        benchmark::DoNotOptimize(out.data());
        state.counters["rows"] = double(out.size());
        state.counters["peak_bytes_per_row"] = double(heap.bytes()) / double(out.size());
    }
    bench_support::reportBare(state, breakdownFloor(state), cpu.seconds(), 0, double(state.counters["rows"]));
}
BENCHMARK(BM_BareBreakDownAndSort)->Args({1000, 14})->Args({1592, 14})->Args({300000, 7})->Args({683281, 7})->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BreakDownAndSort(benchmark::State& state) {
    const int cellsPerRow = int(state.range(1));
    const kx::KeyRows rows = randomRows(int(state.range(0)), cellsPerRow);
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        kx::SortedRows out;
        const bench_support::HeapPeakScope heap;
        unfold::breakDown(rows, cellsPerRow, kSubRow, out);
        benchmark::DoNotOptimize(out.line(0));  // the first read sorts
        state.counters["rows"] = double(out.count());
        state.counters["bytes_per_row"] = double(out.bytesUsed()) / double(out.count());
        state.counters["peak_bytes_per_row"] = double(heap.bytes()) / double(out.count());
    }
    bench_support::reportRatio(state, breakdownFloor(state), cpu.seconds(), 0, double(state.counters["rows"]));
}
BENCHMARK(BM_BreakDownAndSort)->Args({1000, 14})->Args({1592, 14})->Args({300000, 7})->Args({683281, 7})->Unit(benchmark::kMillisecond)->Iterations(3);

// --- the window ---

constexpr int kLargestRows = 683281;  // of 7 cells: 4 782 967 sub-rows of 6

const QTemporaryDir& folder() {
    static QTemporaryDir dir;
    static bool written = false;
    if (!written) {
        written = true;
        const kx::KeyRows rows = randomRows(kLargestRows, 7);
        kx::KeyFileWriter writer(dir.filePath(QStringLiteral("seven.txt")));
        for (int i = 0; i < rows.count(); ++i) writer.addRow(rows.line(i));
        writer.commit();
    }
    return dir;
}

using bench_support::StepMeasure;

std::unique_ptr<unfold::Form1> window() {
    auto w = std::make_unique<unfold::Form1>(folder().path());
    w->show();
    QCoreApplication::processEvents();
    return w;
}

void load(unfold::Form1& w, const QString& path) {
    plat::DialogScript::queueFileName(path);
    w.Command3D1->click();
    QCoreApplication::processEvents();
}

// The CPU time of one run of a step.
template <class Step>
double cpuOf(Step&& step) {
    const double start = bench_support::threadCpuSeconds();
    step();
    return bench_support::threadCpuSeconds() - start;
}

void BM_BareReadAndParse(benchmark::State& state) { bench_support::bareReadAndParseFullSystem(state); }
BENCHMARK(BM_BareReadAndParse)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WindowLoadsTheKey(benchmark::State& state) {
    const QString path = bench_support::fullSystemKeyFile();
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = window();
        const StepMeasure measure;
        state.ResumeTiming();
        seconds += cpuOf([&] { load(*w, path); });
        state.PauseTiming();
        measure.report(state, w->LoadedRows.count(), double(w->LoadedRows.bytesUsed()));
        w.reset();
        state.ResumeTiming();
    }
    bench_support::reportRatio(state, "read", seconds / double(state.iterations()), double(QFileInfo(path).size()),
                               bench_support::kFullSystemRows);
}
BENCHMARK(BM_WindowLoadsTheKey)->Unit(benchmark::kMillisecond)->Iterations(1);

// The save: 4 782 967 sorted sub-rows of six two-byte codes written as their
// text ("ddd:L" cells joined by blanks, CR LF) in blocks into a file.
void BM_BareSave(benchmark::State& state) {
    const std::size_t rows = std::size_t(kLargestRows) * 7;
    std::vector<std::array<quint16, kSubRow>> sub(rows);
    QRandomGenerator random(5);
    for (auto& row : sub)
        for (std::size_t j = 0; j < kSubRow; ++j) row[j] = quint16((j * 3 + 1 + random.bounded(3)) * 4 + random.bounded(3));
    std::sort(sub.begin(), sub.end());
    const QString path = folder().filePath(QStringLiteral("bare.txt"));
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        bench_support::BareRowWriter out(path);
        for (const auto& row : sub) {
            for (std::size_t j = 0; j < kSubRow; ++j) out.cell(row[j], j + 1 < kSubRow);
            out.endRow();
        }
        state.counters["rows"] = double(rows);
    }
    bench_support::reportBare(state, "save", cpu.seconds(), 0, double(rows));
    QFile::remove(path);
}
BENCHMARK(BM_BareSave)->Unit(benchmark::kMillisecond)->Iterations(1);

void breakDownInWindow(benchmark::State& state, bool save) {
    const QString path = folder().filePath(QStringLiteral("seven.txt"));
    const QString saved = folder().filePath(QStringLiteral("saved.txt"));
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = window();
        load(*w, path);
        w->Option1[4]->setChecked(true);  // 6
        if (save) {
            w->Command3D2->click();
            QCoreApplication::processEvents();
            plat::DialogScript::queueFileName(saved);
        }
        const StepMeasure measure;
        state.ResumeTiming();
        seconds += cpuOf([&] {
            (save ? w->Command3D4 : w->Command3D2)->click();
            QCoreApplication::processEvents();
            benchmark::DoNotOptimize(w->List2->List(0));  // as List2 shows it: sorted
        });
        state.PauseTiming();
        measure.report(state, w->SubRows.count(), double(w->SubRows.bytesUsed()));
        w.reset();
        QFile::remove(saved);
        state.ResumeTiming();
    }
    const std::string bare = save ? std::string("save") : "breakdown " + std::to_string(kLargestRows) + "x7";
    bench_support::reportRatio(state, bare, seconds / double(state.iterations()), 0, double(kLargestRows) * 7);
}
void BM_WindowBreaksDown(benchmark::State& state) { breakDownInWindow(state, false); }
BENCHMARK(BM_WindowBreaksDown)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_WindowSaves(benchmark::State& state) { breakDownInWindow(state, true); }
BENCHMARK(BM_WindowSaves)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::initApplication(app, QStringLiteral("unfold"));
    plat::DialogScript::enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

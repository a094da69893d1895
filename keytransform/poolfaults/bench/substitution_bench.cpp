// A key of 30 000, 300 000 or 367 920 rows of 13 cells with the 13-row base
// key: 390 000, 3 900 000 or 4 782 960 rows (the largest key less nine)
// substituted, sorted and cleared of repeats, beside a bare loop that builds
// the same rows into a plain vector, sorts it and makes it unique.
// peak_bytes_per_row is the run's peak heap over the result's rows;
// ns_per_key_row shows whether the work grows faster than the key. Then the
// window's steps, each as its button runs it: "Kalvex kulcs" with the full
// system of 14 events (4 782 969 rows), "Behelyettesít" and "Ment" at the
// largest substitution, beside bare loops (read and parse with the outcome
// figures; write the rows' text). resident_bytes_per_row is a step's growth
// of the process's resident memory (Qt's strings included).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <memory>

#include "common/bench/step_measure.h"
#include "common/text_file.h"
#include "forms/key_catalogue_window.h"
#include "keytransform/poolfaults/base_substitution.h"
#include "keytransform/poolfaults/poolfaults_window.h"
#include "keytransform/poolfaults/shipped_base_keys.h"
#include "platform/app.h"
#include "platform/dialogs.h"

namespace {

QStringList faultKeyLines(int rows) {
    QStringList lines;
    for (int r = 0; r < rows; ++r) {
        QString row;
        for (int c = 0; c < 13; ++c)
            row += QStringLiteral("%1:%2 ").arg(c + 1, 3, 10, QChar(u'0')).arg(QChar(u"HDV"[(r >> c) % 3 == 0 ? 0 : (r / (c + 1)) % 3]));
        lines.append(row);
    }
    return lines;
}

poolfaults::FaultKey faultKey(int rows) { return *poolfaults::loadFaultKey(faultKeyLines(rows)).key; }

poolfaults::BaseKey baseKey() { return poolfaults::loadBaseKey(poolfaults::shippedBaseKeys().front().lines).base; }

void BM_Substitute(benchmark::State& state) {
    const int keyRows = int(state.range(0));
    const poolfaults::FaultKey key = faultKey(keyRows);
    const poolfaults::BaseKey base = baseKey();
    for (auto _ : state) {
        kx::SortedRows rows;
        const bench_support::HeapPeakScope heap;
        poolfaults::substitute(key, base, rows);
        benchmark::DoNotOptimize(rows.count());
        state.counters["bytes_per_row"] = double(rows.bytesUsed()) / double(keyRows * base.positions.size());
        state.counters["result_rows"] = double(rows.count());
        state.counters["peak_bytes_per_row"] = double(heap.bytes()) / double(rows.count());
    }
    state.counters["ns_per_key_row"] =
        benchmark::Counter(double(keyRows) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Substitute)->Arg(30000)->Arg(300000)->Arg(367920)->Unit(benchmark::kMillisecond)->Iterations(1);

// What any substitution must do: each key row's cells as two-byte codes
// (serial * 4 + D 0, H 1, V 2), for every base row the codes at its positions
// packed twelve bits a cell into three words, and all rows sorted and made
// unique.
void BM_BareSubstitute(benchmark::State& state) {
    const int keyRows = int(state.range(0));
    const poolfaults::FaultKey key = faultKey(keyRows);
    const poolfaults::BaseKey base = baseKey();
    constexpr int kRank[4] = {1, 1, 0, 2};
    std::vector<quint16> codes;
    std::vector<kx::KeyCell> cells;
    for (int i = 0; i < keyRows; ++i) {
        key.lines.cellsInto(i, cells);
        for (const kx::KeyCell& c : cells) codes.push_back(quint16(c.serial * 4 + kRank[c.column]));
    }
    const std::size_t m = cells.size();  // every row's
    const std::size_t p = std::size_t((base.lines.front().size() + 1) / 3);
    using Row = std::array<quint64, 3>;
    for (auto _ : state) {
        const bench_support::HeapPeakScope heap;
        std::vector<Row> out;
        out.reserve(std::size_t(keyRows) * base.positions.size());
        for (int i = 0; i < keyRows; ++i) {
            const quint16* row0 = codes.data() + std::size_t(i) * m;
            for (const auto& positions : base.positions) {
                Row row{};
                for (std::size_t j = 0; j < p; ++j)
                    row[j / 5] |= quint64(row0[positions[j] - 1] + 1) << (4 + 12 * (4 - j % 5));
                out.push_back(row);
            }
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        benchmark::DoNotOptimize(out.data());
        state.counters["result_rows"] = double(out.size());
        state.counters["peak_bytes_per_row"] = double(heap.bytes()) / double(out.size());
    }
    state.counters["ns_per_key_row"] =
        benchmark::Counter(double(keyRows) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareSubstitute)->Arg(30000)->Arg(300000)->Arg(367920)->Unit(benchmark::kMillisecond)->Iterations(1);

// --- the window ---

constexpr int kLargestKeyRows = 367920;  // times 13 base rows

const QTemporaryDir& folder() {
    static QTemporaryDir dir;
    static bool written = false;
    if (!written) {
        written = true;
        QDir(dir.path()).mkpath(poolfaults::kBaseKeyFolder);
        const QString base = dir.filePath(poolfaults::kBaseKeyFolder) + u'/';
        for (const auto& key : poolfaults::shippedBaseKeys()) kx::writeLines(base + key.name, key.lines);
        kx::writeLines(base + poolfaults::kBaseKeyCatalogue, poolfaults::shippedCatalogue());
        kx::writeLines(dir.filePath(QStringLiteral("key.txt")), faultKeyLines(kLargestKeyRows));
    }
    return dir;
}

using bench_support::StepMeasure;

std::unique_ptr<poolfaults::Form1> window() {
    auto w = std::make_unique<poolfaults::Form1>(folder().path());
    w->show();
    QCoreApplication::processEvents();
    return w;
}

void loadKey(poolfaults::Form1& w, const QString& path) {
    plat::DialogScript::queueFileName(path);
    w.Command3D1->click();
    QCoreApplication::processEvents();
}

// The catalogue's line of the 13-row base key.
void chooseBase(poolfaults::Form1& w) {
    const int line = int(poolfaults::shippedCatalogue().indexOf(
        QRegularExpression(QStringLiteral("^13_12_13\\.txt.*"))));
    plat::DialogScript::queueFormAction([line](QDialog& d) {
        auto& cat = static_cast<forms::KeyCatalogueWindow&>(d);
        cat.List1->setListIndex(line);
        cat.List1_Click();
        cat.Command3D1_Click();
    });
    w.Command3D2->click();
    QCoreApplication::processEvents();
}

// The bytes and rows of the full system's key file each run takes, so that
// its line shows its throughput.
void countFullSystemThroughput(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() * QFileInfo(bench_support::fullSystemKeyFile()).size());
    state.SetItemsProcessed(state.iterations() * bench_support::kFullSystemRows);
}

// What the load must do: the bytes read and parsed into codes (registered
// first, so that the load beside it gives its ratio_to_bare).
void BM_BareReadAndParse(benchmark::State& state) {
    bench_support::bareReadAndParseFullSystem(state);
    countFullSystemThroughput(state);
}
BENCHMARK(BM_BareReadAndParse)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_WindowLoadsTheKey(benchmark::State& state) {
    const QString path = bench_support::fullSystemKeyFile();
    double seconds = 0;  // the step's own CPU time, the window made and dropped apart
    for (auto _ : state) {
        state.PauseTiming();
        auto w = window();
        const StepMeasure measure;
        state.ResumeTiming();
        const double start = bench_support::threadCpuSeconds();
        loadKey(*w, path);
        seconds += bench_support::threadCpuSeconds() - start;
        state.PauseTiming();
        measure.report(state, w->key().rows());
        w.reset();
        state.ResumeTiming();
    }
    bench_support::reportRatio(state, "read", seconds / double(std::max<benchmark::IterationCount>(1, state.iterations())),
                               double(QFileInfo(path).size()), bench_support::kFullSystemRows);
    countFullSystemThroughput(state);
}
BENCHMARK(BM_WindowLoadsTheKey)->Unit(benchmark::kMillisecond)->Iterations(2);


void substituteInWindow(benchmark::State& state, bool save) {
    const QString saved = folder().filePath(QStringLiteral("saved.txt"));
    for (auto _ : state) {
        state.PauseTiming();
        auto w = window();
        loadKey(*w, folder().filePath(QStringLiteral("key.txt")));
        chooseBase(*w);
        if (save) {
            w->Command3D3->click();
            QCoreApplication::processEvents();
            // a shown window sorts the result at its first paint, which this
            // window never gets: read a row as that paint would
            (void)w->List3->List(0);
            plat::DialogScript::queueFileName(saved);
        }
        const StepMeasure measure;
        state.ResumeTiming();
        (save ? w->Command3D5 : w->Command3D3)->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        measure.report(state, double(w->key().rows()) * double(w->base().lines.size()));
        state.counters["result_rows"] = w->List3->ListCount();
        w.reset();
        QFile::remove(saved);
        state.ResumeTiming();
    }
}
void BM_WindowSubstitutes(benchmark::State& state) { substituteInWindow(state, false); }
BENCHMARK(BM_WindowSubstitutes)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_WindowSaves(benchmark::State& state) { substituteInWindow(state, true); }
BENCHMARK(BM_WindowSaves)->Unit(benchmark::kMillisecond)->Iterations(1);

// The save: the largest substitution's rows, unique and sorted, as twelve
// two-byte codes each, written as their text ("ddd:L " cells, CR LF) in
// blocks into a file.
void BM_BareSave(benchmark::State& state) {
    const poolfaults::FaultKey key = faultKey(kLargestKeyRows);
    const poolfaults::BaseKey base = baseKey();
    constexpr int kRank[4] = {1, 1, 0, 2};
    constexpr std::size_t p = 12;
    std::vector<std::array<quint16, p>> rows;
    std::vector<kx::KeyCell> cells;
    for (int i = 0; i < kLargestKeyRows; ++i) {
        key.lines.cellsInto(i, cells);
        for (const auto& positions : base.positions) {
            std::array<quint16, p> row{};
            for (std::size_t j = 0; j < p; ++j) {
                const kx::KeyCell& c = cells[positions[j] - 1];
                row[j] = quint16(c.serial * 4 + kRank[c.column]);
            }
            rows.push_back(row);
        }
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const QString path = folder().filePath(QStringLiteral("bare.txt"));
    for (auto _ : state) {
        bench_support::BareRowWriter out(path);
        for (const auto& row : rows) {
            for (const quint16 code : row) out.cell(code, true);
            out.endRow();
        }
        state.counters["rows"] = double(rows.size());
    }
    QFile::remove(path);
}
BENCHMARK(BM_BareSave)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::initApplication(app, QStringLiteral("poolfaults"));
    plat::DialogScript::enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// keymultiply's steps at their largest, each beside a bare loop doing the
// same work on compact arrays, in one run:
// - "Összeszorzás" at its limit: 176 rows of 7 events times 186 rows of 7
//   other events (32 736 pairs), each pair's cells sorted and tested for a
//   shared event, the result in the sorted List3 as it shows;
// - the loads, "Összeadás" (key I the full system of 14 events, 4 782 969
//   rows, key II empty, so that no row passes the union's count), "Dupla
//   ki.", the back-copy and "Állományba m." on that union, each through the
//   window as its button runs it.
// Each bare loop runs before its steps and keeps its CPU time, so that every
// step prints its ratio_to_bare with the bare loop's own rows a second.
// heap_bytes_per_row is the step's peak heap (operator new) over the rows,
// resident_bytes_per_row its growth of the process's resident memory (Qt's
// strings included), list_bytes_per_row what the window's own list of the
// rows holds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "common/bench/step_measure.h"
#include "common/flat_buffer.h"
#include "common/sorted_rows.h"
#include "keytransform/keymultiply/key_product.h"
#include "keytransform/keymultiply/keymultiply_window.h"
#include "platform/app.h"
#include "platform/dialogs.h"

namespace {

using bench_support::StepMeasure;

kx::KeyRows key(int rows, int firstEvent) {
    kx::KeyRows out;
    std::vector<kx::KeyCell> cells(7);
    for (int r = 0; r < rows; ++r) {
        // the events in falling order, so that every pair must be sorted
        for (int e = 0; e < 7; ++e) cells[std::size_t(e)] = {qint16(firstEvent + 6 - e), qint8(1 + (r / (e + 1)) % 3)};
        out.addRow(cells, false, false);
    }
    return out;
}

const QTemporaryDir& folder() {
    static QTemporaryDir dir;
    static bool written = false;
    if (!written) {
        written = true;
        const auto write = [](const QString& name, const kx::KeyRows& rows) {
            QStringList lines;
            for (int i = 0; i < rows.count(); ++i) lines << rows.line(i);
            kx::writeLines(dir.filePath(name), lines);
        };
        write(QStringLiteral("one.txt"), key(176, 1));
        write(QStringLiteral("two.txt"), key(186, 8));
        kx::writeLines(dir.filePath(QStringLiteral("empty.txt")), {});
        kx::writeLines(dir.filePath(QStringLiteral("last.txt")), {QStringLiteral("020:H ")});
    }
    return dir;
}

QString file(const char* name) { return folder().filePath(QString::fromLatin1(name)); }

// A window with key I and key II loaded from the files named.
std::unique_ptr<keymultiply::Form1> loaded(const QString& one, const QString& two) {
    auto w = std::make_unique<keymultiply::Form1>(folder().path());
    w->show();
    plat::DialogScript::queueFileName(one);
    w->Command3D1->click();
    plat::DialogScript::queueFileName(two);
    w->Command3D2->click();
    QCoreApplication::processEvents();
    return w;
}

// The CPU time of one run of a step.
template <class Step>
double cpuOf(Step&& step) {
    const double start = bench_support::threadCpuSeconds();
    step();
    return bench_support::threadCpuSeconds() - start;
}

// The key rows' codes (serial * 4 + column - 1: H 0, D 1, V 2) as codes in
// text order (serial * 4 + D 0, H 1, V 2): H and D swapped.
quint16 textOrderCode(quint16 code) { return quint16((code & ~3u) | ((code & 3u) < 2 ? (code & 1u) ^ 1u : 2u)); }
quint16 keyRowCode(quint16 code) { return textOrderCode(code); }

// Each cell a two-byte code in text order: every row's seven codes sorted
// once, every pair's fourteen merged, tested for a shared event, packed
// twelve bits a cell into three words, and all rows sorted.
// (Each bare loop's work is a function of its own, so that callgrind's
// --toggle-collect counts it alone.)
[[gnu::noinline]] std::size_t bareProduct(const kx::KeyRows& one, const kx::KeyRows& two) {
    const auto factors = [](const kx::KeyRows& rows) {
        std::vector<std::array<quint16, 7>> out(std::size_t(rows.count()));
        for (int r = 0; r < rows.count(); ++r) {
            const std::span<const quint16> codes = rows.plainCellCodes(r);
            auto& row = out[std::size_t(r)];
            for (std::size_t e = 0; e < 7; ++e) row[e] = textOrderCode(codes[e]);
            std::sort(row.begin(), row.end());
        }
        return out;
    };
    using Row = std::array<quint64, 3>;
    const auto a = factors(one), b = factors(two);
    std::vector<Row> out;
    out.reserve(a.size() * b.size());
    std::array<quint16, 14> cells{};
    for (const auto& x : a)
        for (const auto& y : b) {
            std::merge(x.begin(), x.end(), y.begin(), y.end(), cells.begin());
            bool overlap = false;
            for (std::size_t j = 1; j < cells.size(); ++j) overlap |= (cells[j] >> 2) == (cells[j - 1] >> 2);
            if (overlap) continue;
            Row row{};
            for (std::size_t j = 0; j < cells.size(); ++j)
                row[j / 5] |= quint64(cells[j] + 1) << (4 + 12 * (4 - j % 5));
            out.push_back(row);
        }
    std::sort(out.begin(), out.end());
    benchmark::DoNotOptimize(out.data());
    return out.size();
}

void BM_BareProductAtTheLimit(benchmark::State& state) {
    const kx::KeyRows one = key(176, 1), two = key(186, 8);
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) state.counters["rows"] = double(bareProduct(one, two));
    bench_support::reportBare(state, "product", cpu.seconds(), 0, double(one.count()) * double(two.count()));
}
BENCHMARK(BM_BareProductAtTheLimit)->Unit(benchmark::kMillisecond);

void BM_ProductAtTheLimit(benchmark::State& state) {
    const kx::KeyRows one = key(176, 1), two = key(186, 8);
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        kx::SortedRows result;
        keymultiply::multiply(one, two, false, result);
        benchmark::DoNotOptimize(result.line(0));
        state.counters["rows"] = double(result.count());
    }
    bench_support::reportRatio(state, "product", cpu.seconds(), 0, double(one.count()) * double(two.count()));
}
BENCHMARK(BM_ProductAtTheLimit)->Unit(benchmark::kMillisecond);

// The paints a widget has had.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The button and the paint of List3's lines that follows it, each run until
// List3 has painted once (with the window's other repaints); the handler
// with the sort of the rows that the paint's first read makes is
// handler_ratio_to_bare. The paint lays out each line it shows once, to
// measure and to draw it, at any number of rows; the list's bars, whose
// ranges stay as they were, are not painted again.
void BM_WindowProductAtTheLimit(benchmark::State& state) {
    auto w = loaded(file("one.txt"), file("two.txt"));
    const PaintCount list3(*w->List3->viewport());
    const bench_support::CpuPerIteration cpu(state);
    double handler = 0;
    for (auto _ : state) {
        handler += cpuOf([&] {
            w->Command3D3->click();
            benchmark::DoNotOptimize(w->Result.line(0));
        });
        // a paint that is due may wait for a later pass of the event loop
        const int before = list3.paints;
        for (int pass = 0; pass < 100 && list3.paints == before; ++pass) QCoreApplication::processEvents();
    }
    bench_support::reportRatio(state, "product", cpu.seconds(), 0, double(w->Result.count()));
    if (const auto bare = bench_support::bareSeconds().find("product"); bare != bench_support::bareSeconds().end())
        state.counters["handler_ratio_to_bare"] = handler / double(state.iterations()) / bare->second;
    state.counters["rows"] = double(w->Result.count());
}
BENCHMARK(BM_WindowProductAtTheLimit)->Unit(benchmark::kMillisecond);

// --- the full system of 14 events as key I ---

void BM_BareReadAndParse(benchmark::State& state) { bench_support::bareReadAndParseFullSystem(state); }
BENCHMARK(BM_BareReadAndParse)->Unit(benchmark::kMillisecond)->Iterations(1);

void loadKey(benchmark::State& state, bool keyOne) {
    const QString path = bench_support::fullSystemKeyFile();
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<keymultiply::Form1>(folder().path());
        w->show();
        QCoreApplication::processEvents();
        const StepMeasure measure;
        plat::DialogScript::queueFileName(path);
        state.ResumeTiming();
        seconds += cpuOf([&] {
            (keyOne ? w->Command3D1 : w->Command3D2)->click();
            QCoreApplication::processEvents();
        });
        state.PauseTiming();
        const kx::KeyRows& rows = keyOne ? w->KeyI.rows : w->KeyII;
        measure.report(state, rows.count(), double(rows.bytesUsed()));
        w.reset();
        state.ResumeTiming();
    }
    bench_support::reportRatio(state, "read", seconds / double(state.iterations()), double(QFileInfo(path).size()),
                               bench_support::kFullSystemRows);
}
void BM_WindowLoadsKeyI(benchmark::State& state) { loadKey(state, true); }
BENCHMARK(BM_WindowLoadsKeyI)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_WindowLoadsKeyII(benchmark::State& state) { loadKey(state, false); }
BENCHMARK(BM_WindowLoadsKeyII)->Unit(benchmark::kMillisecond)->Iterations(1);

std::vector<quint16> fullSystemCodes();

// The type guard's work bare: every row's codes read for its length.
void BM_BareProductOfTheLargestKey(benchmark::State& state) {
    const std::vector<quint16> codes = fullSystemCodes();
    constexpr std::size_t kRow = bench_support::kFullSystemEvents;
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        std::size_t most = 0;
        for (std::size_t start = 0; start < codes.size(); start += kRow) {
            std::size_t n = 0;
            while (n < kRow && codes[start + n] != 0xFFFF) ++n;
            most = std::max(most, n);
        }
        benchmark::DoNotOptimize(most);
        state.counters["rows"] = double(codes.size() / kRow);
    }
    bench_support::reportBare(state, "longest row", cpu.seconds(), 0, bench_support::kFullSystemRows);
}
BENCHMARK(BM_BareProductOfTheLargestKey)->Unit(benchmark::kMillisecond);

// "Összeszorzás" with the full system as key I and one row as key II: the
// type guard takes the longest row of key I known from its load, and
// refuses (14 and 1 cells).
void BM_WindowProductOfTheLargestKey(benchmark::State& state) {
    auto w = loaded(bench_support::fullSystemKeyFile(), file("last.txt"));
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        w->Command3D3->click();
        QCoreApplication::processEvents();
    }
    bench_support::reportRatio(state, "longest row", cpu.seconds(), 0, bench_support::kFullSystemRows);
    state.counters["rows"] = double(w->KeyI.count());
}
BENCHMARK(BM_WindowProductOfTheLargestKey)->Unit(benchmark::kMillisecond);

// The full system's rows as two-byte codes in text order, one flat array.
std::vector<quint16> fullSystemCodes() {
    std::vector<quint16> codes;
    codes.reserve(std::size_t(bench_support::kFullSystemRows) * bench_support::kFullSystemEvents);
    std::array<int, bench_support::kFullSystemEvents> pick{};
    constexpr int kRank[3] = {1, 0, 2};  // H, D, V
    for (int r = 0; r < bench_support::kFullSystemRows; ++r) {
        for (int e = 0; e < bench_support::kFullSystemEvents; ++e)
            codes.push_back(quint16((e + 1) * 4 + kRank[pick[std::size_t(e)]]));
        for (int e = bench_support::kFullSystemEvents - 1; e >= 0 && ++pick[std::size_t(e)] == 3; --e)
            pick[std::size_t(e)] = 0;
    }
    return codes;
}

using Packed = std::array<quint64, 3>;
constexpr std::size_t kCells = bench_support::kFullSystemEvents;

std::vector<Packed> packed(const std::vector<quint16>& codes) {
    std::vector<Packed> out(codes.size() / kCells);
    for (std::size_t r = 0; r < out.size(); ++r)
        for (std::size_t j = 0; j < kCells; ++j)
            out[r][j / 5] |= quint64(codes[r * kCells + j] + 1) << (4 + 12 * (4 - j % 5));
    return out;
}

// The union: every row's codes as key I holds them (H 0, D 1, V 2) put in
// text order and packed into room reserved once, sorted, made unique.
[[gnu::noinline]] std::size_t bareUnion(const std::vector<quint16>& codes) {
    std::vector<Packed> rows;
    kx::reserveLarge(rows, codes.size() / kCells);
    for (std::size_t start = 0; start < codes.size(); start += kCells) {
        Packed row{};
        for (std::size_t j = 0; j < kCells; ++j)
            row[j / 5] |= quint64(textOrderCode(codes[start + j]) + 1) << (4 + 12 * (4 - j % 5));
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    benchmark::DoNotOptimize(rows.data());
    return rows.size();
}

void BM_BareUnion(benchmark::State& state) {
    std::vector<quint16> codes = fullSystemCodes();
    for (quint16& c : codes) c = keyRowCode(c);
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        const bench_support::HeapPeakScope heap;
        const std::size_t rows = bareUnion(codes);
        state.counters["rows"] = double(rows);
        state.counters["heap_bytes_per_row"] = double(heap.bytes()) / double(rows);
    }
    bench_support::reportBare(state, "union", cpu.seconds(), 0, bench_support::kFullSystemRows);
}
BENCHMARK(BM_BareUnion)->Unit(benchmark::kMillisecond)->Iterations(1);

// "Dupla ki.": one pass over sorted packed rows.
void BM_BareDoubleOut(benchmark::State& state) {
    std::vector<Packed> rows = packed(fullSystemCodes());
    std::sort(rows.begin(), rows.end());
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        benchmark::DoNotOptimize(rows.data());
        state.counters["rows"] = double(rows.size());
    }
    bench_support::reportBare(state, "double out", cpu.seconds(), 0, bench_support::kFullSystemRows);
}
BENCHMARK(BM_BareDoubleOut)->Unit(benchmark::kMillisecond)->Iterations(1);

// The back-copy: the packed rows unpacked, as key I holds its codes (H 0,
// D 1, V 2), into fresh room asked for huge pages as the key rows' is and
// not cleared first.
[[gnu::noinline]] void bareBackCopy(const std::vector<Packed>& rows) {
    // new room, as key I gives its room up when the result replaces it
    kx::FlatBuffer<quint16> codes;
    quint16* out = codes.grow(rows.size() * kCells);
    for (const Packed& row : rows)
        for (std::size_t j = 0; j < kCells; ++j)
            *out++ = keyRowCode(quint16(((row[j / 5] >> (4 + 12 * (4 - j % 5))) & 0xFFF) - 1));
    benchmark::DoNotOptimize(codes.data());
}

void BM_BareBackCopy(benchmark::State& state) {
    std::vector<Packed> rows = packed(fullSystemCodes());
    std::sort(rows.begin(), rows.end());
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        const bench_support::HeapPeakScope heap;
        bareBackCopy(rows);
        state.counters["rows"] = double(rows.size());
        state.counters["heap_bytes_per_row"] = double(heap.bytes()) / double(rows.size());
    }
    bench_support::reportBare(state, "back-copy", cpu.seconds(), 0, bench_support::kFullSystemRows);
}
BENCHMARK(BM_BareBackCopy)->Unit(benchmark::kMillisecond)->Iterations(1);

// The save: every packed row written as its text ("ddd:L " cells, CR LF) in
// blocks into a file.
void BM_BareSave(benchmark::State& state) {
    std::vector<Packed> rows = packed(fullSystemCodes());
    std::sort(rows.begin(), rows.end());
    const QString path = folder().filePath(QStringLiteral("bare.txt"));
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        bench_support::BareRowWriter out(path);
        for (const Packed& row : rows) {
            for (std::size_t j = 0; j < kCells; ++j) out.cell(unsigned((row[j / 5] >> (4 + 12 * (4 - j % 5))) & 0xFFF) - 1, true);
            out.endRow();
        }
        state.counters["rows"] = double(rows.size());
    }
    bench_support::reportBare(state, "save", cpu.seconds(), 0, bench_support::kFullSystemRows);
    QFile::remove(path);
}
BENCHMARK(BM_BareSave)->Unit(benchmark::kMillisecond)->Iterations(1);

enum class Step { Union, DoubleOut, BackCopy, Save };

// The union of the full system with an empty key II, then the step.
void onTheUnion(benchmark::State& state, Step step) {
    const QString path = bench_support::fullSystemKeyFile();
    const QString saved = folder().filePath(QStringLiteral("saved.txt"));
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = loaded(path, file("empty.txt"));
        if (step != Step::Union) {
            w->Command3D6->click();
            QCoreApplication::processEvents();
        }
        const double rows = step == Step::Union ? w->KeyI.count() : w->Result.count();
        // a shown window sorts the union at its first paint, which this
        // window never gets: read a row as that paint would, before the save
        if (step == Step::Save) (void)w->Result.line(0);
        const StepMeasure measure;
        if (step == Step::Save) plat::DialogScript::queueFileName(saved);
        state.ResumeTiming();
        seconds += cpuOf([&] {
            switch (step) {
            case Step::Union: w->Command3D6->click(); break;
            case Step::DoubleOut: w->SSCommand1->click(); break;
            case Step::BackCopy: w->Command3D7->click(); break;
            case Step::Save: w->Command3D4->click(); break;
            }
            QCoreApplication::processEvents();
        });
        state.PauseTiming();
        measure.report(state, rows, step == Step::BackCopy ? double(w->KeyI.rows.bytesUsed())
                                                           : double(w->Result.bytesUsed()));
        w.reset();
        QFile::remove(saved);
        state.ResumeTiming();
    }
    static const char* const kFloors[] = {"union", "double out", "back-copy", "save"};
    bench_support::reportRatio(state, kFloors[int(step)], seconds / double(state.iterations()), 0,
                               bench_support::kFullSystemRows);
}
void BM_WindowUnion(benchmark::State& state) { onTheUnion(state, Step::Union); }
BENCHMARK(BM_WindowUnion)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_WindowDoubleOut(benchmark::State& state) { onTheUnion(state, Step::DoubleOut); }
BENCHMARK(BM_WindowDoubleOut)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_WindowBackCopy(benchmark::State& state) { onTheUnion(state, Step::BackCopy); }
BENCHMARK(BM_WindowBackCopy)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_WindowSave(benchmark::State& state) { onTheUnion(state, Step::Save); }
BENCHMARK(BM_WindowSave)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::initApplication(app, QStringLiteral("keymultiply"));
    plat::DialogScript::enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

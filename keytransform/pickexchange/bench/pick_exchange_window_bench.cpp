// The pick-exchange window as a user drives it, each step until the window
// has shown its lists, at the largest key each step gives or takes
// (4 782 969 rows), beside a bare loop doing the same work on compact arrays:
//
//   "Kulcs betölt"   the full system of 14 events;
//   "CSERÉL" of lotswaptype: 4 782 969 rows of events 2 to 14 (each row three
//                    times), 002:H exchanged for 001:H and 015:V;
//   "CSERÉL" of lotswapcol: 001:H and the full system of events 2 to 14
//                    (1 594 323 rows), 001:H exchanged for 001:D, H and V;
//   "VISSZA - új csere" and "Uj kulcs ment" after lotswapcol's exchange,
//                    "VISSZA" after lotswaptype's.
//
// The window starts on the demo folder's offer (its first events' odds are
// all that the clicks read). peak_B_per_row is the step's peak resident
// memory over its rows (Qt's strings counted), kept_B_per_row what stays
// resident after it. Each bare loop runs before its steps and prints its
// rows a second (bare_rows_per_s); each step its CPU time over the bare
// loop's (ratio_to_bare). The bare loops ask for their room as the lists
// do (kx::reserveLarge: huge pages where the system gives them), so that
// both fault in fresh memory alike.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>

#include "common/bench/bare_ratio.h"
#include "common/bench/window_step.h"
#include "common/flat_buffer.h"
#include "keytransform/pickexchange/pick_exchange_window.h"
#include "platform/app.h"
#include "platform/dialogs.h"

using namespace pickexchange;
using namespace bench_support;

namespace {

constexpr int kEvents = 40;  // the demo offer's
constexpr int kLargest = 4782969;

const SystemKey kFull14{QStringLiteral("kalvex_full_system_14.txt"), {}, 1, 14, kLargest};
const SystemKey kThirteen{QStringLiteral("kalvex_system_2_14_thrice.txt"), {}, 2, 13, kLargest, 3};
const SystemKey kLed{QStringLiteral("kalvex_system_001H_2_14.txt"), QStringLiteral("001:H "), 2, 13, 1594323};

// The demo folder's offer files, once.
const QTemporaryDir& folder() {
    static QTemporaryDir dir;
    static const bool copied = [] {
        for (const char* name : {"kalvex.dat", "azonosito.txt", "kalvex.txt"})
            if (!QFile::copy(QStringLiteral(KALVEX_DEMO_FOLDER "/") + QLatin1String(name), dir.filePath(QLatin1String(name))))
                qFatal("no demo offer");
        return true;
    }();
    (void)copied;
    return dir;
}

std::unique_ptr<Form1> window(bool type) {
    auto w = std::make_unique<Form1>(type ? lotswaptypeVariant() : lotswapcolVariant(), folder().path());
    w->Form_Load();
    w->show();
    QCoreApplication::processEvents();
    return w;
}

void load(Form1& w, const SystemKey& key) {
    plat::DialogScript::queueFileName(systemKeyFile(key));
    w.Command3D1->click();
    QCoreApplication::processEvents();
}

// lotswaptype: 002:H for 001:H and 015:V; lotswapcol: 001:H for its three
// outcomes.
std::unique_ptr<Form1> marked(bool type) {
    auto w = window(type);
    load(*w, type ? kThirteen : kLed);
    w->Picture1_Click(0);
    w->Grid1->userClick(type ? 2 : 1, 1);
    w->Picture2_Click();
    if (type) {
        w->Grid1->userClick(1, 1);
        w->Grid1->userClick(15, 3);
    } else {
        for (int column = 1; column <= 3; ++column) w->Grid1->userClick(1, column);
    }
    return w;
}

// "CSERÉL" until List3 is shown: a shown window reads its first rows at its
// first paint, which sorts the new key (this window gets no paint).
void exchange(Form1& w) {
    w.Command3D5->click();
    (void)w.List3->List(0);
}

std::unique_ptr<Form1> exchanged(bool type) {
    auto w = marked(type);
    exchange(*w);
    QCoreApplication::processEvents();
    return w;
}

// The step's own CPU time beside its bare loop's (floor).
void runStep(benchmark::State& state, const std::function<std::unique_ptr<Form1>()>& prepare,
             const std::function<void(Form1&)>& step, const std::function<int(const Form1&)>& rows,
             const std::string& floor) {
    double seconds = 0;
    int shown = 0;
    runWindowStep<Form1>(state, prepare, [&](Form1& w) {
        const double start = threadCpuSeconds();
        step(w);
        QCoreApplication::processEvents();
        seconds += threadCpuSeconds() - start;
        shown = rows(w);
    }, rows);
    reportRatio(state, floor, seconds / double(std::max<benchmark::IterationCount>(1, state.iterations())), 0, shown);
}

// A bare loop's CPU time, kept as the floor of its steps.
void runBare(benchmark::State& state, const std::string& floor, const std::function<std::size_t()>& loop) {
    double seconds = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        const ResidentPeakScope resident;
        const double start = threadCpuSeconds();
        rows = loop();
        seconds += threadCpuSeconds() - start;
        state.counters["rows"] = double(rows);
        state.counters["peak_B_per_row"] = resident.bytes() / double(std::max<std::size_t>(rows, 1));
    }
    reportBare(state, floor, seconds / double(std::max<benchmark::IterationCount>(1, state.iterations())), 0,
               double(rows));
}

int loadedRows(const Form1& w) { return w.List1->ListCount(); }
int newRows(const Form1& w) { return w.List3->ListCount(); }

// The suite's floor of a key load: the file read in megabyte blocks and
// parsed into cell codes (the picks and events the window marks on top are
// left out, so the ratio is an upper bound).
void BM_BareWindowLoadsTheKey(benchmark::State& state) {
    const QString path = systemKeyFile(kFull14);
    runBare(state, "load", [&] { return bareReadAndParse(path, kLargest, 14); });
}
BENCHMARK(BM_BareWindowLoadsTheKey)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WindowLoadsTheKey(benchmark::State& state) {
    systemKeyFile(kFull14);
    runStep(state, [] { return window(false); }, [](Form1& w) { load(w, kFull14); }, loadedRows, "load");
}
BENCHMARK(BM_WindowLoadsTheKey)->Unit(benchmark::kMillisecond)->Iterations(1);

// The exchanges with nothing but what they must do: each row's codes with the
// swap pick's code replaced (by each replacement pick in turn, or by all of
// them, refused on two cells of one event), sorted, packed twelve bits a cell
// into three words, and all rows sorted (and, for the column exchange, made
// unique).
using Packed = std::array<quint64, 3>;

Packed pack(const std::vector<quint16>& codes) {
    Packed row{};
    for (std::size_t j = 0; j < codes.size(); ++j) row[j / 5] |= quint64(codes[j] + 1) << (4 + 12 * (4 - j % 5));
    row[2] |= 1;
    return row;
}

std::vector<Packed> bareExchange(const CompactKey& key, quint16 swap, const std::vector<quint16>& picks, bool type) {
    std::vector<Packed> out;
    kx::reserveLarge(out, type ? key.rows() : key.rows() * picks.size());
    std::vector<quint16> codes;
    const auto build = [&](std::size_t r, const quint16* with, std::size_t n) {
        codes.clear();
        for (std::size_t j = key.starts[r]; j < key.starts[r + 1]; ++j) {
            if (key.cells[j] != swap) codes.push_back(key.cells[j]);
            else codes.insert(codes.end(), with, with + n);
        }
        std::sort(codes.begin(), codes.end());
        for (std::size_t k = 1; k < codes.size(); ++k)
            if (codes[k - 1] / 4 == codes[k] / 4) return false;
        out.push_back(pack(codes));
        return true;
    };
    if (type) {
        for (std::size_t r = 0; r < key.rows(); ++r)
            if (!build(r, picks.data(), picks.size())) return {};
    } else {
        for (const quint16 pick : picks)
            for (std::size_t r = 0; r < key.rows(); ++r) build(r, &pick, 1);
    }
    std::sort(out.begin(), out.end());
    if (!type) out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void runBareExchange(benchmark::State& state, const std::string& floor, const SystemKey& file, quint16 swap,
                     const std::vector<quint16>& picks, bool type) {
    const CompactKey key = bareRead(systemKeyFile(file), std::size_t(file.rows), 14);
    runBare(state, floor, [&] {
        const std::vector<Packed> out = bareExchange(key, swap, picks, type);
        benchmark::DoNotOptimize(out.data());
        return out.size();
    });
}

void BM_BareWindowTypeExchange(benchmark::State& state) {
    runBareExchange(state, "type", kThirteen, compactCode(2, 'H'), {compactCode(1, 'H'), compactCode(15, 'V')}, true);
}
BENCHMARK(BM_BareWindowTypeExchange)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WindowTypeExchange(benchmark::State& state) {
    systemKeyFile(kThirteen);
    runStep(state, [] { return marked(true); }, exchange, newRows, "type");
}
BENCHMARK(BM_WindowTypeExchange)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareWindowColumnExchange(benchmark::State& state) {
    runBareExchange(state, "column", kLed, compactCode(1, 'H'),
                    {compactCode(1, 'D'), compactCode(1, 'H'), compactCode(1, 'V')}, false);
}
BENCHMARK(BM_BareWindowColumnExchange)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WindowColumnExchange(benchmark::State& state) {
    systemKeyFile(kLed);
    runStep(state, [] { return marked(false); }, exchange, newRows, "column");
}
BENCHMARK(BM_WindowColumnExchange)->Unit(benchmark::kMillisecond)->Iterations(1);

// The new key's rows become the loaded key's, in their order, with the picks
// and events they hold.
void BM_BareWindowBack(benchmark::State& state) {
    const CompactKey key = bareRead(systemKeyFile(kLed), 1594323, 14);
    const std::vector<Packed> newKey =
        bareExchange(key, compactCode(1, 'H'), {compactCode(1, 'D'), compactCode(1, 'H'), compactCode(1, 'V')}, false);
    runBare(state, "back", [&] {
        // the cells and where each row ends, in room made as the key rows make theirs
        kx::FlatBuffer<quint16> cells;
        kx::FlatBuffer<quint32> ends;
        cells.reserve(newKey.size() * 14);
        ends.reserve(newKey.size());
        std::vector<qint16> picks(4 * 1001, 0);
        for (const Packed& row : newKey) {
            quint16 codes[15];
            std::size_t n = 0;
            for (std::size_t w = 0; w < 3 && n == 5 * w; ++w)
                for (int k = 0; k < 5; ++k) {
                    const unsigned slot = unsigned(row[w] >> (4 + 12 * (4 - k))) & 0xFFF;
                    if (slot == 0) break;
                    codes[n++] = quint16(slot - 1);
                }
            std::memcpy(cells.grow(n), codes, n * sizeof(quint16));
            for (std::size_t j = 0; j < n; ++j) picks[codes[j]] = 1;
            ends.push_back(quint32(cells.size()));
        }
        std::vector<int> events;
        for (int e = 1; e <= kEvents; ++e)
            if (picks[std::size_t(e * 4)] + picks[std::size_t(e * 4 + 1)] + picks[std::size_t(e * 4 + 2)] > 0)
                events.push_back(e);
        benchmark::DoNotOptimize(events.data());
        benchmark::DoNotOptimize(cells.data());
        return ends.size();
    });
}
BENCHMARK(BM_BareWindowBack)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WindowBackAfterTheColumnExchange(benchmark::State& state) {
    systemKeyFile(kLed);
    runStep(state, [] { return exchanged(false); }, [](Form1& w) { w.Command3D6->click(); }, loadedRows, "back");
}
BENCHMARK(BM_WindowBackAfterTheColumnExchange)->Unit(benchmark::kMillisecond)->Iterations(1);

// lotswaptype's "VISSZA": the same back button over its new key.
void BM_WindowBackAfterTheTypeExchange(benchmark::State& state) {
    systemKeyFile(kThirteen);
    runStep(state, [] { return exchanged(true); }, [](Form1& w) { w.Command3D6->click(); }, loadedRows, "back");
}
BENCHMARK(BM_WindowBackAfterTheTypeExchange)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareWindowSave(benchmark::State& state) {
    const CompactKey key = bareRead(systemKeyFile(kFull14), kLargest, 14);
    const QString path = QDir(benchFolder()).filePath(QStringLiteral("kalvex_pickexchange_bare.txt"));
    runBare(state, "save", [&] {
        benchmark::DoNotOptimize(bareWrite(path, key));
        return key.rows();
    });
    QFile::remove(path);
}
BENCHMARK(BM_BareWindowSave)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WindowSavesTheNewKey(benchmark::State& state) {
    systemKeyFile(kLed);
    const auto shownExchange = [] { return exchanged(false); };
    const QString path = QDir(benchFolder()).filePath(QStringLiteral("kalvex_pickexchange_saved.txt"));
    runStep(state, shownExchange, [&](Form1& w) {
        plat::DialogScript::queueFileName(path);
        w.Command3D3->click();
    }, newRows, "save");
    QFile::remove(path);
}
BENCHMARK(BM_WindowSavesTheNewKey)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::initApplication(app, QStringLiteral("lotswapcol"));
    plat::DialogScript::enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

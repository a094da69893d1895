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
//                    "VISSZA" after lotswaptype's (rows of 14 and 13
//                    cells), each beside a bare loop over its own new key.
//
// The window starts on the demo folder's offer (its first events' odds are
// all that the clicks read). peak_B_per_row is the step's peak resident
// memory over its rows (Qt's strings counted), kept_B_per_row what stays
// resident after it. Each bare loop runs before its steps and prints its
// rows a second (bare_rows_per_s); each step its CPU time over the bare
// loop's (ratio_to_bare). The bare loops ask for their room as the lists
// do (kx::reserveLarge: huge pages where the system gives them), and each
// side of a pair starts its timed part after the same block of pages was
// touched and given back (settleFreshPages), so that both fault in fresh
// memory alike: the step would otherwise meet the pages its window's last
// key gave back, and the bare loop pages the host had taken back. Run warm
// as well (GLIBC_TUNABLES=glibc.malloc.mmap_max=0:
// glibc.malloc.trim_threshold=68719476736: the allocator keeps what it was
// given), both sides then on reused pages.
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
#include "common/bench/settled_pages.h"
#include "common/bench/window_step.h"
#include "common/flat_buffer.h"
#include "keytransform/pickexchange/bench/bare_exchange.h"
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

// More than a step writes at the largest key (the new key's packed rows and
// the loaded key's codes and places).
constexpr std::size_t kSettledBytes = std::size_t(kLargest) * 48;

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

// The step's own CPU time beside its bare loop's.
void runStep(benchmark::State& state, const std::function<std::unique_ptr<Form1>()>& prepare,
             const std::function<void(Form1&)>& step, const std::function<int(const Form1&)>& rows,
             const std::string& bare) {
    double seconds = 0;
    int shown = 0;
    const auto settled = [&] {
        auto w = prepare();
        settleFreshPages(kSettledBytes);
        return w;
    };
    runWindowStep<Form1>(state, settled, [&](Form1& w) {
        const double start = threadCpuSeconds();
        step(w);
        QCoreApplication::processEvents();
        seconds += threadCpuSeconds() - start;
        shown = rows(w);
    }, rows);
    reportRatio(state, bare, seconds / double(std::max<benchmark::IterationCount>(1, state.iterations())), 0, shown);
}

// A bare loop's CPU time, kept under its name for its steps.
void runBare(benchmark::State& state, const std::string& bare, const std::function<std::size_t()>& loop) {
    double seconds = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        settleFreshPages(kSettledBytes);
        state.ResumeTiming();
        const ResidentPeakScope resident;
        const double start = threadCpuSeconds();
        rows = loop();
        seconds += threadCpuSeconds() - start;
        state.counters["rows"] = double(rows);
        state.counters["peak_B_per_row"] = resident.bytes() / double(std::max<std::size_t>(rows, 1));
    }
    reportBare(state, bare, seconds / double(std::max<benchmark::IterationCount>(1, state.iterations())), 0,
               double(rows));
}

int loadedRows(const Form1& w) { return w.List1->ListCount(); }
int newRows(const Form1& w) { return w.List3->ListCount(); }

// The suite's bare loop of a key load: the file read in megabyte blocks and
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

// The exchanges with nothing but what they must do (bare_exchange.h): each
// row's swap pick taken out and the replacement picks (all of them, or each
// in turn) merged into place, refused on two cells of one event or more than
// 14, packed, and all rows sorted (and, for the column exchange, made
// unique).
using bare_exchange::Packed;

std::vector<Packed> bareExchange(const CompactKey& key, quint16 swap, const std::vector<quint16>& picks, bool type) {
    std::vector<Packed> out;
    kx::reserveLarge(out, type ? key.rows() : key.rows() * picks.size());
    std::array<quint16, 32> cells;
    const quint16* const all = key.cells.data();
    if (type) {
        for (std::size_t r = 0; r < key.rows(); ++r) {
            const quint16* const row = all + key.starts[r];
            const quint16* const end = all + key.starts[r + 1];
            const quint16* const at = std::find(row, end, swap);
            const std::size_t n = bare_exchange::exchange(row, end, at, picks.data(),
                                                          picks.data() + (at == end ? 0 : picks.size()), cells.data());
            if (n == 0 || n > 14) return {};
            out.push_back(bare_exchange::pack(cells.data(), n));
        }
    } else {
        for (std::size_t p = 0; p < picks.size(); ++p)
            for (std::size_t r = 0; r < key.rows(); ++r) {
                const quint16* const row = all + key.starts[r];
                const quint16* const end = all + key.starts[r + 1];
                const quint16* const at = std::find(row, end, swap);
                if (at == end && p > 0) continue;  // the same in every pass
                const std::size_t n = at == end ? bare_exchange::exchange(row, end, end, nullptr, nullptr, cells.data())
                                                : bare_exchange::exchangeOne(row, end, at, picks[p], cells.data());
                if (n == 0 || n > 14) return {};
                out.push_back(bare_exchange::pack(cells.data(), n));
            }
    }
    std::sort(out.begin(), out.end(), bare_exchange::Less{});
    if (!type) out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void runBareExchange(benchmark::State& state, const std::string& bare, const SystemKey& file, quint16 swap,
                     const std::vector<quint16>& picks, bool type) {
    const CompactKey key = bareRead(systemKeyFile(file), std::size_t(file.rows), 14);
    runBare(state, bare, [&] {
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
// and events they hold: each row's codes written where the rows keep them,
// where it ends, and a note for each pick, in one pass.
std::size_t bareBack(const std::vector<Packed>& newKey) {
    // the cells and where each row ends, in room made as the key rows make theirs
    kx::FlatBuffer<quint16> cells;
    kx::FlatBuffer<quint32> ends;
    cells.reserve(newKey.size() * 14 + 15);
    ends.reserve(newKey.size());
    std::vector<qint16> picks(4 * 1001, 0);
    for (const Packed& row : newKey) {
        quint16* const codes = cells.data() + cells.size();  // room for a row of 15 beyond the rows
        std::size_t n = 0;
        for (std::size_t w = 0; w < 3 && n == 5 * w; ++w)
            for (int k = 0; k < 5; ++k) {
                const unsigned slot = unsigned(row[w] >> (4 + 12 * (4 - k))) & 0xFFF;
                if (slot == 0) break;
                codes[n++] = quint16(slot - 1);
            }
        for (std::size_t j = 0; j < n; ++j) picks[codes[j]] = 1;
        cells.grow(n);  // inside the room: the codes stay where they were written
        ends.push_back(quint32(cells.size()));
    }
    std::vector<int> events;
    for (int e = 1; e <= kEvents; ++e)
        if (picks[std::size_t(e * 4)] + picks[std::size_t(e * 4 + 1)] + picks[std::size_t(e * 4 + 2)] > 0)
            events.push_back(e);
    benchmark::DoNotOptimize(events.data());
    benchmark::DoNotOptimize(cells.data());
    return ends.size();
}

void BM_BareWindowBack(benchmark::State& state) {
    const CompactKey key = bareRead(systemKeyFile(kLed), 1594323, 14);
    const std::vector<Packed> newKey =
        bareExchange(key, compactCode(1, 'H'), {compactCode(1, 'D'), compactCode(1, 'H'), compactCode(1, 'V')}, false);
    runBare(state, "back", [&] { return bareBack(newKey); });
}
BENCHMARK(BM_BareWindowBack)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WindowBackAfterTheColumnExchange(benchmark::State& state) {
    systemKeyFile(kLed);
    runStep(state, [] { return exchanged(false); }, [](Form1& w) { w.Command3D6->click(); }, loadedRows, "back");
}
BENCHMARK(BM_WindowBackAfterTheColumnExchange)->Unit(benchmark::kMillisecond)->Iterations(1);

// lotswaptype's new key: rows of 14 cells (those that held 002:H) and of 13.
void BM_BareWindowBackOfTheTypeExchange(benchmark::State& state) {
    const CompactKey key = bareRead(systemKeyFile(kThirteen), kLargest, 13);
    const std::vector<Packed> newKey =
        bareExchange(key, compactCode(2, 'H'), {compactCode(1, 'H'), compactCode(15, 'V')}, true);
    runBare(state, "back_type", [&] { return bareBack(newKey); });
}
BENCHMARK(BM_BareWindowBackOfTheTypeExchange)->Unit(benchmark::kMillisecond)->Iterations(1);

// lotswaptype's "VISSZA": the same back button over its new key.
void BM_WindowBackAfterTheTypeExchange(benchmark::State& state) {
    systemKeyFile(kThirteen);
    runStep(state, [] { return exchanged(true); }, [](Form1& w) { w.Command3D6->click(); }, loadedRows, "back_type");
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

// bankextend's steps over a whole key, each through the window as a user runs
// it on the demo folder's offer (most rows of 14 events pass 10^6), at the
// largest key each step gives or takes (4 782 969 rows), beside the
// tightest bare loop doing the same work on compact arrays of cell codes:
//
//   "Betölt"                the full system of 14 events, 4 782 969 rows;
//   "Fixek hozzádása"       that key with 015:H, 4 782 969 rows of 15 cells;
//   "Super Fixek hozzádása" the full system of 13 events with 014:H, D and V;
//   "Fix kétesély"          2 391 484 rows of the 14 events with 015:H and D;
//   "<- vissza"             after "Fixek hozzádása";
//   "Uj kulcs ment."        after "Fixek hozzádása".
//
// Each bare loop runs first and keeps its CPU time; the step beside it gives
// ratio_to_bare (its own CPU time, the window made and dropped apart, over
// the bare loop's) with the bare loop's rows a second. peak_B_per_row is the
// step's peak resident memory over its rows (Qt's strings counted),
// kept_B_per_row what stays resident after it.
//
// The building steps write 160 MB or so of new rows and odds into fresh
// pages. On a virtual machine the first touch of a page the host has not
// backed lately costs several times its clearing, so that which of the pair
// ran after memory was freed (a load, the key of the step before) decided
// its time: a bare loop took 88 to 520 ms on the same rows, and the step
// read 0.8x to 5.3x its bare loop from run to run. Each of the pair
// therefore starts its timed part after the same block (settledBytes) was
// touched and given back: both pay the clearing of their fresh pages, and
// neither the host's first touch.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "common/bench/bare_ratio.h"
#include "common/bench/settled_pages.h"
#include "common/bench/window_step.h"
#include "common/flat_buffer.h"
#include "keytransform/bankextend/bankextend_window.h"
#include "platform/app.h"
#include "platform/dialogs.h"

using namespace bench_support;

namespace {

constexpr int kLargest = 4782969;

const SystemKey kFull14{QStringLiteral("kalvex_full_system_14.txt"), {}, 1, 14, kLargest};
const SystemKey kFull13{QStringLiteral("kalvex_system_13.txt"), {}, 1, 13, 1594323};
const SystemKey kHalf14{QStringLiteral("kalvex_system_14_half.txt"), {}, 1, 14, kLargest / 2};

// The demo folder's offer files, as a player's folder holds them.
const QTemporaryDir& folder() {
    static QTemporaryDir dir;
    static const bool written = [] {
        for (const char* name : {"kalvex.dat", "azonosito.txt", "kalvex.txt"})
            QFile::copy(QStringLiteral(KALVEX_DEMO_FOLDER "/") + QLatin1String(name), dir.filePath(QLatin1String(name)));
        return true;
    }();
    (void)written;
    return dir;
}

// The demo offer's odds by cell code (serial * 4 + D 0, H 1, V 2).
std::vector<float> demoOddsByCode() {
    std::vector<float> odds(4 * 1001, 0.0f);
    QFile file(QStringLiteral(KALVEX_DEMO_FOLDER "/kalvex.txt"));
    if (!file.open(QIODevice::ReadOnly)) return odds;
    int serial = 1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> values = line.simplified().split(' ');
        if (values.size() < 3 || serial > 1000) continue;
        odds[std::size_t(serial * 4 + 1)] = values[0].toFloat();
        odds[std::size_t(serial * 4 + 0)] = values[1].toFloat();
        odds[std::size_t(serial * 4 + 2)] = values[2].toFloat();
        ++serial;
    }
    return odds;
}

using Form1 = bankextend::Form1;

// More than a building step writes at the largest key (15 codes and the
// odds a row, its marks, the odds list's room).
constexpr std::size_t kSettledBytes = std::size_t(kLargest) * 48;

void settleFreshPages(std::size_t bytes = kSettledBytes) { bench_support::settleFreshPages(bytes); }

std::unique_ptr<Form1> window() {
    auto w = std::make_unique<Form1>(folder().path());
    w->Form_Load();
    w->show();
    QCoreApplication::processEvents();
    return w;
}

void load(Form1& w, const SystemKey& key) {
    plat::DialogScript::queueFileName(systemKeyFile(key));
    w.Command3D2->click();
    QCoreApplication::processEvents();
}

void markFixes(Form1& w, int event, std::initializer_list<int> columns) {
    for (int column : columns) w.Grid1->userClick(event, column);
}

// The step timed as runWindowStep times it, its own CPU time (until the
// window has shown what it changed) set beside the bare loop's.
void runStep(benchmark::State& state, const std::string& bare, const std::function<std::unique_ptr<Form1>()>& prepare,
             const std::function<void(Form1&)>& step, const std::function<int(const Form1&)>& rows) {
    double seconds = 0;
    int shown = 0;
    runWindowStep<Form1>(
        state, prepare,
        [&](Form1& w) {
            const double start = threadCpuSeconds();
            step(w);
            QCoreApplication::processEvents();
            seconds += threadCpuSeconds() - start;
            shown = rows(w);
        },
        rows);
    reportRatio(state, bare, seconds / double(std::max<benchmark::IterationCount>(1, state.iterations())), 0, shown);
}

int extendedRows(const Form1& w) { return w.extended.count(); }
int baseRows(const Form1& w) { return w.base.rows.count(); }

// --- the bare loops ---

// A row of up to fifteen cell codes as three words that order as its text:
// each code plus one in twelve bits, five to a word from the high bits down,
// the last word's low bit the blank after the last cell.
using BarePacked = std::array<quint64, 3>;

// The rows in text order (sorted only when they are not already, as the
// sorted rows do) and the cells they use marked.
struct BareBase {
    std::vector<BarePacked> rows;
    std::vector<qint16> flags = std::vector<qint16>(4 * 1001, 0);
};

void sortBare(BareBase& base) {
    if (!std::is_sorted(base.rows.begin(), base.rows.end())) std::sort(base.rows.begin(), base.rows.end());
}

// "Betölt": the key read in blocks of a megabyte, each line's end found,
// its cells parsed, marked and packed, the rows sorted.
void BM_BareBankextendLoad(benchmark::State& state) {
    const QString path = systemKeyFile(kFull14);
    const CpuPerIteration cpu(state);
    // the letter's rank by its low five bits: H 8, D 4, V 22
    static constexpr quint8 kRank[32] = {2, 2, 2, 2, 0, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2,
                                         2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    for (auto _ : state) {
        const ResidentPeakScope resident;
        BareBase base;
        kx::reserveLarge(base.rows, kLargest);
        std::FILE* f = std::fopen(QFile::encodeName(path).constData(), "rb");
        forEachLineInBlocks(f, [&](const char* line, const char* p) {
            BarePacked row{};
            std::size_t j = 0;
            for (const char* c = line; c + 5 <= p && j < 15; c += 6, ++j) {
                const unsigned code = unsigned(((c[0] - '0') * 100 + (c[1] - '0') * 10 + (c[2] - '0')) * 4 + kRank[c[4] & 31]);
                base.flags[code] = 1;
                row[j / 5] |= quint64(code + 1u) << (4 + 12 * (4 - j % 5));
            }
            if ((p - line - (p > line && p[-1] == '\r' ? 1 : 0)) % 6 == 0) row[2] |= 1;
            base.rows.push_back(row);
        });
        std::fclose(f);
        sortBare(base);
        benchmark::DoNotOptimize(base.rows.data());
        benchmark::DoNotOptimize(base.flags.data());
        state.counters["rows"] = double(base.rows.size());
        state.counters["peak_B_per_row"] = resident.bytes() / double(base.rows.size());
    }
    reportBare(state, "load", cpu.seconds(), double(QFileInfo(path).size()), kLargest);
}
BENCHMARK(BM_BareBankextendLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BankextendLoad(benchmark::State& state) {
    systemKeyFile(kFull14);
    runStep(state, "load", window, [](Form1& w) { load(w, kFull14); }, baseRows);
}
BENCHMARK(BM_BankextendLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

// The extended key as the bare loops build it: the rows' codes one after the
// other, each row's odds (the single product in cell order) and their total.
struct BareBuild {
    kx::FlatBuffer<quint16> cells;
    kx::FlatBuffer<float> odds;
    float total = 0;
    std::size_t rows = 0;
};

// The codes of a row with the picks (ascending) each put in its place.
inline quint16* mergeRow(const quint16* from, const quint16* to, const quint16* pick, const quint16* picksEnd,
                         quint16* out) {
    for (; from != to; ++from) {
        while (pick != picksEnd && *pick < *from) *out++ = *pick++;
        *out++ = *from;
    }
    while (pick != picksEnd) *out++ = *pick++;
    return out;
}

inline float rowOdds(const quint16* from, const quint16* to, const float* odds) {
    float product = 1.0f;
    for (; from != to; ++from) product *= odds[*from];
    return product;
}

enum class BareWay { AllPicksInEveryRow, EachPickInEveryRow, EveryRowWithEachPick };

// Every base row with the picks in their place: all picks in one row each
// (the fixes), one pick a pass (the double chance), or each pick in a row of
// its own, a row that holds its event as it is and equal neighbours once
// (the super fixes).
[[gnu::noinline]] BareBuild bareBuild(const CompactKey& base, const std::vector<quint16>& picks, BareWay way,
                    const std::vector<float>& oddsByCode) {
    BareBuild out;
    const std::size_t length = base.rows() ? base.starts[1] : 0;
    const std::size_t rows = way == BareWay::AllPicksInEveryRow ? base.rows() : base.rows() * picks.size();
    const std::size_t perRow = way == BareWay::AllPicksInEveryRow ? length + picks.size() : length + 1;
    quint16* cells = out.cells.grow(rows * perRow);
    float* odds = out.odds.grow(rows);
    const float* byCode = oddsByCode.data();
    const quint16* all = base.cells.data();
    const auto add = [&](quint16* row, quint16* end) {
        const float product = rowOdds(row, end, byCode);
        *odds++ = product;
        out.total += product;
        ++out.rows;
        cells = end;
    };
    if (way == BareWay::AllPicksInEveryRow) {
        for (std::size_t i = 0; i < base.rows(); ++i)
            add(cells, mergeRow(all + i * length, all + (i + 1) * length, picks.data(), picks.data() + picks.size(), cells));
    } else if (way == BareWay::EachPickInEveryRow) {
        for (const quint16& pick : picks)
            for (std::size_t i = 0; i < base.rows(); ++i)
                add(cells, mergeRow(all + i * length, all + (i + 1) * length, &pick, &pick + 1, cells));
    } else {
        const quint16* kept = nullptr;
        std::size_t keptLength = 0;
        for (std::size_t i = 0; i < base.rows(); ++i) {
            const quint16* row = all + i * length;
            bool previousHeld = false;
            for (std::size_t k = 0; k < picks.size(); ++k) {
                bool held = false;
                for (std::size_t j = 0; j < length; ++j) held |= row[j] / 4 == picks[k] / 4;
                if (k > 0 && held && previousHeld) continue;
                previousHeld = held;
                quint16* end = held ? std::copy(row, row + length, cells)
                                    : mergeRow(row, row + length, &picks[k], &picks[k] + 1, cells);
                const std::size_t n = std::size_t(end - cells);
                if (k == 0 && kept && n == keptLength && std::memcmp(kept, cells, n * sizeof(quint16)) == 0) continue;
                kept = cells;
                keptLength = n;
                add(cells, end);
            }
        }
    }
    return out;
}

void runBareBuild(benchmark::State& state, const std::string& bare, const SystemKey& key,
                  const std::vector<quint16>& picks, BareWay way) {
    const CompactKey base = bareRead(systemKeyFile(key), std::size_t(key.rows), std::size_t(key.events));
    const std::vector<float> odds = demoOddsByCode();
    settleFreshPages();
    const CpuPerIteration cpu(state);
    std::size_t rows = 0;
    for (auto _ : state) {
        const ResidentPeakScope resident;
        const BareBuild out = bareBuild(base, picks, way, odds);
        benchmark::DoNotOptimize(out.total);
        rows = out.rows;
        state.counters["rows"] = double(rows);
        state.counters["peak_B_per_row"] = resident.bytes() / double(rows);
    }
    reportBare(state, bare, cpu.seconds(), 0, double(rows));
}

std::unique_ptr<Form1> loadedWith(const SystemKey& key, int event, std::initializer_list<int> columns) {
    auto w = window();
    load(*w, key);
    markFixes(*w, event, columns);
    settleFreshPages();
    return w;
}

void BM_BareBankextendAddFixes(benchmark::State& state) {
    runBareBuild(state, "fixes", kFull14, {compactCode(15, 'H')}, BareWay::AllPicksInEveryRow);
}
BENCHMARK(BM_BareBankextendAddFixes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BankextendAddFixes(benchmark::State& state) {
    runStep(state, "fixes", [] { return loadedWith(kFull14, 15, {1}); }, [](Form1& w) { w.SSCommand1->click(); },
            extendedRows);
}
BENCHMARK(BM_BankextendAddFixes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareBankextendSuperFixes(benchmark::State& state) {
    runBareBuild(state, "super", kFull13, {compactCode(14, 'H'), compactCode(14, 'D'), compactCode(14, 'V')},
                 BareWay::EveryRowWithEachPick);
}
BENCHMARK(BM_BareBankextendSuperFixes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BankextendSuperFixes(benchmark::State& state) {
    runStep(state, "super", [] { return loadedWith(kFull13, 14, {1, 2, 3}); },
            [](Form1& w) { w.Command3D24->click(); }, extendedRows);
}
BENCHMARK(BM_BankextendSuperFixes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareBankextendDoubleChance(benchmark::State& state) {
    runBareBuild(state, "double", kHalf14, {compactCode(15, 'H'), compactCode(15, 'D')}, BareWay::EachPickInEveryRow);
}
BENCHMARK(BM_BareBankextendDoubleChance)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BankextendDoubleChance(benchmark::State& state) {
    runStep(state, "double", [] { return loadedWith(kHalf14, 15, {1, 2}); }, [](Form1& w) { w.SSCommand3->click(); },
            extendedRows);
}
BENCHMARK(BM_BankextendDoubleChance)->Unit(benchmark::kMillisecond)->Iterations(1);

std::unique_ptr<Form1> extendedWindow() {
    auto w = loadedWith(kFull14, 15, {1});
    w->SSCommand1->click();
    QCoreApplication::processEvents();
    settleFreshPages();
    return w;
}

// The full system with 015:H as compact rows, in text order.
CompactKey extendedKey() {
    const CompactKey read = bareRead(systemKeyFile(kFull14), kLargest, 14);
    // built from the base rows in their text order, as the window's base key
    // holds them, so that the extended rows stand in text order too
    CompactKey base;
    base.cells.reserve(read.cells.size());
    base.starts.reserve(read.rows() + 1);
    for (const quint32 row : bareSortedOrder(read)) {
        base.cells.insert(base.cells.end(), read.cells.begin() + read.starts[row], read.cells.begin() + read.starts[row + 1]);
        base.starts.push_back(quint32(base.cells.size()));
    }
    const BareBuild built = bareBuild(base, {compactCode(15, 'H')}, BareWay::AllPicksInEveryRow, demoOddsByCode());
    CompactKey key;
    key.cells.assign(built.cells.begin(), built.cells.end());
    key.starts.reserve(built.rows + 1);
    for (std::size_t i = 1; i <= built.rows; ++i) key.starts.push_back(quint32(i * 15));
    return key;
}

// "<- vissza": the extended rows (of Length cells, one after the other)
// packed, their cells marked, and put in text order, where they are not;
// each row's cells go to the places the compiler knows.
template <std::size_t Length>
[[gnu::noinline]] void bareBack(const quint16* cells, std::size_t rows, BareBase& base) {
    static_assert(Length <= 15);
    kx::reserveLarge(base.rows, rows);
    for (std::size_t i = 0; i < rows; ++i) {
        const quint16* row = cells + i * Length;
        BarePacked packed{};
        for (std::size_t j = 0; j < Length; ++j) {
            base.flags[row[j]] = 1;
            packed[j / 5] |= quint64(row[j] + 1u) << (4 + 12 * (4 - j % 5));
        }
        packed[2] |= 1;
        base.rows.push_back(packed);
    }
    sortBare(base);
}

void BM_BareBankextendBack(benchmark::State& state) {
    const CompactKey extended = extendedKey();
    settleFreshPages();
    const CpuPerIteration cpu(state);
    for (auto _ : state) {
        const ResidentPeakScope resident;
        BareBase base;
        bareBack<15>(extended.cells.data(), extended.rows(), base);
        benchmark::DoNotOptimize(base.rows.data());
        benchmark::DoNotOptimize(base.flags.data());
        state.counters["rows"] = double(base.rows.size());
        state.counters["peak_B_per_row"] = resident.bytes() / double(base.rows.size());
    }
    reportBare(state, "back", cpu.seconds(), 0, double(extended.rows()));
}
BENCHMARK(BM_BareBankextendBack)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BankextendBack(benchmark::State& state) {
    runStep(state, "back", extendedWindow, [](Form1& w) { w.SSCommand2->click(); }, baseRows);
}
BENCHMARK(BM_BankextendBack)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BankextendSave(benchmark::State& state) {
    runWindowSave<Form1>(state, extendedWindow, [](Form1& w, const QString& path) {
            plat::DialogScript::queueFileName(path);
            w.Command3D12->click();
        }, extendedRows,
                         QStringLiteral("kalvex_bankextend_saved.txt"));
}
BENCHMARK(BM_BankextendSave)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareBankextendSave(benchmark::State& state) {
    runBareSave(state, extendedKey(), QStringLiteral("kalvex_bankextend_bare.txt"));
}
BENCHMARK(BM_BareBankextendSave)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::initApplication(app, QStringLiteral("bankextend"));
    plat::DialogScript::enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

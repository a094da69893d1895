// bankextend's steps over a whole key, each through the window as a user runs
// it, at the largest key each step gives or takes (4 782 969 rows), beside a
// bare loop doing the same work on compact arrays:
//
//   "Betölt"                the full system of 14 events, 4 782 969 rows;
//   "Fixek hozzádása"       that key with 015:H, 4 782 969 rows of 15 cells;
//   "Super Fixek hozzádása" the full system of 13 events with 014:H, D and V;
//   "Fix kétesély"          2 391 484 rows of the 14 events with 015:H and D;
//   "<- vissza"             after "Fixek hozzádása";
//   "Uj kulcs ment."        after "Fixek hozzádása".
//
// peak_B_per_row is the step's peak resident memory over its rows (Qt's
// strings counted), kept_B_per_row what stays resident after it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include "common/bench/window_step.h"
#include "keytransform/bankextend/bankextend_window.h"
#include "platform/app.h"
#include "platform/dialogs.h"

using namespace bench_support;

namespace {

constexpr int kEvents = 20;
constexpr int kLargest = 4782969;

const SystemKey kFull14{QStringLiteral("kalvex_full_system_14.txt"), {}, 1, 14, kLargest};
const SystemKey kFull13{QStringLiteral("kalvex_system_13.txt"), {}, 1, 13, 1594323};
const SystemKey kHalf14{QStringLiteral("kalvex_system_14_half.txt"), {}, 1, 14, kLargest / 2};

// Odds of every event as the offer gives them: 1.5 / 3.2 / 4 + serial.
float oddsOf(int serial, int column) { return column == 1 ? 1.5f : column == 2 ? 3.2f : float(4 + serial); }

const QTemporaryDir& folder() {
    static QTemporaryDir dir;
    static const bool written = (writeBenchOffer(dir.path(), kEvents), true);
    (void)written;
    return dir;
}

std::unique_ptr<bankextend::Form1> window() {
    auto w = std::make_unique<bankextend::Form1>(folder().path());
    w->Form_Load();
    w->show();
    QCoreApplication::processEvents();
    return w;
}

void load(bankextend::Form1& w, const SystemKey& key) {
    plat::DialogScript::queueFileName(systemKeyFile(key));
    w.Command3D2->click();
    QCoreApplication::processEvents();
}

void markFixes(bankextend::Form1& w, int event, std::initializer_list<int> columns) {
    for (int column : columns) w.Grid1->userClick(event, column);
}

using Form1 = bankextend::Form1;

void runStep(benchmark::State& state, const std::function<std::unique_ptr<Form1>()>& prepare,
             const std::function<void(Form1&)>& step, const std::function<int(const Form1&)>& rows) {
    runWindowStep<Form1>(state, prepare, step, rows);
}

int extendedRows(const bankextend::Form1& w) { return w.extended.count(); }

// The rows of a base key in text order and the cells they use marked.
void bareBaseKey(benchmark::State& state, const CompactKey& key, const ResidentPeakScope& resident) {
    const std::vector<quint32> order = bareSortedOrder(key);
    std::vector<qint16> flags(4 * 1001, 0);
    for (const quint16 c : key.cells) flags[c] = 1;
    benchmark::DoNotOptimize(order.data());
    benchmark::DoNotOptimize(flags.data());
    state.counters["rows"] = double(key.rows());
    state.counters["peak_B_per_row"] = resident.bytes() / double(key.rows());
}

void BM_BankextendLoad(benchmark::State& state) {
    systemKeyFile(kFull14);
    runStep(state, window, [](bankextend::Form1& w) { load(w, kFull14); },
            [](const bankextend::Form1& w) { return w.base.rows.count(); });
}
BENCHMARK(BM_BankextendLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

// Read and parse, the rows in text order, the cells they use marked.
void BM_BareBankextendLoad(benchmark::State& state) {
    const QString path = systemKeyFile(kFull14);
    for (auto _ : state) {
        const ResidentPeakScope resident;
        bareBaseKey(state, bareRead(path, kLargest, 14), resident);
    }
}
BENCHMARK(BM_BareBankextendLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

std::unique_ptr<bankextend::Form1> loadedWith(const SystemKey& key, int event, std::initializer_list<int> columns) {
    auto w = window();
    load(*w, key);
    markFixes(*w, event, columns);
    return w;
}

void BM_BankextendAddFixes(benchmark::State& state) {
    runStep(state, [] { return loadedWith(kFull14, 15, {1}); }, [](bankextend::Form1& w) { w.SSCommand1->click(); },
            extendedRows);
}
BENCHMARK(BM_BankextendAddFixes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BankextendSuperFixes(benchmark::State& state) {
    runStep(state, [] { return loadedWith(kFull13, 14, {1, 2, 3}); },
            [](bankextend::Form1& w) { w.Command3D24->click(); }, extendedRows);
}
BENCHMARK(BM_BankextendSuperFixes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BankextendDoubleChance(benchmark::State& state) {
    runStep(state, [] { return loadedWith(kHalf14, 15, {1, 2}); }, [](bankextend::Form1& w) { w.SSCommand3->click(); },
            extendedRows);
}
BENCHMARK(BM_BankextendDoubleChance)->Unit(benchmark::kMillisecond)->Iterations(1);

// The bare build: every base row with each pick put in its place (a row that
// holds the pick's event as it is, equal neighbours once when dropRepeats),
// passes: one pass per pick (the double chance) or all picks in one pass per
// row (the super fixes); the cells into one array, each row's odds into
// another with their total.
struct BareBuild {
    CompactKey rows;
    std::vector<float> odds;
    float total = 0;
};

// Row codes in a fixed array, the cells copied one by one: no call a cell.
struct BareRow {
    std::array<quint16, 32> codes{};
    int size = 0;
    bool operator==(const BareRow& o) const {
        return size == o.size && std::equal(codes.begin(), codes.begin() + size, o.codes.begin());
    }
};

void addBareRow(BareBuild& out, const BareRow& row) {
    float product = 1.0f;
    for (int j = 0; j < row.size; ++j) {
        const quint16 c = row.codes[std::size_t(j)];
        const int letter = c % 4;
        product *= oddsOf(c / 4, letter == 0 ? 2 : letter == 1 ? 1 : 3);
        out.rows.cells.push_back(c);
    }
    out.rows.starts.push_back(quint32(out.rows.cells.size()));
    out.odds.push_back(product);
    out.total += product;
}

BareBuild bareBuild(const CompactKey& base, const std::vector<quint16>& picks, bool allAtOnce, bool perPick) {
    BareBuild out;
    const std::size_t rows = allAtOnce ? base.rows() : base.rows() * picks.size();
    out.rows.cells.reserve(base.cells.size() / base.rows() * rows + rows * picks.size());
    out.rows.starts.reserve(rows + 1);
    out.odds.reserve(rows);
    BareRow row, kept;
    const auto build = [&](std::size_t i, const quint16* pick, std::size_t n) {
        row.size = 0;
        for (std::size_t j = base.starts[i]; j < base.starts[i + 1]; ++j) row.codes[std::size_t(row.size++)] = base.cells[j];
        for (std::size_t k = 0; k < n; ++k) {
            bool held = false;
            for (int j = 0; j < row.size; ++j) held |= row.codes[std::size_t(j)] / 4 == pick[k] / 4;
            if (held && !allAtOnce) continue;
            int at = row.size++;
            for (; at > 0 && row.codes[std::size_t(at - 1)] > pick[k]; --at) row.codes[std::size_t(at)] = row.codes[std::size_t(at - 1)];
            row.codes[std::size_t(at)] = pick[k];
        }
    };
    if (perPick) {
        for (const quint16 pick : picks)
            for (std::size_t i = 0; i < base.rows(); ++i) {
                build(i, &pick, 1);
                addBareRow(out, row);
            }
    } else if (allAtOnce) {
        for (std::size_t i = 0; i < base.rows(); ++i) {
            build(i, picks.data(), picks.size());
            addBareRow(out, row);
        }
    } else {
        for (std::size_t i = 0; i < base.rows(); ++i)
            for (const quint16 pick : picks) {
                build(i, &pick, 1);
                if (kept.size > 0 && row == kept) continue;
                addBareRow(out, row);
                kept = row;
            }
    }
    return out;
}

void runBareBuild(benchmark::State& state, const SystemKey& key, const std::vector<quint16>& picks, bool allAtOnce,
                  bool perPick) {
    const CompactKey base = bareRead(systemKeyFile(key), std::size_t(key.rows), std::size_t(key.events));
    for (auto _ : state) {
        const ResidentPeakScope resident;
        const BareBuild out = bareBuild(base, picks, allAtOnce, perPick);
        benchmark::DoNotOptimize(out.total);
        state.counters["rows"] = double(out.rows.rows());
        state.counters["peak_B_per_row"] = resident.bytes() / double(out.rows.rows());
    }
}

void BM_BareBankextendAddFixes(benchmark::State& state) {
    runBareBuild(state, kFull14, {compactCode(15, 'H')}, true, false);
}
BENCHMARK(BM_BareBankextendAddFixes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareBankextendSuperFixes(benchmark::State& state) {
    runBareBuild(state, kFull13, {compactCode(14, 'H'), compactCode(14, 'D'), compactCode(14, 'V')}, false, false);
}
BENCHMARK(BM_BareBankextendSuperFixes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareBankextendDoubleChance(benchmark::State& state) {
    runBareBuild(state, kHalf14, {compactCode(15, 'H'), compactCode(15, 'D')}, false, true);
}
BENCHMARK(BM_BareBankextendDoubleChance)->Unit(benchmark::kMillisecond)->Iterations(1);

std::unique_ptr<bankextend::Form1> extendedWindow() {
    auto w = loadedWith(kFull14, 15, {1});
    w->SSCommand1->click();
    QCoreApplication::processEvents();
    return w;
}

void BM_BankextendBack(benchmark::State& state) {
    runStep(state, extendedWindow, [](bankextend::Form1& w) { w.SSCommand2->click(); },
            [](const bankextend::Form1& w) { return w.base.rows.count(); });
}
BENCHMARK(BM_BankextendBack)->Unit(benchmark::kMillisecond)->Iterations(1);

// The extended key becomes the base key: its rows in text order, the cells
// they use marked.
void BM_BareBankextendBack(benchmark::State& state) {
    const CompactKey base = bareRead(systemKeyFile(kFull14), kLargest, 14);
    const BareBuild extended = bareBuild(base, {compactCode(15, 'H')}, true, false);
    for (auto _ : state) {
        const ResidentPeakScope resident;
        bareBaseKey(state, CompactKey(extended.rows), resident);
    }
}
BENCHMARK(BM_BareBankextendBack)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BankextendSave(benchmark::State& state) {
    runWindowSave<Form1>(state, extendedWindow, [](Form1& w, const QString& path) {
            plat::DialogScript::queueFileName(path);
            w.Command3D12->click();
        }, extendedRows,
                         QStringLiteral("kalvex_bankextend_saved.txt"));
}
BENCHMARK(BM_BankextendSave)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareBankextendSave(benchmark::State& state) {
    const CompactKey base = bareRead(systemKeyFile(kFull14), kLargest, 14);
    runBareSave(state, bareBuild(base, {compactCode(15, 'H')}, true, false).rows,
                QStringLiteral("kalvex_bankextend_bare.txt"));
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

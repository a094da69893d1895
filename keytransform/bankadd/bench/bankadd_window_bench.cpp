// bankadd's steps over a whole key, each through the window as a user runs
// it, at the largest key (4 782 969 rows), beside a bare loop doing the same
// work on compact arrays:
//
//   "Kulcs választás"         the full system of 14 events;
//   "Hozzáadás"               4 782 969 rows of events 2 to 14 (each row three
//                             times) with 001:D;
//   "Eloszlás I." / "II."     the full system in List1, the added key in List2;
//   "Kulcs mentés"            the full system.
//
// peak_B_per_row is the step's peak resident memory over its rows (Qt's
// strings counted), kept_B_per_row what stays resident after it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include "common/bench/window_step.h"
#include "keytransform/bankadd/bankadd_window.h"
#include "platform/app.h"
#include "platform/dialogs.h"

using namespace bench_support;
using bankadd::Form1;

namespace {

constexpr int kEvents = 20;
constexpr int kLargest = 4782969;

const SystemKey kFull14{QStringLiteral("kalvex_full_system_14.txt"), {}, 1, 14, kLargest};
const SystemKey kThirteen{QStringLiteral("kalvex_system_2_14_thrice.txt"), {}, 2, 13, kLargest, 3};

const QTemporaryDir& folder() {
    static QTemporaryDir dir;
    static const bool written = (writeBenchOffer(dir.path(), kEvents), true);
    (void)written;
    return dir;
}

std::unique_ptr<Form1> window() {
    auto w = std::make_unique<Form1>(folder().path());
    w->Form_Load();
    w->show();
    QCoreApplication::processEvents();
    return w;
}

void load(Form1& w, const SystemKey& key) {
    plat::DialogScript::queueFileName(systemKeyFile(key));
    w.Command3D4->click();
    QCoreApplication::processEvents();
}

std::unique_ptr<Form1> loaded(const SystemKey& key) {
    auto w = window();
    load(*w, key);
    return w;
}

// 001:D added to the thirteen events' key: List2 holds the result.
void addPick(Form1& w) {
    w.Text1->setText(QStringLiteral("1"));
    w.Option1[1]->setChecked(true);
    w.Command3D1->click();
}

std::unique_ptr<Form1> added() {
    auto w = loaded(kThirteen);
    addPick(*w);
    QCoreApplication::processEvents();
    return w;
}

void runStep(benchmark::State& state, const std::function<std::unique_ptr<Form1>()>& prepare,
             const std::function<void(Form1&)>& step, const std::function<int(const Form1&)>& rows) {
    runWindowStep<Form1>(state, prepare, step, rows);
}

int rows1(const Form1& w) { return w.rows1.count(); }
int rows2(const Form1& w) { return w.rows2.count(); }

void BM_BankaddLoad(benchmark::State& state) {
    systemKeyFile(kFull14);
    runStep(state, window, [](Form1& w) { load(w, kFull14); }, rows1);
}
BENCHMARK(BM_BankaddLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareBankaddLoad(benchmark::State& state) {
    const QString path = systemKeyFile(kFull14);
    for (auto _ : state) {
        const ResidentPeakScope resident;
        const CompactKey key = bareRead(path, kLargest, 14);
        benchmark::DoNotOptimize(key.cells.data());
        state.counters["rows"] = double(key.rows());
        state.counters["peak_B_per_row"] = resident.bytes() / double(key.rows());
    }
}
BENCHMARK(BM_BareBankaddLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BankaddAddition(benchmark::State& state) {
    systemKeyFile(kThirteen);
    runStep(state, [] { return loaded(kThirteen); }, addPick, rows2);
}
BENCHMARK(BM_BankaddAddition)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every row with the pick among its cells in order, refused at a row that
// holds its event; the rows into one array.
void BM_BareBankaddAddition(benchmark::State& state) {
    const CompactKey source = bareRead(systemKeyFile(kThirteen), kLargest, 13);
    const quint16 pick = compactCode(1, 'D');
    for (auto _ : state) {
        const ResidentPeakScope resident;
        CompactKey out;
        out.cells.reserve(source.cells.size() + source.rows());
        out.starts.reserve(source.rows() + 1);
        std::vector<quint16> row;
        bool overlap = false;
        for (std::size_t i = 0; i < source.rows() && !overlap; ++i) {
            row.assign(source.cells.begin() + source.starts[i], source.cells.begin() + source.starts[i + 1]);
            row.insert(std::upper_bound(row.begin(), row.end(), pick), pick);
            for (std::size_t k = 1; k < row.size(); ++k) overlap |= row[k - 1] / 4 == row[k] / 4;
            out.cells.insert(out.cells.end(), row.begin(), row.end());
            out.starts.push_back(quint32(out.cells.size()));
        }
        benchmark::DoNotOptimize(out.cells.data());
        state.counters["rows"] = double(out.rows());
        state.counters["peak_B_per_row"] = resident.bytes() / double(out.rows());
    }
}
BENCHMARK(BM_BareBankaddAddition)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BankaddDistributionI(benchmark::State& state) {
    systemKeyFile(kFull14);
    runStep(state, [] { return loaded(kFull14); }, [](Form1& w) { w.Command3D8->click(); }, rows1);
}
BENCHMARK(BM_BankaddDistributionI)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BankaddDistributionII(benchmark::State& state) {
    systemKeyFile(kThirteen);
    runStep(state, added, [](Form1& w) { w.Command3D9->click(); }, rows2);
}
BENCHMARK(BM_BankaddDistributionII)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every cell counted for its event and its outcome, the table's lines made.
void BM_BareBankaddDistribution(benchmark::State& state) {
    const CompactKey key = bareRead(systemKeyFile(kFull14), kLargest, 14);
    for (auto _ : state) {
        std::array<qint64, 4 * 1001> counts{};
        for (const quint16 c : key.cells) ++counts[c];
        QStringList lines;
        for (int e = 1; e <= kEvents; ++e) {
            const qint64 d = counts[std::size_t(e * 4)], h = counts[std::size_t(e * 4 + 1)],
                         v = counts[std::size_t(e * 4 + 2)];
            if (d + h + v > 0) lines << QStringLiteral("%1  %2   %3   %4   %5   ").arg(e).arg(d + h + v).arg(h).arg(d).arg(v);
        }
        benchmark::DoNotOptimize(lines.size());
        state.counters["rows"] = double(key.rows());
    }
}
BENCHMARK(BM_BareBankaddDistribution)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BankaddSave(benchmark::State& state) {
    systemKeyFile(kFull14);
    runWindowSave<Form1>(state, [] { return loaded(kFull14); }, [](Form1& w, const QString& path) {
            plat::DialogScript::queueFileName(path);
            w.Command3D3->click();
        }, rows1,
                         QStringLiteral("kalvex_bankadd_saved.txt"));
}
BENCHMARK(BM_BankaddSave)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareBankaddSave(benchmark::State& state) {
    runBareSave(state, bareRead(systemKeyFile(kFull14), kLargest, 14), QStringLiteral("kalvex_bankadd_bare.txt"));
}
BENCHMARK(BM_BareBankaddSave)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::initApplication(app, QStringLiteral("bankadd"));
    plat::DialogScript::enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// bankadd's steps over a whole key, each through the window as a user runs
// it on the demo folder's offer, at the largest key (4 782 969 rows), beside a
// bare loop doing the same work on compact arrays:
//
//   "Kulcs választás"         the full system of 14 events;
//   "Hozzáadás"               4 782 969 rows of events 2 to 14 (each row three
//                             times) with 001:D;
//   "Eloszlás I." / "II."     the full system in List1, the added key in List2;
//   "Kulcs mentés"            the full system.
//
// The addition's bare loop runs first and keeps its CPU time; the addition
// beside it gives ratio_to_bare (its own CPU time, the window made and dropped
// apart, over the bare loop's) with the bare loop's rows a second. Both start
// their timed part after the same block of pages was touched and given back
// (settleFreshPages), so that neither meets pages the other did not: the
// bare loop's time on fresh pages or reused ones differed up to fourfold.
// peak_B_per_row is the step's peak resident memory over its rows (Qt's
// strings counted), kept_B_per_row what stays resident after it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include "common/bench/bare_ratio.h"
#include "common/bench/settled_pages.h"
#include "common/bench/window_step.h"
#include "common/flat_buffer.h"
#include "keytransform/bankadd/bankadd_window.h"
#include "platform/app.h"
#include "platform/dialogs.h"

using namespace bench_support;
using bankadd::Form1;

namespace {

constexpr int kEvents = 40;  // the demo offer's
constexpr int kLargest = 4782969;

const SystemKey kFull14{QStringLiteral("kalvex_full_system_14.txt"), {}, 1, 14, kLargest};
const SystemKey kThirteen{QStringLiteral("kalvex_system_2_14_thrice.txt"), {}, 2, 13, kLargest, 3};

// More than the addition writes at the largest key (14 codes a row and its
// mark).
constexpr std::size_t kSettledBytes = std::size_t(kLargest) * 32;

// The demo folder's offer files, as a player's folder holds them.
const QTemporaryDir& folder() {
    static QTemporaryDir dir;
    static const bool written = [] {
        for (const char* name : {"kalvex.dat", "azonosito.txt", "kalvex.txt", "reszlet.txt"})
            QFile::copy(QStringLiteral(KALVEX_DEMO_FOLDER "/") + QLatin1String(name), dir.filePath(QLatin1String(name)));
        return true;
    }();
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

// Every row with the pick in its place among its cells, refused at a row
// that holds its event or two cells of one event: each row's serials looked
// at whole, the pick's place found, the cells copied around it, the rows'
// codes one after the other into room taken once. The rows it made.
[[gnu::noinline]] std::size_t bareAddition(const CompactKey& source, quint16 pick, kx::FlatBuffer<quint16>& out) {
    const std::size_t length = source.rows() ? source.starts[1] : 0;
    quint16* o = out.grow(source.rows() * (length + 1));
    const quint16* cells = source.cells.data();
    const unsigned serial = pick / 4u;
    std::size_t rows = 0;
    for (; rows < source.rows(); ++rows, o += length + 1) {
        const quint16* row = cells + rows * length;
        // each cell's serial above the one before it: in order, no event twice
        unsigned unordered = 0;
        for (std::size_t j = 1; j < length; ++j) unordered |= unsigned(row[j] / 4u <= row[j - 1] / 4u);
        std::size_t place = 0;
        while (place < length && row[place] / 4u < serial) ++place;
        for (std::size_t j = 0; j < place; ++j) o[j] = row[j];
        o[place] = pick;
        for (std::size_t j = place; j < length; ++j) o[j + 1] = row[j];
        if (unordered || (place < length && row[place] / 4u == serial)) break;
    }
    return rows;
}

void BM_BareBankaddAddition(benchmark::State& state) {
    const CompactKey source = bareRead(systemKeyFile(kThirteen), kLargest, 13);
    const quint16 pick = compactCode(1, 'D');
    settleFreshPages(kSettledBytes);
    const CpuPerIteration cpu(state);
    std::size_t rows = 0;
    for (auto _ : state) {
        const ResidentPeakScope resident;
        kx::FlatBuffer<quint16> out;
        rows = bareAddition(source, pick, out);
        benchmark::DoNotOptimize(out.data());
        state.counters["rows"] = double(rows);
        state.counters["peak_B_per_row"] = resident.bytes() / double(rows);
    }
    reportBare(state, "addition", cpu.seconds(), 0, double(rows));
}
BENCHMARK(BM_BareBankaddAddition)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BankaddAddition(benchmark::State& state) {
    systemKeyFile(kThirteen);
    double seconds = 0;
    runStep(state,
            [] {
                auto w = loaded(kThirteen);
                settleFreshPages(kSettledBytes);
                return w;
            },
            [&](Form1& w) {
                const double start = threadCpuSeconds();
                addPick(w);
                QCoreApplication::processEvents();
                seconds += threadCpuSeconds() - start;
            },
            rows2);
    reportRatio(state, "addition", seconds / double(std::max<benchmark::IterationCount>(1, state.iterations())), 0,
                kLargest);
}
BENCHMARK(BM_BankaddAddition)->Unit(benchmark::kMillisecond)->Iterations(1);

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

// stakespread's four steps on the largest key of the suite, the full system of
// 14 events with three picks each (4 782 969 rows, the file "Számol" and
// "Kulcs ment" write), through the window as a user presses them: "Betölt",
// "Optimalizál" at the multiplier 2, "Autómatikus" and "Kulcs ment", each with
// the resident memory it adds (and its peak). Beside each runs a bare loop on
// compact arrays doing the same work: read and parse with each row priced and
// the odds sorted, the same greedy spread with "opti.txt" written, twenty
// spreads and the narrowest one written (the spreads and the file those of
// common/bench/bare_stake_spread.h), the rows written. The key file is written
// once into KALVEX_BENCH_DIR (default: the temporary folder).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <unistd.h>
#include <vector>

#include "common/bench/bare_stake_spread.h"
#include "common/bench/full_system_key_file.h"
#include "common/bench/resident_memory.h"
#include "common/text_file.h"
#include "evaluation/stakespread_window.h"
#include "platform/app.h"
#include "platform/dialogs.h"

namespace {

constexpr int kEvents = bench_support::kFullSystemEvents;
constexpr int kRows = bench_support::kFullSystemRows;

const QString& keyPath() {
    static const QString path = bench_support::fullSystemKeyFile();
    return path;
}

// Odds near 1, so that every stake of every multiplier fits "opti.txt".
float eventOdds(int event, int column) { return float(std::lround((1.05 + 0.01 * event + 0.1 * column) * 100)) / 100; }

const QTemporaryDir& folder() {
    static QTemporaryDir dir;
    static bool written = false;
    if (!written) {
        written = true;
        QStringList ids, odds;
        for (int e = 1; e <= kEvents; ++e) {
            ids << QStringLiteral("%1 %2").arg(e, 3, 10, QChar(u'0')).arg(10000 + e);
            odds << QStringLiteral("%1 %2 %3").arg(eventOdds(e, 0), 0, 'f', 2).arg(eventOdds(e, 1), 0, 'f', 2)
                        .arg(eventOdds(e, 2), 0, 'f', 2);
        }
        kx::writeLines(dir.filePath(QStringLiteral("kalvex.dat")),
                       {QStringLiteral("\"Maximum odds\",1000"), QStringLiteral("\"Events\",14")});
        kx::writeLines(dir.filePath(QStringLiteral("azonosito.txt")), ids);
        kx::writeLines(dir.filePath(QStringLiteral("kalvex.txt")), odds);
    }
    return dir;
}

using bench_support::residentBytes;
double peakBytes() { return bench_support::residentPeakBytes(); }
void resetPeak() { bench_support::restartResidentPeak(); }

// The heap in use (the allocator's own pages, free or not, not counted).
double heapBytes() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks) + double(m.hblkhd);
}

// What a step added, per row of the key: to the heap in use, and to the
// resident size at its end and at its peak.
struct Growth {
    double heap = heapBytes();
    double before = residentBytes();
    Growth() { resetPeak(); }
    void report(benchmark::State& state) const {
        state.counters["heap_bytes_per_row"] = (heapBytes() - heap) / kRows;
        state.counters["resident_bytes_per_row"] = (residentBytes() - before) / kRows;
        state.counters["peak_bytes_per_row"] = (peakBytes() - before) / kRows;
    }
};

std::unique_ptr<stakespread::Form1> newWindow() {
    auto w = std::make_unique<stakespread::Form1>(folder().path());
    w->Form_Load();
    w->show();
    QCoreApplication::processEvents();
    return w;
}

// The window the steps after the load work on: loaded once, gone before
// the application.
std::unique_ptr<stakespread::Form1> w;
stakespread::Form1& loadedWindow() {
    if (!w) {
        w = newWindow();
        plat::DialogScript::queueFileName(keyPath());
        w->Command3D1->click();
        QCoreApplication::processEvents();
    }
    return *w;
}

void BM_StakespreadLoad(benchmark::State& state) {
    keyPath();
    for (auto _ : state) {
        state.PauseTiming();
        auto w = newWindow();
        const Growth growth;
        plat::DialogScript::queueFileName(keyPath());
        state.ResumeTiming();
        w->Command3D1->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        growth.report(state);
        state.counters["rows"] = double(w->List1->ListCount());
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StakespreadLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

void runStep(benchmark::State& state, QPushButton* stakespread::Form1::*button, const QString& multiplier) {
    stakespread::Form1& w = loadedWindow();
    for (auto _ : state) {
        state.PauseTiming();
        w.Text1->setText(multiplier);
        const Growth growth;
        state.ResumeTiming();
        (w.*button)->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        growth.report(state);
        state.counters["units"] = w.Label6->text().toDouble();
        state.ResumeTiming();
    }
}

void BM_StakespreadSpread(benchmark::State& state) {
    runStep(state, &stakespread::Form1::Command3D3, QStringLiteral("2"));
}
BENCHMARK(BM_StakespreadSpread)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StakespreadAutomatic(benchmark::State& state) {
    runStep(state, &stakespread::Form1::SSCommand1, QStringLiteral("2"));
}
BENCHMARK(BM_StakespreadAutomatic)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StakespreadSave(benchmark::State& state) {
    stakespread::Form1& w = loadedWindow();
    int saves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = folder().filePath(QStringLiteral("saved%1.txt").arg(++saves));
        plat::DialogScript::queueFileName(path);
        const Growth growth;
        state.ResumeTiming();
        w.Command3D6->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        growth.report(state);
        state.counters["bytes"] = double(QFile(path).size());
        QFile::remove(path);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StakespreadSave)->Unit(benchmark::kMillisecond)->Iterations(1);

// The bare loops: the key as two-byte cell codes in one flat array, the odds
// as floats, the stakes as two flat arrays.
struct BareKey {
    std::vector<quint16> cells;  // serial * 4 + column - 1
    std::vector<float> odds;     // per row
    std::vector<float> sorted;
    std::vector<long long> cents;
};

std::vector<float> oddsTable() {
    std::vector<float> table(3 * 1000, 0.0f);
    for (int e = 1; e <= kEvents; ++e)
        for (int c = 0; c < 3; ++c) table[std::size_t(3 * (e - 1) + c)] = eventOdds(e, c);
    return table;
}

// Reads and parses the key, prices each row in single steps and sorts the
// odds.
void bareLoad(BareKey& key) {
    const std::vector<float> table = oddsTable();
    std::FILE* f = std::fopen(QFile::encodeName(keyPath()).constData(), "rb");
    if (!f) return;
    key.cells.reserve(std::size_t(kRows) * kEvents);
    key.odds.reserve(kRows);
    bench_support::forEachLineInBlocks(f, [&](const char* line, const char* p) {
        float product = 1;
        for (const char* c = line; c + 5 <= p; c += 6) {
            const int serial = (c[0] - '0') * 100 + (c[1] - '0') * 10 + (c[2] - '0');
            const int column = c[4] == 'H' ? 0 : c[4] == 'D' ? 1 : 2;
            key.cells.push_back(quint16(serial * 4 + column));
            product = float(double(product) * double(table[std::size_t(3 * (serial - 1) + column)]));
        }
        key.odds.push_back(product);
    });
    std::fclose(f);
    key.sorted = key.odds;
    std::sort(key.sorted.begin(), key.sorted.end());
    key.cents.reserve(key.odds.size());
    for (float o : key.odds) key.cents.push_back(std::llround(double(o) * 100));
}

const BareKey& bareKey() {
    static BareKey key;
    if (key.odds.empty()) bareLoad(key);
    return key;
}

// The hundredths the spreads work on, made once as the window makes them at
// the load.
const std::vector<std::int64_t>& bareCents() {
    static const std::vector<std::int64_t> cents = bench_support::bareOddsCents(bareKey().odds);
    return cents;
}

char* rowText(char* out, const quint16* cells) {
    for (int c = 0; c < kEvents; ++c) {
        const int serial = cells[c] / 4;
        *out++ = char('0' + serial / 100);
        *out++ = char('0' + serial / 10 % 10);
        *out++ = char('0' + serial % 10);
        *out++ = ':';
        *out++ = "HDV"[cells[c] % 4];
        *out++ = ' ';
    }
    return out - 1;  // the load keeps no blank after the last cell
}

// Writes the lines `line` makes into a file in large blocks, and to the disk
// before it ends, as every save of the suite does.
template <typename Line>
void bareWrite(const QString& path, Line line) {
    std::FILE* f = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!f) return;
    std::vector<char> block(1 << 20);
    std::size_t used = 0;
    for (std::size_t row = 0; row < std::size_t(kRows); ++row) {
        if (used + 256 > block.size()) {
            std::fwrite(block.data(), 1, used, f);
            used = 0;
        }
        char* out = line(block.data() + used, row);
        *out++ = '\r';
        *out++ = '\n';
        used = std::size_t(out - block.data());
    }
    std::fwrite(block.data(), 1, used, f);
    std::fflush(f);
    ::fsync(fileno(f));
    std::fclose(f);
}

void BM_BareLoad(benchmark::State& state) {
    for (auto _ : state) {
        const Growth growth;
        BareKey key;
        bareLoad(key);
        state.PauseTiming();
        growth.report(state);
        state.counters["rows"] = double(key.odds.size());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareSpread(benchmark::State& state) {
    const BareKey& key = bareKey();
    const std::vector<std::int64_t>& cents = bareCents();
    const std::string opti = QFile::encodeName(folder().filePath(QStringLiteral("bare_opti.txt"))).toStdString();
    for (auto _ : state) {
        const bench_support::BareSpread s = bench_support::bareSpread(cents, 2);
        benchmark::DoNotOptimize(bench_support::bareStakeFile(opti.c_str(), s, cents, key.cells, kEvents));
    }
}
BENCHMARK(BM_BareSpread)->Unit(benchmark::kMillisecond)->Iterations(1);

// Twenty spreads, each one's payout spread as its labels show it, the
// narrowest one kept and written.
void BM_BareAutomatic(benchmark::State& state) {
    const BareKey& key = bareKey();
    const std::vector<std::int64_t>& cents = bareCents();
    const std::string opti = QFile::encodeName(folder().filePath(QStringLiteral("bare_opti.txt"))).toStdString();
    for (auto _ : state) {
        bench_support::BareSpread best;
        long long narrowest = 9999900;
        for (int m = 2; m <= 20; ++m) {
            bench_support::BareSpread s = bench_support::bareSpread(cents, m);
            const auto perUnit = [&s](std::int64_t r) { return std::llround(double(r) / double(s.total)); };
            const long long spread = std::llabs(perUnit(s.largest) - perUnit(s.smallest));
            if (spread < narrowest || best.units.empty()) {
                narrowest = std::min(narrowest, spread);
                best = std::move(s);
            }
        }
        benchmark::DoNotOptimize(bench_support::bareStakeFile(opti.c_str(), best, cents, key.cells, kEvents));
    }
}
BENCHMARK(BM_BareAutomatic)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareSave(benchmark::State& state) {
    const BareKey& key = bareKey();
    for (auto _ : state) {
        bareWrite(folder().filePath(QStringLiteral("bare_key.txt")),
                  [&](char* out, std::size_t row) { return rowText(out, &key.cells[row * kEvents]); });
    }
}
BENCHMARK(BM_BareSave)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::initApplication(app, QStringLiteral("stakespread"));
    plat::DialogScript::enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    w.reset();
    benchmark::Shutdown();
    return 0;
}

// stakespread's four steps on the largest key of the suite, the full system of
// 14 events with three picks each (4 782 969 rows, the file "Számol" and
// "Kulcs ment" write), through the window as a user presses them: "Betölt",
// "Optimalizál" at the multiplier 2, "Autómatikus" and "Kulcs ment", each with
// the resident memory it adds (and its peak; the load's also at a second load
// of the same key, which appends it). Each step runs on three offers:
//   near1   odds near 1, every row's odds below a million and every stake of
//           every multiplier within "opti.txt";
//   demo    the demo folder's kalvex.txt, its first 14 events: most rows'
//           odds a million and more (texts wider than ten characters), and
//           every row with the draw of event 8 (odds 0) priced 0, which
//           refuses a spread before it starts;
//   player  the demo's odds without the events priced 0: the spreads run and
//           their stakes are too wide for "opti.txt".
// Beside each runs a bare loop on compact arrays doing the same work: read
// and parse with each row priced, its odds text ("%.2f") and hundredths, and
// the odds sorted (and the same without the read, beside the pricing every
// load ends with); the same greedy spread with "opti.txt" written, twenty
// spreads and the narrowest one written (the spreads, their thresholds found
// before the loop, and the file those of common/bench/bare_stake_spread.h),
// or the scan for a row priced 0 that
// refuses them, or for a stake too wide for the file; the rows written.
// Each bare loop prints its throughput. The key file is written once into
// KALVEX_BENCH_DIR (default: the temporary folder).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <span>
#include <unistd.h>
#include <vector>

#include "common/bench/bare_stake_spread.h"
#include "common/bench/full_system_key_file.h"
#include "common/bench/resident_memory.h"
#include "common/flat_buffer.h"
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

enum Offer { NearOne, Demo, Player };
const char* offerName(int offer) { return offer == NearOne ? "near1" : offer == Demo ? "demo" : "player"; }

// Odds near 1, so that every stake of every multiplier fits "opti.txt".
float eventOdds(int event, int column) { return float(std::lround((1.05 + 0.01 * event + 0.1 * column) * 100)) / 100; }

// The offer's lines of odds, one an event.
QStringList offerLines(int offer) {
    QStringList lines;
    if (offer == NearOne) {
        for (int e = 1; e <= kEvents; ++e)
            lines << QStringLiteral("%1 %2 %3").arg(eventOdds(e, 0), 0, 'f', 2).arg(eventOdds(e, 1), 0, 'f', 2)
                         .arg(eventOdds(e, 2), 0, 'f', 2);
        return lines;
    }
    QFile demo(QStringLiteral(KALVEX_DEMO_FOLDER "/kalvex.txt"));
    if (!demo.open(QIODevice::ReadOnly)) qFatal("no demo offer");
    for (const QByteArray& line : demo.readAll().split('\n')) {
        const QString text = QString::fromLatin1(line).trimmed();
        if (text.isEmpty() || (offer == Player && text.split(u' ').contains(QStringLiteral("0.00")))) continue;
        if (lines.size() < kEvents) lines << text;
    }
    return lines;
}

const QTemporaryDir& folder(int offer) {
    static QTemporaryDir dirs[3];
    static bool written[3] = {};
    QTemporaryDir& dir = dirs[offer];
    if (!written[offer]) {
        written[offer] = true;
        QStringList ids;
        for (int e = 1; e <= kEvents; ++e) ids << QStringLiteral("%1 %2").arg(e, 3, 10, QChar(u'0')).arg(10000 + e);
        kx::writeLines(dir.filePath(QStringLiteral("kalvex.dat")),
                       {QStringLiteral("\"Maximum odds\",1000"), QStringLiteral("\"Events\",14")});
        kx::writeLines(dir.filePath(QStringLiteral("azonosito.txt")), ids);
        kx::writeLines(dir.filePath(QStringLiteral("kalvex.txt")), offerLines(offer));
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

std::unique_ptr<stakespread::Form1> newWindow(int offer) {
    auto w = std::make_unique<stakespread::Form1>(folder(offer).path());
    w->Form_Load();
    w->show();
    QCoreApplication::processEvents();
    return w;
}

void load(stakespread::Form1& w) {
    plat::DialogScript::queueFileName(keyPath());
    w.Command3D1->click();
    QCoreApplication::processEvents();
}

// The windows the steps after the load work on, one an offer: loaded once,
// gone before the application.
std::unique_ptr<stakespread::Form1> windows[3];
stakespread::Form1& loadedWindow(int offer) {
    std::unique_ptr<stakespread::Form1>& w = windows[offer];
    if (!w) {
        w = newWindow(offer);
        load(*w);
    }
    return *w;
}

void BM_StakespreadLoad(benchmark::State& state) {
    const int offer = int(state.range(0));
    state.SetLabel(offerName(offer));
    keyPath();
    for (auto _ : state) {
        state.PauseTiming();
        auto w = newWindow(offer);
        const Growth growth;
        state.ResumeTiming();
        load(*w);
        state.PauseTiming();
        growth.report(state);
        state.counters["rows"] = double(w->List1->ListCount());
        // the same key again, appended: what that load holds at its peak
        // beside the first key, per row of the one key
        const double before = residentBytes();
        resetPeak();
        load(*w);
        state.counters["second_peak_bytes_per_row"] = (peakBytes() - before) / kRows;
        state.counters["second_rows"] = double(w->List1->ListCount());
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StakespreadLoad)->DenseRange(NearOne, Player)->Unit(benchmark::kMillisecond)->Iterations(1);

// The row odds of a loaded key again, as every load ends: the pricing, the
// two lists of odds and the hundredths, without the read before it.
void BM_StakespreadPricing(benchmark::State& state) {
    const int offer = int(state.range(0));
    state.SetLabel(offerName(offer));
    stakespread::Form1& w = loadedWindow(offer);
    for (auto _ : state) {
        state.PauseTiming();
        const Growth growth;
        state.ResumeTiming();
        w.Command3D2_Click();
        state.PauseTiming();
        growth.report(state);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StakespreadPricing)->DenseRange(NearOne, Player)->Unit(benchmark::kMillisecond)->Iterations(1);

void runStep(benchmark::State& state, QPushButton* stakespread::Form1::*button, const QString& multiplier) {
    const int offer = int(state.range(0));
    state.SetLabel(offerName(offer));
    stakespread::Form1& w = loadedWindow(offer);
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
BENCHMARK(BM_StakespreadSpread)->DenseRange(NearOne, Player)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StakespreadAutomatic(benchmark::State& state) {
    runStep(state, &stakespread::Form1::SSCommand1, QStringLiteral("2"));
}
BENCHMARK(BM_StakespreadAutomatic)->DenseRange(NearOne, Player)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StakespreadSave(benchmark::State& state) {
    stakespread::Form1& w = loadedWindow(NearOne);
    int saves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = folder(NearOne).filePath(QStringLiteral("saved%1.txt").arg(++saves));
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

// The offer's odds as the window reads them: outcome k (1 H, 2 D, 3 V) of
// event s at 3 × (s − 1) + k.
std::vector<float> oddsTable(int offer) {
    return stakespread::readSpreadOdds(folder(offer).filePath(QStringLiteral("kalvex.txt")), kEvents);
}

// The odds sorted, and each row's odds text ("%.2f", as std::to_chars makes
// it) and hundredths.
void sortAndRound(BareKey& key) {
    kx::reserveLarge(key.sorted, key.odds.size());
    key.sorted.assign(key.odds.begin(), key.odds.end());
    std::sort(key.sorted.begin(), key.sorted.end());
    kx::reserveLarge(key.cents, key.odds.size());
    std::size_t textBytes = 0;
    for (float o : key.odds) {
        char text[64];
        textBytes += std::size_t(std::to_chars(text, text + sizeof text, o, std::chars_format::fixed, 2).ptr - text);
        key.cents.push_back(std::llround(double(o) * 100));
    }
    benchmark::DoNotOptimize(textBytes);
}

// Reads and parses the key, prices each row in single steps, takes its
// hundredths and sorts the odds.
void bareLoad(BareKey& key, int offer) {
    const std::vector<float> table = oddsTable(offer);
    std::FILE* f = std::fopen(QFile::encodeName(keyPath()).constData(), "rb");
    if (!f) return;
    // the room as the window's lists take it, in huge pages
    kx::reserveLarge(key.cells, std::size_t(kRows) * kEvents);
    kx::reserveLarge(key.odds, kRows);
    bench_support::forEachLineInBlocks(f, [&](const char* line, const char* p) {
        float product = 1;
        for (const char* c = line; c + 5 <= p; c += 6) {
            const int serial = (c[0] - '0') * 100 + (c[1] - '0') * 10 + (c[2] - '0');
            const int column = c[4] == 'H' ? 0 : c[4] == 'D' ? 1 : 2;
            key.cells.push_back(quint16(serial * 4 + column));
            product = float(double(product) * double(table[std::size_t(3 * (serial - 1) + column + 1)]));
        }
        key.odds.push_back(product);
    });
    std::fclose(f);
    sortAndRound(key);
}

// The pricing alone, over the cells read already.
void barePricing(const BareKey& cells, BareKey& key, int offer) {
    const std::vector<float> table = oddsTable(offer);
    kx::reserveLarge(key.odds, kRows);
    for (std::size_t row = 0; row < std::size_t(kRows); ++row) {
        float product = 1;
        for (const quint16 code : std::span(&cells.cells[row * kEvents], kEvents))
            product = float(double(product) * double(table[std::size_t(3 * (code / 4 - 1) + code % 4 + 1)]));
        key.odds.push_back(product);
    }
    sortAndRound(key);
}

const BareKey& bareKey(int offer) {
    static BareKey keys[3];
    if (keys[offer].odds.empty()) bareLoad(keys[offer], offer);
    return keys[offer];
}

// The hundredths the spreads work on, made once as the window makes them at
// the load.
const std::vector<std::int64_t>& bareCents(int offer) {
    static std::vector<std::int64_t> cents[3];
    if (cents[offer].empty()) cents[offer] = bench_support::bareOddsCents(bareKey(offer).odds);
    return cents[offer];
}

// A step's rate beside its ratio, so that a slow bare loop shows.
void reportRate(benchmark::State& state, double bytes) {
    state.counters["rows_per_s"] = benchmark::Counter(double(kRows), benchmark::Counter::kIsRate);
    if (bytes > 0) state.counters["MB_per_s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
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
    const int offer = int(state.range(0));
    state.SetLabel(offerName(offer));
    for (auto _ : state) {
        const Growth growth;
        BareKey key;
        bareLoad(key, offer);
        state.PauseTiming();
        growth.report(state);
        state.counters["rows"] = double(key.odds.size());
        state.ResumeTiming();
    }
    reportRate(state, double(QFile(keyPath()).size()));
}
BENCHMARK(BM_BareLoad)->DenseRange(NearOne, Player)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BarePricing(benchmark::State& state) {
    const int offer = int(state.range(0));
    state.SetLabel(offerName(offer));
    const BareKey& cells = bareKey(offer);
    for (auto _ : state) {
        const Growth growth;
        BareKey key;
        barePricing(cells, key, offer);
        state.PauseTiming();
        growth.report(state);
        state.ResumeTiming();
    }
    reportRate(state, 0);
}
BENCHMARK(BM_BarePricing)->DenseRange(NearOne, Player)->Unit(benchmark::kMillisecond)->Iterations(1);

// A spread refused by a row priced 0 is the scan that finds it.
bool refusedAtZero(const std::vector<std::int64_t>& cents) {
    return std::find(cents.begin(), cents.end(), 0) != cents.end();
}

// A row whose stake does not fit its line of "opti.txt" (9999 units, a
// return of 99999.99) refuses the file, found by the same scan.
bool tooWide(const bench_support::BareSpread& s, const std::vector<std::int64_t>& cents) {
    for (std::size_t i = 0; i < cents.size(); ++i)
        if (s.units[i] / s.divisor > 9999 || s.units[i] * cents[i] / s.divisor > 9'999'999) return true;
    return false;
}

void BM_BareSpread(benchmark::State& state) {
    const int offer = int(state.range(0));
    state.SetLabel(offerName(offer));
    const BareKey& key = bareKey(offer);
    const std::vector<std::int64_t>& cents = bareCents(offer);
    const std::string opti = QFile::encodeName(folder(offer).filePath(QStringLiteral("bare_opti.txt"))).toStdString();
    state.counters["refused"] = refusedAtZero(cents);
    const std::int64_t threshold = refusedAtZero(cents) ? 0 : bench_support::bareThreshold(cents, 2);
    for (auto _ : state) {
        if (refusedAtZero(cents)) continue;
        const bench_support::BareSpread s = bench_support::bareSpread(cents, 2, threshold);
        if (tooWide(s, cents)) continue;
        benchmark::DoNotOptimize(bench_support::bareStakeFile(opti.c_str(), s, cents, key.cells, kEvents));
    }
    reportRate(state, 0);
}
BENCHMARK(BM_BareSpread)->DenseRange(NearOne, Player)->Unit(benchmark::kMillisecond)->Iterations(1);

// Twenty spreads, each one's payout spread as its labels show it, the
// narrowest one kept and written.
void BM_BareAutomatic(benchmark::State& state) {
    const int offer = int(state.range(0));
    state.SetLabel(offerName(offer));
    const BareKey& key = bareKey(offer);
    const std::vector<std::int64_t>& cents = bareCents(offer);
    const std::string opti = QFile::encodeName(folder(offer).filePath(QStringLiteral("bare_opti.txt"))).toStdString();
    const std::vector<std::int64_t> thresholds =
        refusedAtZero(cents) ? std::vector<std::int64_t>{} : bench_support::bareSearchThresholds(cents);
    for (auto _ : state) {
        if (refusedAtZero(cents)) continue;
        bench_support::BareSpread best;
        long long narrowest = 9999900;
        for (int m = 2; m <= 20; ++m) {
            bench_support::BareSpread s = bench_support::bareSpread(cents, m, thresholds[std::size_t(m - 2)]);
            const auto perUnit = [&s](std::int64_t r) { return std::llround(double(r) / double(s.total)); };
            const long long spread = std::llabs(perUnit(s.largest) - perUnit(s.smallest));
            if (spread < narrowest || best.units.empty()) {
                narrowest = std::min(narrowest, spread);
                best = std::move(s);
            }
        }
        if (tooWide(best, cents)) continue;
        benchmark::DoNotOptimize(bench_support::bareStakeFile(opti.c_str(), best, cents, key.cells, kEvents));
    }
    reportRate(state, 0);
}
BENCHMARK(BM_BareAutomatic)->DenseRange(NearOne, Player)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareSave(benchmark::State& state) {
    const BareKey& key = bareKey(NearOne);
    const QString path = folder(NearOne).filePath(QStringLiteral("bare_key.txt"));
    for (auto _ : state) {
        bareWrite(path, [&](char* out, std::size_t row) { return rowText(out, &key.cells[row * kEvents]); });
    }
    reportRate(state, double(QFile(path).size()));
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
    for (auto& w : windows) w.reset();
    benchmark::Shutdown();
    return 0;
}

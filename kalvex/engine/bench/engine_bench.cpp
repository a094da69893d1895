// What the engines cost: the rows of a 14-event full system alone, with
// their odds sorted in a bare loop, through the generator frame into a bare
// key list, and run by "Számol" into the window's key list; "Kulcs ment" of
// that key; and the multi-pick walk over markings where most tuples repeat an
// event.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/flat_buffer.h"
#include "common/offer_files.h"
#include "generators/combinations.h"
#include "generators/full_system.h"
#include "generators/generator_frame.h"
#include "generators/generator_runner.h"
#include "kalvex/core/kalvex_window.h"
#include "platform/dialogs.h"

using namespace kalvex;

namespace {

struct Tables {
    std::vector<qint16> pickFlag = std::vector<qint16>(kx::kOddsTableSize, 0);
    std::vector<float> odds = std::vector<float>(kx::kOddsTableSize, 0.0f);
};

Tables allThreePicks(int events) {
    Tables t;
    for (int e = 1; e <= events; ++e)
        for (int k = 1; k <= 3; ++k) {
            const auto cell = std::size_t(kx::cellIndex(e, k));
            t.pickFlag[cell] = 1;
            t.odds[cell] = 1.2f + 0.37f * float((e * 7 + k * 3) % 11);
        }
    return t;
}

void FullSystemRows(benchmark::State& state) {
    const int events = int(state.range(0));
    const Tables t = allThreePicks(events);
    const FullSystem system = *fullSystemEvents(t.pickFlag, t.odds, events);
    for (auto _ : state) {
        float sum = 0;
        auto add = [&](std::span<const RowCell>, float odds) { return sum += odds, true; };
        benchmark::DoNotOptimize(forEachFullSystemRow(system, add));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(system.rowCount()));
}
BENCHMARK(FullSystemRows)->Arg(10)->Arg(14)->Unit(benchmark::kMillisecond);

// The bare loop "Számol" is measured against: one run's odds generated into a
// fresh vector and sorted.
void FullSystemOddsSorted(benchmark::State& state) {
    const Tables t = allThreePicks(14);
    const FullSystem system = *fullSystemEvents(t.pickFlag, t.odds, 14);
    for (auto _ : state) {
        std::vector<float> odds;
        odds.reserve(std::size_t(system.rowCount()));
        auto keep = [&](std::span<const RowCell>, float o) { return odds.push_back(o), true; };
        forEachFullSystemRow(system, keep);
        std::sort(odds.begin(), odds.end());
        benchmark::DoNotOptimize(odds.data());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(system.rowCount()));
}
BENCHMARK(FullSystemOddsSorted)->Unit(benchmark::kMillisecond);

long pageFaults() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The least a key of the full system can hold, filled the plain way: each
// row's cells (two bytes each), its odds as a single, and a sorted copy of
// the odds. "Számol" to the first screen is measured against it as well, in
// plain vectors and in the key list's own blocks (huge pages where the
// system gives them: on a machine where a page fault is dear, most of the
// difference).
// Room for a row's cells at once, in a vector or a block.
quint16* roomFor(std::vector<quint16>& cells, std::size_t n) {
    const std::size_t at = cells.size();
    cells.resize(at + n);
    return cells.data() + at;
}
quint16* roomFor(kx::FlatBuffer<quint16>& cells, std::size_t n) { return cells.grow(n); }

template <typename Cells, typename Odds>
void FullSystemBareKey(benchmark::State& state) {
    const Tables t = allThreePicks(14);
    const FullSystem system = *fullSystemEvents(t.pickFlag, t.odds, 14);
    const auto rows = std::size_t(system.rowCount());
    std::size_t bytes = 0;
    long faults = 0;
    for (auto _ : state) {
        const long before = pageFaults();
        Cells cells;
        Odds odds, sorted;
        cells.reserve(rows * system.events.size());
        odds.reserve(rows);
        auto keep = [&](std::span<const RowCell> row, float o) {
            quint16* out = roomFor(cells, row.size());
            for (const RowCell& c : row) *out++ = quint16(c.serial * 4 + c.column - 1);
            odds.push_back(o);
            return true;
        };
        forEachFullSystemRow(system, keep);
        sorted = odds;
        std::sort(sorted.begin(), sorted.end());
        benchmark::DoNotOptimize(sorted.data());
        bytes = cells.capacity() * sizeof(quint16) + (odds.capacity() + sorted.capacity()) * sizeof(float);
        faults = pageFaults() - before;
    }
    state.counters["bytes_per_row"] = double(bytes) / double(rows);
    state.counters["page_faults"] = double(faults);
    state.SetItemsProcessed(state.iterations() * std::int64_t(rows));
}
BENCHMARK(FullSystemBareKey<std::vector<quint16>, std::vector<float>>)->Unit(benchmark::kMillisecond);
BENCHMARK(FullSystemBareKey<kx::FlatBuffer<quint16>, kx::FlatBuffer<float>>)->Unit(benchmark::kMillisecond);

// Five events of 300 picked cells on 100 events: C(300, 5) is about 2e10
// tuples, of which the walk forms only the rows, stopped at the row limit as
// the generator stops.
void MultiPickFiveOfMany(benchmark::State& state) {
    const int events = int(state.range(0));
    const Tables t = allThreePicks(events);
    const auto entries = *multiPickSelection(t.pickFlag, t.odds, 3 * events, 6, events, 5);
    for (auto _ : state) {
        int rows = 0;
        auto upToLimit = [&](std::span<const RowCell>, float) { return ++rows < kCombinationRowLimit + 1; };
        benchmark::DoNotOptimize(forEachCombinationRow(entries, 5, OddsProduct::DoubleRoundedOnce, upToLimit));
    }
}
BENCHMARK(MultiPickFiveOfMany)->Arg(8)->Arg(100)->Unit(benchmark::kMillisecond);

// "Számol"'s frame alone: the runner filling a bare key list, List1 sorted
// for the payout test, without a window or its views.
void FullSystemThroughTheRunner(benchmark::State& state) {
    const Tables t = allThreePicks(14);
    kx::OddsSheet sheet;
    sheet.PickFlag = t.pickFlag;
    sheet.Odds = t.odds;
    sheet.EventCount = 14;
    sheet.CellCount = 42;
    sheet.MaxOdds = 1e9f;
    kx::KeyList list;
    for (auto _ : state) {
        const GeneratorRun run = runFullSystem(list, {sheet, false, true, 14}, GeneratorEdition{});
        benchmark::DoNotOptimize(run.rowsAdded);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(list.rows.count()));
}
BENCHMARK(FullSystemThroughTheRunner)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Számol" as the user runs it: 14 events with three picks each into the key
// list, List1 sorted and the statistics and payout test read from it.
// The main window with every pick of 14 events marked, "töröl" ticked.
KALVEX* fullSystemWindow() {
    static QTemporaryDir folder;
    auto* w = new KALVEX(folder.path());
    const Tables t = allThreePicks(14);
    w->state.PickFlag = t.pickFlag;
    w->state.Odds = t.odds;
    w->state.EventCount = 14;
    w->state.CellCount = 42;
    w->state.MaxOdds = 1e9f;
    w->keys->Check3D1->setChecked(true);
    return w;
}

void FullSystemIntoTheKeyList(benchmark::State& state) {
    static KALVEX* window = fullSystemWindow();
    for (auto _ : state) {
        window->Command3D3_Click();
        benchmark::DoNotOptimize(window->keys->Label5->text());
    }
    const kx::KeyList& list = window->keys->list;
    const double rows = list.rows.count();
    state.counters["rows"] = rows;
    state.counters["bytes_per_row"] =
        double(list.rows.bytesUsed() + list.odds.bytesUsed() + list.sorted.bytesUsed()) / rows;
    state.SetItemsProcessed(state.iterations() * std::int64_t(rows));
}
BENCHMARK(FullSystemIntoTheKeyList)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Számol" until the shown lists have painted their first screen, against the
// bare loop above: the handler, the views taking over the rows and the paint.
// heap_bytes_per_row is what the program holds more than with an empty key
// list, the views included.
void FullSystemToTheFirstScreen(benchmark::State& state) {
    static KALVEX* window = [] {
        KALVEX* w = fullSystemWindow();
        w->show();
        QCoreApplication::processEvents();
        return w;
    }();
    // large blocks are mapped apart from the heap: both count
    const auto inUse = [] {
        const struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd;
    };
    const std::size_t empty = inUse();
    std::size_t held = 0;
    long faults = 0;
    for (auto _ : state) {
        const long before = pageFaults();
        window->Command3D3_Click();
        QCoreApplication::processEvents();
        window->keys->List1->repaint();
        window->keys->List2->repaint();
        held = inUse();
        faults = pageFaults() - before;
        state.PauseTiming();
        window->keys->list.clear();  // the next run starts from the empty list, as the first did
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    const double rows = 4782969;
    state.counters["heap_bytes_per_row"] = (double(held) - double(empty)) / rows;
    state.counters["page_faults"] = double(faults);
    state.SetItemsProcessed(state.iterations() * std::int64_t(rows));
}
BENCHMARK(FullSystemToTheFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(3);

// "4-14 há. v.2" over 14 fixes: 2184 runs of "Számol" of one row each, and
// the row of all fixes.
void GuidedSchemeOfFourteenFixes(benchmark::State& state) {
    static QTemporaryDir folder;
    static KALVEX* window = [] {
        auto* w = new KALVEX(folder.path());
        const Tables t = allThreePicks(14);
        w->state.Odds = t.odds;
        w->state.EventCount = 14;
        w->state.CellCount = 42;
        w->state.MaxOdds = 1e9f;
        for (int e = 1; e <= 14; ++e) w->state.PickFlag[std::size_t(kx::cellIndex(e, 1 + e % 3))] = 1;
        return w;
    }();
    for (auto _ : state) {
        window->Command3D41_Click();
        benchmark::DoNotOptimize(window->keys->list.rows.count());
    }
    state.counters["rows"] = window->keys->list.rows.count();
}
BENCHMARK(GuidedSchemeOfFourteenFixes)->Unit(benchmark::kMillisecond);

// "Kulcs ment" after "Számol" on the largest key, the rows over the maximum
// odds marked and left out: the window's save through the key save dialog,
// against a bare loop writing the same bytes from the rows' cells and marks
// in plain arrays, beside the file's place and renamed over it once synced.
// fault_bytes_per_row is the fresh memory the save touched (the file's own
// pages excepted), a row.
constexpr float kSaveMaxOdds = 2e7f;

KALVEX* windowWithMarkedKey() {
    static KALVEX* window = [] {
        KALVEX* w = fullSystemWindow();
        w->state.MaxOdds = kSaveMaxOdds;
        w->Command3D3_Click();
        return w;
    }();
    return window;
}

void FullSystemKeySave(benchmark::State& state) {
    KALVEX* window = windowWithMarkedKey();
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kkulcs.txt"));
    long faults = 0;
    for (auto _ : state) {
        plat::DialogScript::reset();
        plat::DialogScript::queueFileName(path);
        const long before = pageFaults();
        window->Command3D12_Click();
        faults = pageFaults() - before;
        benchmark::DoNotOptimize(plat::DialogScript::boxes().size());
    }
    const kx::KeyRows& rows = window->keys->list.rows;
    int marked = 0;
    for (int i = 0; i < rows.count(); ++i) marked += rows.beginsWithMark(i);
    state.counters["rows"] = rows.count();
    state.counters["marked"] = marked;
    state.counters["fault_bytes_per_row"] = double(faults) * 4096 / rows.count();
    state.counters["file_bytes"] = double(QFileInfo(path).size());
    state.SetItemsProcessed(state.iterations() * std::int64_t(rows.count()));
}
BENCHMARK(FullSystemKeySave)->Unit(benchmark::kMillisecond)->Iterations(3);

struct PlainKey {
    std::vector<quint16> cells;  // serial * 4 + column - 1, 14 a row
    std::vector<quint8> marked;
};

const PlainKey& plainKey() {
    static const PlainKey key = [] {
        const kx::KeyRows& rows = windowWithMarkedKey()->keys->list.rows;
        PlainKey k;
        std::vector<kx::KeyCell> cells;
        for (int i = 0; i < rows.count(); ++i) {
            rows.cellsInto(i, cells);
            for (const kx::KeyCell& c : cells) k.cells.push_back(quint16(c.serial * 4 + c.column - 1));
            k.marked.push_back(rows.marked(i));
        }
        return k;
    }();
    return key;
}

bool bareKeySave(const PlainKey& key, const QByteArray& path) {
    const QByteArray temp = path + ".part";
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    static constexpr char kLetter[3] = {'H', 'D', 'V'};
    std::vector<char> block(1 << 20);
    std::size_t used = 0;
    bool ok = true;
    const std::size_t rows = key.marked.size();
    for (std::size_t r = 0; r < rows && ok; ++r) {
        if (key.marked[r]) continue;
        char* out = block.data() + used;
        for (const quint16* c = key.cells.data() + r * 14, *end = c + 14; c < end; ++c) {
            const int serial = *c >> 2;
            *out++ = char('0' + serial / 100);
            *out++ = char('0' + serial / 10 % 10);
            *out++ = char('0' + serial % 10);
            *out++ = ':';
            *out++ = kLetter[*c & 3];
            *out++ = ' ';
        }
        *out++ = '\r';
        *out++ = '\n';
        used = std::size_t(out - block.data());
        if (used + 128 > block.size()) {
            ok = ::write(fd, block.data(), used) == ssize_t(used);
            used = 0;
        }
    }
    ok = ok && ::write(fd, block.data(), used) == ssize_t(used) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok && std::rename(temp.constData(), path.constData()) == 0;
}

void BM_BareKeySave(benchmark::State& state) {
    const PlainKey& key = plainKey();
    static QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("kkulcs.txt")));
    for (auto _ : state) benchmark::DoNotOptimize(bareKeySave(key, path));
    state.counters["file_bytes"] = double(QFileInfo(QFile::decodeName(path)).size());
    state.SetItemsProcessed(state.iterations() * std::int64_t(key.marked.size()));
}
BENCHMARK(BM_BareKeySave)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::DialogScript::enable();  // a payout warning must not wait for a click
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// keymap on a key of 300 000 rows over 14 events: its load, a header click (the pass
// over the column, the recount, the winning rows and the repaint) and a spin
// step (the recount), in the map alone and through the window's handlers.
// Then the marking and the selection on the largest key of the suite (the
// full system of 14 events with three picks each, 4 782 969 rows) through
// the window, each beside the bare loop doing the same work on compact
// arrays: the hits of the column's rows, the rows in the range picked out.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "common/bench/full_system_key_file.h"
#include "common/text_file.h"
#include "common/bench/resident_memory.h"
#include "evaluation/keymap_window.h"
#include "platform/dialogs.h"

namespace {

constexpr int kRows = 300000;
constexpr int kEvents = 14;

// Every row picks one outcome of each event, the picks spread as the digits
// of a counter in base 3 do.
QString bigKey() {
    QString text;
    text.reserve(qsizetype(kRows) * (kEvents * 6 + 2));
    for (int r = 0; r < kRows; ++r) {
        unsigned n = unsigned(r) * 7919u;
        for (int e = 1; e <= kEvents; ++e) {
            text += QStringLiteral("%1:").arg(e * 3, 3, 10, QChar(u'0'));
            text += QChar::fromLatin1("HDV"[n % 3u]);
            text += u' ';
            n = n / 3u + unsigned(r % 5);
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

const QString& keyText() {
    static const QString text = bigKey();
    return text;
}

// The map from the text in memory (what the load did before: the item
// reader over the whole text), and from the file as "Kulcs betölt" reads it.
void BM_LoadMap(benchmark::State& state) {
    const QString& text = keyText();
    for (auto _ : state) benchmark::DoNotOptimize(keymap::KeyMap::fromText(text, 50));
}
BENCHMARK(BM_LoadMap)->Unit(benchmark::kMillisecond);

void BM_LoadMapFromFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    kx::writeTextFile(path, keyText());
    for (auto _ : state) benchmark::DoNotOptimize(keymap::KeyMap::fromFile(path, 50).map);
}
BENCHMARK(BM_LoadMapFromFile)->Unit(benchmark::kMillisecond);

// The map's own work of a header click: the column's pass and the recount.
void BM_MapHeaderClick(benchmark::State& state) {
    keymap::KeyMap map = *keymap::KeyMap::fromText(keyText(), 50);
    int col = 1;
    for (auto _ : state) {
        map.markColumn(col);  // marks, then takes back on the next round
        map.recount(7, 14);
        benchmark::DoNotOptimize(map.winningRows().size());
        col = col % 6 + 1;
    }
}
BENCHMARK(BM_MapHeaderClick)->Unit(benchmark::kMillisecond);

struct Shown {
    QTemporaryDir dir;
    std::unique_ptr<keymap::Form1> w;
    // The window with the key of `keyFile` (the 300 000 rows by default).
    explicit Shown(const QString& keyFile = {}) {
        const QString folder = dir.path();
        kx::writeLines(folder + QStringLiteral("/kalvex.dat"), {QStringLiteral("\"Maximum odds\",2000"),
                                                                 QStringLiteral("\"Events\",50")});
        QStringList ids;
        for (int i = 1; i <= 50; ++i) ids << QStringLiteral("%1 %2").arg(i, 3, 10, QChar(u'0')).arg(10000 + i);
        kx::writeLines(folder + QStringLiteral("/azonosito.txt"), ids);
        for (const char* name : {"talal.bmp", "zoldp.bmp"}) {
            QImage image(12, 12, QImage::Format_RGB32);
            image.fill(Qt::green);
            image.save(folder + u'/' + QString::fromLatin1(name), "BMP");
        }
        QString key = keyFile;
        if (key.isEmpty()) {
            key = folder + QStringLiteral("/big.txt");
            kx::writeTextFile(key, keyText());
        }
        w = std::make_unique<keymap::Form1>(folder);
        w->Form_Load();
        plat::DialogScript::queueFileName(key);
        w->Command3D1_Click();
        w->show();
        QCoreApplication::processEvents();
    }
};

// A click on the header of an outcome, through Grid1_Click, to the painted
// window.
void BM_WindowHeaderClick(benchmark::State& state) {
    Shown shown;
    shown.w->Text1->setText(QStringLiteral("1"));
    shown.w->Text2->setText(QStringLiteral("14"));
    int col = 1;
    for (auto _ : state) {
        shown.w->Grid1->userClick(0, col);
        QCoreApplication::processEvents();
        col = col % 6 + 1;
    }
    state.counters["winning rows"] = double(shown.w->List2->ListCount());
}
BENCHMARK(BM_WindowHeaderClick)->Unit(benchmark::kMillisecond);

// A spin of the minimum with some outcomes marked, to the painted window.
void BM_WindowSpinStep(benchmark::State& state) {
    Shown shown;
    shown.w->Text2->setText(QStringLiteral("14"));
    for (int col : {1, 5, 9, 10, 14, 18, 20}) shown.w->Grid1->userClick(0, col);
    shown.w->Text1->setText(QStringLiteral("2"));
    bool up = true;
    for (auto _ : state) {
        if (up)
            shown.w->Spin1_SpinUp();
        else
            shown.w->Spin1_SpinDown();
        QCoreApplication::processEvents();
        up = !up;
    }
    state.counters["winning rows"] = double(shown.w->List2->ListCount());
}
BENCHMARK(BM_WindowSpinStep)->Unit(benchmark::kMillisecond);

// --- the largest key

constexpr int kFullRows = bench_support::kFullSystemRows;
constexpr int kFullEvents = bench_support::kFullSystemEvents;

// One window with the full system loaded, for both steps (left to the end
// of the process: it must not outlive the application object).
Shown& fullSystem() {
    static Shown* shown = new Shown(bench_support::fullSystemKeyFile());
    return *shown;
}

// Marks on the map for a recount that picks out many rows: H of the first
// seven events; the range 5..7 then takes 216 513 rows, 4..7 828 873. The
// resident memory once they are shown, for the memory the steps add.
double markSeven(keymap::Form1& w) {
    w.Command3D3_Click();
    w.Text1->setText(QStringLiteral("5"));
    w.Text2->setText(QStringLiteral("7"));
    for (int e = 0; e < 7; ++e) w.Grid1->userClick(0, 3 * e + 1);
    QCoreApplication::processEvents();
    bench_support::restartResidentPeak();
    return bench_support::residentBytes();
}

void countResident(benchmark::State& state, double before, const keymap::Form1& w) {
    const double rows = double(w.map().rowCount());
    state.counters["rows"] = rows;
    state.counters["winning rows"] = double(w.map().winningRows().size());
    state.counters["resident_bytes_per_row"] = (bench_support::residentBytes() - before) / rows;
    state.counters["peak_bytes_per_row"] = (bench_support::residentPeakBytes() - before) / rows;
}

// A header click on the largest key, through Grid1_Click, to the painted
// window: H of event 8 marked and taken back in turn, with seven outcomes
// marked and the range 5..7.
void BM_WindowHeaderClickLargestKey(benchmark::State& state) {
    keymap::Form1& w = *fullSystem().w;
    const double before = markSeven(w);
    for (auto _ : state) {
        w.Grid1->userClick(0, 22);
        QCoreApplication::processEvents();
    }
    countResident(state, before, w);
}
BENCHMARK(BM_WindowHeaderClickLargestKey)->Unit(benchmark::kMillisecond)->Iterations(20);

// A spin of the minimum between 4 and 5 on the same marks, to the painted
// window.
void BM_WindowSpinStepLargestKey(benchmark::State& state) {
    keymap::Form1& w = *fullSystem().w;
    const double before = markSeven(w);
    bool down = true;
    for (auto _ : state) {
        if (down)
            w.Spin1_SpinDown();
        else
            w.Spin1_SpinUp();
        QCoreApplication::processEvents();
        down = !down;
    }
    countResident(state, before, w);
}
BENCHMARK(BM_WindowSpinStepLargestKey)->Unit(benchmark::kMillisecond)->Iterations(20);

// The full system on compact arrays: every row's column of each event, and
// each column's rows.
struct BareMap {
    std::vector<std::vector<std::int32_t>> columnRows = std::vector<std::vector<std::int32_t>>(3 * kFullEvents + 1);
    std::vector<std::int32_t> hits = std::vector<std::int32_t>(kFullRows, 0);
    std::vector<std::uint8_t> marked = std::vector<std::uint8_t>(kFullRows, 0);
    std::vector<int> winners;
    BareMap() {
        std::vector<int> pick(kFullEvents, 0);
        for (int r = 0; r < kFullRows; ++r) {
            for (int e = 0; e < kFullEvents; ++e) columnRows[std::size_t(3 * e + pick[std::size_t(e)] + 1)].push_back(r);
            for (int e = kFullEvents - 1; e >= 0 && ++pick[std::size_t(e)] == 3; --e) pick[std::size_t(e)] = 0;
        }
        for (int e = 0; e < 7; ++e) mark(3 * e + 1, 1);
    }
    void mark(int col, int step) {
        for (const std::int32_t r : columnRows[std::size_t(col)]) hits[std::size_t(r)] += step;
    }
    void recount(int min, int max) {
        winners.clear();
        for (std::size_t r = 0; r < hits.size(); ++r) {
            const bool in = min <= hits[r] && hits[r] <= max;
            marked[r] = in;
            if (in) winners.push_back(int(r) + 1);
        }
    }
};

BareMap& bareMap() {
    static BareMap map;
    return map;
}

void BM_BareHeaderClickLargestKey(benchmark::State& state) {
    BareMap& map = bareMap();
    int step = 1;
    for (auto _ : state) {
        map.mark(22, step);
        map.recount(5, 7);
        benchmark::DoNotOptimize(map.winners.data());
        step = -step;
    }
    state.counters["winning rows"] = double(map.winners.size());
    if (step < 0) map.mark(22, -1);  // the seven marks alone again
}
BENCHMARK(BM_BareHeaderClickLargestKey)->Unit(benchmark::kMillisecond);

void BM_BareSpinStepLargestKey(benchmark::State& state) {
    BareMap& map = bareMap();
    bool down = true;
    for (auto _ : state) {
        map.recount(down ? 4 : 5, 7);
        benchmark::DoNotOptimize(map.winners.data());
        down = !down;
    }
    state.counters["winning rows"] = double(map.winners.size());
}
BENCHMARK(BM_BareSpinStepLargestKey)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::DialogScript::enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

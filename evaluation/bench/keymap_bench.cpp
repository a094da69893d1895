// keymap on a key of 300 000 rows over 14 events: its load, a header click (the pass
// over the column, the recount, the winning rows and the repaint) and a spin
// step (the recount), in the map alone and through the window's handlers.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

#include "common/text_file.h"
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
    Shown() {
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
        kx::writeTextFile(folder + QStringLiteral("/big.txt"), keyText());
        w = std::make_unique<keymap::Form1>(folder);
        w->Form_Load();
        plat::DialogScript::queueFileName(folder + QStringLiteral("/big.txt"));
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

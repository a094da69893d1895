// The pick-exchange window as a user drives it, with the key of
// pick_exchange_bench.cpp (300 000 rows of 12 cells, every row holding
// 001:H): "Kulcs betölt", then "CSERÉL" of each program, then "VISSZA", each
// until the window has shown its lists.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "common/text_file.h"
#include "keytransform/pickexchange/pick_exchange_window.h"
#include "platform/app.h"
#include "platform/dialogs.h"

using namespace pickexchange;

namespace {

constexpr int kRows = 300000;
constexpr int kEvents = 20;

// An offer of 20 events and the key file, once.
const QTemporaryDir& folder() {
    static QTemporaryDir dir;
    static bool written = false;
    if (!written) {
        written = true;
        QStringList ids, odds;
        for (int i = 1; i <= kEvents; ++i) {
            ids << QStringLiteral("%1 %2").arg(i, 3, 10, QChar(u'0')).arg(10000 + i, 5, 10, QChar(u'0'));
            odds << QStringLiteral("1.50 3.20 4.00");
        }
        kx::writeLines(dir.filePath(QStringLiteral("kalvex.dat")),
                       {QStringLiteral("\"Maximum odds\",1000"), QStringLiteral("\"Events\",20")});
        kx::writeLines(dir.filePath(QStringLiteral("azonosito.txt")), ids);
        kx::writeLines(dir.filePath(QStringLiteral("kalvex.txt")), odds);
        QFile key(dir.filePath(QStringLiteral("key.txt")));
        if (key.open(QIODevice::WriteOnly)) {
            const char letters[] = {'H', 'D', 'V'};
            for (int r = 0; r < kRows; ++r) {
                QByteArray row = "001:H ";
                for (int e = 2, code = r; e <= 12; ++e, code /= 3)
                    row += QByteArray::number(e).rightJustified(3, '0') + ':' + letters[code % 3] + ' ';
                key.write(row + "\r\n");
            }
        }
    }
    return dir;
}

std::unique_ptr<Form1> loadedWindow(bool type) {
    auto w = std::make_unique<Form1>(type ? lotswaptypeVariant() : lotswapcolVariant(), folder().path());
    w->Form_Load();
    w->show();
    plat::DialogScript::queueFileName(folder().filePath(QStringLiteral("key.txt")));
    w->Command3D1->click();
    QCoreApplication::processEvents();
    return w;
}

// The swap pick 001:H and the replacement picks of each program.
void markPicks(Form1& w, bool type) {
    w.Picture1_Click(0);
    w.Grid1->userClick(1, 1);
    w.Picture2_Click();
    if (type) {
        w.Grid1->userClick(13, 1);
        w.Grid1->userClick(14, 3);
    } else {
        for (int column = 1; column <= 3; ++column) w.Grid1->userClick(1, column);
    }
}

void BM_WindowLoadsTheKey(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<Form1>(lotswapcolVariant(), folder().path());
        w->Form_Load();
        w->show();
        plat::DialogScript::queueFileName(folder().filePath(QStringLiteral("key.txt")));
        state.ResumeTiming();
        w->Command3D1->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        state.counters["rows"] = w->List1->ListCount();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowLoadsTheKey)->Unit(benchmark::kMillisecond);

void exchange(benchmark::State& state, bool type) {
    for (auto _ : state) {
        state.PauseTiming();
        auto w = loadedWindow(type);
        markPicks(*w, type);
        state.ResumeTiming();
        w->Command3D5->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        state.counters["rows"] = w->List3->ListCount();
        w.reset();
        state.ResumeTiming();
    }
}

void BM_WindowColumnExchange(benchmark::State& state) { exchange(state, false); }
BENCHMARK(BM_WindowColumnExchange)->Unit(benchmark::kMillisecond);
void BM_WindowTypeExchange(benchmark::State& state) { exchange(state, true); }
BENCHMARK(BM_WindowTypeExchange)->Unit(benchmark::kMillisecond);

void BM_WindowBackAfterTheColumnExchange(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto w = loadedWindow(false);
        markPicks(*w, false);
        w->Command3D5->click();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        w->Command3D6->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        state.counters["rows"] = w->List1->ListCount();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowBackAfterTheColumnExchange)->Unit(benchmark::kMillisecond);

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

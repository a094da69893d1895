// "Betölt" of the largest abstract key through the window, as a user loads
// it, beside a bare loop doing the same work on compact arrays: 4 782 969 rows
// of 14 positions of 16 (field i takes one of the positions i + 1 to i + 3,
// the key "Kulcs behelyettesítés" is measured on), in the forms the key
// arrives in:
//   0 plain rows with their last blank, in the list's order (the suite's
//     writers, the built-in keys);
//   1 quoted rows in a shuffled order (the editors' form; the list sorts);
//   2 plain rows without their last blank, in order.
// Each run loads the key twice into the same window: the second load reads
// the file while the first key is still held. The counters give the
// resident growth a row over the window before the first load: at the peak
// of each load, and what stays held.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "common/bench/position_key_bench.h"
#include "keyswap/keyswap_window.h"
#include "platform/app.h"
#include "platform/dialogs.h"

namespace {

using namespace bench_support;

constexpr int kRows = 4782969;
constexpr int kFields = 14;

enum Form { PlainWithBlank = 0, QuotedShuffled = 1, PlainBare = 2 };

// Row r read in base 3, its first field the highest digit: rows in order
// are in the list's order.
void rowText(int r, char* out) {
    for (int i = kFields - 1, rest = r; i >= 0; --i, rest /= 3) {
        const int p = 1 + i + rest % 3;
        char* f = out + 4 * i;
        f[0] = '0';
        f[1] = char('0' + p / 10);
        f[2] = char('0' + p % 10);
        f[3] = ' ';
    }
}

QString keyFile(Form form) {
    const QString dir = qEnvironmentVariableIsEmpty("KALVEX_BENCH_DIR") ? QDir::tempPath()
                                                                         : qEnvironmentVariable("KALVEX_BENCH_DIR");
    const int lineBytes = form == QuotedShuffled ? 4 * kFields + 4 : form == PlainWithBlank ? 4 * kFields + 2
                                                                                            : 4 * kFields + 1;
    const QString path = QDir(dir).filePath(QStringLiteral("keyswap_abstract_key_%1.txt").arg(int(form)));
    if (QFileInfo(path).size() == qint64(kRows) * lineBytes) return path;
    std::vector<int> order(kRows);
    std::iota(order.begin(), order.end(), 0);
    if (form == QuotedShuffled) std::shuffle(order.begin(), order.end(), std::mt19937(1996));
    std::FILE* f = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!f) return path;
    std::vector<char> line(static_cast<std::size_t>(lineBytes));
    for (const int r : order) {
        char* p = line.data();
        if (form == QuotedShuffled) *p++ = '"';
        rowText(r, p);
        p += 4 * kFields;
        if (form == PlainBare) --p;
        if (form == QuotedShuffled) *p++ = '"';
        *p++ = '\r';
        *p++ = '\n';
        std::fwrite(line.data(), 1, line.size(), f);
    }
    std::fclose(f);
    return path;
}

struct Measures {
    double before = 0;
    double firstPeak = 0;
};

void countLoad(benchmark::State& state, Measures& m, int iteration, int rows) {
    const double peak = (residentPeakBytes() - m.before) / std::max(rows, 1);
    if (iteration == 0) m.firstPeak = peak;
    state.counters["rows"] = rows;
    state.counters["first_peak_B_per_row"] = m.firstPeak;
    state.counters["second_peak_B_per_row"] = iteration == 0 ? 0 : peak;
    state.counters["held_B_per_row"] = (residentBytes() - m.before) / std::max(rows, 1);
}

void BM_KeyswapLoad(benchmark::State& state) {
    const QString path = keyFile(Form(state.range(0)));
    QTemporaryDir folder;
    auto w = std::make_unique<keyswap::KALVEX>(folder.path());
    w->sheet.EventCount = 20;
    w->show();
    QCoreApplication::processEvents();
    Measures m;
    int iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        plat::DialogScript::queueFileName(path);
        QCoreApplication::processEvents();
        resetResidentPeak();
        if (iteration == 0) m.before = residentBytes();
        state.ResumeTiming();
        w->Command3D2->click();
        QCoreApplication::processEvents();
        w->List1->repaint();
        state.PauseTiming();
        countLoad(state, m, iteration++, w->List1->ListCount());
        state.counters["elements"] = w->Label9->text().toInt();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The least a load must do: read the file in blocks, take each line's fields
// into one compact row, tally the positions, sort where the rows are out of
// order; the key before is held while the next is read, as the window holds
// its key until the new one is in.
void BM_BareKeyswapLoad(benchmark::State& state) {
    const QString path = keyFile(Form(state.range(0)));
    Measures m;
    int iteration = 0;
    BareKey held;
    for (auto _ : state) {
        state.PauseTiming();
        resetResidentPeak();
        if (iteration == 0) m.before = residentBytes();
        state.ResumeTiming();
        int elements = 0;
        {
            BareKey key = bareLoadPositionKey(path, std::size_t(kRows), true);
            for (int p = 1; p <= 20; ++p) elements += key.tally[std::size_t(p)] > 0 ? 1 : 0;
            std::swap(held, key);
        }
        state.PauseTiming();
        countLoad(state, m, iteration++, int(held.rows.size()));
        state.counters["elements"] = elements;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
    state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::initApplication(app, QStringLiteral("keyswap"));
    plat::DialogScript::enable();
    // each form's load and bare loop one after the other, so that the two
    // meet the same load of a shared machine
    for (int form = PlainWithBlank; form <= PlainBare; ++form) {
        for (auto* b : {benchmark::RegisterBenchmark("BM_KeyswapLoad", BM_KeyswapLoad),
                        benchmark::RegisterBenchmark("BM_BareKeyswapLoad", BM_BareKeyswapLoad)})
            b->Arg(form)->Unit(benchmark::kMillisecond)->Iterations(2);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

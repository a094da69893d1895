// "Behelyettesítés" in the window on the largest code file: every code of 14
// events over the three choices (4 782 969 rows of 14 cells), from the file
// to the first screen of List1, against a bare loop doing its work on plain
// arrays: the file read in blocks, each code's digits turned into cells of two
// bytes through the lead rows, and the row's odds multiplied.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/bench/full_system_key_file.h"
#include "common/key_file.h"
#include "guided/guidegen/guidegen_window.h"
#include "platform/dialogs.h"

namespace {

constexpr int kEvents = 14;
constexpr int kRows = 4782969;

std::size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// The offer of 20 events, and "bkulcs.txt" holding every code, in base 3
// order.
void writeFolder() {
    QStringList ids, odds;
    for (int i = 1; i <= 20; ++i) {
        ids.append(QStringLiteral("%1 %2").arg(i, 3, 10, QChar(u'0')).arg(10000 + i * 11, 5, 10, QChar(u'0')));
        odds.append(QStringLiteral("%1 3.20 %2").arg(1.5 + 0.1 * i, 0, 'f', 2).arg(4.0 + i, 0, 'f', 2));
    }
    const QString path = folder().path();
    kx::writeLines(path + QStringLiteral("/kalvex.dat"), {QStringLiteral("\"Maximum odds\",2000"), QStringLiteral("\"Events\",40")});
    kx::writeLines(path + QStringLiteral("/azonosito.txt"), ids);
    kx::writeLines(path + QStringLiteral("/kalvex.txt"), odds);
    kx::KeyFileWriter codes(path + QStringLiteral("/bkulcs.txt"));
    std::array<int, kEvents> digit{};
    QString code = QStringLiteral("\"") + QString(2 * kEvents, u' ') + u'"';
    for (int r = 0; r < kRows; ++r) {
        for (int e = 0; e < kEvents; ++e) code[1 + 2 * e] = QChar(u'1' + digit[std::size_t(e)]);
        codes.addRow(code);
        for (int e = kEvents - 1; e >= 0 && ++digit[std::size_t(e)] == 3; --e) digit[std::size_t(e)] = 0;
    }
    codes.commit();
}

guidegen::Form1* largestKeyWindow() {
    static guidegen::Form1* w = [] {
        writeFolder();
        auto* window = new guidegen::Form1(folder().path());
        if (!window->Form_Load()) std::fprintf(stderr, "the window does not start\n");
        window->baseKey = {kEvents, kEvents};
        for (int i = 0; i < kEvents; ++i) {
            window->Text4[i]->setText(QString::number(i + 1));
            window->Text1[i]->setText(QStringLiteral("H"));
            window->Text2[i]->setText(QStringLiteral("D"));
            window->Text3[i]->setText(QStringLiteral("V"));
        }
        window->show();
        QCoreApplication::processEvents();
        return window;
    }();
    return w;
}

// heap_bytes_per_row: what List1 and the figures hold after the run, over
// the window before it.
void BM_LeadSubstitutionOfTheLargestKey(benchmark::State& state) {
    guidegen::Form1* w = largestKeyWindow();
    std::size_t before = 0, held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w->List1->Clear();
        QCoreApplication::processEvents();
        before = heapInUse();
        state.ResumeTiming();
        w->Command3D2_Click();
        QCoreApplication::processEvents();
        w->List1->repaint();
        held = heapInUse();
    }
    state.counters["rows"] = w->List1->ListCount();
    state.counters["heap_bytes_per_row"] = (double(held) - double(before)) / kRows;
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LeadSubstitutionOfTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_BareLeadSubstitutionOfTheLargestKey(benchmark::State& state) {
    largestKeyWindow();
    const QByteArray path = QFile::encodeName(folder().path() + QStringLiteral("/bkulcs.txt"));
    // the cell and the odds of choice d of event e, by lead row
    std::array<std::array<quint16, 4>, kEvents> cell{};
    std::array<std::array<float, 4>, kEvents> odds{};
    for (int e = 0; e < kEvents; ++e)
        for (int d = 1; d <= 3; ++d) {
            cell[std::size_t(e)][std::size_t(d)] = quint16((e + 1) * 4 + d - 1);
            odds[std::size_t(e)][std::size_t(d)] = d == 2 ? 3.2f : d == 1 ? 1.6f + 0.1f * float(e) : 5.0f + float(e);
        }
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.constData(), "rb");
        std::vector<quint16> cells;
        std::vector<float> rowOdds;
        cells.reserve(std::size_t(kRows) * kEvents);
        rowOdds.reserve(kRows);
        bench_support::forEachLineInBlocks(f, [&](const char* line, const char* p) {
            float product = 1;
            for (int e = 0; e < kEvents && line + 2 + 2 * e < p; ++e) {
                const int d = line[1 + 2 * e] - '0';
                if (d < 1 || d > 3) continue;
                cells.push_back(cell[std::size_t(e)][std::size_t(d)]);
                product *= odds[std::size_t(e)][std::size_t(d)];
            }
            rowOdds.push_back(product);
        });
        std::fclose(f);
        benchmark::DoNotOptimize(cells.data());
        benchmark::DoNotOptimize(rowOdds.data());
        bytes = cells.capacity() * sizeof(quint16) + rowOdds.capacity() * sizeof(float);
    }
    state.counters["bytes_per_row"] = double(bytes) / kRows;
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareLeadSubstitutionOfTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::DialogScript::enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

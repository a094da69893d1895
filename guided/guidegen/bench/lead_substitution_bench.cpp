// "Behelyettesítés" in the window on the largest code file: every code of 14
// events over the three choices (4 782 969 rows of 14 cells), from the file
// to the first screen of List1, against a bare loop doing its work on plain
// arrays: the file read in blocks, each code's digits turned into cells of two
// bytes through the lead rows, and the row's odds multiplied.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/bench/bare_ratio.h"
#include "common/flat_buffer.h"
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

// What "Behelyettesítés" must do at least: the file read in blocks of a
// megabyte, each line's end found, each code's digits turned into cells of
// two bytes through the lead rows and the row's odds multiplied, the codes
// and the odds written into room taken once (in huge pages, as the key
// rows take theirs), judged from the file's size. Registered before the
// step, so that the step gives its ratio_to_bare.
void BM_BareLeadSubstitutionOfTheLargestKey(benchmark::State& state) {
    largestKeyWindow();
    const QString name = folder().path() + QStringLiteral("/bkulcs.txt");
    const QByteArray path = QFile::encodeName(name);
    const qint64 fileBytes = QFileInfo(name).size();
    // the cell and the odds of choice d of event e, by lead row
    std::array<std::array<quint16, 4>, kEvents> cell{};
    std::array<std::array<float, 4>, kEvents> odds{};
    for (int e = 0; e < kEvents; ++e) {
        odds[std::size_t(e)][0] = 1;
        for (int d = 1; d <= 3; ++d) {
            cell[std::size_t(e)][std::size_t(d)] = quint16((e + 1) * 4 + d - 1);
            odds[std::size_t(e)][std::size_t(d)] = d == 2 ? 3.2f : d == 1 ? 1.6f + 0.1f * float(e) : 5.0f + float(e);
        }
    }
    std::size_t bytes = 0;
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.constData(), "rb");
        // a line of 14 events is 32 bytes with its quotes and CR LF
        const std::size_t rows = std::size_t(fileBytes) / 32 + 1;
        kx::FlatBuffer<quint16> cells;
        cells.reserve(rows * kEvents);
        kx::FlatBuffer<float> rowOdds;
        rowOdds.reserve(rows);
        std::vector<char> buffer(std::size_t(1) << 20);
        std::size_t kept = 0;
        for (;;) {
            const std::size_t got = std::fread(buffer.data() + kept, 1, buffer.size() - kept, f);
            const char* line = buffer.data();
            const char* const end = line + kept + got;
            while (const void* lf = std::memchr(line, '\n', std::size_t(end - line))) {
                const char* const p = static_cast<const char*>(lf);
                quint16* out = cells.grow(kEvents);
                std::size_t n = 0;
                float product = 1;
                if (p - line >= 2 + 2 * kEvents) {
                    // the whole code: a cell counted, not branched on, for
                    // each digit; no bet writes a cell that is not counted
                    for (int e = 0; e < kEvents; ++e) {
                        const unsigned d = unsigned(line[1 + 2 * e] - '0');
                        const std::size_t k = d <= 3 ? d : 0;
                        out[n] = cell[std::size_t(e)][k];
                        n += k != 0;
                        product *= odds[std::size_t(e)][k];
                    }
                } else {
                    for (int e = 0; e < kEvents && line + 2 + 2 * e < p; ++e) {
                        const int d = line[1 + 2 * e] - '0';
                        if (d < 1 || d > 3) continue;
                        out[n++] = cell[std::size_t(e)][std::size_t(d)];
                        product *= odds[std::size_t(e)][std::size_t(d)];
                    }
                }
                if (n < kEvents) cells.erase(cells.size() - (kEvents - n), kEvents - n);
                rowOdds.push_back(product);
                line = p + 1;
            }
            kept = std::size_t(end - line);
            std::memmove(buffer.data(), line, kept);
            if (got == 0) break;
        }
        std::fclose(f);
        benchmark::DoNotOptimize(cells.data());
        benchmark::DoNotOptimize(rowOdds.data());
        bytes = cells.capacity() * sizeof(quint16) + rowOdds.capacity() * sizeof(float);
    }
    bench_support::reportBare(state, "substitution", cpu.seconds(), double(fileBytes), kRows);
    state.counters["bytes_per_row"] = double(bytes) / kRows;
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareLeadSubstitutionOfTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(2);

// heap_bytes_per_row: what List1 and the figures hold after the run, over
// the window before it.
void BM_LeadSubstitutionOfTheLargestKey(benchmark::State& state) {
    guidegen::Form1* w = largestKeyWindow();
    std::size_t before = 0, held = 0;
    double seconds = 0;  // the step's own CPU time, the list emptied apart
    for (auto _ : state) {
        state.PauseTiming();
        w->List1->Clear();
        QCoreApplication::processEvents();
        before = heapInUse();
        state.ResumeTiming();
        const double start = bench_support::threadCpuSeconds();
        w->Command3D2_Click();
        QCoreApplication::processEvents();
        w->List1->repaint();
        seconds += bench_support::threadCpuSeconds() - start;
        held = heapInUse();
    }
    const QFileInfo file(folder().path() + QStringLiteral("/bkulcs.txt"));
    bench_support::reportRatio(state, "substitution",
                               seconds / double(std::max<benchmark::IterationCount>(1, state.iterations())),
                               double(file.size()), kRows);
    state.counters["rows"] = w->List1->ListCount();
    state.counters["heap_bytes_per_row"] = (double(held) - double(before)) / kRows;
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LeadSubstitutionOfTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(2);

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

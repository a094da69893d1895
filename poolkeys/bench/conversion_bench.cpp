// "Kalvex" at the table's limits: 13 positions of events 1 to 13 in the Msz
// column and all 1 000 key columns filled with tips, in position mode, the
// key closed up, converted and saved (1 000 rows of 13 cells) as the button
// runs it; beside a bare loop that forms the same rows from the tips as
// two-byte codes, sorts each row's cells and writes their text.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "common/bench/heap_peak.h"
#include "common/bench/resident_bytes.h"
#include "common/text_file.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "poolkeys/pool_table_window.h"

namespace {

using namespace poolkeys;

// The tip of position r in key column k.
char tip(int r, int k) { return "1x2"[(k / (r + 1) + r) % 3]; }

const QTemporaryDir& folder() {
    static QTemporaryDir dir;
    static bool written = false;
    if (!written) {
        written = true;
        QStringList ids;
        for (int i = 1; i <= kPositions; ++i) ids << QStringLiteral("%1 %2").arg(i, 3, 10, QChar(u'0')).arg(10000 + i);
        kx::writeLines(dir.filePath(QStringLiteral("azonosito.txt")), ids);
    }
    return dir;
}

void BM_WindowConvertsAndSaves(benchmark::State& state) {
    const QString saved = folder().filePath(QStringLiteral("kkulcs1.txt"));
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<totorogz>(folder().path());
        w->Form_Load();
        w->show();
        for (int r = 1; r <= kPositions; ++r) {
            w->Grid1->setTextAt(r, kMszColumn, QString::number(r));
            for (int k = 0; k < kKeyColumns; ++k)
                w->Grid1->setTextAt(r, kFirstKeyColumn + k, QString(QChar::fromLatin1(tip(r, k))));
        }
        QCoreApplication::processEvents();
        const double residentBefore = bench_support::residentBytes();
        const bench_support::HeapPeakScope heap;
        plat::DialogScript::queueFileName(saved);
        state.ResumeTiming();
        w->Command3D19->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        const auto lines = kx::readLines(saved);
        const double rows = lines ? double(lines->size()) : 0;
        state.counters["rows"] = rows;
        state.counters["heap_bytes_per_row"] = double(heap.bytes()) / rows;
        state.counters["resident_bytes_per_row"] = (bench_support::residentBytes() - residentBefore) / rows;
        w.reset();
        QFile::remove(saved);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowConvertsAndSaves)->Unit(benchmark::kMillisecond);

void BM_BareConvertsAndSaves(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(folder().filePath(QStringLiteral("bare.txt")));
    std::vector<std::array<char, kPositions>> tips(kKeyColumns);
    for (int k = 0; k < kKeyColumns; ++k)
        for (int r = 1; r <= kPositions; ++r) tips[std::size_t(k)][std::size_t(r - 1)] = tip(r, k);
    for (auto _ : state) {
        std::vector<char> block;
        block.reserve(std::size_t(kKeyColumns) * (kPositions * 6 + 2));
        for (const auto& column : tips) {
            std::array<quint16, kPositions> codes{};
            for (std::size_t r = 0; r < codes.size(); ++r) {
                const char t = column[r];
                codes[r] = quint16((r + 1) * 4 + (t == '1' ? 1 : t == 'x' ? 0 : 2));
            }
            std::sort(codes.begin(), codes.end());
            for (const quint16 code : codes) {
                const unsigned serial = code / 4u;
                const char cell[6] = {char('0' + serial / 100), char('0' + serial / 10 % 10), char('0' + serial % 10),
                                      ':', "DHV"[code % 4], ' '};
                block.insert(block.end(), cell, cell + 6);
            }
            block.push_back('\r');
            block.push_back('\n');
        }
        std::FILE* f = std::fopen(path.constData(), "wb");
        std::fwrite(block.data(), 1, block.size(), f);
        std::fclose(f);
        state.counters["rows"] = double(tips.size());
    }
    QFile::remove(QFile::decodeName(path));
}
BENCHMARK(BM_BareConvertsAndSaves)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::initApplication(app, QStringLiteral("poolkeys"));
    plat::DialogScript::enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

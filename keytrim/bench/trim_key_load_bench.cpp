// keytrim's "Kulcs betöltése" of a position key of the full system of 14
// events (4 782 969 rows of 14 positions) into its sorted list, through the
// window as a user loads it, beside the bare loop of the same work, with the
// resident memory each takes per row; then the save and the distribution of
// the loaded key, and its reduction for three hit events. The key file is
// written once (common/bench/position_key_bench.h).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <bit>
#include <memory>

#include "common/bench/position_key_bench.h"
#include "keytrim/keytrim_window.h"
#include "platform/app.h"
#include "platform/dialogs.h"

namespace {

using namespace bench_support;

void BM_KeytrimLoadsAPositionKey(benchmark::State& state) {
    windowLoad(
        state,
        [](const QString& path) {
            auto w = std::make_unique<keytrim::hibasak>(QDir::tempPath());
            w->Form_Load();
            plat::DialogScript::queueFileName(path);
            return w;
        },
        [](keytrim::hibasak& w) { w.Command3D23->click(); },
        [](keytrim::hibasak& w) { return std::pair{w.List1->ListCount(), w.positionCount()}; });
}
BENCHMARK(BM_KeytrimLoadsAPositionKey)->Arg(1000000)->Arg(kPositionKeyRows)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareKeytrimLoad(benchmark::State& state) { bareLoad(state, true); }
BENCHMARK(BM_BareKeytrimLoad)->Arg(1000000)->Arg(kPositionKeyRows)->Unit(benchmark::kMillisecond)->Iterations(1);

// "Állományba ment" and "Eloszlás" of the loaded key, through the window,
// beside bare loops over the compact rows: the quoted lines written a block
// at a time and flushed to the disk, and the tally of each position.
struct Loaded {
    std::unique_ptr<keytrim::hibasak> w;
    explicit Loaded(int rows) : w(std::make_unique<keytrim::hibasak>(QDir::tempPath())) {
        w->Form_Load();
        plat::DialogScript::queueFileName(positionKeyFile(rows));
        w->Command3D23->click();
        QCoreApplication::processEvents();
    }
};

QString savedPath() { return QDir(QDir::tempPath()).filePath(QStringLiteral("kalvex_trim_save_bench.txt")); }

void BM_KeytrimSavesAPositionKey(benchmark::State& state) {
    Loaded loaded(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(savedPath());
        plat::DialogScript::queueFileName(savedPath());
        state.ResumeTiming();
        loaded.w->Command3D11->click();
    }
    state.counters["bytes"] = double(QFileInfo(savedPath()).size());
    QFile::remove(savedPath());
}
BENCHMARK(BM_KeytrimSavesAPositionKey)->Arg(kPositionKeyRows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareKeytrimSave(benchmark::State& state) {
    const int rows = int(state.range(0));
    const BareKey key = bareLoadPositionKey(positionKeyFile(rows), std::size_t(rows), true);
    for (auto _ : state) {
        std::FILE* f = std::fopen(QFile::encodeName(savedPath()).constData(), "wb");
        std::vector<char> block;
        block.reserve((1 << 22) + 256);
        for (const auto& row : key.rows) {
            block.push_back('"');
            for (int j = 0; j < 18; ++j) {
                const int v = int((row[std::size_t(j / 6)] >> (54 - 10 * (j % 6))) & 1023) - 1;
                if (v < 0) break;
                if (j > 0) block.push_back(' ');
                block.push_back(char('0' + v / 100));
                block.push_back(char('0' + v / 10 % 10));
                block.push_back(char('0' + v % 10));
            }
            block.insert(block.end(), {'"', '\r', '\n'});
            if (block.size() >= (1u << 22)) {
                std::fwrite(block.data(), 1, block.size(), f);
                block.clear();
            }
        }
        std::fwrite(block.data(), 1, block.size(), f);
        std::fflush(f);
        fsync(fileno(f));
        std::fclose(f);
    }
    state.counters["bytes"] = double(QFileInfo(savedPath()).size());
    QFile::remove(savedPath());
}
BENCHMARK(BM_BareKeytrimSave)->Arg(kPositionKeyRows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_KeytrimDistribution(benchmark::State& state) {
    Loaded loaded(int(state.range(0)));
    for (auto _ : state) {
        loaded.w->Command3D12->click();
        QCoreApplication::processEvents();
    }
    state.counters["lines"] = loaded.w->List2->ListCount();
}
BENCHMARK(BM_KeytrimDistribution)->Arg(kPositionKeyRows)->Unit(benchmark::kMillisecond);

void BM_BareKeytrimDistribution(benchmark::State& state) {
    const int rows = int(state.range(0));
    const BareKey key = bareLoadPositionKey(positionKeyFile(rows), std::size_t(rows), true);
    for (auto _ : state) {
        std::array<long long, 1024> tally{};
        for (const auto& row : key.rows)
            for (int j = 0; j < 18; ++j) {
                const std::uint64_t v = (row[std::size_t(j / 6)] >> (54 - 10 * (j % 6))) & 1023;
                if (v == 0) break;
                ++tally[v - 1];
            }
        QStringList lines;
        for (int p = 1; p <= 90; ++p)
            if (tally[std::size_t(p)] > 0) lines.append(QStringLiteral("   %1   %2").arg(p, 3, 10, QChar(u'0')).arg(tally[std::size_t(p)]));
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_BareKeytrimDistribution)->Arg(kPositionKeyRows)->Unit(benchmark::kMillisecond);

// The reduction "3" of the loaded key through the window (every row is
// tested; with three hit events no row of 14 positions covers a subset, so
// each stays), with the resident growth a row on top of the list, beside the
// bare loop of the same test over the compact rows: each row's positions as
// bits, and a row that cannot come within reach of a subset stays.
void BM_KeytrimReducesAPositionKey(benchmark::State& state) {
    Loaded loaded(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        resetResidentPeak();
        const double before = residentBytes();
        state.ResumeTiming();
        loaded.w->reduceButtons[0]->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (loaded.w->List1->ListCount() != state.range(0)) state.SkipWithError("the run removed rows");
        countPerRow(state, before, loaded.w->List1->ListCount());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KeytrimReducesAPositionKey)->Arg(kPositionKeyRows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BareKeytrimReduction(benchmark::State& state) {
    const int rows = int(state.range(0));
    const BareKey key = bareLoadPositionKey(positionKeyFile(rows), std::size_t(rows), true);
    constexpr int k = 3;
    for (auto _ : state) {
        state.PauseTiming();
        resetResidentPeak();
        const double before = residentBytes();
        state.ResumeTiming();
        // the rows' positions as bits, and whether a row names one twice
        std::vector<std::array<std::uint64_t, 2>> bits(key.rows.size());
        std::vector<bool> repeated(key.rows.size());
        int m = 0;
        for (std::size_t r = 0; r < key.rows.size(); ++r) {
            int fields = 0;
            for (int j = 0; j < 18; ++j) {
                const int v = int((key.rows[r][std::size_t(j / 6)] >> (54 - 10 * (j % 6))) & 1023) - 1;
                if (v < 0) break;
                std::uint64_t& word = bits[r][std::size_t(v >> 6)];
                const std::uint64_t bit = std::uint64_t(1) << (v & 63);
                if (word & bit) repeated[r] = true;
                word |= bit;
                ++fields;
            }
            if (r == 0) m = fields;
        }
        // a row of distinct positions hits at most k of a subset's: below m it
        // touches no subset, and the uncovered subsets keep it (at this key
        // no row can touch one, which the benchmark checks)
        int kept = 0;
        for (std::size_t r = 0; r < key.rows.size(); ++r) {
            const int distinct = std::popcount(bits[r][0]) + std::popcount(bits[r][1]);
            if (!repeated[r] && std::min(distinct, k) < m) ++kept;
        }
        if (kept != rows) state.SkipWithError("a row could touch a subset");
        state.PauseTiming();
        countPerRow(state, before, kept);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareKeytrimReduction)->Arg(kPositionKeyRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::initApplication(app, QStringLiteral("keytrim"));
    plat::DialogScript::enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Loading a large base key and the three building buttons over it.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "common/key_file.h"
#include "keytransform/bankextend/base_key.h"
#include "keytransform/bankextend/extension.h"
#include "keytransform/bankextend/odds_list.h"

using namespace bankextend;

namespace {

constexpr int kRows = 300000;
constexpr int kCells = 12;

// Rows of 12 cells over events 1 to 24, all different, as text.
QStringList baseRows() {
    QStringList rows;
    rows.reserve(kRows);
    for (int r = 0; r < kRows; ++r) {
        QString row;
        int code = r;
        for (int j = 0; j < kCells; ++j) {
            row += kx::pickCell(2 * j + 1 + code % 2, u"HDV"[(code / 2) % 3]);
            code /= 3;
        }
        rows.append(row);
    }
    return rows;
}

const QString& keyFile() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("base.txt"));
        kx::writeKeyFile(p, baseRows());
        return p;
    }();
    return path;
}

const BaseKey& loadedBase() {
    static const BaseKey key = [] {
        BaseKey k;
        loadBaseKey(keyFile(), k);
        return k;
    }();
    return key;
}

std::vector<float> offerOdds() {
    std::vector<float> odds(kx::kOddsTableSize, 0.0f);
    for (std::size_t i = 1; i < odds.size(); ++i) odds[i] = 1.0f + float(i % 7) / 4;
    return odds;
}

void BM_LoadBaseKey(benchmark::State& state) {
    const QString& path = keyFile();
    BaseKey key;
    for (auto _ : state) {
        loadBaseKey(path, key);
        benchmark::DoNotOptimize(key.markedCells(3000));
        // what the list shows: its last line, the rows sorted
        benchmark::DoNotOptimize(key.rows.line(kRows - 1));
    }
    state.counters["bytes_per_row"] = double(key.rows.bytesUsed()) / kRows;
}
BENCHMARK(BM_LoadBaseKey)->Unit(benchmark::kMillisecond);

void runBuild(benchmark::State& state, Build build, std::initializer_list<int> fixes) {
    const BaseKey& base = loadedBase();
    std::vector<qint16> flags(kx::kOddsTableSize, 0);
    for (int c : fixes) flags[std::size_t(c)] = 1;
    const std::vector<float> odds = offerOdds();
    std::size_t bytes = 0, rows = 0;
    for (auto _ : state) {
        Extension result = build(base, {flags, 40}, {});
        OddsList list;
        list.fill(result.rows, odds);
        benchmark::DoNotOptimize(list.total());
        rows = std::size_t(result.rows.count());
        bytes = result.rows.bytesUsed() + list.bytesUsed();
    }
    state.counters["rows"] = double(rows);
    state.counters["bytes_per_row"] = rows ? double(bytes) / double(rows) : 0;
}

}  // namespace

void BM_AddFixes(benchmark::State& state) {
    runBuild(state, addFixes, {kx::cellIndex(30, 1), kx::cellIndex(33, 2)});
}
BENCHMARK(BM_AddFixes)->Unit(benchmark::kMillisecond);

void BM_AddSuperFixes(benchmark::State& state) {
    runBuild(state, addSuperFixes, {kx::cellIndex(30, 1), kx::cellIndex(33, 2), kx::cellIndex(36, 3)});
}
BENCHMARK(BM_AddSuperFixes)->Unit(benchmark::kMillisecond);

void BM_AddDoubleChance(benchmark::State& state) {
    runBuild(state, addDoubleChance, {kx::cellIndex(30, 1), kx::cellIndex(30, 3)});
}
BENCHMARK(BM_AddDoubleChance)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

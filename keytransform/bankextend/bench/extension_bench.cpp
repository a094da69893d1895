// Loading a large base key and the three building buttons over it.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>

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

// The bare loop "Super Fixek hozzádása" is measured against: the base rows'
// cells already in plain arrays in the list's order, each row with each of
// the three fix picks put in its place (a row holding the pick's event as it
// is, a row equal to the one before left out), the cells into one vector and
// each row's odds into another with their total.
void BM_AddSuperFixesBare(benchmark::State& state) {
    const BaseKey& base = loadedBase();
    std::vector<kx::KeyCell> baseCells;
    std::vector<std::size_t> baseStart{0};
    for (int i = 0; i < base.rows.count(); ++i) {
        for (const kx::KeyCell& c : base.rows.cells(i)) baseCells.push_back(c);
        baseStart.push_back(baseCells.size());
    }
    const auto rank = [](const kx::KeyCell& c) { return c.serial * 3 + (c.column == 2 ? 0 : c.column == 1 ? 1 : 2); };
    const kx::KeyCell picks[] = {fixCell(kx::cellIndex(30, 1)), fixCell(kx::cellIndex(33, 2)),
                                 fixCell(kx::cellIndex(36, 3))};
    const std::vector<float> odds = offerOdds();
    std::size_t rows = 0, bytes = 0;
    for (auto _ : state) {
        std::vector<quint16> cells;
        std::vector<float> rowOdds;
        cells.reserve(baseCells.size() / kCells * 3 * (kCells + 1));
        rowOdds.reserve(3 * (baseStart.size() - 1));
        float total = 0;
        std::vector<kx::KeyCell> row, kept;
        for (std::size_t i = 0; i + 1 < baseStart.size(); ++i) {
            const auto from = baseCells.begin() + std::ptrdiff_t(baseStart[i]);
            const auto to = baseCells.begin() + std::ptrdiff_t(baseStart[i + 1]);
            for (const kx::KeyCell& pick : picks) {
                row.assign(from, to);
                if (std::none_of(from, to, [&](const kx::KeyCell& c) { return c.serial == pick.serial; }))
                    row.insert(std::upper_bound(row.begin(), row.end(), pick,
                                                [&](const kx::KeyCell& a, const kx::KeyCell& b) { return rank(a) < rank(b); }),
                               pick);
                if (!kept.empty() && row == kept) continue;
                float product = 1.0f;
                for (const kx::KeyCell& c : row) {
                    cells.push_back(quint16(c.serial * 4 + c.column - 1));
                    product *= odds[std::size_t(kx::cellIndex(c.serial, c.column))];
                }
                rowOdds.push_back(product);
                total += product;
                kept.swap(row);
            }
        }
        benchmark::DoNotOptimize(total);
        rows = rowOdds.size();
        bytes = cells.capacity() * sizeof(quint16) + rowOdds.capacity() * sizeof(float);
    }
    state.counters["rows"] = double(rows);
    state.counters["bytes_per_row"] = rows ? double(bytes) / double(rows) : 0;
}
BENCHMARK(BM_AddSuperFixesBare)->Unit(benchmark::kMillisecond);

void BM_AddDoubleChance(benchmark::State& state) {
    runBuild(state, addDoubleChance, {kx::cellIndex(30, 1), kx::cellIndex(30, 3)});
}
BENCHMARK(BM_AddDoubleChance)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

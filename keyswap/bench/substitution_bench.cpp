// A 32 767-row abstract key of 14 positions onto 14 picks: the substitution,
// the lines of the odds list with the figures, and the rows written as a key
// file (the whole save but its dialog).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "common/key_file.h"
#include "keyswap/substitution.h"

namespace {

QStringList bigKey() {
    QStringList rows;
    for (int r = 0; r < 32767; ++r) {
        QString row;
        for (int p = 1; p <= 14; ++p) row += QStringLiteral("%1 ").arg((p + r) % 14 + 1, 3, 10, QChar(u'0'));
        rows.append(row);
    }
    return rows;
}

struct Fixture {
    QStringList rows = bigKey();
    keyswap::LoadedKey key = keyswap::loadAbstractKey(rows, keyswap::KeySource::Catalogue, 999, 0);
    kx::OddsSheet sheet;
    keyswap::MarkedEvents marked;
    Fixture() {
        sheet.EventCount = 40;
        for (int e = 1; e <= 14; ++e) {
            const int k = kx::cellIndex(e * 2, 1 + e % 3);
            sheet.Odds[std::size_t(k)] = 1.1f + 0.05f * float(e);
            sheet.PickFlag[std::size_t(k)] = 1;
        }
        marked = *keyswap::markedEvents(sheet);
    }
};

void BM_SubstituteAndList(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        auto key = keyswap::substituteByOrder(f.key.rows, f.key.elements, f.marked, 2000);
        auto lines = keyswap::rowOddsLines(*key);
        auto figures = keyswap::newKeyFigures(*key);
        benchmark::DoNotOptimize(lines);
        benchmark::DoNotOptimize(figures);
    }
}
BENCHMARK(BM_SubstituteAndList)->Unit(benchmark::kMillisecond);

void BM_SaveRows(benchmark::State& state) {
    Fixture f;
    const auto key = keyswap::substituteByOrder(f.key.rows, f.key.elements, f.marked, 2000);
    QTemporaryDir dir;
    for (auto _ : state) {
        kx::KeyFileWriter writer(dir.filePath("kkulcs.txt"));
        for (const QString& row : key->rows)
            if (!row.startsWith(u'*')) writer.addRow(row);
        benchmark::DoNotOptimize(writer.commit());
    }
}
BENCHMARK(BM_SaveRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// A key of 300 000 rows of 12 cells, every row holding the swap pick 001:H.
// Each run ends with the first line of its list read, so the new key's sort
// is measured as the window's list box would wait for it.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "keytransform/pickexchange/pick_exchange.h"

using namespace pickexchange;

namespace {

constexpr int kRows = 300000;

kx::KeyRows bigKey() {
    kx::KeyRows rows;
    rows.reserve(kRows, 12);
    std::vector<kx::KeyCell> cells(12);
    for (int r = 0; r < kRows; ++r) {
        cells[0] = {1, 1};
        int code = r;
        for (int e = 2; e <= 12; ++e) {
            cells[std::size_t(e - 1)] = {qint16(e), qint8(code % 3 + 1)};
            code /= 3;
        }
        rows.addRow(cells, false);
    }
    return rows;
}

void BM_LoadKey(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("key.txt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return;
        const kx::KeyRows key = bigKey();
        for (int r = 0; r < key.count(); ++r) file.write((key.line(r) + QStringLiteral("\r\n")).toLatin1());
    }
    kx::KeyRows rows;
    for (auto _ : state) {
        benchmark::DoNotOptimize(loadExchangeKey(path, 20, QStringLiteral("KALVEX"), rows));
        benchmark::DoNotOptimize(rows.line(0));
    }
}
BENCHMARK(BM_LoadKey)->Unit(benchmark::kMillisecond);

void BM_ColumnExchange(benchmark::State& state) {
    const kx::KeyRows key = bigKey();
    const QStringList picks = {QStringLiteral("001:D"), QStringLiteral("001:H"), QStringLiteral("001:V")};
    kx::SortedRows out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(columnExchange(key, QStringLiteral("001:H"), picks, out));
        benchmark::DoNotOptimize(out.line(0));
    }
    state.counters["rows"] = out.count();
}
BENCHMARK(BM_ColumnExchange)->Unit(benchmark::kMillisecond);

void BM_TypeExchange(benchmark::State& state) {
    const kx::KeyRows key = bigKey();
    const QStringList picks = {QStringLiteral("013:H"), QStringLiteral("014:V")};
    kx::SortedRows out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(typeExchange(key, QStringLiteral("001:H"), picks, false, out));
        benchmark::DoNotOptimize(out.line(0));
    }
    state.counters["rows"] = out.count();
}
BENCHMARK(BM_TypeExchange)->Unit(benchmark::kMillisecond);

// "VISSZA" after the column exchange: the new key becomes the loaded key and
// its picks are marked.
void BM_BackToTheNewKey(benchmark::State& state) {
    const kx::KeyRows key = bigKey();
    kx::SortedRows out;
    columnExchange(key, QStringLiteral("001:H"), {QStringLiteral("001:D"), QStringLiteral("001:H"), QStringLiteral("001:V")},
                   out);
    std::vector<qint16> picks;
    std::vector<int> events;
    for (auto _ : state) {
        kx::KeyRows loaded;
        takeNewKey(out, loaded);
        decodeKey(loaded, 20, picks, events);
        benchmark::DoNotOptimize(events);
    }
}
BENCHMARK(BM_BackToTheNewKey)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// A key of 300 000 rows of 12 cells, every row holding the swap pick 001:H,
// most rows more than once. Each run ends with the first line of its list
// read, so the new key's sort is measured as the window's list box would
// wait for it. The column exchange stands beside a bare loop that builds the
// same rows into a plain vector, sorts it and makes it unique;
// peak_bytes_per_row is the run's peak heap over the result's rows (the bare
// loop holds every row before the equal ones go, the exchange each distinct
// loaded row's rows alone).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>

#include "common/bench/heap_peak.h"
#include "keytransform/pickexchange/bench/bare_exchange.h"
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
    for (auto _ : state) {
        kx::SortedRows out;
        const bench_support::HeapPeakScope heap;
        benchmark::DoNotOptimize(columnExchange(key, QStringLiteral("001:H"), picks, out));
        benchmark::DoNotOptimize(out.line(0));
        state.counters["rows"] = out.count();
        state.counters["peak_bytes_per_row"] = double(heap.bytes()) / double(out.count());
    }
}
BENCHMARK(BM_ColumnExchange)->Unit(benchmark::kMillisecond);

// The same exchange with nothing but what it must do (bare_exchange.h): each
// row's cells as two-byte codes (serial * 4 + D 0, H 1, V 2), the swap
// pick's code taken out and each replacement pick's merged into its place in
// turn, packed twelve bits a cell into three words, and all rows sorted and
// made unique.
void BM_BareColumnExchange(benchmark::State& state) {
    const kx::KeyRows key = bigKey();
    constexpr int kRank[4] = {1, 1, 0, 2};
    std::vector<std::array<quint16, 12>> loaded(std::size_t(key.count()));
    for (int r = 0; r < key.count(); ++r) {
        const std::vector<kx::KeyCell> cells = key.cells(r);
        for (std::size_t j = 0; j < 12; ++j) loaded[std::size_t(r)][j] = quint16(cells[j].serial * 4 + kRank[cells[j].column]);
    }
    const quint16 swap = 1 * 4 + 1;
    const std::array<quint16, 3> picks = {1 * 4 + 0, 1 * 4 + 1, 1 * 4 + 2};
    std::size_t rows = 0;
    for (auto _ : state) {
        const bench_support::HeapPeakScope heap;
        std::vector<bare_exchange::Packed> out;
        out.reserve(loaded.size() * picks.size());
        std::array<quint16, 16> cells;
        for (std::size_t p = 0; p < picks.size(); ++p)
            for (const std::array<quint16, 12>& codes : loaded) {
                const quint16* const at = std::find(codes.begin(), codes.end(), swap);
                if (at == codes.end() && p > 0) continue;  // the same in every pass
                const std::size_t n =
                    at == codes.end() ? bare_exchange::exchange(codes.begin(), codes.end(), at, nullptr, nullptr, cells.data())
                                      : bare_exchange::exchangeOne(codes.begin(), codes.end(), at, picks[p], cells.data());
                if (n > 0) out.push_back(bare_exchange::pack(cells.data(), n));
            }
        std::sort(out.begin(), out.end(), bare_exchange::Less{});
        out.erase(std::unique(out.begin(), out.end()), out.end());
        benchmark::DoNotOptimize(out.data());
        rows = out.size();
        state.counters["rows"] = double(rows);
        state.counters["peak_bytes_per_row"] = double(heap.bytes()) / double(rows);
    }
}
BENCHMARK(BM_BareColumnExchange)->Unit(benchmark::kMillisecond);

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
        takeNewKey(out, 20, loaded, picks, events);
        benchmark::DoNotOptimize(events);
    }
}
BENCHMARK(BM_BackToTheNewKey)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

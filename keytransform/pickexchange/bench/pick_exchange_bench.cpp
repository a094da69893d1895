// A key of 300 000 rows of 12 cells, every row holding the swap pick 001:H.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "keytransform/pickexchange/pick_exchange.h"

using namespace pickexchange;

namespace {

constexpr int kRows = 300000;

QStringList bigKey() {
    QStringList rows;
    rows.reserve(kRows);
    const char letters[] = {'H', 'D', 'V'};
    for (int r = 0; r < kRows; ++r) {
        QString row = QStringLiteral("001:H ");
        int code = r;
        for (int e = 2; e <= 12; ++e) {
            row += QStringLiteral("%1:%2 ").arg(e, 3, 10, QLatin1Char('0')).arg(QLatin1Char(letters[code % 3]));
            code /= 3;
        }
        rows << row;
    }
    return rows;
}

void BM_LoadKey(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("key.txt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return;
        for (const QString& row : bigKey()) file.write((row + QStringLiteral("\r\n")).toLatin1());
    }
    for (auto _ : state) benchmark::DoNotOptimize(loadExchangeKey(path, 20, QStringLiteral("KALVEX")));
}
BENCHMARK(BM_LoadKey)->Unit(benchmark::kMillisecond);

void BM_ColumnExchange(benchmark::State& state) {
    const QStringList key = bigKey();
    const QStringList picks = {QStringLiteral("001:D"), QStringLiteral("001:H"), QStringLiteral("001:V")};
    for (auto _ : state) benchmark::DoNotOptimize(columnExchange(key, QStringLiteral("001:H"), picks));
}
BENCHMARK(BM_ColumnExchange)->Unit(benchmark::kMillisecond);

void BM_TypeExchange(benchmark::State& state) {
    const QStringList key = bigKey();
    const QStringList picks = {QStringLiteral("013:H"), QStringLiteral("014:V")};
    for (auto _ : state) benchmark::DoNotOptimize(typeExchange(key, QStringLiteral("001:H"), picks, false));
}
BENCHMARK(BM_TypeExchange)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// A key of 300 000 rows of 12 cells: loaded, given one fix pick, counted.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "common/text_file.h"
#include "keytransform/bankadd/fix_addition.h"
#include "keytransform/bankadd/key_load.h"
#include "keytransform/bankadd/pick_distribution.h"

namespace {

constexpr int kRows = 300000;

QStringList keyLines() {
    QStringList lines;
    lines.reserve(kRows);
    static const char letters[] = "HDV";
    for (int r = 0; r < kRows; ++r) {
        QString row;
        int code = r;
        for (int e = 1; e <= 12; ++e) {
            row += QStringLiteral("%1:%2 ").arg(e * 2, 3, 10, QChar(u'0')).arg(QChar(letters[code % 3]));
            code /= 3;
        }
        lines.append(row);
    }
    return lines;
}

struct KeyFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("k.txt"));
    KeyFile() { kx::writeLines(path, keyLines()); }
};

KeyFile& keyFile() {
    static KeyFile file;
    return file;
}

void BM_Load(benchmark::State& state) {
    const QString path = keyFile().path;  // the file is written once, outside the timing
    for (auto _ : state) {
        kx::KeyRows rows;
        benchmark::DoNotOptimize(bankadd::loadKey(path, rows));
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_AddFixPick(benchmark::State& state) {
    kx::KeyRows source;
    bankadd::loadKey(keyFile().path, source);
    for (auto _ : state) {
        kx::KeyRows destination;
        benchmark::DoNotOptimize(bankadd::addFixPick(source, {25, u'D'}, destination));
    }
}
BENCHMARK(BM_AddFixPick)->Unit(benchmark::kMillisecond);

void BM_Distribution(benchmark::State& state) {
    kx::KeyRows rows;
    bankadd::loadKey(keyFile().path, rows);
    for (auto _ : state) benchmark::DoNotOptimize(bankadd::distributionLines(rows, 30));
}
BENCHMARK(BM_Distribution)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();

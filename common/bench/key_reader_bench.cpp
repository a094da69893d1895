// Reading the largest key of the suite, the full system of 14 events with
// three picks each (4 782 969 rows, a 411 MB file), against a bare loop that
// reads the same bytes in blocks and parses the same cells into a flat array.
// The key file is written once into KALVEX_BENCH_DIR (default: the system's
// temporary folder) and kept for later runs.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/key_file.h"
#include "common/key_list.h"
#include "common/key_reader.h"
#include "common/sorted_rows.h"

using namespace kx;

namespace {

constexpr int kEvents = 14;
constexpr int kRows = 4782969;

QString keyPath() {
    const QString dir = qEnvironmentVariableIsEmpty("KALVEX_BENCH_DIR") ? QDir::tempPath()
                                                                         : qEnvironmentVariable("KALVEX_BENCH_DIR");
    const QString path = QDir(dir).filePath(QStringLiteral("kalvex_full_system_14.txt"));
    if (QFileInfo(path).size() == qint64(kRows) * (kEvents * 6 + 2)) return path;
    KeyFileWriter writer(path);
    std::vector<int> pick(kEvents, 0);
    QString row(kEvents * 6, u' ');
    for (int r = 0; r < kRows; ++r) {
        for (int e = 0; e < kEvents; ++e) {
            const QString cell = pickCell(e + 1, columnLetter(pick[std::size_t(e)] + 1));
            for (int k = 0; k < 6; ++k) row[e * 6 + k] = cell[k];
        }
        writer.addRow(row);
        for (int e = kEvents - 1; e >= 0 && ++pick[std::size_t(e)] == 3; --e) pick[std::size_t(e)] = 0;
    }
    writer.commit();
    return path;
}

// What any reader of the file must do at least: read its bytes and turn each
// line's cells into two-byte codes.
void BM_BareReadAndParse(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(keyPath());
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.constData(), "rb");
        std::vector<char> buffer(1 << 20);
        std::vector<quint16> cells;
        std::vector<quint32> starts;
        cells.reserve(std::size_t(kRows) * kEvents);
        starts.reserve(kRows);
        std::size_t kept = 0;
        for (;;) {
            const std::size_t got = std::fread(buffer.data() + kept, 1, buffer.size() - kept, f);
            const char* p = buffer.data();
            const char* end = p + kept + got;
            const char* line = p;
            for (; p < end; ++p) {
                if (*p != '\n') continue;
                starts.push_back(quint32(cells.size()));
                for (const char* c = line; c + 5 <= p; c += 6)
                    cells.push_back(quint16(((c[0] - '0') * 100 + (c[1] - '0') * 10 + (c[2] - '0')) * 4 + (c[4] & 3)));
                line = p + 1;
            }
            kept = std::size_t(end - line);
            std::memmove(buffer.data(), line, kept);
            if (got == 0) break;
        }
        std::fclose(f);
        benchmark::DoNotOptimize(cells.data());
        state.counters["rows"] = double(starts.size());
    }
}
BENCHMARK(BM_BareReadAndParse)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadKeyRows(benchmark::State& state) {
    const QString path = keyPath();
    for (auto _ : state) {
        KeyRows rows;
        const KeyReadReport report = readKeyRows(path, wholeKeyRules(), rows);
        benchmark::DoNotOptimize(report.rows);
        state.counters["rows"] = double(rows.count());
        state.counters["bytes_per_row"] = double(rows.bytesUsed()) / double(std::max(1, rows.count()));
    }
}
BENCHMARK(BM_ReadKeyRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same key into the sorted row list, sorted on its first read.
void BM_ReadSortedRows(benchmark::State& state) {
    const QString path = keyPath();
    for (auto _ : state) {
        SortedRows rows;
        readKeyRows(path, KeyReadRules{}, rows);
        benchmark::DoNotOptimize(rows.line(rows.count() / 2));
        state.counters["rows"] = double(rows.count());
        state.counters["bytes_per_row"] = double(rows.bytesUsed()) / double(std::max(1, rows.count()));
    }
}
BENCHMARK(BM_ReadSortedRows)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the slip printer's load did before: the file as lines of text, then
// the check of a key used whole.
void BM_ReadLinesThenCheck(benchmark::State& state) {
    const QString path = keyPath();
    for (auto _ : state) {
        const auto lines = readKeyFile(path);
        const CheckedKey key = checkKeyLines(*lines);
        benchmark::DoNotOptimize(key.rows.size());
    }
}
BENCHMARK(BM_ReadLinesThenCheck)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

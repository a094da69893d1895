#pragma once
// The position key that itemcheck's and keytrim's load benchmarks read: the
// full system of 14 events with three picks each as positions (event e's
// picks are 3e - 2 to 3e), 4 782 969 rows of 14 positions in quoted rows as
// the key editors write them. Written once per row count into
// KALVEX_BENCH_DIR (default: the system's temporary folder) and kept.
// Beside it the bare loop of such a load, and the process's resident memory.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <unistd.h>
#include <vector>

#include "common/bench/full_system_key_file.h"
#include "common/bench/resident_memory.h"
#include "common/flat_buffer.h"

namespace bench_support {

inline constexpr int kPositionKeyFields = 14;
inline constexpr int kPositionKeyRows = 4782969;
// A quoted row: the quotes, every field "000 ", CR LF.
inline constexpr qint64 kPositionKeyLineBytes = kPositionKeyFields * 4 + 4;

inline QString positionKeyFile(int rows) {
    const QString dir = qEnvironmentVariableIsEmpty("KALVEX_BENCH_DIR") ? QDir::tempPath()
                                                                         : qEnvironmentVariable("KALVEX_BENCH_DIR");
    const QString path = QDir(dir).filePath(QStringLiteral("kalvex_position_key_%1.txt").arg(rows));
    if (QFileInfo(path).size() == qint64(rows) * kPositionKeyLineBytes) return path;
    std::FILE* f = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!f) return path;
    std::array<int, kPositionKeyFields> pick{};
    char line[kPositionKeyLineBytes];
    for (int r = 0; r < rows; ++r) {
        char* p = line;
        *p++ = '"';
        for (int e = 0; e < kPositionKeyFields; ++e) {
            const int position = 3 * e + pick[std::size_t(e)] + 1;
            *p++ = char('0' + position / 100);
            *p++ = char('0' + position / 10 % 10);
            *p++ = char('0' + position % 10);
            *p++ = ' ';
        }
        *p++ = '"';
        *p++ = '\r';
        *p++ = '\n';
        std::fwrite(line, 1, sizeof line, f);
        for (int e = kPositionKeyFields - 1; e >= 0 && ++pick[std::size_t(e)] == 3; --e) pick[std::size_t(e)] = 0;
    }
    std::fclose(f);
    return path;
}

// What a load of such a key must do at least: read the file in blocks, take
// each line's fields (past the blanks and quotes round them) into one compact
// row of three words (in the suite's block for millions of rows, as the
// loads keep theirs), count how often each position occurs and the field
// count of the last row, and, for a sorted list, sort the rows.
struct BareKey {
    kx::FlatBuffer<std::array<std::uint64_t, 3>> rows;
    std::array<long long, 1000> tally{};
    int lastFields = 0;
};

inline BareKey bareLoadPositionKey(const QString& path, std::size_t rowsExpected, bool sorted) {
    BareKey key;
    std::FILE* f = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!f) return key;
    key.rows.reserve(rowsExpected);
    forEachLineInBlocks(f, [&](const char* line, const char* p) {
        const char* c = line;
        while (c < p && (*c == ' ' || *c == '"')) ++c;
        std::array<std::uint64_t, 3> row{};
        int fields = 0;
        while (c + 3 <= p && fields < 18 && *c >= '0' && *c <= '9') {
            const int value = (c[0] - '0') * 100 + (c[1] - '0') * 10 + (c[2] - '0');
            ++key.tally[std::size_t(value)];
            // six fields of ten bits a word, the first field highest
            row[std::size_t(fields / 6)] |= std::uint64_t(value + 1) << (54 - 10 * (fields % 6));
            ++fields;
            c += 4;
        }
        key.lastFields = fields;
        key.rows.push_back(row);
    });
    std::fclose(f);
    if (sorted && !std::is_sorted(key.rows.begin(), key.rows.end())) std::sort(key.rows.begin(), key.rows.end());
    return key;
}

// The resident peak started again (resident_memory.h; call it before taking
// the memory before a run), the freed heap handed back first, so that one
// run's freed blocks do not hide the next run's growth.
inline void resetResidentPeak() {
    malloc_trim(0);
    restartResidentPeak();
}

// A run's rows and its resident growth a row, at its peak and after it,
// from the memory taken before it.
inline void countPerRow(benchmark::State& state, double before, int rows) {
    state.counters["rows"] = rows;
    state.counters["peak_B_per_row"] = (residentPeakBytes() - before) / std::max(rows, 1);
    state.counters["after_B_per_row"] = (residentBytes() - before) / std::max(rows, 1);
}

// A load of the key of range(0) rows through a window, one a run: open(path)
// makes the window and puts the key's name into its dialog, untimed; load(w)
// clicks the load, then the window's events run; figures(w) gives the rows
// it shows and the positions it counted.
template <class Open, class Load, class Figures>
void windowLoad(benchmark::State& state, Open open, Load load, Figures figures) {
    const QString path = positionKeyFile(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto w = open(path);
        QCoreApplication::processEvents();
        resetResidentPeak();
        const double before = residentBytes();
        state.ResumeTiming();
        load(*w);
        QCoreApplication::processEvents();
        state.PauseTiming();
        const auto [rows, positions] = figures(*w);
        countPerRow(state, before, rows);
        state.counters["positions"] = positions;
        w.reset();
        state.ResumeTiming();
    }
}

// The bare loop of such a load, a sorted list's or not, one a run.
inline void bareLoad(benchmark::State& state, bool sorted) {
    const int rows = int(state.range(0));
    const QString path = positionKeyFile(rows);
    for (auto _ : state) {
        state.PauseTiming();
        resetResidentPeak();
        const double before = residentBytes();
        state.ResumeTiming();
        BareKey key = bareLoadPositionKey(path, std::size_t(rows), sorted);
        int positions = 0;
        for (int p = 1; p <= 90; ++p) positions += key.tally[std::size_t(p)] > 0 ? 1 : 0;
        benchmark::DoNotOptimize(positions);
        state.PauseTiming();
        countPerRow(state, before, int(key.rows.size()));
        state.counters["positions"] = positions;
        key = {};
        state.ResumeTiming();
    }
}

}  // namespace bench_support

// Every block reader of common/ on a key whose lines end in CR alone or in LF
// alone beside the same key with CR LF, in the same run: a reader's cost is
// its file's length whatever the line ends, so ratio_to_crlf stays near 1
// (the goal is within 2). Each reader on the largest key it takes and on a
// small one of 60 000 rows:
//   BM_PositionKeyLineEnds: itemcheck's "Kulcs betölt" (kx::loadItemKey;
//     keytrim's load reads through the same reader), on the position key of
//     common/bench/position_key_bench.h;
//   BM_KeptRowsLineEnds: the reader of keyswap's loads (kx::readKeptRows), on
//     that key;
//   BM_KeyRowsLineEnds: the key reader into the key rows (every program's key
//     load), on the full system's key of common/bench/full_system_key_file.h.
// The second argument is the line end: 0 CR LF (run first, the bare loop of the
// other two), 1 CR alone, 2 LF alone. The keys are written once into
// KALVEX_BENCH_DIR (default: the system's temporary folder) and kept.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/bench/bare_ratio.h"
#include "common/bench/full_system_key_file.h"
#include "common/bench/position_key_bench.h"
#include "common/item_key.h"
#include "common/kept_row_reader.h"
#include "common/key_reader.h"
#include "common/key_rows.h"

namespace {

using namespace bench_support;

constexpr int kSmallKey = 60000;

const char* const kEndNames[] = {"crlf", "cr", "lf"};

// The first `rows` lines of a file of CR LF line ends (all its lines:
// wholeRows), each ended as the form says; written once beside the file.
QString withLineEnds(const QString& crlfFile, int rows, int wholeRows, int form) {
    if (form == 0 && rows == wholeRows) return crlfFile;
    const QFileInfo source(crlfFile);
    const QString path = QDir(source.absolutePath())
                             .filePath(QStringLiteral("%1_%2_%3.txt")
                                           .arg(source.completeBaseName())
                                           .arg(rows)
                                           .arg(QString::fromLatin1(kEndNames[form])));
    if (QFileInfo::exists(path)) return path;
    std::FILE* in = std::fopen(QFile::encodeName(crlfFile).constData(), "rb");
    QFile out(path + QStringLiteral(".part"));
    if (!in || !out.open(QIODevice::WriteOnly)) {
        if (in) std::fclose(in);
        return path;
    }
    // CR alone drops the LF of each line end, LF alone its CR
    const char dropped = form == 1 ? '\n' : form == 2 ? '\r' : '\0';
    std::vector<char> block(1 << 20), kept;
    int lines = 0;
    for (std::size_t got; lines < rows && (got = std::fread(block.data(), 1, block.size(), in)) > 0;) {
        kept.clear();
        for (std::size_t i = 0; i < got && lines < rows; ++i) {
            if (block[i] == '\n') ++lines;
            if (block[i] != dropped) kept.push_back(block[i]);
        }
        out.write(kept.data(), qint64(kept.size()));
    }
    std::fclose(in);
    out.close();
    QFile::rename(out.fileName(), path);
    return path;
}

// The CPU time of the CR LF twin of each reader and size, for the other two.
std::map<std::string, double>& crlfSeconds() {
    static std::map<std::string, double> seconds;
    return seconds;
}

template <class Read>
void lineEnds(benchmark::State& state, const std::string& reader, const QString& crlfFile, int wholeRows, Read read) {
    const int rows = int(state.range(0));
    const int form = int(state.range(1));
    const QString path = withLineEnds(crlfFile, rows, wholeRows, form);
    // once untimed, so that each form is read from the page cache as its twin is
    read(path);
    const CpuPerIteration cpu(state);
    for (auto _ : state) state.counters["rows"] = double(read(path));
    const std::string twin = reader + "/" + std::to_string(rows);
    const double seconds = cpu.seconds();
    if (form == 0) crlfSeconds()[twin] = seconds;
    else if (crlfSeconds().count(twin)) state.counters["ratio_to_crlf"] = seconds / crlfSeconds()[twin];
    state.counters["rows_per_s"] = double(rows) / seconds;
    state.SetLabel(kEndNames[form]);
}

void BM_PositionKeyLineEnds(benchmark::State& state) {
    lineEnds(state, "position", positionKeyFile(kPositionKeyRows), kPositionKeyRows, [](const QString& path) {
        return itemcheck::loadItemKey(path).key.rows.count();
    });
}
BENCHMARK(BM_PositionKeyLineEnds)
    ->ArgsProduct({{kSmallKey, kPositionKeyRows}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Takes every row's bytes, as keyswap's load does before it judges them.
struct KeptRowCount : kx::KeptRowSink {
    bool itemRow(std::string_view row) override {
        bytes += row.size();
        ++rows;
        return true;
    }
    bool textRow(const QString& row) override {
        bytes += std::size_t(row.size());
        ++rows;
        return true;
    }
    std::size_t rows = 0;
    std::size_t bytes = 0;
};

void BM_KeptRowsLineEnds(benchmark::State& state) {
    lineEnds(state, "kept", positionKeyFile(kPositionKeyRows), kPositionKeyRows, [](const QString& path) {
        KeptRowCount count;
        kx::readKeptRows(path, count);
        benchmark::DoNotOptimize(count.bytes);
        return int(count.rows);
    });
}
BENCHMARK(BM_KeptRowsLineEnds)
    ->ArgsProduct({{kSmallKey, kPositionKeyRows}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_KeyRowsLineEnds(benchmark::State& state) {
    lineEnds(state, "key", fullSystemKeyFile(), kFullSystemRows, [](const QString& path) {
        kx::KeyRows rows;
        kx::readKeyRows(path, kx::wholeKeyRules(), rows);
        return rows.count();
    });
}
BENCHMARK(BM_KeyRowsLineEnds)
    ->ArgsProduct({{kSmallKey, kFullSystemRows}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

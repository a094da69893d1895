#pragma once
// What the window benchmarks of the key steps share: a step's figures per
// row (its peak heap, every allocation of the process counted, heap_peak.h; its growth of the
// process's resident memory, Qt's strings included; what the list of its
// rows holds), the bare read of the full system's key file, and a bare
// writer of rows as key file text.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <cstdio>
#include <unistd.h>
#include <vector>

#include "common/bench/bare_ratio.h"
#include "common/bench/full_system_key_file.h"
#include "common/bench/heap_peak.h"
#include "common/bench/resident_memory.h"

namespace bench_support {

// Made before a step, reported after it.
struct StepMeasure {
    double residentBefore = residentBytes();
    HeapPeakScope heap;
    void report(benchmark::State& state, double rows, double listBytes = 0) const {
        state.counters["rows"] = rows;
        state.counters["heap_bytes_per_row"] = double(heap.bytes()) / rows;
        state.counters["resident_bytes_per_row"] = (residentBytes() - residentBefore) / rows;
        if (listBytes > 0) state.counters["list_bytes_per_row"] = listBytes / rows;
    }
};

// BM_BareReadAndParse: the full system's file read and parsed into codes;
// its CPU time kept as the bare loop "read" (bare_ratio.h) with its throughput.
inline void bareReadAndParseFullSystem(benchmark::State& state) {
    const QString path = fullSystemKeyFile();
    const CpuPerIteration cpu(state);
    for (auto _ : state) {
        const HeapPeakScope heap;
        const std::size_t rows = bareReadAndParse(path, kFullSystemRows, kFullSystemEvents);
        state.counters["rows"] = double(rows);
        state.counters["heap_bytes_per_row"] = double(heap.bytes()) / double(rows);
    }
    reportBare(state, "read", cpu.seconds(), double(QFileInfo(path).size()), kFullSystemRows);
}

// Rows of cell codes (serial * 4 + D 0, H 1, V 2) written as their text,
// CR LF after each, in blocks of a megabyte.
class BareRowWriter {
public:
    explicit BareRowWriter(const QString& path) : file_(std::fopen(QFile::encodeName(path).constData(), "wb")) {
        block_.reserve(kBlock + 128);
    }
    ~BareRowWriter() {
        flush();
        if (file_) std::fclose(file_);
    }
    BareRowWriter(const BareRowWriter&) = delete;
    BareRowWriter& operator=(const BareRowWriter&) = delete;

    // "ddd:L", and a blank after it when blank.
    void cell(unsigned code, bool blank) {
        const unsigned serial = code / 4;
        const char text[6] = {char('0' + serial / 100), char('0' + serial / 10 % 10), char('0' + serial % 10),
                              ':', "DHV"[code % 4], ' '};
        block_.insert(block_.end(), text, text + (blank ? 6 : 5));
    }
    void endRow() {
        block_.push_back('\r');
        block_.push_back('\n');
        if (block_.size() >= kBlock) flush();
    }

private:
    static constexpr std::size_t kBlock = std::size_t(1) << 20;
    void flush() {
        if (file_) std::fwrite(block_.data(), 1, block_.size(), file_);
        block_.clear();
    }
    std::FILE* file_;
    std::vector<char> block_;
};

}  // namespace bench_support

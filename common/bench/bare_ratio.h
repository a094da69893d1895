#pragma once
// A step's CPU time as a ratio to its bare loop's, both measured in the same
// run (the machine may be loaded; only the ratio of neighbours means much),
// with the bare loop's own throughput beside it, so that a slow bare loop shows.
// The bare loop is registered before its steps: Google Benchmark runs them
// in the order registered.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <string>

namespace bench_support {

// The CPU time of the calling thread, as Google Benchmark's own CPU time.
inline double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline std::map<std::string, double>& bareSeconds() {
    static std::map<std::string, double> seconds;
    return seconds;
}

// Measures the CPU time of the benchmark's iterations: construct before the
// loop, read after it.
class CpuPerIteration {
public:
    explicit CpuPerIteration(const benchmark::State& state) : state_(state), start_(threadCpuSeconds()) {}
    double seconds() const {
        return (threadCpuSeconds() - start_) / double(std::max<benchmark::IterationCount>(1, state_.iterations()));
    }

private:
    const benchmark::State& state_;
    double start_;
};

// (seconds: CPU time per iteration, CpuPerIteration's or the step's alone.)
// After a bare loop's iterations: its CPU time kept under `bare` for the
// steps beside it, and its throughput (MB/s of the file read, rows/s).
inline void reportBare(benchmark::State& state, const std::string& bare, double seconds, double bytes,
                       double rows) {
    bareSeconds()[bare] = seconds;
    if (bytes > 0) state.counters["bare_MB_per_s"] = bytes / seconds / 1e6;
    if (rows > 0) state.counters["bare_rows_per_s"] = rows / seconds;
}

// After a step's iterations: its CPU time over the bare loop's, with the bare loop's
// throughput beside it.
inline void reportRatio(benchmark::State& state, const std::string& bare, double seconds, double bytes,
                        double rows) {
    const auto it = bareSeconds().find(bare);
    if (it == bareSeconds().end() || it->second <= 0) return;
    state.counters["ratio_to_bare"] = seconds / it->second;
    if (bytes > 0) state.counters["bare_MB_per_s"] = bytes / it->second / 1e6;
    if (rows > 0) state.counters["bare_rows_per_s"] = rows / it->second;
}

}  // namespace bench_support

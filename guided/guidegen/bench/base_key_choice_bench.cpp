// "Alapkulcs választás" in the window on the largest base key: every row of
// H/D/V over the events 001 to 014 (4 782 969 rows of 14 cells), from the
// file to List2's first screen and "bkulcs.txt" written, once into a fresh
// window and once again into a window that holds the key already; beside a
// bare loop doing the same work on plain arrays: the file read in blocks of
// 1 MiB, each row's cells turned into two-byte codes, the events counted,
// and the code lines written a block at a time, synced and put in place.
// Its bytes and rows a second are the bare loop's throughput. The same again on
// a key one row in a thousand of which is no plain row.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "common/bench/full_system_key_file.h"
#include "common/bench/system_key_file.h"
#include "common/bench/window_step.h"
#include "guided/guidegen/guidegen_window.h"
#include "platform/dialogs.h"

namespace {

constexpr int kEvents = 14;
constexpr int kRows = 4782969;

QString keyFile() {
    static const QString path = [] {
        bench_support::SystemKey key;
        key.name = QStringLiteral("guidegen_base_key_14.txt");
        return bench_support::systemKeyFile(key);
    }();
    return path;
}

// The same key with every thousandth row's last letter in lower case: rows
// the choice takes through the item reader and holds as text.
constexpr int kOtherRowEvery = 1000;
QString keyWithOtherRows() {
    static const QString path = [] {
        const QString name =
            QDir(bench_support::benchFolder()).filePath(QStringLiteral("guidegen_base_key_14_other.txt"));
        const qint64 lineBytes = kEvents * 6 + 2;
        if (QFileInfo(name).size() == qint64(kRows) * lineBytes) return name;
        std::FILE* f = std::fopen(QFile::encodeName(name).constData(), "wb");
        std::array<int, kEvents> pick{};
        std::vector<char> line(static_cast<std::size_t>(lineBytes));
        for (int r = 0; r < kRows; ++r) {
            for (int e = 0; e < kEvents; ++e)
                std::snprintf(line.data() + 6 * e, 7, "%03d:%c ", e + 1, "HDV"[pick[std::size_t(e)]]);
            if (r % kOtherRowEvery == 0) line[6 * kEvents - 2] = char(line[6 * kEvents - 2] + ('a' - 'A'));
            line[6 * kEvents] = '\r';
            line[6 * kEvents + 1] = '\n';
            std::fwrite(line.data(), 1, line.size(), f);
            for (int e = kEvents - 1; e >= 0 && ++pick[std::size_t(e)] == 3; --e) pick[std::size_t(e)] = 0;
        }
        std::fclose(f);
        return name;
    }();
    return path;
}

QString appFolder() {
    static const QString path = [] {
        const QString folder = QDir(bench_support::benchFolder()).filePath(QStringLiteral("guidegen_base_key_app"));
        QDir().mkpath(folder);
        bench_support::writeBenchOffer(folder, 20);
        return folder;
    }();
    return path;
}

// The user and system CPU seconds of this thread so far: the kernel's part
// (page faults, the page cache's copies) is the same work in the window
// and in the bare loop, and varies most on a loaded machine.
struct CpuSplit {
    double user = 0, system = 0;
    static CpuSplit now() {
        rusage r{};
        getrusage(RUSAGE_THREAD, &r);
        return {double(r.ru_utime.tv_sec) + double(r.ru_utime.tv_usec) * 1e-6,
                double(r.ru_stime.tv_sec) + double(r.ru_stime.tv_usec) * 1e-6};
    }
};

// user_s and system_s: the step's CPU seconds of each kind, per run.
struct CpuCounter {
    CpuSplit sum;
    int runs = 0;
    template <class Step>
    void measure(Step&& step) {
        const CpuSplit before = CpuSplit::now();
        step();
        const CpuSplit after = CpuSplit::now();
        sum.user += after.user - before.user;
        sum.system += after.system - before.system;
        ++runs;
    }
    void report(benchmark::State& state) const {
        state.counters["user_s"] = sum.user / std::max(runs, 1);
        state.counters["system_s"] = sum.system / std::max(runs, 1);
    }
};

std::unique_ptr<guidegen::Form1> startedWindow() {
    auto w = std::make_unique<guidegen::Form1>(appFolder());
    if (!w->Form_Load()) std::fprintf(stderr, "the window does not start\n");
    w->show();
    QCoreApplication::processEvents();
    return w;
}

void choose(guidegen::Form1& w, const QString& path) {
    plat::DialogScript::queueFileName(path);
    w.Command3D7_Click();
    QCoreApplication::processEvents();
    w.List2->repaint();
}

void runChoice(benchmark::State& state, const QString& path, bool again) {
    const auto prepare = [&] {
        auto w = startedWindow();
        if (again) choose(*w, path);
        return w;
    };
    int events = 0;
    CpuCounter cpu;
    const auto step = [&](guidegen::Form1& w) {
        cpu.measure([&] { choose(w, path); });
        events = w.baseKey.eventCount;
    };
    bench_support::runWindowStep<guidegen::Form1>(state, prepare, step,
                                                  [](const guidegen::Form1& w) { return w.List2->ListCount(); });
    state.counters["events"] = events;
    cpu.report(state);
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

// The code lines of the rows into path, written whole beside it first.
void bareWriteCodes(const QString& path, const quint16* cells, std::size_t rows, int rowCells,
                    int eventCount) {
    const QByteArray temp = QFile::encodeName(path + QStringLiteral(".bare"));
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char> block((1 << 20) + 64);
    char* out = block.data();
    const std::size_t lineBytes = std::size_t(2 * eventCount + 4);
    for (std::size_t r = 0; r < rows; ++r) {
        std::array<char, 16> code{};
        const quint16* row = cells + r * std::size_t(rowCells);
        for (int c = 0; c < rowCells; ++c)
            if (const int e = row[c] >> 2; e <= kEvents) code[std::size_t(e)] = char((row[c] & 3) + 1);
        *out++ = '"';
        for (int j = 1; j <= eventCount; ++j) {
            *out++ = char('0' + code[std::size_t(j)]);
            *out++ = ' ';
        }
        std::memcpy(out, "\"\r\n", 3);
        out += 3;
        if (std::size_t(out - block.data()) + lineBytes > block.size()) {
            benchmark::DoNotOptimize(::write(fd, block.data(), std::size_t(out - block.data())));
            out = block.data();
        }
    }
    benchmark::DoNotOptimize(::write(fd, block.data(), std::size_t(out - block.data())));
    ::fsync(fd);
    ::close(fd);
    std::rename(temp.constData(), QFile::encodeName(path).constData());
}

// The rows of one length, as the largest key's are: their cells' codes one
// row after the other.
void runBareChoice(benchmark::State& state, const QString& path) {
    const QString codes = QDir(bench_support::benchFolder()).filePath(QStringLiteral("guidegen_bare_codes.txt"));
    double peak = 0;
    CpuCounter cpu;
    const CpuSplit start = CpuSplit::now();
    for (auto _ : state) {
        const bench_support::ResidentPeakScope resident;
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        // uncleared room on huge pages, as a list of millions of rows takes it
        constexpr std::size_t kHugePage = std::size_t(1) << 21;
        const std::size_t room = (std::size_t(kRows) * kEvents * sizeof(quint16) + kHugePage - 1) / kHugePage * kHugePage;
        auto* cells = static_cast<quint16*>(std::aligned_alloc(kHugePage, room));
        ::madvise(cells, room, MADV_HUGEPAGE);
        quint16* cell = cells;
        std::array<bool, 1000> used{};
        std::size_t rows = 0;
        int rowCells = -1;
        std::vector<char> buffer(1 << 20);
        std::size_t kept = 0;
        for (;;) {
            const ssize_t got = ::read(fd, buffer.data() + kept, buffer.size() - kept);
            const char* end = buffer.data() + kept + std::max<ssize_t>(got, 0);
            const char* line = buffer.data();
            while (const char* lf = static_cast<const char*>(std::memchr(line, '\n', std::size_t(end - line)))) {
                if (rowCells < 0) rowCells = int((lf - line) / 6);
                for (int c = 0; c < rowCells; ++c) {
                    const char* at = line + 6 * c;
                    const int e = (at[0] - '0') * 100 + (at[1] - '0') * 10 + (at[2] - '0');
                    *cell++ = quint16(e * 4 + (at[4] == 'H' ? 0 : at[4] == 'D' ? 1 : 2));
                    used[std::size_t(e)] = true;
                }
                ++rows;
                line = lf + 1;
            }
            kept = std::size_t(end - line);
            if (got <= 0) break;
            std::memmove(buffer.data(), line, kept);
        }
        ::close(fd);
        int eventCount = 0;
        for (int e = 1; e <= kEvents; ++e) eventCount += used[std::size_t(e)] ? 1 : 0;
        bareWriteCodes(codes, cells, rows, rowCells, eventCount);
        std::free(cells);
        peak = resident.bytes() / double(rows);
        state.counters["rows"] = double(rows);
        state.counters["events"] = eventCount;
    }
    const CpuSplit end = CpuSplit::now();
    cpu.sum = {end.user - start.user, end.system - start.system};
    cpu.runs = int(state.iterations());
    cpu.report(state);
    state.counters["peak_B_per_row"] = peak;
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
    QFile::remove(codes);
}
// First, so that neither it nor the window runs on memory the other freed.
void BM_BareBaseKeyChoiceOfTheLargestKey(benchmark::State& state) { runBareChoice(state, keyFile()); }
BENCHMARK(BM_BareBaseKeyChoiceOfTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(2);
void BM_BareBaseKeyChoiceOfAKeyWithOtherRows(benchmark::State& state) { runBareChoice(state, keyWithOtherRows()); }
BENCHMARK(BM_BareBaseKeyChoiceOfAKeyWithOtherRows)->Unit(benchmark::kMillisecond)->Iterations(2);

// peak_B_per_row: the step's peak resident growth over the rows it leaves,
// the list of the key itself included; kept_B_per_row what stays.
void BM_BaseKeyChoiceOfTheLargestKey(benchmark::State& state) { runChoice(state, keyFile(), false); }
BENCHMARK(BM_BaseKeyChoiceOfTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same key chosen again: the old rows go once the new ones are read.
void BM_BaseKeyChosenAgain(benchmark::State& state) { runChoice(state, keyFile(), true); }
BENCHMARK(BM_BaseKeyChosenAgain)->Unit(benchmark::kMillisecond)->Iterations(2);

// One row in a thousand read through the item reader and held as text.
void BM_BaseKeyChoiceOfAKeyWithOtherRows(benchmark::State& state) { runChoice(state, keyWithOtherRows(), false); }
BENCHMARK(BM_BaseKeyChoiceOfAKeyWithOtherRows)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::DialogScript::enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

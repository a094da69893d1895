// "Kalvex" at the table's limits: 13 positions of events 1 to 13 in the Msz
// column and all 1 000 key columns filled with tips, in position mode, the
// key closed up, converted and saved (1 000 rows of 13 cells) as the button
// runs it; beside a bare loop that packs the same table of tips a byte each
// (setting the shown cells that differ), forms the rows as two-byte codes,
// sorts each row's cells and saves their text and the record of the last
// key, each to the disk before it goes in place, as the button saves them.
//
// Both start from the same state: the window is built, filled and shown
// before each timed step, the bare loop's as well. A click comes after that
// work, which leaves the caches, the kernel's file paths included, cold; a
// bare loop spinning alone keeps them hot and would time less than the same
// work costs at a click.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <array>
#include <memory>
#include <vector>

#include "common/bench/step_measure.h"
#include "common/text_file.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "poolkeys/pool_table_window.h"

namespace {

using namespace poolkeys;

// The tip of position r in key column k.
char tip(int r, int k) { return "1x2"[(k / (r + 1) + r) % 3]; }

const QTemporaryDir& folder() {
    static QTemporaryDir dir;
    static bool written = false;
    if (!written) {
        written = true;
        QStringList ids;
        for (int i = 1; i <= kPositions; ++i) ids << QStringLiteral("%1 %2").arg(i, 3, 10, QChar(u'0')).arg(10000 + i);
        kx::writeLines(dir.filePath(QStringLiteral("azonosito.txt")), ids);
    }
    return dir;
}

// The window with the table typed in, shown and painted.
std::unique_ptr<totorogz> filledWindow() {
    auto w = std::make_unique<totorogz>(folder().path());
    w->Form_Load();
    w->show();
    for (int r = 1; r <= kPositions; ++r) {
        w->Grid1->setTextAt(r, kMszColumn, QString::number(r));
        for (int k = 0; k < kKeyColumns; ++k)
            w->Grid1->setTextAt(r, kFirstKeyColumn + k, QString(QChar::fromLatin1(tip(r, k))));
    }
    QCoreApplication::processEvents();
    return w;
}

void BM_WindowConvertsAndSaves(benchmark::State& state) {
    const QString saved = folder().filePath(QStringLiteral("kkulcs1.txt"));
    for (auto _ : state) {
        state.PauseTiming();
        auto w = filledWindow();
        const bench_support::StepMeasure measure;
        plat::DialogScript::queueFileName(saved);
        state.ResumeTiming();
        w->Command3D19->click();
        QCoreApplication::processEvents();
        state.PauseTiming();
        const auto lines = kx::readLines(saved);
        measure.report(state, lines ? double(lines->size()) : 0);
        w.reset();
        QFile::remove(saved);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowConvertsAndSaves)->Unit(benchmark::kMillisecond);

// Bytes put where a save puts them: beside their place, to the disk, then
// over it in one step, as every save of the suite does.
bool bareDurableWrite(const QByteArray& path, const std::vector<char>& bytes) {
    const QByteArray temp = path + ".tmp";
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok && std::rename(temp.constData(), path.constData()) == 0;
}

void BM_BareConvertsAndSaves(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(folder().filePath(QStringLiteral("bare.txt")));
    const QByteArray lastKey = QFile::encodeName(folder().filePath(QStringLiteral("bare_filenev.txt")));
    // the table as the grid shows it, a tip a byte, and the serials of its rows
    std::vector<std::array<char, kPositions>> shown(kKeyColumns);
    std::array<int, kPositions> serials{};
    for (int r = 1; r <= kPositions; ++r) serials[std::size_t(r - 1)] = r;
    for (int k = 0; k < kKeyColumns; ++k)
        for (int r = 1; r <= kPositions; ++r) shown[std::size_t(k)][std::size_t(r - 1)] = tip(r, k);
    std::vector<std::array<char, kPositions>> packed(kKeyColumns);
    std::vector<char> block;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = filledWindow();
        state.ResumeTiming();
        // "Üres": the numbered rows packed from the top, and the cells that
        // differ from the shown ones set
        std::array<int, kPositions> order{};
        int kept = 0;
        for (int r = 0; r < kPositions; ++r)
            if (serials[std::size_t(r)] != 0) order[std::size_t(kept++)] = r;
        std::size_t changed = 0;
        for (std::size_t k = 0; k < packed.size(); ++k)
            for (int i = 0; i < kept; ++i) {
                const char t = shown[k][std::size_t(order[std::size_t(i)])];
                changed += packed[k][std::size_t(i)] != t;
                packed[k][std::size_t(i)] = t;
            }
        for (std::size_t k = 0; k < packed.size(); ++k)
            for (int i = 0; i < kPositions; ++i) shown[k][std::size_t(i)] = packed[k][std::size_t(i)];
        benchmark::DoNotOptimize(changed);
        block.clear();
        for (const auto& column : packed) {
            std::array<quint16, kPositions> codes{};
            for (std::size_t r = 0; r < codes.size(); ++r) {
                const char t = column[r];
                codes[r] = quint16(unsigned(serials[r]) * 4 + (t == '1' ? 1 : t == 'x' ? 0 : 2));
            }
            std::sort(codes.begin(), codes.end());
            for (const quint16 code : codes) {
                const unsigned serial = code / 4u;
                const char text[6] = {char('0' + serial / 100), char('0' + serial / 10 % 10), char('0' + serial % 10),
                                      ':', "DHV"[code % 4], ' '};
                block.insert(block.end(), text, text + 6);
            }
            block.push_back('\r');
            block.push_back('\n');
        }
        benchmark::DoNotOptimize(bareDurableWrite(path, block));
        // the record of the last key saved, the same way
        std::vector<char> record(path.begin(), path.end());
        record.push_back('\r');
        record.push_back('\n');
        benchmark::DoNotOptimize(bareDurableWrite(lastKey, record));
        state.counters["rows"] = double(packed.size());
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    QFile::remove(QFile::decodeName(path));
    QFile::remove(QFile::decodeName(lastKey));
}
BENCHMARK(BM_BareConvertsAndSaves)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::initApplication(app, QStringLiteral("poolkeys"));
    plat::DialogScript::enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

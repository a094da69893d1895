#pragma once
// A long step watched on the screen, as every screen test presses it: the
// window shown and exposed, the list the step fills covered and uncovered
// again and again, the pointer at `pointer` over the window (outside the
// cover), then the step judged, its figures printed for the probe.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

#include "common/bench/full_system_key_file.h"
#include "common/bench/system_key_file.h"
#include "tests/support/screen_watch.h"

namespace testing_support {

inline void expectPaintedUnderTheHourglass(const char* step, QWidget& window, QWidget* covered, QPoint pointer,
                                           const std::function<void()>& press) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(100);
    ScreenWatch screen(&window, covered, pointer);
    ASSERT_TRUE(screen.learnPointers()) << "the screen shows the hourglass as the arrow";
    StepTimeline timeline;
    screen.start();
    timeline.run(press);
    screen.stop();
    QString figures;
    const QString fault = judgeStep(timeline, screen, &figures);
    std::printf("[ figures  ] %s: %s\n", step, qPrintable(figures));
    std::fflush(stdout);
    EXPECT_TRUE(fault.isEmpty()) << step << ": " << qPrintable(fault);
}

// The middle of a control, in its window's coordinates: where the pointer
// waits.
inline QPoint centreOf(const QWidget* w) { return w->geometry().center(); }

// The folder the keys of the screen tests go into: the run's own when ctest
// runs them (KALVEX_SCREEN_KEYS, made before the tests and removed after
// them), so that a key is written once for all the tests of the run; else a
// temporary folder of the test program's, gone with it.
inline QString screenKeyFolder() {
    static QTemporaryDir own;
    static const QString folder =
        qEnvironmentVariableIsEmpty("KALVEX_SCREEN_KEYS") ? own.path() : qEnvironmentVariable("KALVEX_SCREEN_KEYS");
    return folder;
}

// The file `name` of the key folder, written by write(path) when no test of
// the run has written it yet: a test that wants it while another writes it
// waits for that one (a lock beside it), and a write cut short leaves only a
// ".part" that the next one writes again.
inline QString keyWrittenOnce(const QString& name, const std::function<void(const QString&)>& write) {
    const QString path = QDir(screenKeyFolder()).filePath(name);
    const int lock = ::open(QFile::encodeName(path + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT, 0600);
    if (lock >= 0) ::flock(lock, LOCK_EX);
    if (!QFileInfo::exists(path)) {
        const QString part = path + QStringLiteral(".part");
        write(part);
        ::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData());
    }
    if (lock >= 0) ::close(lock);
    return path;
}

// Writes the rows of a bench_support::SystemKey, byte for byte as
// bench_support::systemKeyFile does ("001:H " cells after the key's lead, CR
// LF), in blocks of a megabyte: a Debug build writes the largest key so in
// seconds, not the minute a row at a time takes. With `otherEvery`, every so
// many rows' last letter in lower case, rows a key's reader holds as text.
inline void writeSystemRows(const QString& path, const bench_support::SystemKey& key, int otherEvery = 0) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return;
    const QByteArray lead = key.lead.toLatin1();
    std::vector<int> pick(std::size_t(key.events), 0);
    QByteArray line = lead + QByteArray(key.events * 6, ' ') + "\r\n";
    QByteArray block;
    block.reserve(1 << 20);
    for (int r = 0; r < key.rows; ++r) {
        for (int e = 0; e < key.events; ++e) {
            char* c = line.data() + lead.size() + 6 * e;
            const int serial = key.firstEvent + e;
            c[0] = char('0' + serial / 100);
            c[1] = char('0' + serial / 10 % 10);
            c[2] = char('0' + serial % 10);
            c[3] = ':';
            c[4] = "HDV"[pick[std::size_t(e)]];
        }
        if (otherEvery > 0 && r % otherEvery == 0) line[line.size() - 4] = char(line[line.size() - 4] + ('a' - 'A'));
        block += line;
        if (block.size() > (1 << 20) - line.size()) {
            f.write(block);
            block.clear();
        }
        if ((r + 1) % key.repeat != 0) continue;
        for (int e = key.events - 1; e >= 0 && ++pick[std::size_t(e)] == 3; --e) pick[std::size_t(e)] = 0;
    }
    f.write(block);
}

// A key of bench_support::systemKeyFile's, written once for the run.
inline QString systemKeyWrittenOnce(const bench_support::SystemKey& key) {
    return keyWrittenOnce(key.name, [&](const QString& part) { writeSystemRows(part, key); });
}

// The first `rows` rows of the full system of 14 events (the last event
// changing fastest), written once for the run: a key long enough for the
// step the test watches to last seconds of its CPU in a Debug build, many
// times the stretch judged, without the minutes the largest key costs there.
inline QString fullSystemKeyFile(int rows) {
    return systemKeyWrittenOnce({QStringLiteral("full_system_14_%1.txt").arg(rows), {}, 1, 14, rows});
}

// The full system of 14 events (4 782 969 rows, 411 MB), written once for
// the run.
inline QString largestKeyFile() { return fullSystemKeyFile(bench_support::kFullSystemRows); }

}  // namespace testing_support

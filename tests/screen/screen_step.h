#pragma once
// A long step watched on the screen, as every screen test presses it: the
// window shown and exposed, the list the step fills covered and uncovered
// again and again, the pointer at `pointer` over the window (outside the
// cover), then the step judged, its figures printed for the probe.
#include <gtest/gtest.h>

#include <QFile>
#include <QPoint>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <functional>

#include "common/bench/full_system_key_file.h"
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

// The full system of 14 events (4 782 969 rows, 411 MB), written once for
// the test program into a temporary folder of its own, gone with it.
inline QString largestKeyFile() {
    static QTemporaryDir dir;
    static const QString path = [] {
        qputenv("KALVEX_BENCH_DIR", QFile::encodeName(dir.path()));
        return bench_support::fullSystemKeyFile();
    }();
    return path;
}

}  // namespace testing_support

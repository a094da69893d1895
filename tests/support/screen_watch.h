#pragma once
// What a player sees of a window while a long step runs, on a real X server:
// a private Xvfb of the test program's own, and a second connection to it,
// on a thread of its own, that lays a window over part of the window for
// 150 ms every 200 ms (and watches, once it is taken away, until the part
// shows the window again) and reads the pointer over the window every few
// milliseconds. The window's own side (when the step let the events in, the
// work before and after, when the server had drawn what the window sent, when
// the window took the exposure of an uncovered part) is a StepTimeline, on
// the same clock; the judgement sets one against the other, never against the
// clock alone: a busy machine starves the program, Qt's event thread and the
// X server each in its own way.
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class QWidget;

namespace testing_support {

using ScreenClock = std::chrono::steady_clock;

// An Xvfb of 1280 x 1024, reached by its abstract socket only (it writes
// nothing into the system's folders), stopped with the object.
class PrivateXServer {
public:
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;
    // ":n", or empty when the server could not start (failure() says why).
    QByteArray display() const { return display_; }
    QString failure() const { return failure_; }

private:
    int pid_ = -1;
    QByteArray display_;
    QString failure_;
};

class ScreenWatch {
public:
    struct Sample {
        ScreenClock::time_point sent;      // the request left after this
        ScreenClock::time_point received;  // and its answer was in by this
        bool yes = false;                  // the cover's colour seen / the hourglass seen
    };
    struct Uncover {
        ScreenClock::time_point sent;  // the cover's unmapping asked for after this
        ScreenClock::time_point at;    // and the server had done it by this
        std::vector<Sample> covered;  // the part looked at until it showed the window again
    };

    // Covers `covered` (a child of `window`) and keeps the pointer over the
    // window at `pointer` (the window's coordinates, outside the cover). The
    // window must be shown and exposed.
    ScreenWatch(QWidget* window, QWidget* covered, QPoint pointer);
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    // Learns how the hourglass looks (the override pointer set a moment);
    // false when the screen shows it no otherwise than the arrow.
    bool learnPointers();
    void start();
    void stop();

    // After stop().
    const std::vector<Uncover>& uncovers() const { return uncovers_; }
    const std::vector<Sample>& pointer() const { return pointer_; }

private:
    void run();
    bool coverShown();
    unsigned long pointerImage();
    void samplePointer();
    void pause(std::chrono::milliseconds length);

    void* display_ = nullptr;  // Xlib's, used by one thread at a time
    unsigned long cover_ = 0;
    QRect coverRect_;
    unsigned long arrow_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::vector<Uncover> uncovers_;
    std::vector<Sample> pointer_;
};

// The window's side of a step: when it let the events in (each poll that
// yielded, the run's start included), the thread's CPU time then, and when the
// X server had taken every request the window had sent by then (a round trip
// on the application's own connection), from the press to the moment the
// event loop had nothing left to do; and when the window took each exposure
// the server sent it.
class StepTimeline {
public:
    struct Mark {
        ScreenClock::time_point at;
        double cpuSeconds = 0;          // of the window's thread since the press
        ScreenClock::time_point drawn;  // the server had drawn the paints sent by `at` (a yield's mark)
    };
    // Runs press (a button's click) and then the event loop until it would
    // wait: work the press left queued is the step's too.
    void run(const std::function<void()>& press);

    Mark pressed, idle;
    std::vector<Mark> yields;
    std::vector<ScreenClock::time_point> exposures;  // an Expose event handed to the window
};

// Whether a step painted and kept the hourglass through its work, as the
// screen showed it: empty when it did, else what went wrong. A step goes
// wrong that let the window paint fewer than three times, went more than a
// quarter of a second of its own CPU time without a paint, showed the arrow after the server had taken its first paint and
// before its last, or still showed the cover once the server had drawn the
// paints of the two polls after the window took the part's exposure (or
// never painted a part it uncovered). The figures of the run (repaint after
// uncovering, longest wait between paints) go to `figures` for a probe to
// print.
QString judgeStep(const StepTimeline& step, const ScreenWatch& screen, QString* figures = nullptr);

}  // namespace testing_support

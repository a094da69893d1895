#pragma once
// What the two random-key dialogs' long runs share: the random source, the
// run-in-progress state with its stop request, and the throttled yield to the
// event loop that lets "Állj" be pressed while a run goes on.
//
// A press seeds its source once and draws from it for all its runs: seeding
// from the clock again inside the loop gave runs that started from the same
// seed when they followed each other within one clock tick, so they repeated
// the same draws. Tests fix the seed with ScopedFixedSeed.
#include <QElapsedTimer>
#include <QtGlobal>
#include <optional>
#include <random>

namespace kalvex {

class RandomSource {
public:
    explicit RandomSource(quint32 seed) : engine_(seed) {}
    // A source seeded for one press: from the clock, or the fixed test seed.
    static RandomSource forPress();

    // The next number in [0, 1).
    double next();
    // A whole number uniform over 1 to n (n >= 1): the element that the
    // integer part of n * r + 1 names, without the single-precision product
    // that could reach n + 1.
    int draw(int n);

private:
    std::mt19937 engine_;
};

// The seed of every press while it lives; the clock again afterwards.
class ScopedFixedSeed {
public:
    explicit ScopedFixedSeed(quint32 seed);
    ~ScopedFixedSeed();
    ScopedFixedSeed(const ScopedFixedSeed&) = delete;
    ScopedFixedSeed& operator=(const ScopedFixedSeed&) = delete;

private:
    std::optional<quint32> previous_;
};

// A dialog's run state. StopRequested is 1 while no run goes on and after
// "Állj"; a press that starts a run holds a Run for its whole length. While
// one is held, only "Állj" acts and the dialog cannot be closed or left, so
// no handler empties the lists or discards the dialog under the running loop.
class RunState {
public:
    bool running() const { return running_; }
    // StopRequested == 1
    bool stopRequested() const { return stopRequested_; }
    // "Állj": asks a running loop to stop before its next draw.
    void requestStop() { stopRequested_ = true; }

    // The whole press: a button's click refused while it lives.
    class Press {
    public:
        explicit Press(RunState& state) : state_(state) { state_.running_ = true; }
        ~Press() {
            state_.running_ = false;
            state_.stopRequested_ = true;
        }
        Press(const Press&) = delete;
        Press& operator=(const Press&) = delete;

    private:
        RunState& state_;
    };

    // A run's loop within the press: StopRequested 0 from its start.
    void startLoop() { stopRequested_ = false; }
    // The end of a run's loop: StopRequested 1 again.
    void endLoop() { stopRequested_ = true; }

private:
    bool running_ = false;
    bool stopRequested_ = true;
};

// Lets the window process its pending events during a run, at most once per
// interval: once per draw would spend the run in the event loop.
class ThrottledYield {
public:
    explicit ThrottledYield(int intervalMs = 25) : intervalMs_(intervalMs) { timer_.start(); }
    // Called before every draw.
    void poll();

private:
    int intervalMs_;
    QElapsedTimer timer_;
};

}  // namespace kalvex

#pragma once
// What a window's long run shares with the window around it: the
// run-in-progress state with its stop request, and the throttled yield to the
// event loop that lets "Állj" be pressed while the run goes on.
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>
#include <vector>
#include <functional>
#include <utility>

namespace kx {

// A window's run state. StopRequested is 1 while no run goes on and after
// "Állj"; a press that starts a run holds a Run for its whole length. While
// one is held, only "Állj" acts and the window cannot be closed or left, so
// no handler empties the lists or discards the window under the running loop.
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
// interval: once per draw would spend the run in the event loop. A run that
// takes no input while it goes on yields only to its paints and timers.
class ThrottledYield {
public:
    explicit ThrottledYield(int intervalMs = 25, QEventLoop::ProcessEventsFlags events = QEventLoop::AllEvents)
        : intervalMs_(intervalMs), events_(events) {
        timer_.start();
    }
    // Called before every draw.
    void poll();
    // Lets the events in now, whatever the interval.
    void yieldNow();
    // True when the next poll lets the events in: what a draw shows need be
    // brought up to date only then.
    bool due() const { return everyPollYields_ || timer_.elapsed() >= intervalMs_; }
    // For tests: while set, every poll lets the events in, so that a test
    // counts a step's paints by its polls, not by the clock.
    static void setEveryPollYields(bool every) { everyPollYields_ = every; }
    // For tests: called after every poll that let the events in, so that a
    // test knows when the window could last paint and take its pointer.
    static void setYieldWatch(void (*watch)()) { yieldWatch_ = watch; }

private:
    static inline bool everyPollYields_ = false;
    static inline void (*yieldWatch_)() = nullptr;
    int intervalMs_;
    QEventLoop::ProcessEventsFlags events_;
    QElapsedTimer timer_;
};

// Calls a long step's `working` (a window's paint now and then) once every
// few thousand rows it takes: a look at the clock for every row of a key of
// millions would cost more than the row. Without one it does nothing.
class RowPoll {
public:
    explicit RowPoll(std::function<void()> working = {}) : working_(std::move(working)) {}
    void row() {
        if (++sincePoll_ < kRowsBetweenPolls) return;
        sincePoll_ = 0;
        if (working_) working_();
    }

private:
    static constexpr int kRowsBetweenPolls = 4096;
    std::function<void()> working_;
    int sincePoll_ = 0;
};

// A sort's comparison that calls `working` once every few thousand
// comparisons, so that a sort of millions of lines lets the window paint.
// Copies share the count, as std::sort copies its comparison.
template <class Less>
class PollingLess {
public:
    PollingLess(Less less, const std::function<void()>& working, int& count)
        : less_(less), working_(&working), count_(&count) {}
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        if (++*count_ == kComparisonsBetweenPolls) {
            *count_ = 0;
            (*working_)();
        }
        return less_(a, b);
    }

private:
    static constexpr int kComparisonsBetweenPolls = 16384;
    Less less_;
    const std::function<void()>* working_;
    int* count_;
};

// Merges the sorted [first, middle) and [middle, last), calling working as
// it goes (not at all when it is empty).
template <class It, class Less>
void mergePolling(It first, It middle, It last, Less less, const std::function<void()>& working) {
    if (first == middle || middle == last) return;
    if (!working) {
        std::inplace_merge(first, middle, last, less);
        return;
    }
    int count = 0;
    std::inplace_merge(first, middle, last, PollingLess<Less>(less, working, count));
}

// Sorts [begin, end) with less, calling working between its pieces of work:
// the large ranges are split about a pivot one at a time (a poll after each
// split), the pieces of a hundred thousand values or so then sorted each in one go,
// so the sort costs what std::sort costs, with no count in its comparisons.
template <class It, class Less>
void sortPolling(It begin, It end, Less less, const std::function<void()>& working) {
    constexpr std::ptrdiff_t kPiece = 1 << 17;
    struct Range {
        It begin, end;
        int depth;
    };
    int deepest = 8;
    for (std::ptrdiff_t n = end - begin; n > 1; n /= 2) deepest += 2;
    std::vector<Range> ranges{{begin, end, 0}};
    while (!ranges.empty()) {
        const Range r = ranges.back();
        ranges.pop_back();
        if (r.end - r.begin <= kPiece || r.depth > deepest) {
            // a piece, or a range its pivots failed to split (sorted whole)
            std::sort(r.begin, r.end, less);
            working();
            continue;
        }
        const It middle = r.begin + (r.end - r.begin) / 2;
        const auto& a = *r.begin;
        const auto& b = *middle;
        const auto& c = *(r.end - 1);
        const auto pivot = less(a, b) ? (less(b, c) ? b : (less(a, c) ? c : a)) : (less(a, c) ? a : (less(b, c) ? c : b));
        It split = std::partition(r.begin, r.end, [&](const auto& v) { return less(v, pivot); });
        if (split == r.begin) {
            // nothing below the pivot: the values equal to it are in place
            split = std::partition(r.begin, r.end, [&](const auto& v) { return !less(pivot, v); });
            working();
            ranges.push_back({split, r.end, r.depth + 1});
            continue;
        }
        working();
        ranges.push_back({r.begin, split, r.depth + 1});
        ranges.push_back({split, r.end, r.depth + 1});
    }
}

// Sorts [begin, end) with less, calling working as it goes (not at all when
// it is empty), and merges it into the sorted [first, begin) before it.
template <class It, class Less>
void sortAndMergePolling(It first, It begin, It end, Less less, const std::function<void()>& working) {
    if (working) {
        sortPolling(begin, end, less, working);
    } else {
        std::sort(begin, end, less);
    }
    mergePolling(first, begin, end, less, working);
}

}  // namespace kx

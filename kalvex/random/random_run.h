#pragma once
// What the two random-key dialogs' long runs share: the random source, the
// run-in-progress state with its stop request, and the throttled yield to the
// event loop that lets "Állj" be pressed while a run goes on.
//
// A press seeds its source once and draws from it for all its runs: seeding
// from the clock again inside the loop gave runs that started from the same
// seed when they followed each other within one clock tick, so they repeated
// the same draws. Tests fix the seed with ScopedFixedSeed.
#include <QtGlobal>
#include <optional>
#include <random>

#include "common/run_state.h"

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

using kx::RunState;
using kx::ThrottledYield;

}  // namespace kalvex

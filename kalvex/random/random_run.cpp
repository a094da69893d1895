#include "kalvex/random/random_run.h"

#include <QDateTime>
#include <cmath>

namespace kalvex {

namespace {
std::optional<quint32>& fixedSeed() {
    static std::optional<quint32> seed;
    return seed;
}
}  // namespace

RandomSource RandomSource::forPress() {
    if (fixedSeed()) return RandomSource(*fixedSeed());
    std::random_device device;
    const quint64 clock = quint64(QDateTime::currentMSecsSinceEpoch());
    return RandomSource(quint32(clock) ^ quint32(clock >> 32) ^ device());
}

double RandomSource::next() {
    // the distribution may round up to 1 itself; the interval stays open
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
    return r < 1.0 ? r : std::nextafter(1.0, 0.0);
}

int RandomSource::draw(int n) {
    if (n <= 1) return 1;
    return std::uniform_int_distribution<int>(1, n)(engine_);
}

ScopedFixedSeed::ScopedFixedSeed(quint32 seed) : previous_(fixedSeed()) { fixedSeed() = seed; }
ScopedFixedSeed::~ScopedFixedSeed() { fixedSeed() = previous_; }

}  // namespace kalvex

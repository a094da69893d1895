#include "common/subsets.h"

#include <cmath>
#include <limits>

namespace kx {

std::optional<std::int64_t> subsetCount(int n, int k) {
    if (k < 0 || k > n) return 0;
    if (k > n - k) k = n - k;
    // C(n - k + i, i) for i = 1..k: each step divides exactly, and the steps
    // only grow, so an intermediate beyond 64 bits means the count is too
    __int128 c = 1;
    for (int i = 1; i <= k; ++i) {
        c = c * (n - k + i) / i;
        if (c > std::numeric_limits<std::int64_t>::max()) return std::nullopt;
    }
    return std::int64_t(c);
}

double subsetCountApprox(int n, int k) {
    if (k < 0 || k > n) return 0;
    if (k > n - k) k = n - k;
    double c = 1;
    for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
    return c;
}

namespace {

// A whole number of any size as 32-bit limbs, lowest first: what C(n, k)
// needs to be formed exactly, a factor at a time.
class WideCount {
public:
    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t(limb) * factor + carry;
            limb = std::uint32_t(product);
            carry = product >> 32;
        }
        if (carry) limbs_.push_back(std::uint32_t(carry));
    }
    // only by a divisor that divides the number
    void divideExactly(std::uint32_t divisor) {
        std::uint64_t rest = 0;
        for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
            const std::uint64_t part = (rest << 32) | *limb;
            *limb = std::uint32_t(part / divisor);
            rest = part % divisor;
        }
        while (limbs_.size() > 1 && limbs_.back() == 0) limbs_.pop_back();
    }
    // Rounded to the nearest double, a tie to even, as a conversion rounds:
    // the 64 highest bits with a sticky lowest bit for every bit below them
    // round as the whole number does.
    double toDouble() const {
        const int bits = int(limbs_.size()) * 32 - std::countl_zero(limbs_.back());
        if (bits <= 64) return double(bitsFrom(0));
        const int shift = bits - 64;
        std::uint64_t top = bitsFrom(shift);
        for (int i = 0; i < shift && !(top & 1); ++i)
            if (bit(i)) top |= 1;
        return std::ldexp(double(top), shift);
    }

private:
    bool bit(int i) const { return (limbs_[std::size_t(i / 32)] >> (i % 32)) & 1; }
    // the 64 bits from bit `low` up
    std::uint64_t bitsFrom(int low) const {
        std::uint64_t value = 0;
        for (int i = 63; i >= 0; --i) {
            const int at = low + i;
            value = value << 1 | (at < int(limbs_.size()) * 32 && bit(at) ? 1 : 0);
        }
        return value;
    }
    std::vector<std::uint32_t> limbs_{1};
};

}  // namespace

double BinomialCount(int n, int k) {
    if (k < 0 || k > n) return 0;
    if (k > n - k) k = n - k;
    if (const std::optional<std::int64_t> exact = subsetCount(n, k)) return double(*exact);
    // C(n - k + i, i) for i = 1..k: each product divides exactly by i
    WideCount c;
    for (int i = 1; i <= k; ++i) {
        c.multiply(std::uint32_t(n - k + i));
        c.divideExactly(std::uint32_t(i));
    }
    return c.toDouble();
}

std::vector<int> firstSubset(int k) {
    std::vector<int> subset(std::size_t(k > 0 ? k : 0));
    for (std::size_t i = 0; i < subset.size(); ++i) subset[i] = int(i) + 1;
    return subset;
}

bool nextSubset(std::span<int> subset, int n) {
    const int k = int(subset.size());
    // the last index that can still grow: index i tops out at n - k + i + 1
    int i = k - 1;
    while (i >= 0 && subset[std::size_t(i)] == n - k + i + 1) --i;
    if (i < 0) return false;
    int next = ++subset[std::size_t(i)];
    for (int j = i + 1; j < k; ++j) subset[std::size_t(j)] = ++next;
    return true;
}

namespace {
bool isSubset(std::span<const int> subset, int n) {
    int previous = 0;
    for (int p : subset) {
        if (p <= previous || p > n) return false;
        previous = p;
    }
    return true;
}
}  // namespace

std::optional<std::int64_t> subsetRank(std::span<const int> subset, int n) {
    const int k = int(subset.size());
    if (!isSubset(subset, n) || !subsetCount(n, k)) return std::nullopt;
    // every subset that agrees on the first i - 1 positions and has a
    // smaller i-th one comes first
    std::int64_t rank = 0;
    int previous = 0;
    for (int i = 0; i < k; ++i) {
        for (int p = previous + 1; p < subset[std::size_t(i)]; ++p) rank += *subsetCount(n - p, k - i - 1);
        previous = subset[std::size_t(i)];
    }
    return rank;
}

std::optional<std::vector<int>> subsetAtRank(std::int64_t rank, int n, int k) {
    const std::optional<std::int64_t> total = subsetCount(n, k);
    if (k < 0 || !total || rank < 0 || rank >= *total) return std::nullopt;
    std::vector<int> subset;
    subset.reserve(std::size_t(k));
    int p = 0;
    for (int i = 0; i < k; ++i) {
        // skip whole blocks of subsets that begin with a smaller position
        for (++p;; ++p) {
            const std::int64_t block = *subsetCount(n - p, k - i - 1);
            if (rank < block) break;
            rank -= block;
        }
        subset.push_back(p);
    }
    return subset;
}

PositionSet::PositionSet(std::span<const int> positions) {
    for (int p : positions) add(p);
}

void PositionSet::add(int position) {
    if (!inRange(position)) return;
    for (PositionBits& level : held_) {
        if (!level.test(position)) {
            level.set(position);
            return;
        }
    }
    held_.emplace_back().set(position);
}

int PositionSet::multiplicity(int position) const {
    if (!inRange(position)) return 0;
    int times = 0;
    for (const PositionBits& level : held_) times += level.test(position) ? 1 : 0;
    return times;
}

int PositionSet::hits(const PositionBits& subset) const {
    int total = 0;
    for (const PositionBits& level : held_) total += (level & subset).count();
    return total;
}

}  // namespace kx

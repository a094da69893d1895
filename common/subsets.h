#pragma once
// The k-element subsets of the positions 1 to n of an abstract key: how many
// there are, exactly; the order in which the checks visit them
// (lexicographic, the last position fastest, from 1..k to n-k+1..n); a
// subset's place in that order and back; and a row's positions as a set that
// also knows how often the row names each position.
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kx {

// C(n, k) exactly, or nothing when it does not fit in a signed 64-bit
// integer (C(90, 16) fits; C(90, 45) does not). 0 when k < 0 or k > n.
std::optional<std::int64_t> subsetCount(int n, int k);
// C(n, k) in double precision, for a count too large to be held exactly.
double subsetCountApprox(int n, int k);
// C(n, k) as the double nearest to it, for every n a count of events can
// reach (C(255, 127) is about 2.9e75): the count is formed exactly, so it is
// exact whenever a double holds it and never overflows on the way; infinity
// only beyond the range of a double. 0 when k < 0 or k > n.
double BinomialCount(int n, int k);

// 1, 2, ..., k.
std::vector<int> firstSubset(int k);
// Steps an ascending k-subset of 1..n to the next one in lexicographic
// order. False after the last one, which is then left as it was.
bool nextSubset(std::span<int> subset, int n);

// The place of an ascending k-subset of 1..n in that order, 0 for 1..k.
// Nothing when C(n, k) does not fit in 64 bits or the subset is not one.
std::optional<std::int64_t> subsetRank(std::span<const int> subset, int n);
// The k-subset of 1..n at that place; nothing outside 0 to C(n, k) - 1.
std::optional<std::vector<int>> subsetAtRank(std::int64_t rank, int n, int k);

// The positions an abstract key can use.
inline constexpr int kMaxPosition = 90;

// Positions 1 to kMaxPosition, one bit each.
class PositionBits {
public:
    PositionBits() = default;
    void set(int position) { word_[std::size_t(position >> 6)] |= std::uint64_t(1) << (position & 63); }
    bool test(int position) const { return (word_[std::size_t(position >> 6)] >> (position & 63)) & 1; }
    int count() const { return std::popcount(word_[0]) + std::popcount(word_[1]); }
    bool any() const { return (word_[0] | word_[1]) != 0; }
    PositionBits operator&(const PositionBits& o) const { return {word_[0] & o.word_[0], word_[1] & o.word_[1]}; }
    bool operator==(const PositionBits&) const = default;

private:
    PositionBits(std::uint64_t a, std::uint64_t b) : word_{a, b} {}
    std::array<std::uint64_t, 2> word_{};
};

// The positions of one row. A position outside 1 to kMaxPosition (0 for a
// field that holds no number) is never held, so it never hits.
class PositionSet {
public:
    PositionSet() = default;
    explicit PositionSet(std::span<const int> positions);

    void add(int position);
    bool contains(int position) const { return inRange(position) && held_[0].test(position); }
    // How often the row names the position.
    int multiplicity(int position) const;
    // The positions held at least once.
    const PositionBits& bits() const { return held_[0]; }

    // How many positions of the subset the row holds, each counted once.
    int distinctHits(const PositionBits& subset) const { return (held_[0] & subset).count(); }
    // The same, each counted as often as the row names it.
    int hits(const PositionBits& subset) const;

private:
    static bool inRange(int position) { return position >= 1 && position <= kMaxPosition; }
    // held_[i]: the positions the row names more than i times
    std::vector<PositionBits> held_{PositionBits()};
};

}  // namespace kx

#include "keytrim/covering_reduction.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "common/position_key_file.h"
#include "common/subsets.h"

namespace keytrim {

namespace {

// Far above any count of subsets that is ever taken whole.
constexpr std::int64_t kSaturated = std::numeric_limits<std::int64_t>::max() / 4;
// The most subsets whose counts are kept in memory (two 32-bit counts each).
constexpr std::int64_t kTableSubsets = std::int64_t(1) << 24;
// About this much work (rows or positions looked at) between two calls of
// working(): a few milliseconds.
constexpr std::int64_t kWorkPerCall = std::int64_t(1) << 20;
// A row looked at once, whatever else is done with it (read, bounded): as
// much work as a few dozen positions.
constexpr std::int64_t kRowWork = 64;

// C(a, b) for a <= n and b <= k, saturating.
class Binomials {
public:
    Binomials(int n, int k) : k_(k), table_(std::size_t(n + 1) * std::size_t(k + 1), 0) {
        for (int a = 0; a <= n; ++a) {
            at(a, 0) = 1;
            for (int b = 1; b <= std::min(a, k); ++b) at(a, b) = std::min(kSaturated, at(a - 1, b - 1) + at(a - 1, b));
        }
    }
    std::int64_t operator()(int a, int b) const {
        if (a < 0 || b < 0 || b > k_ || std::size_t(a) * std::size_t(k_ + 1) >= table_.size()) return 0;
        return table_[std::size_t(a) * std::size_t(k_ + 1) + std::size_t(b)];
    }

private:
    std::int64_t& at(int a, int b) { return table_[std::size_t(a) * std::size_t(k_ + 1) + std::size_t(b)]; }
    int k_;
    std::vector<std::int64_t> table_;
};

// What a subset needs of the remaining rows to keep the tested row.
struct Rule {
    int n = 0, k = 0, m = 0;
    // m = 0: every row, even one out of the key, covers every subset
    bool never = false;
    // k > 4 and m > 3: an uncovered subset keeps the row only with a
    // remaining row within three misses
    bool near = false;
    // the fewest hits with which a row matters to a subset
    int threshold = 0;

    Rule(int n_, int k_, int m_) : n(n_), k(k_), m(m_), never(m_ <= 0), near(std::min(k_, m_ + 1) > 4) {
        threshold = near ? m - 3 : m;
    }
    bool keeps(std::int64_t covering, std::int64_t close) const { return covering == 0 && (!near || close > 0); }
};

// Calls working() now and then.
class Pacer {
public:
    explicit Pacer(ReductionWatcher* watcher) : watcher_(watcher) {}
    void add(std::int64_t work) {
        work_ += work;
        if (work_ < kWorkPerCall) return;
        work_ = 0;
        if (watcher_) watcher_->working();
    }

private:
    ReductionWatcher* watcher_;
    std::int64_t work_ = 0;
};

// The bits set in a word, written out so that it stays inline on every
// processor (the library's call is a function call where the instruction
// set has no counting instruction).
inline int bitCount(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return int((x * 0x0101010101010101ULL) >> 56);
}

// The rows as a run reads them: which positions of 1..n the first m fields
// of each name, how often where a row names one more than once, and how many
// hits a row can still gain. `each(r, f)` calls f with row r's positions and
// whether its line is empty, for r in list order; a row's times by position
// are kept only for the few rows that name a position twice, such a row
// marked by the bit of position 0, which no subset holds.
class RunRows {
public:
    // Reading the rows of the largest key is a good share of a run: pacer
    // hears of every row's fields.
    template <class Each>
    RunRows(int count, int n, int m, Each&& each, Pacer& pacer) {
        for (int x = 0; x <= kLastMask; ++x) {
            // positions x..90 (x >= 1), as two words of bits
            Bits& mask = from_[std::size_t(x)];
            for (int p = std::max(x, 1); p <= kx::kMaxPosition; ++p) mask[std::size_t(p >> 6)] |= Word(1) << (p & 63);
        }
        // room taken at once, its pages first touched a row at a time under
        // the pacer: zeroing the largest key's at once takes a good share of
        // a run without a paint
        bits_.reserve(std::size_t(count));
        firstEmpty_ = count;
        std::array<int, kx::kMaxPosition + 1> times{};
        for (int r = 0; r < count; ++r) {
            bits_.emplace_back();
            each(r, [&](std::span<const int> fields, bool emptyLine) {
                if (emptyLine && firstEmpty_ == count) firstEmpty_ = r;
                const std::size_t read = std::min(fields.size(), std::size_t(m));
                pacer.add(kRowWork + std::int64_t(read));
                bool repeated = false;
                Bits& bits = bits_[std::size_t(r)];
                for (std::size_t j = 0; j < read; ++j) {
                    const int p = fields[j];
                    if (p < 1 || p > n) continue;
                    const Word bit = Word(1) << (p & 63);
                    if (bits[std::size_t(p >> 6)] & bit) repeated = true;
                    bits[std::size_t(p >> 6)] |= bit;
                }
                if (!repeated) return;
                times.fill(0);
                for (std::size_t j = 0; j < read; ++j)
                    if (fields[j] >= 1 && fields[j] <= n) ++times[std::size_t(fields[j])];
                std::vector<std::pair<int, int>> byTimes;
                for (int x = 1; x <= n; ++x)
                    if (times[std::size_t(x)] > 0) byTimes.emplace_back(times[std::size_t(x)], x);
                std::sort(byTimes.begin(), byTimes.end(), std::greater<>());
                bits[0] |= kRepeatedBit;
                repeatedRows_.push_back(r);
                byTimes_.push_back(std::move(byTimes));
            });
        }
    }

    // The first row whose line is empty, where the walk ends; the count when none is.
    int firstEmpty() const { return firstEmpty_; }

    using Word = std::uint64_t;
    using Bits = std::array<Word, 2>;
    static Bits bitsOf(const std::vector<int>& positions) {
        Bits b{};
        for (int p : positions) b[std::size_t(p >> 6)] |= Word(1) << (p & 63);
        return b;
    }

    int count() const { return int(bits_.size()); }
    // Row r's hits on the subset of these bits.
    int hits(int r, const Bits& subset) const {
        const Bits& b = bits_[std::size_t(r)];
        if (!repeated(r)) {
            const Word high = b[1] & subset[1];
            return bitCount(b[0] & subset[0]) + (high ? bitCount(high) : 0);
        }
        int sum = 0;
        for (const auto& [t, position] : byTimes(r))
            if ((subset[std::size_t(position >> 6)] >> (position & 63)) & 1) sum += t;
        return sum;
    }
    // How many subsets row r touches at most: those with `threshold` of its
    // distinct positions or more.
    std::int64_t touchBound(int r, int threshold, int n, int k) const {
        const Bits& b = bits_[std::size_t(r)];
        const int d = bitCount(b[0] & ~kRepeatedBit) + bitCount(b[1]);
        std::int64_t bound = 0;
        const int from = repeated(r) ? 0 : std::max(threshold, 0);
        for (int a = from; a <= std::min(d, k); ++a)
            bound += kx::subsetCount(d, a).value_or(0) * kx::subsetCount(n - d, k - a).value_or(0);
        return bound;
    }
    int times(int r, int x) const {
        const bool held = (bits_[std::size_t(r)][std::size_t(x >> 6)] >> (x & 63)) & 1;
        if (!held || !repeated(r)) return held ? 1 : 0;
        for (const auto& [t, position] : byTimes(r))
            if (position == x) return t;
        return 0;
    }
    // The most hits row r gains from `room` more positions chosen from x..n
    // (n - x + 1 >= room): its positions there that it names most often.
    int reach(int r, int x, int room) const {
        if (!repeated(r)) {
            const Bits& b = bits_[std::size_t(r)];
            const Bits& f = from_[std::size_t(std::min(x, kLastMask))];
            return std::min(room, bitCount(b[0] & f[0]) + bitCount(b[1] & f[1]));
        }
        int sum = 0;
        for (const auto& [t, position] : byTimes(r)) {
            if (room == 0) break;
            if (position < x) continue;
            sum += t;
            --room;
        }
        return sum;
    }

private:
    static constexpr int kLastMask = kx::kMaxPosition + 1;
    static constexpr Word kRepeatedBit = 1;
    bool repeated(int r) const { return (bits_[std::size_t(r)][0] & kRepeatedBit) != 0; }
    const std::vector<std::pair<int, int>>& byTimes(int r) const {
        const auto at = std::lower_bound(repeatedRows_.begin(), repeatedRows_.end(), r);
        return byTimes_[std::size_t(at - repeatedRows_.begin())];
    }

    std::array<Bits, kLastMask + 1> from_{};
    std::vector<Bits> bits_;
    std::vector<int> repeatedRows_;                          // in list order
    std::vector<std::vector<std::pair<int, int>>> byTimes_;  // theirs: (times, position), most first
    int firstEmpty_ = 0;
};

// Per subset, by rank: the remaining rows that cover it and those that miss
// it by one to three; and how many subsets would keep a row now.
class SubsetTable {
public:
    SubsetTable(const RunRows& rows, const Rule& rule, const Binomials& c, std::int64_t subsets, bool byRow,
                Pacer& pacer)
        : rows_(rows), rule_(rule), c_(c), pacer_(pacer) {
        cover_.assign(std::size_t(subsets), 0);
        if (rule.near) near_.assign(std::size_t(subsets), 0);
        // the ranks each row touches, kept while they fit, so that a test
        // reads them instead of searching them again
        listed_ = subsets <= kListedRankLimit;
        // where rows touch a good share of all subsets, scanning every
        // subset over every row is quicker than searching each row's own
        std::int64_t touching = 0;
        for (int r = 0; r < rows.count(); ++r) {
            touching += rows.touchBound(r, rule.threshold, rule.n, rule.k);
            pacer_.add(kRowWork);
        }
        if (!byRow && double(subsets) * double(rows.count()) <= 4.0 * double(touching))
            scanSubsets(subsets);
        else
            walkRows();
        for (std::int64_t rank = 0; rank < subsets; ++rank) keeping_ += keepsAt(rank, 0, 0) ? 1 : 0;
    }

    void count(std::int64_t rank, bool covers) {
        if (covers)
            ++cover_[std::size_t(rank)];
        else
            ++near_[std::size_t(rank)];
    }

    void walkRows() {
        // while the ranks are listed, a row's count is the length of its list
        if (listed_)
            listStart_.assign(std::size_t(rows_.count()) + 1, 0);
        else
            touched_.assign(std::size_t(rows_.count()), 0);
        for (int r = 0; r < rows_.count(); ++r) {
            const auto touched = std::uint32_t(forEachTouched(r, [&](std::int64_t rank, int hits) {
                const bool covers = hits == rule_.m;
                count(rank, covers);
                if (listed_) ranks_.push_back(std::uint32_t(rank) | (covers ? kCoversBit : 0));
            }));
            pacer_.add(kRowWork + std::int64_t(touched));
            if (listed_ && ranks_.size() > kListedRanks) {
                listed_ = false;
                touched_.assign(std::size_t(rows_.count()), 0);
                for (std::size_t q = 0; q < std::size_t(r); ++q) touched_[q] = listStart_[q + 1] - listStart_[q];
                ranks_ = {};
                listStart_ = {};
            }
            if (listed_)
                listStart_[std::size_t(r) + 1] = std::uint32_t(ranks_.size());
            else
                touched_[std::size_t(r)] = touched;
            // rows touch about as many subsets as the first one does
            if (listed_ && r == 0)
                ranks_.reserve(std::min(kListedRanks, ranks_.size() * std::size_t(rows_.count()) + 1024));
        }
    }

    // Every subset over every row, in rank order, counted. Rows that touch
    // a good share of all subsets are kept as a bit per row and subset
    // (touched, and covering), far smaller than a list of their ranks; the
    // bits of 64 ranks are gathered per row and each word is written once,
    // so the tables are allocated untouched and never cleared first.
    void scanSubsets(std::int64_t subsets) {
        const std::size_t rows = std::size_t(rows_.count());
        words_ = std::size_t((subsets + 63) / 64);
        dense_ = rows * words_ * 2 * sizeof(Word) <= kDenseBytes;
        listed_ = false;
        touched_.assign(rows, 0);
        if (dense_) {
            touchedBits_.reset(new Word[rows * words_]);
            coversBits_.reset(new Word[rows * words_]);
        }
        std::vector<Word> touchedWord(dense_ ? rows : 0, 0), coversWord(dense_ ? rows : 0, 0);
        std::vector<int> subset = kx::firstSubset(rule_.k);
        for (std::int64_t rank = 0; rank < subsets; ++rank) {
            const RunRows::Bits bits = RunRows::bitsOf(subset);
            const Word bit = Word(1) << (rank & 63);
            for (std::size_t r = 0; r < rows; ++r) {
                const int h = rows_.hits(int(r), bits);
                if (h < rule_.threshold) continue;
                const bool covers = h == rule_.m;
                count(rank, covers);
                ++touched_[r];
                if (!dense_) continue;
                touchedWord[r] |= bit;
                if (covers) coversWord[r] |= bit;
            }
            if (dense_ && ((rank & 63) == 63 || rank + 1 == subsets)) {
                const std::size_t w = std::size_t(rank / 64);
                for (std::size_t r = 0; r < rows; ++r) {
                    touchedBits_[r * words_ + w] = std::exchange(touchedWord[r], 0);
                    coversBits_[r * words_ + w] = std::exchange(coversWord[r], 0);
                }
            }
            pacer_.add(rows_.count());
            kx::nextSubset(subset, rule_.n);
        }
    }

    // True when row r must stay; otherwise it is taken out of the counts.
    bool test(int r) {
        // a row can change only the subsets it touches
        if (keeping_ > touchedBy(r)) return true;
        std::int64_t after = keeping_;
        forEachKept(r, [&](std::int64_t rank, bool covers) {
            after += (keepsAt(rank, covers ? 1 : 0, covers ? 0 : 1) ? 1 : 0) - (keepsAt(rank, 0, 0) ? 1 : 0);
        });
        if (after > 0) return true;
        forEachKept(r, [&](std::int64_t rank, bool covers) {
            if (covers)
                --cover_[std::size_t(rank)];
            else
                --near_[std::size_t(rank)];
        });
        keeping_ = after;
        return false;
    }

private:
    std::int64_t touchedBy(int r) const {
        return listed_ ? std::int64_t(listStart_[std::size_t(r) + 1] - listStart_[std::size_t(r)])
                       : std::int64_t(touched_[std::size_t(r)]);
    }

    // Whether the subset keeps a tested row with `lessCover` covering and
    // `lessNear` close rows fewer than the counts say.
    bool keepsAt(std::int64_t rank, int lessCover, int lessNear) const {
        const std::int64_t close = near_.empty() ? 0 : std::int64_t(near_[std::size_t(rank)]) - lessNear;
        return rule_.keeps(std::int64_t(cover_[std::size_t(rank)]) - lessCover, close);
    }

    // Calls f(rank, covers) for every subset that row r touches.
    template <class F>
    void forEachKept(int r, F&& f) {
        if (dense_) {
            const Word* touched = touchedBits_.get() + std::size_t(r) * words_;
            const Word* covers = coversBits_.get() + std::size_t(r) * words_;
            for (std::size_t w = 0; w < words_; ++w)
                for (Word left = touched[w]; left != 0; left &= left - 1) {
                    const int b = std::countr_zero(left);
                    f(std::int64_t(w * 64 + std::size_t(b)), ((covers[w] >> b) & 1) != 0);
                }
            pacer_.add(touchedBy(r));
            return;
        }
        if (!listed_) {
            forEachTouched(r, [&](std::int64_t rank, int hits) { f(rank, hits == rule_.m); });
            return;
        }
        const std::size_t end = listStart_[std::size_t(r) + 1];
        for (std::size_t i = listStart_[std::size_t(r)]; i < end; ++i)
            f(std::int64_t(ranks_[i] & ~kCoversBit), (ranks_[i] & kCoversBit) != 0);
        pacer_.add(std::int64_t(end - listStart_[std::size_t(r)]));
    }

    // Calls f(rank, hits) for every subset on which row r has at least the
    // threshold of hits, in lexicographic order; returns how many.
    template <class F>
    std::int64_t forEachTouched(int r, F&& f) {
        // the row's times and reach by position, looked up in every node
        const int n = rule_.n;
        const int k = rule_.k;
        if (rows_.reach(r, 1, k) < rule_.threshold) return 0;
        times_.assign(std::size_t(n) + 2, 0);
        reach_.assign((std::size_t(n) + 2) * std::size_t(k + 1), 0);
        for (int x = n; x >= 1; --x) {
            times_[std::size_t(x)] = rows_.times(r, x);
            for (int room = 1; room <= k; ++room) reach_[reachAt(x, room)] = rows_.reach(r, x, room);
        }
        std::int64_t found = 0;
        walk(0, 1, 0, 0, f, found);
        return found;
    }

    std::size_t reachAt(int x, int room) const { return std::size_t(x) * std::size_t(rule_.k + 1) + std::size_t(room); }

    template <class F>
    void walk(int depth, int first, int hits, std::int64_t rank, F& f, std::int64_t& found) {
        const int room = rule_.k - depth;
        const int last = rule_.n - room + 1;
        for (int x = first; x <= last; ++x) {
            // nothing from x on brings the row close enough
            if (hits + reach_[reachAt(x, room)] < rule_.threshold) break;
            const int h = hits + times_[std::size_t(x)];
            if (room == 1) {
                if (h >= rule_.threshold) {
                    f(rank, h);
                    ++found;
                }
            } else if (h + reach_[reachAt(x + 1, room - 1)] >= rule_.threshold) {
                walk(depth + 1, x + 1, h, rank, f, found);
            }
            // every subset with this prefix and x in this place comes before the next x
            rank += c_(rule_.n - x, room - 1);
        }
        pacer_.add(last - first + 2);
    }

    const RunRows& rows_;
    const Rule& rule_;
    const Binomials& c_;
    Pacer& pacer_;
    std::vector<std::uint32_t> cover_;
    std::vector<std::uint32_t> near_;
    // per row: the subsets it touches, no more than the table holds (unless listed)
    std::vector<std::uint32_t> touched_;
    std::int64_t keeping_ = 0;
    // the touched ranks of every row, row after row, with the covering ones marked
    static constexpr std::uint32_t kCoversBit = std::uint32_t(1) << 31;
    static constexpr std::int64_t kListedRankLimit = std::int64_t(1) << 31;
    static constexpr std::size_t kListedRanks = std::size_t(1) << 24;
    bool listed_ = false;
    std::vector<std::uint32_t> ranks_;
    // the same as bits, rows after rows of words_ words, where rows touch most subsets
    using Word = std::uint64_t;
    static constexpr std::size_t kDenseBytes = std::size_t(1) << 26;
    bool dense_ = false;
    std::size_t words_ = 0;
    std::unique_ptr<Word[]> touchedBits_, coversBits_;
    std::vector<std::uint32_t> listStart_;  // per row, and one past the last
    std::vector<int> times_;  // of the row being walked, by position
    std::vector<int> reach_;  // likewise, by position and room
};

// The depth-first search of the subsets that keep a tested row, for sizes
// whose subsets do not fit in memory. At each prefix it keeps the rows that
// can still come within three misses (or cover, where no closeness is
// needed) with the positions left; a prefix without any is settled whole.
class SubsetSearch {
public:
    SubsetSearch(const RunRows& rows, const Rule& rule, const Binomials& c, Pacer& pacer)
        : rows_(rows), rule_(rule), c_(c), pacer_(pacer), levels_(std::size_t(rule.k) + 1) {}

    // How many of the first `limit` subsets keep the tested row while the
    // rows with inKey false are out; with stopAtFirst, 1 at the first.
    std::int64_t keeping(const std::vector<bool>& inKey, std::int64_t limit, bool stopAtFirst) {
        limit_ = limit < 0 ? std::numeric_limits<std::int64_t>::max() : limit;
        stopAtFirst_ = stopAtFirst;
        done_ = kept_ = 0;
        stopped_ = false;
        std::vector<Candidate>& all = levels_[0];
        all.clear();
        for (int r = 0; r < rows_.count(); ++r)
            if (inKey[std::size_t(r)] && rows_.reach(r, 1, rule_.k) >= rule_.threshold) all.push_back({r, 0});
        pacer_.add(rows_.count());
        descend(0, 1);
        return kept_;
    }

private:
    struct Candidate {
        int row;
        int hits;
    };

    bool finished() const { return stopped_ || done_ >= limit_; }

    void count(std::int64_t subsets, bool keep) {
        const std::int64_t take = std::min(subsets, limit_ - done_);
        done_ += take;
        if (keep) kept_ += take;
        if (stopAtFirst_ && kept_ > 0) stopped_ = true;
    }

    void descend(int depth, int first) {
        std::vector<Candidate>& rows = levels_[std::size_t(depth)];
        const int room = rule_.k - depth;
        const int last = rule_.n - room + 1;
        for (int x = first; x <= last && !finished(); ++x) {
            // the rows still able to come close enough from x on
            bool canCover = false;
            std::size_t still = 0;
            for (const Candidate& row : rows) {
                const int reach = row.hits + rows_.reach(row.row, x, room);
                if (reach < rule_.threshold) continue;
                canCover = canCover || reach >= rule_.m;
                rows[still++] = row;
            }
            rows.resize(still);
            pacer_.add(std::int64_t(still) + 1);
            if (rows.empty()) {
                // no row covers any subset left here, and none comes close
                count(c_(rule_.n - x + 1, room), !rule_.near);
                return;
            }
            if (!canCover && stopAtFirst_) {
                // a row can still come close, exactly so, and none can cover
                count(1, true);
                return;
            }
            if (room == 1) {
                bool covered = false;
                bool close = false;
                for (const Candidate& row : rows) {
                    const int h = row.hits + rows_.times(row.row, x);
                    covered = covered || h >= rule_.m;
                    close = close || h >= rule_.threshold;
                }
                count(1, !covered && (!rule_.near || close));
                continue;
            }
            std::vector<Candidate>& next = levels_[std::size_t(depth) + 1];
            next.clear();
            for (const Candidate& row : rows) {
                const int h = row.hits + rows_.times(row.row, x);
                if (h + rows_.reach(row.row, x + 1, room - 1) >= rule_.threshold) next.push_back({row.row, h});
            }
            if (next.empty())
                count(c_(rule_.n - x, room - 1), !rule_.near);
            else
                descend(depth + 1, x + 1);
        }
    }

    const RunRows& rows_;
    const Rule& rule_;
    const Binomials& c_;
    Pacer& pacer_;
    std::vector<std::vector<Candidate>> levels_;
    std::int64_t limit_ = 0;
    bool stopAtFirst_ = true;
    std::int64_t done_ = 0;
    std::int64_t kept_ = 0;
    bool stopped_ = false;
};

// Row r's positions as positionFields reads its line, and whether the line
// is empty, handed to f, for the lines of a list box or the compact rows.
struct LineSource {
    const QStringList& lines;
    int count() const { return int(lines.size()); }
    template <class F>
    void operator()(int r, F&& f) const {
        const QString& line = lines[r];
        const std::vector<int> fields = kx::positionFields(line);
        f(std::span<const int>(fields), line.isEmpty());
    }
};

struct CompactSource {
    const kx::PositionRowList& rows;
    int count() const { return rows.count(); }
    template <class F>
    void operator()(int r, F&& f) const {
        kx::rowPositions(rows, r, kx::FieldCountRule::IntegerPart, f);
    }
};

template <class Source>
Reduction reduceRows(const Source& source, int m, int n, int k, ReductionWatcher* watcher, ReductionMethod method) {
    const int count = source.count();
    Reduction result;
    result.removed.assign(std::size_t(count), false);
    if (k < 1 || k > n || count == 0) return result;
    const Rule rule(n, k, m);
    Pacer pacer(watcher);

    // Tests the rows in order up to the first empty line, `needed` deciding
    // each (and taking a row that is not needed out of its counts).
    auto walk = [&](int end, auto&& needed) {
        for (int t = 0; t < end; ++t) {
            ++result.tested;
            if (!needed(t)) {
                result.removed[std::size_t(t)] = true;
                ++result.removedCount;
            }
            if (watcher) watcher->rowTested(result.tested, result.removedCount);
        }
    };
    const RunRows rows(count, n, rule.m, source, pacer);
    if (rule.never) {
        walk(rows.firstEmpty(), [](int) { return false; });
        return result;
    }
    const Binomials c(n, k);
    const std::optional<std::int64_t> subsets = kx::subsetCount(n, k);
    const bool byRow = method == ReductionMethod::CountsByRow;
    const bool counts = method == ReductionMethod::Counts || byRow ||
                        (method == ReductionMethod::Automatic && subsets && *subsets <= kTableSubsets);
    if (counts && subsets) {
        SubsetTable table(rows, rule, c, *subsets, byRow, pacer);
        walk(rows.firstEmpty(), [&](int t) { return table.test(t); });
    } else {
        SubsetSearch search(rows, rule, c, pacer);
        std::vector<bool> inKey(std::size_t(count), true);
        walk(rows.firstEmpty(), [&](int t) {
            inKey[std::size_t(t)] = false;
            const bool needed = search.keeping(inKey, -1, true) > 0;
            inKey[std::size_t(t)] = needed;
            return needed;
        });
    }
    return result;
}

}  // namespace

int runRowLength(const QStringList& lines) { return lines.isEmpty() ? 0 : int((lines[0].size() + 1) / 4); }

int runRowLength(const kx::PositionRowList& rows) {
    if (rows.count() == 0) return 0;
    kx::PositionRowList::Fields numbers;
    const int held = rows.fields(0, numbers);
    // a run of fields is its lead and four characters a field but the last
    const qsizetype length = held >= 0 ? rows.lead().size() + 4 * held - 1 : rows.line(0).size();
    return int((length + 1) / 4);
}

Reduction reduceKey(const QStringList& lines, int n, int k, ReductionWatcher* watcher, ReductionMethod method) {
    return reduceRows(LineSource{lines}, runRowLength(lines), n, k, watcher, method);
}

Reduction reduceKey(const kx::PositionRowList& rows, int n, int k, ReductionWatcher* watcher,
                    ReductionMethod method) {
    return reduceRows(CompactSource{rows}, runRowLength(rows), n, k, watcher, method);
}

QString runDuration(std::int64_t milliseconds) {
    const std::int64_t seconds = std::max<std::int64_t>(milliseconds, 0) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QChar(u'0'))
        .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

QStringList keptLines(const QStringList& lines, const Reduction& reduction) {
    QStringList kept;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (std::size_t(i) >= reduction.removed.size() || !reduction.removed[std::size_t(i)]) kept.append(lines[i]);
    return kept;
}

kx::PositionRowList keptRows(const kx::PositionRowList& rows, const Reduction& reduction) {
    kx::PositionRowList kept(rows.lead());
    kept.reserve(std::size_t(rows.count() - reduction.removedCount));
    kx::PositionRowList::Fields numbers;
    for (int i = 0; i < rows.count(); ++i) {
        if (std::size_t(i) < reduction.removed.size() && reduction.removed[std::size_t(i)]) continue;
        const int held = rows.fields(i, numbers);
        if (held >= 0)
            kept.addRow(std::span<const int>(numbers.data(), std::size_t(held)));
        else
            kept.addLine(rows.line(i));
    }
    return kept;
}

std::int64_t keepingSubsets(const QStringList& lines, const std::vector<bool>& out, int t, int n, int k,
                            std::int64_t limit) {
    if (k < 1 || k > n || lines.isEmpty()) return 0;
    const Rule rule(n, k, runRowLength(lines));
    if (rule.never) return 0;
    Pacer pacer(nullptr);
    const RunRows rows(int(lines.size()), n, rule.m, LineSource{lines}, pacer);
    const Binomials c(n, k);
    SubsetSearch search(rows, rule, c, pacer);
    std::vector<bool> inKey(std::size_t(lines.size()));
    for (std::size_t r = 0; r < inKey.size(); ++r) inKey[r] = !(r < out.size() && out[r]) && int(r) != t;
    return search.keeping(inKey, limit, false);
}

}  // namespace keytrim

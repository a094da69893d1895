#include "common/guarantee_check.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "common/numbers.h"
#include "common/position_key_file.h"

namespace itemcheck {

std::vector<kx::PositionSet> checkRows(const QStringList& lines, int m) {
    std::vector<kx::PositionSet> rows;
    rows.reserve(std::size_t(lines.size()));
    for (const QString& line : lines) {
        const std::vector<int> fields = kx::positionFields(line);
        const std::size_t read = std::min(fields.size(), std::size_t(std::max(m, 0)));
        rows.emplace_back(std::span<const int>(fields.data(), read));
    }
    return rows;
}

namespace {

using Word = std::uint64_t;

int countAnd(const Word* a, const Word* b, int words) {
    int count = 0;
    for (int w = 0; w < words; ++w) count += std::popcount(a[w] & b[w]);
    return count;
}

bool anyAnd(const Word* a, const Word* b, int words) {
    for (int w = 0; w < words; ++w)
        if (a[w] & b[w]) return true;
    return false;
}

int countAll(const Word* a, int words) {
    int count = 0;
    for (int w = 0; w < words; ++w) count += std::popcount(a[w]);
    return count;
}

// Between two polls the search does about this many word operations: a few
// hundred microseconds, whatever the size of the key.
constexpr std::int64_t kWorkPerPoll = 1 << 17;

class Search {
public:
    Search(const std::vector<kx::PositionSet>& rows, int n, int k, const CheckPoll& poll, std::int64_t limit)
        : n_(n), k_(k), words_(int((rows.size() + 63) / 64)), poll_(poll),
          limit_(limit < 0 ? std::numeric_limits<std::int64_t>::max() : limit), best_(k + 1),
          chosen_(std::size_t(k)), top_(std::size_t(k)), low_(std::size_t(k)) {
        words_ = std::max(words_, 1);
        columns_.assign(std::size_t(n + 1) * std::size_t(words_), 0);
        // the columns of a key of millions of rows are work of their own
        for (std::size_t r = 0; r < rows.size() && !stopped_; ++r) {
            for (int x = 1; x <= n; ++x)
                if (rows[r].contains(x)) column(x)[r / 64] |= Word(1) << (r % 64);
            worked(n);
        }
        // the levels of a key of millions of rows: many megabytes to clear
        const std::size_t levelWords = std::size_t(k) * std::size_t(k + 1) * std::size_t(words_);
        levels_.reserve(levelWords);
        while (levels_.size() < levelWords && !stopped_) {
            const std::size_t more = std::min(levelWords - levels_.size(), std::size_t(kWorkPerPoll));
            levels_.resize(levels_.size() + more, 0);
            worked(std::int64_t(more));
        }
        if (stopped_) return;
        // the subsets below a prefix, counted when it is left out
        below_.resize(std::size_t(n + 1) * std::size_t(k + 1));
        for (int left = 0; left <= n; ++left)
            for (int more = 0; more <= k; ++more)
                below_[std::size_t(left) * std::size_t(k + 1) + std::size_t(more)] = *kx::subsetCount(left, more);
        // before any position is chosen every row holds none of them
        Word* all = level(0, 0);
        std::fill(all, all + rows.size() / 64, ~Word(0));
        if (rows.size() % 64 != 0) all[rows.size() / 64] = (Word(1) << (rows.size() % 64)) - 1;
    }

    std::optional<Guarantee> run() {
        if (!stopped_) descend(0);
        if (stopped_) return std::nullopt;
        Guarantee result;
        result.subsets = done_;
        if (best_ <= k_) {
            result.level = best_;
            result.rows = best_ == 0 ? 0 : bestRows_;
            result.example = example_;
        }
        return result;
    }

private:
    Word* column(int x) { return &columns_[std::size_t(x) * std::size_t(words_)]; }
    Word* level(int depth, int hits) {
        return &levels_[(std::size_t(depth) * std::size_t(k_ + 1) + std::size_t(hits)) * std::size_t(words_)];
    }
    bool finished() const { return stopped_ || done_ >= limit_; }

    void count(std::int64_t subsets) { done_ = subsets >= limit_ - done_ ? limit_ : done_ + subsets; }

    void worked(std::int64_t work) {
        work_ += work;
        if (work_ < kWorkPerPoll) return;
        work_ = 0;
        if (poll_ && poll_(done_)) stopped_ = true;
    }

    // The prefix chosen_[0..depth) grows by x: its rows by hits at depth + 1.
    // False when no subset below the new prefix can change the result.
    bool extend(int depth, int x) {
        const int top = top_[std::size_t(depth)];
        const int low = low_[std::size_t(depth)];
        const Word* c = column(x);
        const int next = depth + 1;
        // the rows that held the most now hold one more: a new top level?
        Word* raised = level(next, top + 1);
        const Word* held = level(depth, top);
        Word any = 0;
        for (int w = 0; w < words_; ++w) any |= raised[w] = held[w] & c[w];
        const int newTop = any ? top + 1 : top;
        // a row so far below the top that the positions left cannot bring it
        // up to the top no longer matters
        const int newLow = std::max(0, newTop - (k_ - next));
        for (int j = std::min(top, newTop); j >= newLow; --j) {
            Word* out = level(next, j);
            const Word* stay = j >= low && j <= top ? level(depth, j) : nullptr;
            const Word* rise = j - 1 >= low && j - 1 <= top ? level(depth, j - 1) : nullptr;
            for (int w = 0; w < words_; ++w)
                out[w] = (stay ? stay[w] & ~c[w] : 0) | (rise ? rise[w] & c[w] : 0);
        }
        top_[std::size_t(next)] = newTop;
        low_[std::size_t(next)] = newLow;
        worked(std::int64_t(newTop - newLow + 2) * words_);
        // every subset below holds at least newTop positions in a row, and at
        // newTop in at least as many rows as hold it now
        if (newTop > best_) return false;
        if (newTop == best_) {
            worked(words_);
            if (countAll(level(next, newTop), words_) >= bestRows_) return false;
        }
        return true;
    }

    void descend(int depth) {
        const int first = depth == 0 ? 1 : chosen_[std::size_t(depth - 1)] + 1;
        const int last = n_ - k_ + depth + 1;
        if (depth == k_ - 1) {
            leaves(depth, first, last);
            return;
        }
        for (int x = first; x <= last && !finished(); ++x) {
            chosen_[std::size_t(depth)] = x;
            if (extend(depth, x)) {
                descend(depth + 1);
            } else {
                count(below_[std::size_t(n_ - x) * std::size_t(k_ + 1) + std::size_t(k_ - depth - 1)]);
                worked(8);
            }
        }
    }

    // The subsets that differ in their last position only.
    void leaves(int depth, int first, int last) {
        const int top = top_[std::size_t(depth)];
        const Word* held = level(depth, top);
        const Word* below = top - 1 >= low_[std::size_t(depth)] ? level(depth, top - 1) : nullptr;
        const std::int64_t heldCount = countAll(held, words_);
        // a subset that adds a row to the top level raises the worst case
        // to top + 1: that only matters while top + 1 is no more than it
        const bool raiseMatters = top + 1 <= best_;
        for (int x = first; x <= last && !finished(); ++x) {
            if (top > best_ || (top == best_ && heldCount >= bestRows_)) {
                // a worst case found among the leaves before leaves these nothing to change
                count(last - x + 1);
                return;
            }
            const Word* c = column(x);
            int hits = top;
            std::int64_t rows = 0;
            if (raiseMatters) {
                const int raised = countAnd(held, c, words_);
                if (raised > 0) {
                    hits = top + 1;
                    rows = raised;
                }
            } else if (anyAnd(held, c, words_)) {
                hits = top + 1;
            }
            if (hits == top) rows = heldCount + (below ? countAnd(below, c, words_) : 0);
            if (hits < best_ || (hits == best_ && rows < bestRows_)) {
                best_ = hits;
                // a subset that no row touches lists nothing, whatever follows
                bestRows_ = hits == 0 ? 0 : rows;
                example_.assign(chosen_.begin(), chosen_.begin() + depth);
                example_.push_back(x);
            }
            count(1);
            worked(2 * words_);
        }
    }

    int n_;
    int k_;
    int words_;
    const CheckPoll& poll_;
    std::int64_t limit_;
    std::int64_t done_ = 0;
    std::int64_t work_ = 0;
    bool stopped_ = false;

    int best_;
    std::int64_t bestRows_ = std::numeric_limits<std::int64_t>::max();
    std::vector<int> example_;

    std::vector<Word> columns_;  // per position: the rows that hold it
    std::vector<Word> levels_;   // per depth and hits: the rows holding that many
    std::vector<std::int64_t> below_;  // C(left, more)
    std::vector<int> chosen_;
    std::vector<int> top_;  // per depth: the most hits of a row
    std::vector<int> low_;  // per depth: the fewest hits still kept
};

}  // namespace

std::optional<Guarantee> checkGuarantee(const std::vector<kx::PositionSet>& rows, int n, int k, const CheckPoll& poll,
                                        std::int64_t limit) {
    if (k < 1 || k > n || n > kx::kMaxPosition || !kx::subsetCount(n, k)) return Guarantee{};
    return Search(rows, n, k, poll, limit).run();
}

QString subsetText(std::span<const int> subset) {
    QStringList parts;
    for (int p : subset) parts.append(kx::Format(double(p), u"00"));
    return parts.join(u' ');
}

GuaranteeListing guaranteeListing(std::span<const std::int64_t> worstRows, const QStringList& worstExamples, int m) {
    GuaranteeListing listing;
    // below the first level with a count every level reads 0
    bool listed = false;
    for (int t = m; t >= 1; --t) {
        std::int64_t rows = std::size_t(t) < worstRows.size() ? worstRows[std::size_t(t)] : 0;
        QString example = t < worstExamples.size() ? worstExamples[t] : QString();
        if (listed || rows == 0) {
            rows = 0;
            example.clear();
        }
        listing.counts.append(u' ' + kx::SignForm(t) + QStringLiteral("   ") + kx::SignForm(rows));
        listing.examples.append(u' ' + kx::SignForm(t) + QStringLiteral("   ") + example);
        if (rows != 0) listed = true;
    }
    return listing;
}

GuaranteeListing guaranteeListing(const Guarantee& guarantee, int m) {
    const std::size_t levels = std::size_t(std::max(m, guarantee.level)) + 1;
    std::vector<std::int64_t> worstRows(levels, 0);
    QStringList worstExamples(static_cast<qsizetype>(levels));
    if (guarantee.level >= 1) {
        worstRows[std::size_t(guarantee.level)] = guarantee.rows;
        worstExamples[guarantee.level] = subsetText(guarantee.example);
    }
    return guaranteeListing(worstRows, worstExamples, m);
}

}  // namespace itemcheck

#include "common/stake_optimisation.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#include "common/flat_buffer.h"
#include "common/numbers.h"
#include "common/run_state.h"
#include "common/text_file.h"

namespace kx {

namespace {

long long stepCount(double multiplier, std::size_t rows) {
    const double product = std::floor(multiplier * double(rows));
    if (!(product > 0)) return 0;
    if (product >= double(LLONG_MAX)) return LLONG_MAX;
    return static_cast<long long>(product);
}

QString payoutPerUnit(long long returnCents, long long totalUnits) {
    if (totalUnits == 0) return Format(0.0, u"###0.00");
    return Format(double(returnCents) / 100.0 / double(totalUnits), u"###0.00");
}

int digitCount(std::size_t n) {
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

// Rows a pass over the rows takes between two calls of `working`, and
// collected returns a pass over those takes: a few milliseconds apart even in
// a build without optimisation.
constexpr std::size_t kRowsBetweenCalls = std::size_t(1) << 16;
constexpr std::size_t kReturnsBetweenCalls = std::size_t(1) << 20;
// A tally of the returns near the threshold has this many buckets at least.
constexpr std::size_t kSpareBuckets = 4096;

// Sizes v to n values, its room reserved already, the new ones zeroed a block
// at a time with `pass` between: fresh room of a large key faults in page by
// page, which takes a while.
void resizeInBlocks(std::vector<long long>& v, std::size_t n, const std::function<void()>& pass) {
    while (v.size() < n) {
        v.resize(std::min(n, v.size() + 4 * kRowsBetweenCalls));
        if (pass) pass();
    }
    v.resize(n);
}

// What every run over the same odds reads first: the cheapest row and H, the
// sum of 1 / odds. The trials of a search read it once.
using OddsSummary = StakeSearchWork::OddsFigures;
OddsSummary summarise(const std::vector<long long>& oddsCents, const std::function<void()>& working) {
    OddsSummary s;
    const long long* odds = oddsCents.data();
    const std::size_t n = oddsCents.size();
    long long least = n ? odds[0] : 0;
    // two sums, so that two divisions run at once
    double sums[2] = {0, 0};
    for (std::size_t from = 0; from < n; from += kRowsBetweenCalls) {
        const std::size_t to = std::min(n, from + kRowsBetweenCalls);
        for (std::size_t i = from; i < to; ++i) {
            if (odds[i] < least) {
                least = odds[i];
                s.cheapest = i;
            }
            sums[i % 2] += 1.0 / double(odds[i]);
        }
        if (working) working();
    }
    s.inverseSum = sums[0] + sums[1];
    return s;
}

}  // namespace

Multiplier readMultiplier(const QString& text) {
    const std::optional<double> value = ValChecked(text);
    if (!value || *value < 2) return {2, true};
    return {*value, false};
}

QString multiplierStepUp(const QString& text) {
    const std::optional<double> value = ValChecked(text);
    if (!value) return QStringLiteral("2");
    return Shortest(*value + 1);
}

QString multiplierStepDown(const QString& text) {
    const std::optional<double> value = ValChecked(text);
    if (!value || *value < 3) return QStringLiteral("2");
    return Shortest(*value - 1);
}

long long rowOddsCents(double shownOdds) { return std::llround(shownOdds * 100.0); }
long long rowOddsCents(const QString& oddsText) { return rowOddsCents(Val(trimBlanks(oddsText))); }

StakeEntry StakeRun::entry(std::size_t row) const {
    return {static_cast<long long>(row), units[row - 1] / divisor, returnCents[row - 1] / divisor};
}

namespace {

// Handing out units one at a time to the row of the smallest return takes
// row i's returns o, 2o, 3o, ... in the order of (return, row number) over all
// rows together. So after S steps row i holds one unit more for each of its
// returns among the S smallest pairs: every return below a threshold t, and
// of those equal to t the first ones by row number. Two ways find t; both
// give every row its units (run.units) and the run's figures.

// The steps of a spread: multiplier × rows, but no more than a 64-bit count
// of returns holds (a run of that size never ended anyway).
struct SpreadSteps {
    long long count = 0;
    bool capped = false;
};
SpreadSteps spreadSteps(double multiplier, std::size_t rows, long long minOdds) {
    const long long wanted = stepCount(multiplier, rows);
    const long long most = LLONG_MAX / 4 / std::max(1LL, std::llabs(minOdds));
    return {std::min(wanted, most), wanted > most};
}

// Where a run's figures go: its returns into `returns` when given (which may
// be the odds' own array: each odds is read before its return replaces it; a
// trial of the automatic search keeps none), the sums into the run.
struct RunFigures {
    StakeHalving halving = StakeHalving::Never;
    long long* returns = nullptr;
};

// The figures of a run as its rows come: the unit total, the smallest and
// the largest return, and whether every row's units are even. The sums are
// held apart from the run, so that a store of a return need not be taken for
// one of them.
struct FigureSums {
    long long total = 0, smallest = LLONG_MAX, largest = LLONG_MIN;
    bool allEven = true;
    void add(long long units, long long cents) {
        total += units;
        smallest = std::min(smallest, cents);
        largest = std::max(largest, cents);
        allEven = allEven && units % 2 == 0;
    }
    void into(StakeRun& run, StakeHalving halving) const {
        run.totalUnits = total;
        run.smallestReturnCents = smallest;
        run.largestReturnCents = largest;
        run.divisor = halving == StakeHalving::WhenAllEven && allEven ? 2 : 1;
    }
};

// The figures of a run from its units and the odds in one pass.
template <bool KeepReturns>
void figuresOf(const long long* odds, StakeRun& run, const RunFigures& to, const std::function<void()>& working) {
    const long long* units = run.units.data();
    const std::size_t n = run.units.size();
    FigureSums sums;
    for (std::size_t from = 0; from < n; from += kRowsBetweenCalls) {
        const std::size_t end = std::min(n, from + kRowsBetweenCalls);
        for (std::size_t i = from; i < end; ++i) {
            const long long u = units[i], cents = u * odds[i];
            if constexpr (KeepReturns) to.returns[i] = cents;
            sums.add(u, cents);
        }
        if (working && end < n) working();
    }
    sums.into(run, to.halving);
}

void figures(const long long* odds, StakeRun& run, const RunFigures& to, const std::function<void()>& working) {
    if (to.returns)
        figuresOf<true>(odds, run, to, working);
    else
        figuresOf<false>(odds, run, to, working);
}

// What a spread in a few passes holds while it runs, kept from one trial of
// a search to the next: the returns near the threshold, as 32-bit offsets
// from the low end of their span, and two tallies of them.
struct SpreadWork {
    FlatBuffer<std::uint32_t> offsets;
    std::vector<std::uint32_t> byBucket, withinBucket;
};

// With H the sum of 1 / odds, the count of returns up to t lies between
// t·H − rows and t·H, so t lies between about S / H and (S + rows) / H: a
// span of about one row's odds, in which a row of odds o has at most
// span / o + 1 returns, about one row's worth in all. One pass divides the
// span's low end by every row's odds, which gives the row's returns up to it
// (kept as its units so far) and by additions the returns within the span
// (collected); a tally of those by their high bits and one of the returns in
// the threshold's bucket by their low bits pick the threshold; a last pass
// gives each row its units from those it has so far, its returns below the
// threshold found by additions again, and makes the figures. One division a
// row in all. H is a floating estimate: where the counts show the threshold
// outside the span, or the span or its returns do not fit 32-bit offsets in
// 16 bytes a row, this way gives up and the bisection finds it. The passes
// are taken a block of rows at a time, so that a search can give one
// spread's rows their units in the pass that collects the next one's.
class FewPassSpread {
public:
    // Whether the spread fits this way; the tally made ready. `work` is the
    // room of the offsets and the tallies, which the spread before this one
    // no longer needs once it has picked its threshold.
    bool plan(std::size_t rows, long long steps, long long minOdds, double h, SpreadWork& work) {
        fits_ = false;
        if (!(h > 0) || !std::isfinite(h)) return false;
        // the span widened by more than the error of a sum of n rounded terms
        const double error = 1 + double(rows + 2) * 0x1p-52;
        const long long top = steps * minOdds;  // the returns up to it are S at least
        const double lowEstimate = std::floor(double(steps) / h / error) - 1;
        const double highEstimate = std::ceil((double(steps) + double(rows)) / h * error) + 1;
        if (!(lowEstimate < double(top))) return false;
        low_ = lowEstimate > 0 ? static_cast<long long>(lowEstimate) : 0;
        const long long high = highEstimate < double(top) ? static_cast<long long>(highEstimate) : top;
        if (high <= low_ || high - low_ > (long long)UINT32_MAX) return false;
        span_ = std::uint64_t(high - low_);
        const double most = double(span_) * h * error + double(rows) + 2;
        if (!(most <= 4.0 * double(rows) + 64)) return false;

        // the tally by the high bits: 65 536 buckets at most, as many values
        // each
        const int bits = std::bit_width(span_);
        shift_ = std::uint64_t(bits > 16 ? bits - 16 : 0);
        // two tallies, one for the rows of each parity, side by side
        work.byBucket.assign(std::max(2 * (std::size_t(span_ >> shift_) + 1), kSpareBuckets), 0);
        byBucket_ = work.byBucket.data();
        // room for as many as a spread may hold (untouched room costs no
        // memory), so that the trials of a search need not grow it
        work.offsets.reserve(std::size_t(4 * rows) + 66);
        first_ = out_ = work.offsets.data();
        // room for the two offsets every row writes, kept or not
        full_ = first_ + work.offsets.capacity() - 2;
        steps_ = steps;
        below_ = 0;
        fits_ = true;
        return true;
    }
    bool fits() const { return fits_; }

    // Rows [from, end) collected, their returns up to low into `units`;
    // false (and the spread no longer fits) when the counts show the
    // threshold outside the span or the room is full. The spread's state is
    // held in locals while the rows are written, which may not alias it.
    bool collect(std::size_t from, std::size_t end, const long long* odds, long long* units) {
        const long long low = low_, steps = steps_;
        const std::uint64_t span = span_, shift = shift_;
        std::uint32_t* const byBucket = byBucket_;
        std::uint32_t* const full = full_;
        std::uint32_t* out = out_;
        long long below = below_;
        bool fits = true;
        for (std::size_t i = from; i < end && fits; ++i) {
            const long long o = odds[i];
            const long long taken = low / o;
            units[i] = taken;
            below += taken;
            if (below >= steps || out > full) {
                fits = false;
                break;
            }
            // the row's returns past low as offsets from it: most rows have
            // one or two in the span, each written either way, without a
            // branch, and kept when in it (a step past the span stays past
            // it, without overflow); rows of each parity tally apart, so
            // that neighbours' adds do not wait for each other
            const std::uint64_t step = std::min(std::uint64_t(o), span + 1), parity = i & 1;
            std::uint64_t at = std::uint64_t(o - (low - taken * o));
            for (int k = 0; k < 2; ++k) {
                const std::uint64_t in = at <= span, kept = -in;
                *out = std::uint32_t(at);
                // one past the span adds nothing, to a bucket of its own
                // row's
                byBucket[((((at >> shift) << 1) | parity) & kept) | ((i % kSpareBuckets) & ~kept)] +=
                    std::uint32_t(in);
                out += in;
                at += step;
            }
            for (; at <= span; at += step) {
                if (out > full) {
                    fits = false;
                    break;
                }
                *out++ = std::uint32_t(at);
                ++byBucket[((at >> shift) << 1) | parity];
            }
        }
        out_ = out;
        below_ = below;
        return fits_ = fits;
    }

    // The threshold picked among the collected returns, calling `pass`
    // every so often; false when it lies past the span.
    bool pick(SpreadWork& work, const std::function<void()>& pass) {
        // the threshold's rank among the collected returns, from 1
        const auto rank = std::uint64_t(steps_ - below_);
        const auto collected = std::size_t(out_ - first_);
        if (!fits_ || collected < rank) return fits_ = false;
        std::uint64_t less = 0;  // collected returns below the threshold
        std::size_t bucket = 0;
        while (less + byBucket_[2 * bucket] + byBucket_[2 * bucket + 1] < rank)
            less += byBucket_[2 * bucket] + byBucket_[2 * bucket + 1], ++bucket;
        threshold_ = std::uint64_t(bucket) << shift_;
        if (shift_ > 0) {
            work.withinBucket.assign(std::size_t(1) << shift_, 0);
            std::uint32_t* const within = work.withinBucket.data();
            const std::uint32_t mask = (std::uint32_t(1) << shift_) - 1;
            const auto sought = std::uint32_t(bucket);
            for (std::size_t from = 0; from < collected; from += kReturnsBetweenCalls) {
                const std::size_t end = std::min(collected, from + kReturnsBetweenCalls);
                for (std::size_t k = from; k < end; ++k)
                    if ((first_[k] >> shift_) == sought) ++within[first_[k] & mask];
                pass();
            }
            std::size_t rest = 0;
            while (less + within[rest] < rank) less += within[rest++];
            threshold_ += rest;
        }
        // of the rows with a return at the threshold, the first ones take a
        // unit
        ties_ = rank - less;
        return true;
    }

    // Rows [from, end) given their units (on entry their returns up to
    // low), their returns when kept and their figures.
    template <bool KeepReturns>
    void give(std::size_t from, std::size_t end, const long long* odds, long long* units, long long* returns,
              FigureSums& sums) {
        const long long low = low_;
        const std::uint64_t span = span_, threshold = threshold_;
        std::uint64_t ties = ties_;
        FigureSums figures = sums;
        for (std::size_t i = from; i < end; ++i) {
            const long long o = odds[i];
            long long taken = units[i];
            const std::uint64_t step = std::min(std::uint64_t(o), span + 1);
            std::uint64_t at = std::uint64_t(o - (low - taken * o));
            for (int k = 0; k < 2; ++k) {
                const std::uint64_t under = at < threshold;
                taken += (long long)under;
                at += step & -under;
            }
            for (; at < threshold; at += step) ++taken;
            const bool tie = at == threshold && ties > 0;
            taken += tie;
            ties -= tie;
            const long long u = 1 + taken, cents = u * o;
            units[i] = u;
            if constexpr (KeepReturns) returns[i] = cents;
            figures.add(u, cents);
        }
        ties_ = ties;
        sums = figures;
    }

private:
    bool fits_ = false;
    long long steps_ = 0, low_ = 0, below_ = 0;
    std::uint64_t span_ = 0, threshold_ = 0, ties_ = 0, shift_ = 0;
    std::uint32_t* byBucket_ = nullptr;
    std::uint32_t *first_ = nullptr, *out_ = nullptr, *full_ = nullptr;
};

// One spread in a few passes; false where it does not fit.
template <bool KeepReturns>
bool spreadInFewPasses(const std::vector<long long>& oddsCents, long long steps, long long minOdds, double h,
                       const std::function<void()>& pass, SpreadWork& work, StakeRun& run, const RunFigures& to) {
    const std::size_t n = oddsCents.size();
    FewPassSpread spread;
    if (!spread.plan(n, steps, minOdds, h, work)) return false;
    const long long* odds = oddsCents.data();
    resizeInBlocks(run.units, n, pass);
    long long* const u = run.units.data();
    for (std::size_t from = 0; from < n; from += kRowsBetweenCalls) {
        if (!spread.collect(from, std::min(n, from + kRowsBetweenCalls), odds, u)) return false;
        pass();
    }
    if (!spread.pick(work, pass)) return false;
    FigureSums sums;
    for (std::size_t from = 0; from < n; from += kRowsBetweenCalls) {
        spread.give<KeepReturns>(from, std::min(n, from + kRowsBetweenCalls), odds, u, to.returns, sums);
        pass();
    }
    sums.into(run, to.halving);
    return true;
}

// The span narrowed from H as above, its bounds checked by counting (the sum
// is a floating estimate); one that does not hold is left as it was.
void narrowThreshold(std::size_t rows, double h, long long steps, long long& below, long long& threshold,
                     const std::function<long long(long long)>& returnsUpTo, const std::function<void()>& pass) {
    if (!(h > 0)) return;
    const double low = std::floor(double(steps) / h) - 1;
    const double high = std::ceil(double(steps) / h + double(rows) / h) + 1;
    if (low > double(below) && low < double(threshold) && returnsUpTo((long long)low) < steps) below = (long long)low;
    pass();
    if (high > double(below) && high < double(threshold) && returnsUpTo((long long)high) >= steps)
        threshold = (long long)high;
}

// The threshold found by bisection, a pass over the rows dividing by every
// row's odds for each halving of the span (some twenty), which costs
// O(rows · log(S · odds)) however large the multiplier and holds nothing but
// the units: the way taken where the few passes do not fit.
void spreadByBisection(const std::vector<long long>& oddsCents, long long steps, long long minOdds, double h,
                       const std::function<void()>& pass, std::vector<long long>& units) {
    const long long* odds = oddsCents.data();
    const std::size_t n = oddsCents.size();
    const auto returnsUpTo = [&](long long t) {
        long long count = 0;
        for (std::size_t from = 0; from < n; from += kRowsBetweenCalls) {
            const std::size_t end = std::min(n, from + kRowsBetweenCalls);
            for (std::size_t i = from; i < end; ++i) {
                count += t / odds[i];
                if (count >= steps) return steps;
            }
            pass();
        }
        return count;
    };
    long long below = 0, threshold = steps * minOdds;  // returnsUpTo(threshold) >= steps
    pass();
    narrowThreshold(n, h, steps, below, threshold, returnsUpTo, pass);
    pass();
    while (threshold - below > 1) {
        const long long mid = below + (threshold - below) / 2;
        (returnsUpTo(mid) >= steps ? threshold : below) = mid;
        pass();
    }
    long long left = steps;
    resizeInBlocks(units, n, pass);
    for (std::size_t from = 0; from < n; from += kRowsBetweenCalls) {
        const std::size_t end = std::min(n, from + kRowsBetweenCalls);
        for (std::size_t i = from; i < end; ++i) {
            const long long taken = (threshold - 1) / odds[i];
            units[i] = 1 + taken;
            left -= taken;
        }
        pass();
    }
    for (std::size_t from = 0; from < n && left > 0; from += kRowsBetweenCalls) {
        const std::size_t end = std::min(n, from + kRowsBetweenCalls);
        for (std::size_t i = from; i < end && left > 0; ++i) {
            if (threshold % odds[i] == 0) {
                ++units[i];
                --left;
            }
        }
        pass();
    }
}

enum class SpreadWay { Either, FewPasses, Bisection };

// The units of a spread into run.units and its figures as `to` asks, the way
// asked for or either; false when the few passes were asked for and do not
// fit.
bool distribute(const std::vector<long long>& oddsCents, double multiplier, const std::function<void()>& working,
                StakeRun& run, const OddsSummary& odds, SpreadWork& work, const RunFigures& to,
                SpreadWay way = SpreadWay::Either) {
    const auto pass = [&working] {
        if (working) working();
    };
    const std::size_t n = oddsCents.size();
    reserveLarge(run.units, n);
    const long long minOdds = oddsCents[odds.cheapest];
    const SpreadSteps steps = spreadSteps(multiplier, n, minOdds);
    if (minOdds <= 0) {
        // a return that never grows stays the smallest: that row takes every
        // unit
        run.units.assign(n, 1);
        run.units[odds.cheapest] += steps.count;
    } else if (steps.count <= 0) {
        run.units.assign(n, 1);
    } else if (way != SpreadWay::Bisection && !steps.capped &&
               (to.returns ? spreadInFewPasses<true>(oddsCents, steps.count, minOdds, odds.inverseSum, pass, work,
                                                     run, to)
                           : spreadInFewPasses<false>(oddsCents, steps.count, minOdds, odds.inverseSum, pass, work,
                                                      run, to))) {
        return true;
    } else if (way == SpreadWay::FewPasses) {
        return false;
    } else {
        spreadByBisection(oddsCents, steps.count, minOdds, odds.inverseSum, pass, run.units);
    }
    pass();
    figures(oddsCents.data(), run, to, working);
    return true;
}

// The run made in `run`'s own arrays: their room is kept, every figure made
// anew.
void optimiseInto(const std::vector<long long>& oddsCents, double multiplier, StakeHalving halving,
                  const std::function<void()>& working, StakeRun& run, const OddsSummary* known = nullptr) {
    if (oddsCents.empty()) {
        run = StakeRun{};
        return;
    }
    const OddsSummary odds = known ? *known : summarise(oddsCents, working);
    reserveLarge(run.returnCents, oddsCents.size());
    resizeInBlocks(run.returnCents, oddsCents.size(), working);
    SpreadWork work;
    distribute(oddsCents, multiplier, working, run, odds, work, {halving, run.returnCents.data()});
}

// The units alone, made the way asked for.
std::optional<std::vector<long long>> spreadUnits(const std::vector<long long>& oddsCents, double multiplier,
                                                  SpreadWay way) {
    if (oddsCents.empty()) return std::vector<long long>{};
    StakeRun run;
    SpreadWork work;
    if (!distribute(oddsCents, multiplier, {}, run, summarise(oddsCents, {}), work, {}, way)) return std::nullopt;
    return std::move(run.units);
}

}  // namespace

std::optional<std::vector<long long>> unitsInFewPasses(const std::vector<long long>& oddsCents, double multiplier) {
    return spreadUnits(oddsCents, multiplier, SpreadWay::FewPasses);
}

std::vector<long long> unitsByBisection(const std::vector<long long>& oddsCents, double multiplier) {
    return *spreadUnits(oddsCents, multiplier, SpreadWay::Bisection);
}

StakeRun optimiseStakes(const std::vector<long long>& oddsCents, double multiplier, StakeHalving halving,
                        const std::function<void()>& working) {
    StakeRun run;
    optimiseInto(oddsCents, multiplier, halving, working, run);
    return run;
}

StakeRun optimiseStakes(std::vector<long long>&& oddsCents, double multiplier, StakeHalving halving,
                        const std::function<void()>& working) {
    StakeRun run;
    if (oddsCents.empty()) return run;
    // the returns made in the odds' room, each odds read before its return
    // replaces it
    {
        SpreadWork work;
        distribute(oddsCents, multiplier, working, run, summarise(oddsCents, working), work,
                   {halving, oddsCents.data()});
    }
    run.returnCents = std::move(oddsCents);
    return run;
}

namespace {

// The widths of a table's fields: every line of one table alike.
struct TableWidths {
    int row = 4, units = 4, stakeReturn = 8;
};
TableWidths tableWidths(const StakeRun& run, QStringView returnMask) {
    const long long largestUnits =
        run.empty() ? 0 : *std::max_element(run.units.begin(), run.units.end()) / run.divisor;
    return {std::max(4, digitCount(run.rows())), unitsFieldWidth(largestUnits),
            returnFieldWidth(run.largestReturnCents / run.divisor, returnMask)};
}

}  // namespace

QStringList stakeTable(const StakeRun& run, QStringView returnMask) {
    QStringList table;
    table.reserve(qsizetype(run.rows()) + 1);
    table.append(kStakeTableHeader);
    const TableWidths w = tableWidths(run, returnMask);
    for (std::size_t row = 1; row <= run.rows(); ++row)
        table.append(stakeTableLine(run.entry(row), w.row, w.units, w.stakeReturn, returnMask));
    return table;
}

StakeTable::StakeTable(StakeRun run, QStringView returnMask) : run_(std::move(run)), returnMask_(returnMask.toString()) {
    const TableWidths w = tableWidths(run_, returnMask_);
    rowWidth_ = w.row;
    unitsWidth_ = w.units;
    returnWidth_ = w.stakeReturn;
}

StakeRun StakeTable::release() { return std::exchange(run_, StakeRun{}); }

QString StakeTable::line(int index) const {
    if (index < 0 || index >= count()) return {};
    if (index == 0) return kStakeTableHeader;
    return stakeTableLine(run_.entry(std::size_t(index)), rowWidth_, unitsWidth_, returnWidth_, returnMask_);
}

QString unitTotalLabel(const StakeRun& run) { return SignForm(run.totalUnits / run.divisor); }

QString smallestPayoutLabel(const StakeRun& run) { return payoutPerUnit(run.smallestReturnCents, run.totalUnits); }

QString largestPayoutLabel(const StakeRun& run) { return payoutPerUnit(run.largestReturnCents, run.totalUnits); }

std::optional<Message> payoutWarning(const StakeRun& run, float maxOdds, const QString& title) {
    if (run.empty() || !(double(run.largestReturnCents) / 100.0 > double(maxOdds))) return std::nullopt;
    const float cap = maxOdds * 100.0f;
    return Message{QStringLiteral("HIBA -> van olyan tippsor, amely ") + Format(cap, u"####,000") +
                           QStringLiteral(" Ft-nál többet fizetne !"),
                       MsgIcon::Critical, title};
}

namespace {

std::vector<long long> keyListOddsCents(const OddsColumn& rowOdds, const std::function<void()>& working) {
    const RowOddsValues& values = rowOdds.values();
    const std::size_t rows = std::size_t(rowOdds.count());
    std::vector<long long> odds;
    odds.reserve(rows);
    RowPoll poll(working);
    for (std::size_t i = 0; i < rows; ++i) {
        odds.push_back(rowOddsCents(roundedRowOdds(values.value(i))));
        poll.row();
    }
    return odds;
}

}  // namespace

const std::vector<long long>& StakeSearchWork::oddsCents(const OddsColumn& rowOdds,
                                                         const std::function<void()>& working) {
    if (!read_) {
        oddsCents_ = keyListOddsCents(rowOdds, working);
        read_ = true;
    }
    return oddsCents_;
}

const StakeSearchWork::OddsFigures& StakeSearchWork::oddsFigures(const std::function<void()>& working) {
    if (!figures_) figures_ = summarise(oddsCents_, working);
    return *figures_;
}

StakeRun StakeSearchWork::spareRun() {
    for (auto it = made_.begin(); it != made_.end(); ++it) {
        if (it->use_count() > 1) continue;
        StakeRun run = (*it)->release();
        made_.erase(it);
        return run;
    }
    return {};
}

std::shared_ptr<const StakeTable> StakeSearchWork::keep(std::shared_ptr<StakeTable> table) {
    made_.push_back(table);
    return table;
}

KeyStakes optimiseKeyList(const QString& levelText, const OddsColumn& rowOdds, float maxOdds,
                          const KeyStakeForm& form, const std::function<void()>& working, StakeSearchWork* search) {
    KeyStakes stakes;
    const Multiplier level = readMultiplier(levelText);
    stakes.levelReset = level.reset;
    const int rows = rowOdds.count();
    if (rows == 0) return stakes;
    StakeRun run;
    if (search) {
        const std::vector<long long>& odds = search->oddsCents(rowOdds, working);
        if (working) working();
        run = search->spareRun();
        optimiseInto(odds, level.value, form.halving, working, run, &search->oddsFigures(working));
    } else {
        std::vector<long long> odds = keyListOddsCents(rowOdds, working);
        if (working) working();
        run = optimiseStakes(std::move(odds), level.value, form.halving, working);
    }
    stakes.unitTotal = unitTotalLabel(run);
    stakes.smallestPayout = smallestPayoutLabel(run);
    stakes.largestPayout = largestPayoutLabel(run);
    stakes.warning = payoutWarning(run, maxOdds, form.title);
    auto table = std::make_shared<StakeTable>(std::move(run), form.returnMask);
    stakes.table = search ? search->keep(std::move(table)) : std::move(table);
    return stakes;
}

KeyRowsView keyRowsOf(const QStringList& rows) {
    return {std::size_t(rows.size()),
            [rows](std::size_t row) { return rows[qsizetype(row - 1)].startsWith(u'*'); },
            [rows](std::size_t row) { return rows[qsizetype(row - 1)]; }};
}

namespace {

std::optional<Message> refusal(const StakeRun& run, std::size_t rowCount,
                               const std::function<bool(std::size_t row)>& marked,
                               const std::function<void()>& working = {}) {
    const std::size_t count = std::min(run.rows(), rowCount);
    for (std::size_t row = 1; row <= count; ++row) {
        if (working && row % kRowsBetweenCalls == 0) working();
        if (stakeFits(run.entry(row)) || marked(row)) continue;
        return Message{QStringLiteral("HIBA -> a(z) ") + Format(double(row), u"0") +
                               QStringLiteral(". sor tétje nem fér el az opti.txt sorában (legfeljebb 9999 "
                                              "egység és 99999.99 nyeremény) - az opti.txt nem frissült !"),
                           MsgIcon::Critical, kBanner};
    }
    return std::nullopt;
}

// A right-aligned whole number of at most `width` digits into p.
char* rightAligned(char* p, long long n, int width, char fill) {
    for (int i = width - 1; i >= 0; --i) {
        p[i] = n > 0 || i == width - 1 ? char('0' + n % 10) : fill;
        n /= 10;
    }
    return p + width;
}

// The fields of a row's line in "opti.txt" as bytes: "*", the row number's
// last four places, the units and the return in their standard fields, four
// blanks. The stake fits its fields (stakeFits); every character is ASCII.
void appendStakeFields(QByteArray& out, const StakeEntry& stake) {
    constexpr int kFieldsWidth = 21;
    const qsizetype at = out.size();
    out.resize(at + kFieldsWidth);
    char* p = out.data() + at;
    *p++ = '*';
    // a row number beyond four digits keeps its last four, zeros included
    p = stake.row > 9999 ? rightAligned(p, stake.row % 10000, 4, '0') : rightAligned(p, stake.row, 4, ' ');
    p = rightAligned(p, stake.units, 4, ' ');
    p = rightAligned(p, stake.returnCents / 100, 5, ' ');
    *p++ = '.';
    p = rightAligned(p, stake.returnCents % 100, 2, '0');
    for (int i = 0; i < 4; ++i) *p++ = ' ';
}

// A text into out in code page 1250: plain ASCII as it stands, anything else
// through the converter.
void appendCp1250(QByteArray& out, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            out += toCp1250(text);
            return;
        }
    }
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char* p = out.data() + at;
    for (const QChar c : text) *p++ = char(c.unicode());
}

// "opti.txt" written a large piece of bytes at a time: the line of each
// unmarked row within the run, its key row appended by `appendRow`.
bool writeStakeLines(const QString& path, const StakeRun& run, std::size_t rowCount,
                     const std::function<bool(std::size_t row)>& marked,
                     const std::function<void(std::size_t row, QByteArray& out)>& appendRow,
                     const std::function<void()>& working) {
    constexpr qsizetype kChunk = 1 << 20;
    constexpr std::size_t kRowsBetweenCalls = 1 << 16;
    const std::size_t count = std::min(run.rows(), rowCount);
    WholeFile file(path);
    QByteArray chunk;
    chunk.reserve(kChunk + 4096);
    for (std::size_t row = 1; row <= count && file.isOpen(); ++row) {
        if (marked(row)) continue;
        const StakeEntry stake = run.entry(row);
        if (!stakeFits(stake)) return false;
        appendStakeFields(chunk, stake);
        appendRow(row, chunk);
        chunk += "\r\n";
        if (chunk.size() >= kChunk) {
            file.write(chunk);
            chunk.truncate(0);  // its room kept for the next piece
        }
        if (working && row % kRowsBetweenCalls == 0) working();
    }
    file.write(chunk);
    return file.commit();
}

}  // namespace

std::optional<Message> stakeFileRefusal(const StakeRun& run, const KeyRowsView& rows) {
    return refusal(run, rows.count, rows.marked);
}

namespace {

std::function<bool(std::size_t row)> markedRows(const KeyRows& rows, MarkedRows marked) {
    if (marked == MarkedRows::Written) return [](std::size_t) { return false; };
    return [&rows](std::size_t row) { return rows.beginsWithMark(int(row) - 1); };
}

}  // namespace

std::optional<Message> stakeFileRefusal(const StakeRun& run, const KeyRows& rows, MarkedRows marked,
                                        const std::function<void()>& working) {
    return refusal(run, std::size_t(rows.count()), markedRows(rows, marked), working);
}

// Each line is built from the row's own stake in the file's fixed fields,
// whatever widths the table on the screen needed.
bool writeStakeFile(const QString& path, const StakeRun& run, const KeyRowsView& rows) {
    return writeStakeLines(
        path, run, rows.count, rows.marked,
        [&rows](std::size_t row, QByteArray& out) { appendCp1250(out, rows.text(row)); }, {});
}

bool writeStakeFile(const QString& path, const StakeRun& run, const KeyRows& rows,
                    const std::function<void()>& working, MarkedRows marked) {
    return writeStakeLines(
        path, run, std::size_t(rows.count()), markedRows(rows, marked),
        [&rows](std::size_t row, QByteArray& out) {
            if (!rows.appendCellsText(int(row) - 1, out)) appendCp1250(out, rows.line(int(row) - 1));
        },
        working);
}

Message stakeFileFailed(const QString& path) { return saveFailed(path); }

int chooseMultiplier(const std::function<long long(int multiplier)>& spreadCents) {
    long long best = 9999900;  // 99999 as the labels show it
    int chosen = kFirstSearchMultiplier;
    for (int k = kFirstSearchMultiplier; k <= kLastSearchMultiplier; ++k) {
        const long long spread = spreadCents(k);
        if (spread < best) {
            best = spread;
            chosen = k;
        }
    }
    return chosen;
}

namespace {

// The trials of a search over odds held already, each spread in the arrays
// of one before it. Where they fit, a trial's rows are given their units in
// the pass that collects the next trial's: a pass over the rows a trial.
class SearchTrials {
public:
    SearchTrials(const std::vector<long long>& oddsCents, StakeHalving halving, const std::function<void()>& working)
        : oddsCents_(oddsCents), halving_(halving), working_(working), summary_(summarise(oddsCents, working)) {}

    const OddsSummary& summary() const { return summary_; }

    // Trial m made, handed out in `trial` (empty on entry), the rows of
    // trial m + 1 collected on the way when they fit; its figures, no
    // returns.
    void make(int m, StakeRun& trial) {
        const std::size_t n = oddsCents_.size();
        const long long* odds = oddsCents_.data();
        if (m == kFirstSearchMultiplier && planned(m, spread_)) collectAlone(spread_, current_);
        const bool picked = spread_.fits() && spread_.pick(work_, pass_);
        const bool nextFits = planned(m + 1, following_);
        if (picked) {
            if (nextFits) {
                reserveLarge(next_.units, n);
                resizeInBlocks(next_.units, n, pass_);
            }
            long long* const u = current_.units.data();
            long long* const w = next_.units.data();
            FigureSums sums;
            bool collecting = nextFits;
            // a block of rows at a time, its odds read once from memory
            for (std::size_t from = 0; from < n; from += kRowsBetweenCalls) {
                const std::size_t end = std::min(n, from + kRowsBetweenCalls);
                spread_.give<false>(from, end, odds, u, nullptr, sums);
                if (collecting) collecting = following_.collect(from, end, odds, w);
                pass_();
            }
            sums.into(current_, halving_);
        } else {
            distribute(oddsCents_, m, working_, current_, summary_, work_, {halving_, nullptr}, SpreadWay::Bisection);
            if (nextFits) collectAlone(following_, next_);
        }
        // the trial out, the next one's rows so far in its place
        std::swap(trial, current_);
        std::swap(current_, next_);
        std::swap(spread_, following_);
    }

    // Arrays no trial needs any more (left empty), for the rows of the trial
    // after the next: a search holds three sets of units at most.
    void giveBack(StakeRun& spare) { std::swap(next_, spare); }

private:
    // Whether trial m is spread in a few passes, `spread` planned for it;
    // otherwise `spread` is left with nothing to pick.
    bool planned(int m, FewPassSpread& spread) {
        const long long minOdds = oddsCents_[summary_.cheapest];
        const SpreadSteps steps = spreadSteps(m, oddsCents_.size(), minOdds);
        if (m <= kLastSearchMultiplier && minOdds > 0 && steps.count > 0 && !steps.capped)
            return spread.plan(oddsCents_.size(), steps.count, minOdds, summary_.inverseSum, work_);
        spread = FewPassSpread{};
        return false;
    }
    void collectAlone(FewPassSpread& spread, StakeRun& run) {
        const std::size_t n = oddsCents_.size();
        reserveLarge(run.units, n);
        resizeInBlocks(run.units, n, pass_);
        long long* const u = run.units.data();
        for (std::size_t from = 0; from < n; from += kRowsBetweenCalls) {
            if (!spread.collect(from, std::min(n, from + kRowsBetweenCalls), oddsCents_.data(), u)) return;
            pass_();
        }
    }

    const std::vector<long long>& oddsCents_;
    StakeHalving halving_;
    const std::function<void()>& working_;
    const std::function<void()> pass_ = [this] {
        if (working_) working_();
    };
    OddsSummary summary_;
    SpreadWork work_;
    FewPassSpread spread_, following_;
    StakeRun current_, next_;
};

}  // namespace

StakeSearch searchStakes(const std::vector<long long>& oddsCents, StakeHalving halving,
                         const std::function<void()>& working) {
    StakeSearch found;
    if (oddsCents.empty()) {
        // no rows: every spread reads 0, the first multiplier wins
        const StakeRun none;
        found.multiplier = chooseMultiplier([&](int) {
            if (working) working();
            return std::llabs(labelCents(smallestPayoutLabel(none)) - labelCents(largestPayoutLabel(none)));
        });
        return found;
    }
    int kept = 0;  // the multiplier of found.run, 0 for none
    OddsSummary summary;
    {
        SearchTrials trials(oddsCents, halving, working);
        summary = trials.summary();
        StakeRun trial;
        long long keptSpread = 0;
        found.multiplier = chooseMultiplier([&](int m) {
            trials.make(m, trial);
            if (working) working();
            const long long spread =
                std::llabs(labelCents(smallestPayoutLabel(trial)) - labelCents(largestPayoutLabel(trial)));
            // the first of the smallest spreads is the one chooseMultiplier
            // picks
            if (kept == 0 || spread < keptSpread) {
                std::swap(trial, found.run);
                kept = m;
                keptSpread = spread;
            }
            trials.giveBack(trial);
            return spread;
        });
    }
    // the kept run's returns, made as any run's are
    reserveLarge(found.run.returnCents, oddsCents.size());
    resizeInBlocks(found.run.returnCents, oddsCents.size(), working);
    const RunFigures to{halving, found.run.returnCents.data()};
    // every spread as wide as the labels can show: the first multiplier
    if (kept != found.multiplier) {
        SpreadWork work;
        distribute(oddsCents, found.multiplier, working, found.run, summary, work, to);
    } else {
        figures(oddsCents.data(), found.run, to, working);
    }
    return found;
}

int runAutomaticSearch(const std::function<void(const QString& level)>& runAt,
                       const std::function<QString()>& smallestPayoutShown,
                       const std::function<QString()>& largestPayoutShown) {
    const int chosen = chooseMultiplier([&](int k) {
        runAt(Format(double(k), u"0"));
        return std::llabs(labelCents(smallestPayoutShown()) - labelCents(largestPayoutShown()));
    });
    runAt(Format(double(chosen), u"0"));
    return chosen;
}

long long labelCents(const QString& labelText) { return std::llround(Val(labelText) * 100.0); }

}  // namespace kx

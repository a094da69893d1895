#include "common/stake_optimisation.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "common/numbers.h"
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

// Handing out units one at a time to the row of the smallest return takes
// row i's returns o, 2o, 3o, ... in the order of (return, row number) over all
// rows together. So after S steps row i holds one unit more for each of its
// returns among the S smallest pairs: every return below a threshold t, and
// of those equal to t the first ones by row number. t is found by bisection,
// which costs O(rows · log(S · odds)) however large the multiplier.
StakeRun optimiseStakes(const std::vector<long long>& oddsCents, double multiplier, StakeHalving halving) {
    StakeRun run;
    const std::size_t n = oddsCents.size();
    if (n == 0) return run;
    run.units.assign(n, 1);

    const auto cheapest = std::min_element(oddsCents.begin(), oddsCents.end());
    const long long minOdds = *cheapest;
    // So many steps that the returns would not fit a 64-bit count: the
    // largest count that fits (a run of that size never ended anyway).
    const long long steps = std::min(stepCount(multiplier, n), LLONG_MAX / 4 / std::max(1LL, std::llabs(minOdds)));
    if (minOdds <= 0) {
        // a return that never grows stays the smallest: that row takes every
        // unit
        run.units[std::size_t(cheapest - oddsCents.begin())] += steps;
    } else if (steps > 0) {
        auto returnsUpTo = [&](long long t) {
            long long count = 0;
            for (long long o : oddsCents) {
                count += t / o;
                if (count >= steps) return steps;
            }
            return count;
        };
        long long below = 0, threshold = steps * minOdds;  // returnsUpTo(threshold) >= steps
        while (threshold - below > 1) {
            const long long mid = below + (threshold - below) / 2;
            (returnsUpTo(mid) >= steps ? threshold : below) = mid;
        }
        long long left = steps;
        for (std::size_t i = 0; i < n; ++i) {
            const long long taken = (threshold - 1) / oddsCents[i];
            run.units[i] += taken;
            left -= taken;
        }
        for (std::size_t i = 0; i < n && left > 0; ++i) {
            if (threshold % oddsCents[i] == 0) {
                ++run.units[i];
                --left;
            }
        }
    }

    run.returnCents.resize(n);
    run.totalUnits = 0;
    for (std::size_t i = 0; i < n; ++i) {
        run.returnCents[i] = run.units[i] * oddsCents[i];
        run.totalUnits += run.units[i];
    }
    run.smallestReturnCents = *std::min_element(run.returnCents.begin(), run.returnCents.end());
    run.largestReturnCents = *std::max_element(run.returnCents.begin(), run.returnCents.end());
    const bool allEven = std::all_of(run.units.begin(), run.units.end(), [](long long u) { return u % 2 == 0; });
    run.divisor = halving == StakeHalving::WhenAllEven && allEven ? 2 : 1;
    return run;
}

QStringList stakeTable(const StakeRun& run, QStringView returnMask) {
    QStringList table;
    table.reserve(qsizetype(run.rows()) + 1);
    table.append(kStakeTableHeader);
    const int rowWidth = std::max(4, digitCount(run.rows()));
    const long long largestUnits =
        run.empty() ? 0 : *std::max_element(run.units.begin(), run.units.end()) / run.divisor;
    const int unitsWidth = unitsFieldWidth(largestUnits);
    const int returnWidth = returnFieldWidth(run.largestReturnCents / run.divisor, returnMask);
    for (std::size_t row = 1; row <= run.rows(); ++row)
        table.append(stakeTableLine(run.entry(row), rowWidth, unitsWidth, returnWidth, returnMask));
    return table;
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

KeyStakes optimiseKeyList(const QString& levelText, const OddsColumn& rowOdds, float maxOdds,
                          const KeyStakeForm& form) {
    KeyStakes stakes;
    const Multiplier level = readMultiplier(levelText);
    stakes.levelReset = level.reset;
    const int rows = rowOdds.count();
    if (rows == 0) return stakes;
    std::vector<long long> odds(std::size_t(rows), 0);
    for (int i = 0; i < rows; ++i) odds[std::size_t(i)] = rowOddsCents(roundedRowOdds(rowOdds.value(i)));
    stakes.run = optimiseStakes(odds, level.value, form.halving);
    stakes.table = stakeTable(stakes.run, form.returnMask);
    stakes.unitTotal = unitTotalLabel(stakes.run);
    stakes.smallestPayout = smallestPayoutLabel(stakes.run);
    stakes.largestPayout = largestPayoutLabel(stakes.run);
    stakes.warning = payoutWarning(stakes.run, maxOdds, form.title);
    return stakes;
}

KeyRowsView keyRowsOf(const QStringList& rows) {
    return {std::size_t(rows.size()),
            [rows](std::size_t row) { return rows[qsizetype(row - 1)].startsWith(u'*'); },
            [rows](std::size_t row) { return rows[qsizetype(row - 1)]; }};
}

std::optional<Message> stakeFileRefusal(const StakeRun& run, const KeyRowsView& rows) {
    const std::size_t count = std::min(run.rows(), rows.count);
    for (std::size_t row = 1; row <= count; ++row) {
        if (rows.marked(row) || stakeFits(run.entry(row))) continue;
        return Message{QStringLiteral("HIBA -> a(z) ") + Format(double(row), u"0") +
                               QStringLiteral(". sor tétje nem fér el az opti.txt sorában (legfeljebb 9999 "
                                              "egység és 99999.99 nyeremény) - az opti.txt nem frissült !"),
                           MsgIcon::Critical, kBanner};
    }
    return std::nullopt;
}

bool writeStakeFile(const QString& path, const StakeRun& run, const KeyRowsView& rows) {
    // each line is built from the row's own stake in the file's fixed
    // fields, whatever widths the table on the screen needed
    const std::size_t count = std::min(run.rows(), rows.count);
    std::size_t row = 0;
    bool fits = true;
    const bool written = writeStakeFile(path, [&](QString& line) {
        while (++row <= count) {
            if (rows.marked(row)) continue;
            const auto stake = stakeLine(run.entry(row), rows.text(row));
            if (!stake) return fits = false;
            line = *stake;
            return true;
        }
        return false;
    });
    return written && fits;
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

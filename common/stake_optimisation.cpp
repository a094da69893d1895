#include "common/stake_optimisation.h"

#include <algorithm>
#include <climits>
#include <cmath>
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

// With H the sum of 1 / odds, the count of returns up to t lies between
// t·H − rows and t·H, so the threshold lies between steps / H and
// (steps + rows) / H: a span of about one row's odds instead of steps × the
// smallest odds, which spares the bisection some twenty passes. The bounds
// are checked by counting (the sum is a floating estimate); one that does
// not hold is left as it was. The threshold found is the same.
void narrowThreshold(const std::vector<long long>& oddsCents, double h, long long steps, long long& below,
                     long long& threshold, const std::function<long long(long long)>& returnsUpTo,
                     const std::function<void()>& pass) {
    if (!(h > 0)) return;
    const double low = std::floor(double(steps) / h) - 1;
    const double high = std::ceil(double(steps) / h + double(oddsCents.size()) / h) + 1;
    if (low > double(below) && low < double(threshold) && returnsUpTo((long long)low) < steps) below = (long long)low;
    pass();
    if (high > double(below) && high < double(threshold) && returnsUpTo((long long)high) >= steps)
        threshold = (long long)high;
}

// What every run over the same odds reads first: the cheapest row and H, the
// sum of 1 / odds. The trials of a search read it once.
struct OddsSummary {
    std::size_t cheapest = 0;
    double inverseSum = 0;
};
OddsSummary summarise(const std::vector<long long>& oddsCents) {
    OddsSummary s;
    s.cheapest = std::size_t(std::min_element(oddsCents.begin(), oddsCents.end()) - oddsCents.begin());
    for (long long o : oddsCents) s.inverseSum += 1.0 / double(o);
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
// of those equal to t the first ones by row number. t is found by bisection,
// which costs O(rows · log(S · odds)) however large the multiplier. This
// gives every row its units (run.units); finish() makes the rest of the run.
void distribute(const std::vector<long long>& oddsCents, double multiplier, const std::function<void()>& working,
                StakeRun& run, const OddsSummary& odds) {
    const auto pass = [&working] {
        if (working) working();
    };
    const std::size_t n = oddsCents.size();
    reserveLarge(run.units, n);

    const long long minOdds = oddsCents[odds.cheapest];
    // So many steps that the returns would not fit a 64-bit count: the
    // largest count that fits (a run of that size never ended anyway).
    const long long steps = std::min(stepCount(multiplier, n), LLONG_MAX / 4 / std::max(1LL, std::llabs(minOdds)));
    if (minOdds <= 0) {
        // a return that never grows stays the smallest: that row takes every
        // unit
        run.units.assign(n, 1);
        run.units[odds.cheapest] += steps;
    } else if (steps <= 0) {
        run.units.assign(n, 1);
    } else {
        auto returnsUpTo = [&](long long t) {
            long long count = 0;
            for (long long o : oddsCents) {
                count += t / o;
                if (count >= steps) return steps;
            }
            return count;
        };
        long long below = 0, threshold = steps * minOdds;  // returnsUpTo(threshold) >= steps
        pass();
        narrowThreshold(oddsCents, odds.inverseSum, steps, below, threshold, returnsUpTo, pass);
        pass();
        while (threshold - below > 1) {
            const long long mid = below + (threshold - below) / 2;
            (returnsUpTo(mid) >= steps ? threshold : below) = mid;
            pass();
        }
        long long left = steps;
        run.units.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const long long taken = (threshold - 1) / oddsCents[i];
            run.units[i] = 1 + taken;
            left -= taken;
        }
        pass();
        for (std::size_t i = 0; i < n && left > 0; ++i) {
            if (threshold % oddsCents[i] == 0) {
                ++run.units[i];
                --left;
            }
        }
    }

}

// The figures of a run from its units and the odds in one pass: the unit
// total, the smallest and the largest return and the divisor. Each return is
// stored into `returnsOut` when given, which may be the odds' own array (each
// odds is read before its return replaces it); a trial of the automatic
// search keeps none. The sums are held apart from the run, so that a store of
// a return need not be taken for one of them.
template <bool KeepReturns>
void figuresOf(const long long* odds, long long* returnsOut, StakeHalving halving, StakeRun& run) {
    const long long* units = run.units.data();
    const std::size_t n = run.units.size();
    long long total = 0, smallest = units[0] * odds[0], largest = smallest;
    bool allEven = true;
    for (std::size_t i = 0; i < n; ++i) {
        const long long u = units[i], cents = u * odds[i];
        if constexpr (KeepReturns) returnsOut[i] = cents;
        total += u;
        smallest = std::min(smallest, cents);
        largest = std::max(largest, cents);
        allEven = allEven && u % 2 == 0;
    }
    run.totalUnits = total;
    run.smallestReturnCents = smallest;
    run.largestReturnCents = largest;
    run.divisor = halving == StakeHalving::WhenAllEven && allEven ? 2 : 1;
}

void figures(const long long* odds, long long* returnsOut, StakeHalving halving, StakeRun& run) {
    if (returnsOut)
        figuresOf<true>(odds, returnsOut, halving, run);
    else
        figuresOf<false>(odds, nullptr, halving, run);
}

// The returns and the figures: run.returnCents holds the odds on entry and
// their returns after, each odds replaced by its return.
void finish(StakeHalving halving, StakeRun& run) {
    figures(run.returnCents.data(), run.returnCents.data(), halving, run);
}

// The figures alone, the returns not kept: all a trial of the automatic
// search needs.
void tally(const std::vector<long long>& oddsCents, StakeHalving halving, StakeRun& run) {
    figures(oddsCents.data(), nullptr, halving, run);
}

// The run made in `run`'s own arrays: their room is kept, every figure made
// anew.
void optimiseInto(const std::vector<long long>& oddsCents, double multiplier, StakeHalving halving,
                  const std::function<void()>& working, StakeRun& run) {
    if (oddsCents.empty()) {
        run = StakeRun{};
        return;
    }
    distribute(oddsCents, multiplier, working, run, summarise(oddsCents));
    if (working) working();
    reserveLarge(run.returnCents, oddsCents.size());
    run.returnCents.assign(oddsCents.begin(), oddsCents.end());
    finish(halving, run);
}

}  // namespace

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
    distribute(oddsCents, multiplier, working, run, summarise(oddsCents));
    if (working) working();
    run.returnCents = std::move(oddsCents);
    finish(halving, run);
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
        optimiseInto(odds, level.value, form.halving, working, run);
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
                               const std::function<bool(std::size_t row)>& marked) {
    const std::size_t count = std::min(run.rows(), rowCount);
    for (std::size_t row = 1; row <= count; ++row) {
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

std::optional<Message> stakeFileRefusal(const StakeRun& run, const KeyRows& rows, MarkedRows marked) {
    return refusal(run, std::size_t(rows.count()), markedRows(rows, marked));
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

StakeSearch searchStakes(const std::vector<long long>& oddsCents, StakeHalving halving,
                         const std::function<void()>& working) {
    StakeSearch found;
    StakeRun trial;
    const OddsSummary odds = oddsCents.empty() ? OddsSummary{} : summarise(oddsCents);
    int kept = 0;  // the multiplier of found.run, 0 for none
    long long keptSpread = 0;
    found.multiplier = chooseMultiplier([&](int m) {
        if (!oddsCents.empty()) {
            distribute(oddsCents, m, working, trial, odds);
            tally(oddsCents, halving, trial);
        }
        if (working) working();
        const long long spread =
            std::llabs(labelCents(smallestPayoutLabel(trial)) - labelCents(largestPayoutLabel(trial)));
        // the first of the smallest spreads is the one chooseMultiplier picks
        if (kept == 0 || spread < keptSpread) {
            std::swap(trial, found.run);
            kept = m;
            keptSpread = spread;
        }
        return spread;
    });
    if (oddsCents.empty()) {
        found.run = StakeRun{};
        return found;
    }
    // every spread as wide as the labels can show: the first multiplier
    if (kept != found.multiplier) distribute(oddsCents, found.multiplier, {}, found.run, odds);
    // the kept run's returns, made as any run's are
    reserveLarge(found.run.returnCents, oddsCents.size());
    found.run.returnCents.assign(oddsCents.begin(), oddsCents.end());
    finish(halving, found.run);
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

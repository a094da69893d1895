#include "kalvex/random/grouped_random_key.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/numbers.h"
#include "common/text_file.h"

namespace kalvex {

namespace {

using kx::critical;

// A whole number read from a box, kept within a range where no comparison of
// the checks can overflow.
int wholeNumber(double value) {
    constexpr double limit = 1e9;
    return int(kx::RoundBankers(std::clamp(value, -limit, limit)));
}

int eventOf(int cell) { return (cell - 1) / 3 + 1; }

long long sumOfSquares(std::span<const int> occurrence) {
    long long sum = 0;
    for (int n : occurrence) sum += (long long)n * n;
    return sum;
}

// The longest run of slots the slot counter could make.
constexpr int kMaxSlots = 32767;
constexpr int kAttemptsPerSlot = 100;
constexpr int kDrawLimit = 5000;
constexpr int kHitDrawLimit = 10000;

}  // namespace

GroupedPicks collectGroupedPicks(const std::vector<qint16>& pickFlag, int eventCount, int groupEventCount) {
    static const QChar letters[4] = {QChar(), u'H', u'D', u'V'};
    GroupedPicks picks;
    for (int i = 1; i <= eventCount && i < GroupedPicks::kSerials; ++i) {
        for (int j = 1; j <= 3; ++j) {
            if (pickFlag[std::size_t(kx::cellIndex(i, j))] != 1) continue;
            ++picks.pickCount;
            picks.flag[std::size_t(i * 4 + j)] = 1;
            picks.letter[std::size_t(i * 4 + j)] = letters[j];
        }
    }
    picks.groupEventCount = groupEventCount;
    return picks;
}

QString withBlank(double value) {
    const QString digits = kx::Shortest(value);
    return value < 0 ? digits : QStringLiteral(" ") + digits;
}

// ---- the group assignment ----

QString GroupCounts::countText(int g) const { return shown[std::size_t(g)] ? kx::Shortest(double(count[std::size_t(g)])) : QString(); }

QString GroupCounts::pickCountText(int pickCount) const { return pickCountShown ? kx::SignForm(pickCount) : QString(); }

int togglePick(Grouping& grouping, GroupCounts& counts, std::vector<qint16>& pickFlag, int cell, int selectedGroup) {
    const auto p = std::size_t(cell);
    counts.pickCountShown = true;
    if (pickFlag[p] == 1) {
        pickFlag[p] = 0;
        --grouping.pickCount;
        if (const int g = grouping.group[p]) {
            grouping.group[p] = 0;
            --counts.count[std::size_t(g)];
            counts.shown[std::size_t(g)] = true;
        }
        return 0;
    }
    const int g = std::clamp(selectedGroup, 1, kGroupCount);
    ++grouping.pickCount;
    grouping.group[p] = qint8(g);
    ++counts.count[std::size_t(g)];
    counts.shown[std::size_t(g)] = true;
    pickFlag[p] = 1;
    return g;
}

void clearGrouping(Grouping& grouping, GroupCounts& counts, std::vector<qint16>& pickFlag, int cellCount) {
    grouping.pickCount = 0;
    counts = GroupCounts{};
    for (int p = 1; p <= cellCount && p < kx::kOddsTableSize; ++p) {
        pickFlag[std::size_t(p)] = 0;
        grouping.group[std::size_t(p)] = 0;
    }
}

std::optional<kx::Message> acceptGrouping(Grouping& grouping, const GroupCounts& counts,
                                          std::array<QString, kGroupCount>& minText,
                                          std::array<QString, kGroupCount>& maxText, int buttonCount,
                                          int eventCount) {
    grouping.invalid = true;
    if (grouping.pickCount != buttonCount) return critical(QStringLiteral("Hibás adat kiválasztás !"));

    std::array<double, kGroupCount + 1> mins{}, maxs{};
    for (int g = 1; g <= kGroupCount; ++g) {
        const auto i = std::size_t(g - 1);
        mins[std::size_t(g)] = kx::Val(minText[i]);
        maxs[std::size_t(g)] = kx::Val(maxText[i]);
        minText[i] = withBlank(mins[std::size_t(g)]);
        maxText[i] = withBlank(maxs[std::size_t(g)]);
        const double members = counts.count[std::size_t(g)];
        if (maxs[std::size_t(g)] < mins[std::size_t(g)] || members < maxs[std::size_t(g)])
            return critical(QStringLiteral("Hibás adat összefüggés az") + kx::SignForm(g) +
                            QStringLiteral(". csoportban !"));
    }

    grouping.min.fill(0);
    grouping.max.fill(0);
    grouping.minSum = grouping.maxSum = 0;
    for (int g = 1; g <= kGroupCount; ++g) {
        const auto k = std::size_t(g);
        grouping.min[k] = wholeNumber(mins[k]);
        if (grouping.min[k] > 0) grouping.minSum += grouping.min[k];
        grouping.max[k] = wholeNumber(maxs[k]);
        if (grouping.max[k] > 0) grouping.maxSum += grouping.max[k];
        if (maxs[k] == 0) grouping.max[k] = eventCount;
    }
    grouping.invalid = false;
    grouping.minTotal = grouping.maxTotal = 0;
    for (int g = 1; g <= kGroupCount; ++g) {
        grouping.minTotal = wholeNumber(grouping.minTotal + mins[std::size_t(g)]);
        grouping.maxTotal = wholeNumber(grouping.maxTotal + maxs[std::size_t(g)]);
    }
    return std::nullopt;
}

// ---- the generation ----

std::optional<kx::Message> checkGroupedKey(const GroupedKeyBoxes& boxes, const Grouping& grouping,
                                           int groupEventCount, float& maxOdds, GroupedKeySettings& s) {
    s.rowsWanted = kx::Val(boxes.rowsWanted);
    s.gameType = wholeNumber(kx::Val(boxes.gameType));
    s.maxRuns = kx::Val(boxes.maxRuns);
    s.repeatAlways = boxes.repeatAlways;
    const int type = s.gameType;
    const QString blanks35(35, u' ');

    if (type < 1 || type > groupEventCount)
        return critical(QStringLiteral("A játéktipus 1-") + kx::Shortest(double(groupEventCount)) +
                        QStringLiteral(" közötti lehet !"));
    if (type < grouping.minSum)
        return critical(QStringLiteral("A játéktipus minimuma a csoportok minimumának összege !") + kx::CR + blanks35 +
                            kx::SignForm(grouping.minSum),
                        QStringLiteral("Dorvak-Soft/2010"));
    if (type > grouping.maxSum)
        return critical(QStringLiteral("A játéktipus maximuma a csoportok maximumának összege !") + kx::CR + blanks35 +
                            kx::SignForm(grouping.maxSum),
                        QStringLiteral("Dorvak-Soft/2010"));
    if (grouping.pickCount == 0) return critical(QStringLiteral("Nincs esemény kiválasztva !"));
    if (type > grouping.pickCount) return critical(QStringLiteral("Játéktipus, kiválasztott eseménysor hiba !"));
    if (s.rowsWanted == 0) return critical(QStringLiteral("Nincs szelvényszám megadva !"));
    s.identity = wholeNumber(kx::Val(boxes.identity));
    if (s.identity > 13 || s.identity < 1)
        return critical(QStringLiteral("A kulcs sorai közötti maximális azonosság hiba !"));
    if (type <= s.identity) return critical(QStringLiteral("A játéktipus és az  azonosság különbsége minimum 1 !"));
    if (type < grouping.minTotal || type > grouping.maxTotal)
        return critical(QStringLiteral("A játéktipus a minimumok") + kx::SignForm(grouping.minTotal) +
                        QStringLiteral(" és a maximumok") + kx::SignForm(grouping.maxTotal) +
                        QStringLiteral(" között lehet csak !"));
    s.minOdds = kx::ToSingle(kx::Val(boxes.minOdds)).value_or(s.minOdds);
    maxOdds = kx::ToSingle(kx::Val(boxes.maxOdds)).value_or(maxOdds);
    s.maxOdds = maxOdds;
    if (maxOdds == 0 || s.minOdds > maxOdds) return critical(QStringLiteral("Hibás min, max odds beállítás !"));
    return std::nullopt;
}

QString groupedRowText(std::span<const int> cells) {
    QString text(1, u' ');
    for (int p : cells) text += kx::Format(double(p), u"0000") + u' ';
    return text;
}

CellRow groupedRowCells(const QString& text) {
    const QString row = kx::trimBlanks(text);
    const int fields = int((row.size() + 1) / 5);
    CellRow cells;
    cells.reserve(std::size_t(fields));
    for (int k = 0; k < fields; ++k) cells.push_back(int(kx::Val(QStringView(row).mid(k * 5, 4))));
    return cells;
}

QStringList occurrenceLines(std::span<const int> occurrence, int cellCount) {
    QStringList lines;
    for (int p = 1; p <= cellCount && p < int(occurrence.size()); ++p) {
        const int n = occurrence[std::size_t(p)];
        if (n != 0) lines << kx::Format(double(p), u"00") + QStringLiteral("  ") + kx::SignForm(n);
    }
    return lines;
}

QString oddsLine(float rowOdds) {
    return QStringLiteral(" ") + kx::Shortest(std::trunc(double(rowOdds))).rightJustified(4, u' ');
}

float groupedRowOdds(std::span<const int> cells, const std::vector<float>& odds) {
    float product = 1;
    for (int p : cells) product *= odds[std::size_t(p)];
    return product;
}

QStringList GroupedKey::sortedTexts() const {
    QStringList texts;
    texts.reserve(qsizetype(rows.size()));
    for (const CellRow& row : rows) texts << groupedRowText(row);
    std::sort(texts.begin(), texts.end());
    return texts;
}

std::vector<int> GroupedKey::occurrence(int cellCount) const {
    std::vector<int> counts(std::size_t(std::max(cellCount, 0)) + 1, 0);
    for (const CellRow& row : rows)
        for (int p : row)
            if (p >= 0 && p <= cellCount) ++counts[std::size_t(p)];
    return counts;
}

namespace {

enum class RunEnd { Finished, Stopped };

// The identity test against every kept row, by the rows that hold each cell:
// a candidate touches only the rows sharing a cell with it, so a list of
// thousands of rows is not walked for every candidate.
class IdentityIndex {
public:
    explicit IdentityIndex(int cellCount) : rowsWithCell_(std::size_t(cellCount) + 1) {}

    bool sharesTooMany(std::span<const int> candidate, int maxIdentity) {
        bool tooMany = false;
        for (std::size_t i = 0; i < candidate.size() && !tooMany; ++i) {
            for (int r : rowsWithCell_[std::size_t(candidate[i])]) {
                if (common_[std::size_t(r)]++ == 0) touched_.push_back(r);
                if (common_[std::size_t(r)] > maxIdentity) {
                    tooMany = true;
                    break;
                }
            }
        }
        for (int r : touched_) common_[std::size_t(r)] = 0;
        touched_.clear();
        return tooMany;
    }
    void add(std::span<const int> row) {
        const int r = int(common_.size());
        common_.push_back(0);
        for (int p : row) rowsWithCell_[std::size_t(p)].push_back(r);
    }

private:
    std::vector<std::vector<int>> rowsWithCell_;
    std::vector<int> common_;
    std::vector<int> touched_;
};

// One run: slots of up to 100 candidates each, until the rows wanted stand,
// the slots are used up, a stop, or a candidate needs more than 5000 draws.
RunEnd oneRun(const GroupedKeyInputs& in, RandomSource& random, const GroupedKeyProgress& progress,
              GroupedKey& key) {
    const GroupedKeySettings& s = in.settings;
    const int cellCount = std::min(in.cellCount, kx::kOddsTableSize - 1);
    const double wanted = s.rowsWanted;
    const int slotCount = int(std::clamp<long long>(kx::RoundBankers(std::clamp(5 * wanted, -1e9, 1e9)), 0, kMaxSlots));
    const auto stopNow = [&] { return progress.shouldStop && progress.shouldStop(); };
    if (cellCount < 1) return RunEnd::Finished;

    std::vector<char> inCandidate(std::size_t(cellCount) + 1, 0);
    IdentityIndex identity(cellCount);
    CellRow cells;
    cells.reserve(std::size_t(std::max(s.gameType, 0)));
    bool stopped = false;

    for (int slot = 1; slot <= slotCount; ++slot) {
        for (int attempt = 0; attempt < kAttemptsPerSlot && !stopped; ++attempt) {
            for (int p : cells) inCandidate[std::size_t(p)] = 0;
            cells.clear();
            std::array<int, kGroupCount + 1> groupCount{};
            int draws = 0;
            while (int(cells.size()) < s.gameType) {
                if (stopNow()) {
                    stopped = true;
                    break;
                }
                if (++draws > kDrawLimit) return RunEnd::Finished;
                const int p = random.draw(cellCount);
                if (in.inPlay[std::size_t(p)] != 1 || inCandidate[std::size_t(p)]) continue;
                if (const int g = in.grouping.group[std::size_t(p)]) {
                    if (groupCount[std::size_t(g)] + 1 > in.grouping.max[std::size_t(g)]) continue;
                    ++groupCount[std::size_t(g)];
                }
                inCandidate[std::size_t(p)] = 1;
                cells.push_back(p);
            }
            if (stopped) break;
            std::sort(cells.begin(), cells.end());

            bool refused = false;
            for (int g = 1; g <= kGroupCount && !refused; ++g)
                refused = groupCount[std::size_t(g)] < in.grouping.min[std::size_t(g)];
            if (refused) continue;
            const float odds = groupedRowOdds(cells, in.odds);
            if (odds < s.minOdds || odds > s.maxOdds) continue;
            for (std::size_t k = 1; k < cells.size() && !refused; ++k)
                refused = eventOf(cells[k]) == eventOf(cells[k - 1]);
            if (refused) continue;
            if (identity.sharesTooMany(cells, s.identity)) continue;

            identity.add(cells);
            key.rows.push_back(cells);
            key.odds.push_back(odds);
            if (progress.rowAccepted) progress.rowAccepted(cells, odds);
            break;
        }
        if (progress.slotDone) progress.slotDone(int(key.rows.size()), slot);
        if (double(key.rows.size()) == wanted) return RunEnd::Finished;
        if (stopped) return RunEnd::Stopped;
    }
    return stopped ? RunEnd::Stopped : RunEnd::Finished;
}

}  // namespace

GroupedKeyResult generateGroupedKey(const GroupedKeyInputs& in, RandomSource& random,
                                    const GroupedKeyProgress& progress) {
    GroupedKeyResult result;
    double maxRuns = in.settings.maxRuns;
    int runsDone = 0;
    GroupedKey kept;
    long long keptSquares = 0;

    for (;;) {
        GroupedKey run;
        if (progress.runStarted) progress.runStarted();
        if (oneRun(in, random, progress, run) == RunEnd::Stopped) {
            result.stopped = true;
            maxRuns = 0;
        }
        if (maxRuns == 0) {
            result.key = std::move(run);
            return result;
        }
        ++runsDone;
        if (progress.runDone) progress.runDone(runsDone);
        const bool shortOfRows = double(run.rows.size()) < in.settings.rowsWanted;
        if (runsDone < maxRuns && (shortOfRows || in.settings.repeatAlways)) {
            if (run.rows.size() >= kept.rows.size()) {
                const std::vector<int> occurrence = run.occurrence(in.cellCount);
                const long long squares = sumOfSquares(occurrence);
                if (run.rows.size() > kept.rows.size() || squares < keptSquares || keptSquares == 0) {
                    kept = std::move(run);
                    keptSquares = squares;
                }
            }
            continue;
        }
        // the last run stays only when it has more rows than the kept one
        result.key = kept.rows.size() >= run.rows.size() ? std::move(kept) : std::move(run);
        result.maxRunsText = kx::Shortest(maxRuns);
        return result;
    }
}

// ---- the test ----

QStringList GroupedTestResult::summary() const {
    QStringList lines;
    for (int e = 0; e < 4; ++e)
        lines << QString::number(e) + QStringLiteral(" hiba : ") + kx::SignForm(tally[std::size_t(e)]);
    return lines;
}

std::optional<kx::Message> checkGroupedTest(int rowCount, const QString& hitsText, const QString& runsText,
                                            int pickCount, const std::vector<qint16>& inPlay, int cellCount,
                                            int& hits, int& runs) {
    if (rowCount == 0) return critical(QStringLiteral("Nincs kombináció generálva !"));
    const double h = kx::Val(hitsText);
    // hits must be drawable: a fraction or a negative number never completes
    // a set of hits, and more hits than events in play (one hit an event)
    // would draw without end
    if (h == 0 || h < 0 || h != std::floor(h))
        return critical(QStringLiteral("Nincs megadva, hogy hány eseményt találtam el !"));
    int eventsInPlay = 0;
    int lastEvent = 0;
    for (int p = 1; p <= cellCount && p < int(inPlay.size()); ++p) {
        if (inPlay[std::size_t(p)] != 1 || eventOf(p) == lastEvent) continue;
        lastEvent = eventOf(p);
        ++eventsInPlay;
    }
    if (h > pickCount || h > eventsInPlay)
        return critical(QStringLiteral("A találat nem lehet nagyobb a kiválasztott események számától !"));
    const double t = kx::Val(runsText);
    if (t == 0) return critical(QStringLiteral("Nincs megadva, hogy hányszor teszteljem !"));
    hits = int(h);
    runs = wholeNumber(t);
    return std::nullopt;
}

GroupedTestResult testGroupedKey(const QStringList& rows, int hits, int runs, const std::vector<qint16>& inPlay,
                                 int cellCount, RandomSource& random, const std::function<bool()>& shouldStop) {
    GroupedTestResult result;
    cellCount = std::min(cellCount, kx::kOddsTableSize - 1);
    if (cellCount < 1) return result;
    const auto stopNow = [&] { return shouldStop && shouldStop(); };
    std::vector<CellRow> cellRows;
    cellRows.reserve(std::size_t(rows.size()));
    for (const QString& row : rows) cellRows.push_back(groupedRowCells(row));

    std::vector<char> hit(std::size_t(cellCount) + 1, 0);
    std::vector<int> hitCells;
    for (int t = 1; t <= runs; ++t) {
        bool dropped = false;
        for (;;) {
            for (int p : hitCells) hit[std::size_t(p)] = 0;
            hitCells.clear();
            int draws = 0;
            while (int(hitCells.size()) < hits) {
                ++draws;
                if (stopNow()) return result;
                if (draws > kHitDrawLimit) {
                    dropped = true;
                    break;
                }
                const int p = random.draw(cellCount);
                if (inPlay[std::size_t(p)] != 1 || hit[std::size_t(p)]) continue;
                hit[std::size_t(p)] = 1;
                hitCells.push_back(p);
            }
            if (dropped) break;
            std::sort(hitCells.begin(), hitCells.end());
            bool twoOnOneEvent = false;
            for (std::size_t k = 1; k < hitCells.size(); ++k)
                twoOnOneEvent = twoOnOneEvent || eventOf(hitCells[k]) == eventOf(hitCells[k - 1]);
            if (!twoOnOneEvent) break;
        }
        if (dropped) continue;

        std::vector<int> errors;
        for (const CellRow& row : cellRows) {
            int m = 0;
            for (int p : row)
                if (p >= 1 && p <= cellCount && hit[std::size_t(p)]) ++m;
            const std::size_t e = row.size() - std::size_t(m);
            if (errors.size() <= e) errors.resize(e + 1, 0);
            ++errors[e];
        }
        const auto errorCount = [&](std::size_t e) { return e < errors.size() ? errors[e] : 0; };
        for (std::size_t e = 0; e < 4; ++e) {
            if (errorCount(e) > 0) {
                ++result.tally[e];
                break;
            }
        }
        QString line = kx::Format(double(t), u"00") + QStringLiteral("   ");
        for (std::size_t e = 0; e < 4; ++e) line += kx::Format(double(errorCount(e)), u"##0") + QStringLiteral("  ");
        result.lines << line;
        if (stopNow()) return result;
    }
    return result;
}

std::vector<kx::KeyCell> keyCellsOfGroupedRow(const QString& text) {
    std::vector<kx::KeyCell> cells;
    for (int n : groupedRowCells(text)) {
        const int serial = (n - 1) / 3 + 1;
        cells.push_back(kx::KeyCell{qint16(serial), qint8(n - (serial - 1) * 3)});
    }
    return cells;
}

}  // namespace kalvex

#include "kalvex/random/random_base_key.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "common/offer_files.h"
#include "common/text_file.h"
#include "kalvex/core/startup.h"

namespace kalvex {

namespace {

constexpr int kCandidatesPerSlot = 10;
constexpr int kDrawLimit = 1000;
constexpr int kMaxGameType = 14;
constexpr int kMaxSerial = 999;

using kx::critical;

int commonEvents(const BaseRow& a, const BaseRow& b) {
    int common = 0;
    for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        if (a[i] == b[j]) {
            ++common;
            ++i;
            ++j;
        } else if (a[i] < b[j]) {
            ++i;
        } else {
            ++j;
        }
    }
    return common;
}

long long sumOfSquares(const std::vector<int>& occurrence) {
    long long s = 0;
    for (int c : occurrence) s += static_cast<long long>(c) * c;
    return s;
}

}  // namespace

std::variant<BaseKeySettings, kx::Message> checkBaseKeySettings(const QString& rowsWanted, const QString& gameType,
                                                                const QString& identityLimit, int pickCount) {
    BaseKeySettings s;
    s.rowsWanted = kx::Val(rowsWanted);
    s.gameType = int(std::clamp<long long>(kx::RoundBankers(kx::Val(gameType)), -32768, 32767));
    if (s.gameType == 0 || s.gameType > kMaxGameType) return critical("A játéktipus 1-14 közötti lehet !");
    if (pickCount == 0) return critical("Nincs esemény kiválasztva !");
    if (s.gameType > pickCount) return critical("Játéktipus, kiválasztott eseménysor hiba !");
    if (s.rowsWanted == 0) return critical("Nincs szelvényszám megadva !");
    s.identityLimit = int(std::clamp<long long>(kx::RoundBankers(kx::Val(identityLimit)), -32768, 32767));
    if (s.identityLimit < 1 || s.identityLimit > 13)
        return critical("A kulcs sorai közötti maximális azonosság 1 <-> 13 !");
    if (s.gameType <= s.identityLimit) return critical("A játéktipus és az  azonosság különbsége minimum 1 !");
    return s;
}

QString evenShareText(const BaseKeySettings& settings, int pickCount) {
    if (pickCount == 0) return QString();
    return kx::SignForm(static_cast<long long>(std::trunc(settings.rowsWanted * settings.gameType / pickCount)));
}

QString baseRowText(const BaseRow& row) {
    QString text(1, u' ');
    for (int serial : row) text += kx::Format(double(serial), u"0000") + u' ';
    return text;
}

BaseRow baseRowSerials(const QString& text) {
    const QString t = kx::trimBlanks(text);
    BaseRow row;
    for (qsizetype at = 0; at + 4 <= t.size(); at += 5) row.push_back(int(kx::Val(QStringView(t).mid(at, 4))));
    return row;
}

BaseRun runBaseKey(const std::vector<qint16>& pickedEvent, int eventCount, const BaseKeySettings& settings,
                   RandomSource& random, const BaseRunHooks& hooks) {
    BaseRun run;
    const int lastSerial = std::min({eventCount, kMaxSerial, int(pickedEvent.size()) - 1});
    run.occurrence.assign(std::size_t(std::max(lastSerial, 0) + 1), 0);
    auto takesPart = [&](int serial) {
        return serial >= 1 && serial <= lastSerial && pickedEvent[std::size_t(serial)] == 1;
    };
    int top = 0;
    for (int serial = lastSerial; serial >= 1 && top == 0; --serial)
        if (takesPart(serial)) top = serial;
    if (top == 0 || settings.gameType < 1) return run;

    const long long slotCount = kx::RoundBankers(5 * settings.rowsWanted);
    std::vector<char> inCandidate(std::size_t(top) + 1, 0);
    BaseRow candidate;
    auto dropCandidate = [&] {
        for (int e : candidate) {
            --run.occurrence[std::size_t(e)];
            inCandidate[std::size_t(e)] = 0;
        }
        candidate.clear();
    };

    for (long long slot = 1; slot <= slotCount; ++slot) {
        bool drawLimit = false;
        for (int attempt = 0; attempt < kCandidatesPerSlot && !run.stopped && !drawLimit; ++attempt) {
            int draws = 0;
            while (int(candidate.size()) < settings.gameType) {
                if (hooks.poll()) {
                    run.stopped = true;
                    break;
                }
                if (++draws > kDrawLimit) {
                    drawLimit = true;
                    break;
                }
                const int e = random.draw(top);
                if (!takesPart(e) || inCandidate[std::size_t(e)]) continue;
                inCandidate[std::size_t(e)] = 1;
                ++run.occurrence[std::size_t(e)];
                candidate.push_back(e);
            }
            if (run.stopped || drawLimit) {
                dropCandidate();
                break;
            }
            BaseRow row = candidate;
            std::sort(row.begin(), row.end());
            const bool tooSimilar = std::any_of(run.rows.begin(), run.rows.end(), [&](const BaseRow& listed) {
                return commonEvents(listed, row) > settings.identityLimit;
            });
            for (int e : candidate) inCandidate[std::size_t(e)] = 0;
            if (tooSimilar) {
                dropCandidate();
                continue;
            }
            candidate.clear();
            // the list keeps its rows in text order, which for rows of fixed
            // width is the order of their serials
            run.rows.insert(std::upper_bound(run.rows.begin(), run.rows.end(), row), std::move(row));
            break;
        }
        // too many draws for one candidate end the run with the rows made
        if (drawLimit) break;
        hooks.afterSlot(int(run.rows.size()), slot);
        if (double(run.rows.size()) == settings.rowsWanted) break;
        if (run.stopped || hooks.stopRequested()) {
            run.stopped = true;
            break;
        }
    }
    return run;
}

BasePress pressBaseKey(const std::vector<qint16>& pickedEvent, int eventCount, const BaseKeySettings& settings,
                       double maxRuns, bool repeatAlways, RandomSource& random, const BaseRunHooks& hooks,
                       const std::function<void(int runsDone)>& afterRun) {
    BasePress press;
    BaseRun kept;
    int runsDone = 0;
    for (;;) {
        BaseRun run = runBaseKey(pickedEvent, eventCount, settings, random, hooks);
        if (run.stopped || maxRuns == 0) {
            press.key = std::move(run);
            return press;
        }
        ++runsDone;
        if (afterRun) afterRun(runsDone);
        press.runsShown = kx::Shortest(double(runsDone));
        const bool short_ = double(run.rows.size()) < settings.rowsWanted;
        if (double(runsDone) < maxRuns && (short_ || repeatAlways)) {
            if (run.rows.size() >= kept.rows.size()) {
                const long long s = sumOfSquares(run.occurrence), b = sumOfSquares(kept.occurrence);
                if (run.rows.size() > kept.rows.size() || s < b || b == 0) kept = std::move(run);
            }
            continue;
        }
        press.key = kept.rows.size() >= run.rows.size() && !kept.occurrence.empty() ? std::move(kept) : std::move(run);
        press.runsShown = kx::Shortest(maxRuns);
        return press;
    }
}

QStringList occurrenceLines(const std::vector<int>& occurrence) {
    QStringList lines;
    for (std::size_t serial = 1; serial < occurrence.size(); ++serial)
        if (occurrence[serial] != 0)
            lines.append(kx::Format(double(serial), u"00") + QStringLiteral("  ") + kx::SignForm(occurrence[serial]));
    return lines;
}

std::optional<kx::Message> checkBaseKeyTest(int rowCount, const QString& hitsText, const QString& runsText,
                                            int pickCount, int& hits, int& runs) {
    if (rowCount == 0) return critical("Nincs kombináció generálva !");
    const double h = kx::Val(hitsText);
    // a fraction or a negative number of hits is never reached by counting
    // hits, so the simulations would all be drawn in vain
    if (h <= 0 || h != std::floor(h)) return critical("Nincs megadva, hogy hány eseményt találtam el !");
    if (h > pickCount) return critical("A találat nem lehet nagyobb a kiválasztott események számától !");
    const long long t = kx::RoundBankers(kx::Val(runsText));
    if (t == 0) return critical("Nincs megadva, hogy hányszor teszteljem !");
    hits = int(h);
    runs = int(std::clamp<long long>(t, kx::kInt16Min, kx::kInt16Max));  // the simulation counter's range
    return std::nullopt;
}

QStringList BaseKeyTestResult::summary() const {
    QStringList lines;
    for (int m = 0; m < 4; ++m) lines.append(kx::Format(double(m), u"0") + QStringLiteral(" hiba : ") + kx::SignForm(tally[std::size_t(m)]));
    return lines;
}

BaseKeyTestResult testBaseKey(const std::vector<BaseRow>& rows, int hits, int runs,
                              const std::vector<qint16>& pickedEvent, int cellCount, RandomSource& random) {
    constexpr int kHitDrawLimit = 10000;
    BaseKeyTestResult result;
    if (cellCount < 1 || hits < 1) return result;
    auto takesPart = [&](int e) {
        return e <= kMaxSerial && e < int(pickedEvent.size()) && pickedEvent[std::size_t(e)] == 1;
    };
    std::vector<char> hit(std::size_t(cellCount) + 1, 0);
    std::vector<int> drawn;
    for (int t = 1; t <= runs; ++t) {
        for (int e : drawn) hit[std::size_t(e)] = 0;
        drawn.clear();
        int draws = 0;
        while (int(drawn.size()) < hits && ++draws <= kHitDrawLimit) {
            const int e = random.draw(cellCount);
            if (!takesPart(e) || hit[std::size_t(e)]) continue;
            hit[std::size_t(e)] = 1;
            drawn.push_back(e);
        }
        if (int(drawn.size()) < hits) continue;  // dropped: no line, no count

        std::vector<int> errors(15, 0);
        for (const BaseRow& row : rows) {
            int h = 0;
            for (int e : row) h += e >= 1 && e <= cellCount && hit[std::size_t(e)];
            const std::size_t wrong = row.size() - std::size_t(h);
            if (wrong >= errors.size()) errors.resize(wrong + 1, 0);
            ++errors[wrong];
        }
        QString line = kx::Format(double(t), u"00") + QStringLiteral("   ");
        for (int m = 0; m < 4; ++m) line += kx::Format(double(errors[std::size_t(m)]), u"##0") + QStringLiteral("  ");
        result.lines.append(line);
        for (int m = 0; m < 4; ++m) {
            if (errors[std::size_t(m)] > 0) {
                ++result.tally[std::size_t(m)];
                break;
            }
        }
    }
    return result;
}

SinglePicks collectSinglePicks(const std::vector<qint16>& pickFlag, int eventCount) {
    SinglePicks picks;
    const int last = std::min(eventCount, kMaxSerial);
    for (int serial = 1; serial <= last; ++serial) {
        int count = 0, column = 0;
        for (int k = 1; k <= 3; ++k) {
            const std::size_t cell = std::size_t(kx::cellIndex(serial, k));
            if (cell < pickFlag.size() && pickFlag[cell] == 1) {
                ++count;
                column = k;
            }
        }
        if (count > 1) {
            picks.refusal = critical("Hibás tippelés -> egy esemény egy ODDS !");
            return picks;
        }
        if (count == 1) {
            ++picks.pickCount;
            picks.pickedEvent[std::size_t(serial)] = 1;
            picks.column[std::size_t(serial)] = qint8(column);
        }
    }
    if (picks.pickCount < 2) picks.refusal = critical("Hibás tippelés, nincs ODDS kijelölve !");
    return picks;
}

std::vector<kx::KeyCell> keyCellsOfBaseRow(const BaseRow& row, const SinglePicks& picks) {
    std::vector<kx::KeyCell> cells;
    cells.reserve(row.size());
    for (int serial : row)
        if (serial >= 1 && std::size_t(serial) < picks.column.size())
            cells.push_back({qint16(serial), picks.column[std::size_t(serial)]});
    return cells;
}

}  // namespace kalvex

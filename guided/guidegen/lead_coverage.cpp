#include "guided/guidegen/lead_coverage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <new>

#include "common/numbers.h"
#include "guided/guidegen/base_key_choice.h"

namespace guidegen {

namespace {
constexpr int kMaskBits = 31;
// the largest event count whose cases are indexed by their masks
constexpr int kIndexedEvents = 20;

quint32 allEvents(int n) { return n <= 0 ? 0u : (n >= 32 ? ~0u : (1u << n) - 1u); }

QString percent(float share) { return kx::Format(share, u"#00.00") + u'%'; }
}  // namespace

std::vector<HitCase> hitCases(int n, int h) {
    std::vector<HitCase> cases;
    if (n < 0 || n > kMaskBits || h < 0 || h > n) return cases;
    const quint32 limit = allEvents(n);
    // the masks of h bits in ascending order: each is the next larger number
    // with as many bits set
    quint32 c = allEvents(h);
    while (true) {
        cases.push_back(c);
        if (c == 0 || c == (limit & ~allEvents(n - h))) break;
        const quint32 lowest = c & (~c + 1u);
        const quint32 ripple = c + lowest;
        c = ripple | (((c ^ ripple) >> 2) / lowest);
    }
    return cases;
}

QString hitCaseText(HitCase hitCase, int n) {
    QString text;
    text.reserve(2 * n);
    for (int i = 1; i <= n; ++i) {
        text += (hitCase >> (n - i)) & 1u ? u'1' : u'2';
        text += u' ';
    }
    return text;
}

CodeRow codeRow(QStringView codeText, int n) {
    CodeRow row;
    for (int i = 1; i <= n && i <= kMaskBits; ++i) {
        const qsizetype at = 2 * qsizetype(i - 1);
        if (at >= codeText.size()) break;
        const quint32 bit = 1u << (n - i);
        const QChar digit = codeText[at];
        if (digit == u'1') row.lead |= bit;
        else if (digit == u'2') row.second |= bit;
        else if (digit == u'3') row.third |= bit;
    }
    return row;
}

std::vector<CodeRow> codeRows(const QStringList& codeTexts, int n) {
    std::vector<CodeRow> rows;
    rows.reserve(std::size_t(codeTexts.size()));
    for (const QString& text : codeTexts) rows.push_back(codeRow(text, n));
    return rows;
}

std::vector<int> fullyHitRows(std::span<const CodeRow> rows, int n, int k, std::span<const HitCase> cases) {
    // Over the events a row bets on (its lead and second-choice events T), a
    // case misses those where it has the lead and the row the second choice
    // or the other way round: popcount((lead ^ case) & T). The row is fully
    // hit when exactly k events match, that is when |T| - k of them miss.
    // Rows with the same masks count alike, so each distinct pair is weighed
    // once; rows that cannot reach k matching events are dropped.
    std::map<std::pair<quint32, quint32>, int> distinct;
    for (const CodeRow& r : rows)
        if (std::popcount(r.lead | r.second) >= k) ++distinct[{r.lead, r.second}];

    const quint32 all = allEvents(n);
    std::vector<int> hits(cases.size(), 0);
    // Where the index of each case by its mask fits, a row that must match
    // on all of its events is hit exactly in the cases that carry its leads
    // on its events and anything elsewhere: those few cases are looked up
    // instead of testing every case.
    std::vector<int> caseAt;
    if (n <= kIndexedEvents) {
        caseAt.assign(std::size_t(1) << n, -1);
        for (std::size_t i = 0; i < cases.size(); ++i) caseAt[cases[i] & all] = int(i);
    }
    for (const auto& [masks, count] : distinct) {
        const auto [lead, second] = masks;
        const quint32 events = lead | second;
        const int misses = std::popcount(events) - k;
        const quint32 elsewhere = all & ~events;
        if (misses == 0 && !caseAt.empty() && (std::size_t(1) << std::popcount(elsewhere)) <= cases.size()) {
            for (quint32 x = elsewhere;; x = (x - 1) & elsewhere) {
                const int i = caseAt[lead | x];
                if (i >= 0) hits[std::size_t(i)] += count;
                if (x == 0) break;
            }
        } else {
            for (std::size_t i = 0; i < cases.size(); ++i)
                if (std::popcount((lead ^ cases[i]) & events) == misses) hits[i] += count;
        }
    }
    return hits;
}

QStringList coverageLines(std::span<const std::pair<int, int>> tally, int caseCount) {
    QStringList lines;
    float sum = 0;
    for (const auto& [rowsHit, cases] : tally) {
        if (cases == 0) continue;
        lines.append(QStringLiteral("Hibátlan :  ") + QString::number(rowsHit) + QStringLiteral("   Esetek: ") +
                     percent(float(cases) * 100.0f / float(caseCount)));
        sum += float(cases);
    }
    lines.append(QStringLiteral(" "));
    if (caseCount > 0) lines.append(QStringLiteral("  Összesen:          ") + percent(sum * 100.0f / float(caseCount)));
    return lines;
}

std::optional<kx::Message> checkCoverageInput(int n, double h) {
    if (n <= 0 || n > kMaxBaseEvents) return kx::critical(QStringLiteral("Nincs kulcs betöltve !"), kTitle);
    if (!(h >= 1) || h != std::floor(h)) return kx::critical(QStringLiteral("Nincs találat megadva !"), kTitle);
    if (h > n) return kx::critical(QStringLiteral("Túl nagy találat van megadva !"), kTitle);
    return std::nullopt;
}

std::variant<kx::Message, CoverageCheck> checkLeadCoverage(int n, int k, double h, const QString& codeFilePath) {
    if (auto refusal = checkCoverageInput(n, h)) return *refusal;
    const std::vector<HitCase> cases = hitCases(n, int(h));
    CoverageCheck check;
    check.caseCount = int(cases.size());
    std::vector<int> hits;
    bool read = false;
    try {
        if (const auto codes = readBaseCodeFile(codeFilePath)) {
            hits = fullyHitRows(codeRows(*codes, n), n, k, cases);
            read = true;
        }
    } catch (const std::bad_alloc&) {
        // a code file the memory left cannot hold is one that cannot be read
    }
    if (!read) {
        check.failure = kx::critical(QStringLiteral("Rendszer hiba ?!"), kTitle);
        return check;
    }
    std::map<int, int> tally;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (hits[i] == 0) check.zeroHitCases.append(hitCaseText(cases[i], n));
        else ++tally[hits[i]];
    }
    check.tally.assign(tally.begin(), tally.end());
    check.resultLines = coverageLines(check.tally, check.caseCount);
    return check;
}

QString spinUp(const QString& hitsText, int n) {
    return kx::Shortest(std::min(kx::Val(hitsText) + 1, double(n)));
}

QString spinDown(const QString& hitsText) { return kx::Shortest(std::max(kx::Val(hitsText) - 1, 1.0)); }

}  // namespace guidegen

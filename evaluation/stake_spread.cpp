#include "evaluation/stake_spread.h"

#include <algorithm>
#include <cstdlib>

#include "common/items.h"
#include "common/key_file.h"
#include "common/numbers.h"
#include "common/offer_files.h"
#include "common/text_file.h"

namespace stakespread {

KeyAppend appendKeyRows(const QString& content, QStringList& rows) {
    KeyAppend result;
    kx::ItemReader reader(content);
    QString item;
    while (reader.readText(item)) {
        const QString row = kx::trimBlanks(item);
        if (!kx::hasKeyRowFormat(row)) {
            result.badLine = true;
            break;
        }
        rows.append(row);
        ++result.added;
    }
    return result;
}

std::optional<KeyAppend> appendKeyFile(const QString& path, QStringList& rows) {
    const std::optional<QString> content = kx::readTextFile(path);
    if (!content) return std::nullopt;
    return appendKeyRows(*content, rows);
}

kx::Message badKeyMessage() { return kx::critical(QStringLiteral("Hibás kulcsformátun !"), QStringLiteral("KALVEX'99")); }

kx::OddsTable readSpreadOdds(const QString& oddsPath, int eventCount) {
    kx::OddsTable odds = kx::emptyOddsTable();
    // the first line is read even when the count says none
    kx::readOddsFile(oddsPath, std::clamp(eventCount, 1, kMaxOddsEvents), odds);
    return odds;
}

float spreadRowOdds(QStringView row, const kx::OddsTable& odds) {
    // each factor is a single; the shared product keeps them exactly
    return float(kx::rowOdds(row, odds));
}

QString rowOddsText(float odds) { return kx::Format(odds, u"######.00").rightJustified(10); }

QStringList rowOddsTexts(const QStringList& rows, const kx::OddsTable& odds) {
    QStringList texts;
    texts.reserve(rows.size());
    for (const QString& row : rows) texts.append(rowOddsText(spreadRowOdds(row, odds)));
    return texts;
}

std::optional<kx::Message> zeroOddsRefusal(const std::vector<long long>& oddsCents) {
    for (std::size_t i = 0; i < oddsCents.size(); ++i) {
        if (oddsCents[i] > 0) continue;
        return kx::critical(QStringLiteral("HIBA -> a(z) %1. sor oddsa 0 - az opti.txt nem frissült !").arg(i + 1),
                            QStringLiteral("Dorvak-Soft/2010"));
    }
    return std::nullopt;
}

std::vector<long long> oddsCentsOf(const QStringList& oddsTexts) {
    std::vector<long long> cents;
    cents.reserve(std::size_t(oddsTexts.size()));
    for (const QString& text : oddsTexts) cents.push_back(kx::rowOddsCents(text));
    return cents;
}

int searchMultiplier(const std::vector<long long>& oddsCents) {
    return kx::chooseMultiplier([&](int m) {
        const kx::StakeRun run = kx::optimiseStakes(oddsCents, m, kx::StakeHalving::Never);
        return std::llabs(kx::labelCents(kx::smallestPayoutLabel(run)) - kx::labelCents(kx::largestPayoutLabel(run)));
    });
}

Spread spreadStakes(const QStringList& rows, const std::vector<long long>& cents, double multiplier,
                    const QString& optiPath) {
    Spread spread;
    if ((spread.refusal = zeroOddsRefusal(cents))) return spread;
    spread.run = kx::optimiseStakes(cents, multiplier, kx::StakeHalving::Never);
    // every loaded row gets its line: a row led by "*" is no mark here
    const kx::KeyRowsView view{std::size_t(rows.size()), [](std::size_t) { return false; },
                               [&rows](std::size_t row) { return rows[qsizetype(row - 1)]; }};
    if ((spread.refusal = kx::stakeFileRefusal(spread.run, view))) return spread;
    spread.written = kx::writeStakeFile(optiPath, spread.run, view);
    if (!spread.written) spread.refusal = kx::stakeFileFailed(optiPath);
    return spread;
}

}  // namespace stakespread

#include "evaluation/stake_spread.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "common/numbers.h"
#include "common/offer_files.h"

namespace stakespread {

namespace {

// How often a step over every row lets the window paint.
constexpr std::size_t kRowsPerPoll = 1 << 16;

// The key rows model as the load's target, polling now and then.
class PollingTarget : public kx::KeyRowsTarget {
public:
    PollingTarget(kx::KeyRows& rows, const Poll& poll) : kx::KeyRowsTarget(rows), poll_(poll) {}
    void addCells(std::span<const kx::KeyCell> cells, bool trailingBlank) override {
        kx::KeyRowsTarget::addCells(cells, trailingBlank);
        tick();
    }
    void addText(const QString& text) override {
        kx::KeyRowsTarget::addText(text);
        tick();
    }

private:
    void tick() {
        if (poll_ && ++rows_ % kRowsPerPoll == 0) poll_();
    }
    const Poll& poll_;
    std::size_t rows_ = 0;
};

void tick(const Poll& poll, std::size_t row) {
    if (poll && row % kRowsPerPoll == kRowsPerPoll - 1) poll();
}

}  // namespace

kx::KeyReadRules keyReadRules() {
    kx::KeyReadRules rules;
    rules.firstLine = rules.laterLines = kx::KeyLineForm::EveryItem;
    rules.test = kx::KeyRowTest::ColonFourth;
    rules.skipBlankLines = false;  // an empty line stops the load as a bad one does
    return rules;
}

std::optional<KeyAppend> appendKeyFile(const QString& path, kx::KeyRows& rows, const Poll& poll) {
    PollingTarget target(rows, poll);
    const kx::KeyReadReport report = kx::readKeyRows(path, keyReadRules(), target, rows);
    if (report.problem == kx::KeyReadProblem::Unreadable && report.rows == 0) return std::nullopt;
    return KeyAppend{int(report.rows), report.problem == kx::KeyReadProblem::FormatError};
}

kx::Message badKeyMessage() { return kx::critical(QStringLiteral("Hibás kulcsformátun !"), QStringLiteral("KALVEX'99")); }

kx::OddsTable readSpreadOdds(const QString& oddsPath, int eventCount) {
    kx::OddsTable odds = kx::emptyOddsTable();
    // the first line is read even when the count says none
    kx::readOddsFile(oddsPath, std::clamp(eventCount, 1, kMaxOddsEvents), odds);
    return odds;
}

float spreadRowOdds(QStringView row, const kx::OddsTable& odds) {
    // the row odds are singles, and so is every partial product
    return float(kx::rowOdds(row, odds, {}, kx::ProductPrecision::SingleSteps));
}

float spreadRowOdds(std::span<const kx::KeyCell> cells, const kx::OddsTable& odds) {
    // as the text's cells are priced: an unknown serial or one beyond the
    // table makes the row 0
    double product = 1;
    for (const kx::KeyCell& c : cells) {
        if (!kx::isKnownSerial(c.serial)) return 0;
        const std::size_t index = std::size_t(3 * (c.serial - 1) + c.column);
        if (index >= odds.size()) return 0;
        product = double(float(product * double(odds[index])));
    }
    return float(product);
}

QString rowOddsText(float odds) {
    if (tenWideOdds(odds)) return kx::rowOddsText(kx::oddsFromSingle(odds));
    return kx::Format(odds, u"######.00").rightJustified(10);
}

long long oddsCents(float odds) {
    if (tenWideOdds(odds)) return kx::rowOddsCents(kx::roundedRowOdds(kx::oddsFromSingle(odds)));
    return kx::rowOddsCents(rowOddsText(odds));
}

RowPrices priceRows(const kx::KeyRows& rows, const kx::OddsTable& odds, const Poll& poll) {
    RowPrices prices;
    const std::size_t n = std::size_t(rows.count());
    prices.odds.reserve(n);
    prices.cents.reserve(n);
    std::vector<kx::KeyCell> cells;
    for (std::size_t i = 0; i < n; ++i) {
        const int row = int(i);
        float o = 0;
        if (rows.holdsCells(row) && !rows.marked(row)) {
            rows.cellsInto(row, cells);
            o = spreadRowOdds(cells, odds);
        } else {
            o = spreadRowOdds(rows.line(row), odds);
        }
        prices.odds.push_back(o);
        prices.cents.push_back(oddsCents(o));
        tick(poll, i);
    }
    return prices;
}

std::optional<kx::Message> zeroOddsRefusal(const std::vector<long long>& oddsCents) {
    for (std::size_t i = 0; i < oddsCents.size(); ++i) {
        if (oddsCents[i] > 0) continue;
        return kx::critical(QStringLiteral("HIBA -> a(z) %1. sor oddsa 0 - az opti.txt nem frissült !").arg(i + 1),
                            QStringLiteral("Dorvak-Soft/2010"));
    }
    return std::nullopt;
}

kx::StakeSearch searchSpread(const std::vector<long long>& oddsCents, const Poll& poll) {
    return kx::searchStakes(oddsCents, kx::StakeHalving::Never, poll);
}

int searchMultiplier(const std::vector<long long>& oddsCents, const Poll& poll) {
    return searchSpread(oddsCents, poll).multiplier;
}

Spread spreadFromRun(const kx::KeyRows& rows, kx::StakeRun run, const QString& optiPath, const Poll& poll) {
    Spread spread;
    spread.run = std::move(run);
    // every loaded row gets its line: a row led by "*" is no mark here
    if ((spread.refusal = kx::stakeFileRefusal(spread.run, rows, kx::MarkedRows::Written))) return spread;
    spread.written = kx::writeStakeFile(optiPath, spread.run, rows, poll, kx::MarkedRows::Written);
    if (!spread.written) spread.refusal = kx::stakeFileFailed(optiPath);
    return spread;
}

Spread spreadStakes(const kx::KeyRows& rows, const std::vector<long long>& cents, double multiplier,
                    const QString& optiPath, const Poll& poll) {
    if (std::optional<kx::Message> refusal = zeroOddsRefusal(cents)) return Spread{{}, std::move(refusal), false};
    kx::StakeRun run = kx::optimiseStakes(cents, multiplier, kx::StakeHalving::Never);
    if (poll) poll();
    return spreadFromRun(rows, std::move(run), optiPath, poll);
}

AutomaticSpread automaticSpread(const kx::KeyRows& rows, const std::vector<long long>& cents, const QString& optiPath,
                                const Poll& poll) {
    AutomaticSpread automatic;
    if (zeroOddsRefusal(cents)) {
        automatic.spread = spreadStakes(rows, cents, automatic.multiplier, optiPath, poll);
        return automatic;
    }
    kx::StakeSearch search = searchSpread(cents, poll);
    automatic.multiplier = search.multiplier;
    // the chosen multiplier's spread is the search's own run
    automatic.spread = spreadFromRun(rows, std::move(search.run), optiPath, poll);
    return automatic;
}

}  // namespace stakespread

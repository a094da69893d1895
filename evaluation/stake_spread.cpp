#include "evaluation/stake_spread.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <utility>

#include "common/flat_buffer.h"
#include "common/numbers.h"
#include "common/offer_files.h"

namespace stakespread {

namespace {

// How often a step over every row lets the window paint.
constexpr std::size_t kRowsPerPoll = 1 << 16;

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

std::optional<KeyAppend> appendKeyFile(const QString& path, kx::KeyRows& rows, const Poll& poll,
                                       kx::ReadFailure* failure) {
    // the views hear of the rows once, when they are all in, or of nothing
    // when the read failed
    auto changed = std::exchange(rows.changed, nullptr);
    const int before = rows.count();
    kx::KeyRowsTarget target(rows, poll);
    const kx::KeyReadReport report = kx::readKeyRows(path, keyReadRules(), target);
    const bool failed = report.problem == kx::KeyReadProblem::Unreadable;
    if (failure) *failure = report.failure;
    // a key read in part is no key: the rows it gave go again
    if (failed)
        while (rows.count() > before) rows.removeLine(rows.count() - 1);
    rows.changed = std::move(changed);
    if (report.rows > 0 && rows.changed) rows.changed();
    if (failed) return std::nullopt;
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

WideOddsFigures wideOddsFigures(float odds) {
    // the shortest digits that give the single back, as d.ddde+x: the text
    // shows them with the point after x + 1 of them, and with at most nine
    // digits and seven before the point no more than two follow it
    char text[32];
    const char* const end = std::to_chars(text, text + sizeof text, odds, std::chars_format::scientific).ptr;
    char digits[16];
    int count = 0;
    const char* p = text;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') digits[count++] = char(*p - '0');
    int exponent = 0;
    const bool below = p + 1 < end && p[1] == '-';
    for (p += 2; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    if (below) exponent = -exponent;
    const int whole = exponent + 1;  // the digits before the point, 7 and more

    // The first twelve characters of the text, each a digit of base 11 (the
    // point below every digit, nothing after the end below them all), then
    // the width: texts that agree in those characters are the same text or
    // digits and zeros to a point beyond them, the shorter first.
    const auto digitAt = [&](int i) { return i < count ? digits[i] : 0; };
    WideOddsFigures figures;
    figures.whole = whole;
    for (int i = 0; i < 12; ++i) {
        int symbol = 0;
        if (i < whole) symbol = digitAt(i) + 1;
        else if (i > whole && i <= whole + 2) symbol = digitAt(i - 1) + 1;
        figures.order = figures.order * 11 + std::uint64_t(symbol);
    }
    figures.order = figures.order * 64 + std::uint64_t(whole);

    // The text's value as a double, as reading it gives it: the digits are
    // exact, and so is a power of ten up to 10^22, so one product or quotient
    // rounds them once.
    static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::uint64_t mantissa = 0;
    for (int i = 0; i < count; ++i) mantissa = mantissa * 10 + std::uint64_t(digits[i]);
    const int scale = exponent - (count - 1);
    double value = 0;
    if (scale >= 0 && scale <= 22) {
        value = double(mantissa) * kTens[scale];
    } else if (scale < 0 && scale >= -22) {
        value = double(mantissa) / kTens[-scale];
    } else {
        std::from_chars(text, end, value);
    }
    figures.cents = kx::rowOddsCents(value);
    return figures;
}

long long oddsCents(float odds) {
    if (tenWideOdds(odds)) return kx::rowOddsCents(kx::roundedRowOdds(kx::oddsFromSingle(odds)));
    if (wideOdds(odds)) return wideOddsFigures(odds).cents;
    return kx::rowOddsCents(rowOddsText(odds));
}

namespace {

// The offer's odds by cell code (serial * 4 + column - 1), so that a row of
// cells is priced by one look-up a cell; a code whose cell makes its row 0
// (an unknown serial, an index beyond the table) is marked so.
struct CodeOdds {
    std::vector<float> odds;
    std::vector<unsigned char> priced;
    explicit CodeOdds(const kx::OddsTable& table) {
        const std::size_t codes = std::size_t(kx::kMaxSerial + 1) * 4;
        odds.assign(codes, 0.0f);
        priced.assign(codes, 0);
        for (std::size_t code = 0; code < codes; ++code) {
            const int serial = kx::KeyRows::codeSerial(quint16(code));
            const std::size_t index = std::size_t(3 * (serial - 1) + kx::KeyRows::codeColumn(quint16(code)));
            if (!kx::isKnownSerial(serial) || index >= table.size()) continue;
            odds[code] = table[index];
            priced[code] = 1;
        }
    }
    // spreadRowOdds of the row with these codes
    float rowOdds(std::span<const quint16> codes) const {
        float product = 1;
        for (const quint16 code : codes) {
            if (code >= priced.size() || !priced[code]) return 0;
            product = float(double(product) * double(odds[code]));
        }
        return product;
    }
};

}  // namespace

RowPrices priceRows(const kx::KeyRows& rows, const kx::OddsTable& odds, const Poll& poll) {
    RowPrices prices;
    const std::size_t n = std::size_t(rows.count());
    kx::reserveLarge(prices.odds, n);
    kx::reserveLarge(prices.cents, n);
    const CodeOdds codeOdds(odds);
    const std::span<const quint16> uniform = rows.uniformCellCodes();
    const std::size_t length = rows.rowLength();
    std::vector<kx::KeyCell> cells;
    for (std::size_t i = 0; i < n; ++i) {
        const int row = int(i);
        float o = 0;
        if (!uniform.empty()) {
            o = codeOdds.rowOdds(uniform.subspan(i * length, length));
        } else if (const std::span<const quint16> codes = rows.plainCellCodes(row); !codes.empty()) {
            o = codeOdds.rowOdds(codes);
        } else if (rows.holdsCells(row) && !rows.marked(row)) {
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
    if ((spread.refusal = kx::stakeFileRefusal(spread.run, rows, kx::MarkedRows::Written, poll))) return spread;
    if (poll) poll();  // the check went over every row, and so does the file
    spread.written = kx::writeStakeFile(optiPath, spread.run, rows, poll, kx::MarkedRows::Written);
    if (!spread.written) spread.refusal = kx::stakeFileFailed(optiPath);
    return spread;
}

Spread spreadStakes(const kx::KeyRows& rows, const std::vector<long long>& cents, double multiplier,
                    const QString& optiPath, const Poll& poll) {
    if (std::optional<kx::Message> refusal = zeroOddsRefusal(cents)) return Spread{{}, std::move(refusal), false};
    kx::StakeRun run = kx::optimiseStakes(cents, multiplier, kx::StakeHalving::Never, poll);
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

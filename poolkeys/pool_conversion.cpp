#include "poolkeys/pool_conversion.h"

#include <algorithm>
#include <cmath>

#include "common/key_file.h"
#include "common/numbers.h"
#include "common/text_file.h"

namespace poolkeys {

namespace {

kx::Message refusal(const QString& text) { return kx::critical(text, kTitle); }

// The cells in event order, then letter, each with its blank.
QString joinCells(QStringList cells) {
    std::sort(cells.begin(), cells.end());
    return cells.join(QString());
}

// A serial of the offer, or nothing: a number outside 1..999 or with a
// fraction would not be written as three digits.
std::optional<int> serialOf(double value) {
    if (value < 1 || value > 999 || value != std::floor(value)) return std::nullopt;
    return int(value);
}

}  // namespace

Conversion positionModeKey(PoolTable& table) {
    Conversion out;
    std::vector<int> serials;
    for (int r = 1; r <= kPositions; ++r) {
        const std::optional<double> v = cellValue(table.at(r, kMszColumn));
        if (v && *v == 0) break;
        if (table.at(r, kFirstKeyColumn).isEmpty()) {
            out.refusal = refusal(QStringLiteral("Hibás MSZ-mérkőzés sorszám a") + kx::SignForm(r) +
                                  QStringLiteral(" pozícióban !"));
            return out;
        }
        const std::optional<int> serial = v ? serialOf(*v) : std::nullopt;
        if (!serial) {
            out.refusal = positionMessage(r);
            return out;
        }
        serials.push_back(*serial);
    }
    if (table.at(1, kFirstKeyColumn).isEmpty()) {
        out.silent = true;
        return out;
    }
    std::vector<int> all;
    for (int r = 1; r <= kPositions; ++r) {
        const std::optional<double> v = cellValue(table.at(r, kMszColumn));
        if (v && *v == 0) {
            if (!table.at(r, kFirstKeyColumn).isEmpty()) {
                out.refusal = refusal(QStringLiteral("Hibás mérkőzésszám a") + kx::SignForm(r) +
                                      QStringLiteral(" pozícióban !"));
                return out;
            }
            continue;
        }
        const std::optional<int> serial = v ? serialOf(*v) : std::nullopt;
        if (!serial) {
            out.refusal = positionMessage(r);
            return out;
        }
        all.push_back(*serial);
    }
    if (all.empty()) {
        out.silent = true;
        return out;
    }
    std::sort(all.begin(), all.end());
    if (std::adjacent_find(all.begin(), all.end()) != all.end()) {
        out.refusal = sameEventsMessage();
        return out;
    }

    const int n = int(serials.size());
    out.poolRowCount = table.poolRowCount();
    // The serials differ, so every row's cells stand in one order, that of
    // the serials (the text order of "sss:L " cells): each position's place
    // in the row is found once and its cell written there.
    std::vector<int> byEvent(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) byEvent[std::size_t(i)] = i;
    std::sort(byEvent.begin(), byEvent.end(),
              [&](int a, int b) { return serials[std::size_t(a)] < serials[std::size_t(b)]; });
    std::vector<std::size_t> placeOf(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) placeOf[std::size_t(byEvent[std::size_t(i)])] = std::size_t(i);
    out.lines.reserve(std::size_t(out.poolRowCount), std::size_t(n));
    std::vector<kx::KeyCell> row(static_cast<std::size_t>(n));
    bool faulty = false;
    for (int k = 0; k < out.poolRowCount; ++k) {
        for (int r = 1; r <= n; ++r) {
            QString& cell = table.at(r, kFirstKeyColumn + k);
            const int column = tipColumn(cell);
            if (column == 0) {
                cell = QStringLiteral("?");
                faulty = true;
                continue;
            }
            row[placeOf[std::size_t(r - 1)]] = {qint16(serials[std::size_t(r - 1)]), qint8(column)};
        }
        if (!faulty) out.lines.appendRow(row, false);
    }
    if (faulty) {
        out.lines.clear();
        out.refusal = refusal(QStringLiteral("Hibás tippelés van a kulcsban !") + kx::CR +
                              QStringLiteral("? -jel jelöli, javítsa ki és mentse újra !"));
    }
    return out;
}

Conversion pairingModeKey(const PoolTable& table, const Pairing& pairing) {
    Conversion out;
    out.poolRowCount = table.poolRowCount();
    int n = 0;
    while (n < kPositions && !table.at(n + 1, kFirstKeyColumn).isEmpty()) ++n;
    static constexpr char16_t kLetters[] = u" HDV";
    QStringList lines;
    for (int k = 0; k < out.poolRowCount; ++k) {
        QStringList cells;
        for (int r = 1; r <= n; ++r) {
            // no trimming: a tip with a blank is no tip
            const QString& tip = table.at(r, kFirstKeyColumn + k);
            const int code = tipCode(tip);
            if (code == 0) {
                out.refusal = refusal(QStringLiteral("Hibás tipp megadás (1,x,2 lehet csak) !"));
                return out;
            }
            const int e = pairing.events[std::size_t(r)][std::size_t(code)];
            const int outcome = pairing.outcomes[std::size_t(r)][std::size_t(code)];
            if (e == 0) {
                out.refusal = refusal(QStringLiteral("Hibás -> 0 esemény sorszám megadás !") + kx::CR +
                                      QStringLiteral("sor; H=1,D=2,V=3") + QStringLiteral("  hiba: ") +
                                      kx::SignForm(r) + QStringLiteral(" ;") + kx::SignForm(code));
                return out;
            }
            // an event without its outcome would give a cell with no pick letter
            if (outcome < 1 || outcome > 3 || e > 999) {
                out.refusal = refusal(QStringLiteral("Nincs miden párosításhoz TIPP kijelölve !"));
                return out;
            }
            cells.append(kx::pickCell(e, QChar(kLetters[outcome])));
        }
        std::sort(cells.begin(), cells.end());
        for (int i = 0; i + 1 < cells.size(); ++i)
            if (cells[i].left(3) == cells[i + 1].left(3)) {
                out.refusal = refusal(QStringLiteral("Átfedő eseményszámok !") + kx::CR + QStringLiteral("sorok: ") +
                                      kx::SignForm(i + 1) + QStringLiteral(" ;") + kx::SignForm(i + 2));
                return out;
            }
        lines.append(joinCells(cells));
    }
    std::sort(lines.begin(), lines.end());
    for (const QString& line : lines) out.lines.addLine(line);
    return out;
}

}  // namespace poolkeys

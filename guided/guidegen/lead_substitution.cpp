#include "guided/guidegen/lead_substitution.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "common/text_file.h"
#include "guided/guidegen/odds_lists.h"

namespace guidegen {

namespace {

kx::Message rowFault(const QString& text, int i) { return kx::critical(text + kx::CR + kx::SignForm(i + 1), kTitle); }

QString choiceText(const QString& field) { return kx::trimBlanks(field).toUpper(); }

bool isPickLetter(const QString& s) {
    return s == QLatin1String("H") || s == QLatin1String("D") || s == QLatin1String("V");
}

// The serial a lead row names; 0 for anything but a whole number from 1 to
// 999, which fails the check (a fractional serial would be written rounded,
// the same event twice in a row).
int rowSerial(const LeadRow& row) {
    const double v = kx::Val(row.serial);
    return v >= 1 && v <= 999 && v == std::floor(v) ? int(v) : 0;
}

}  // namespace

std::optional<kx::Message> checkLeadSerials(std::span<const LeadRow> rows, int eventCount) {
    int previous = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int v = rowSerial(rows[i]);
        if (v == 0 || v > eventCount || v <= previous) return rowFault(QStringLiteral("Sorszám hiba !"), int(i));
        previous = v;
    }
    return std::nullopt;
}

std::optional<kx::Message> checkLeadPicks(std::span<const LeadRow> rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString l = choiceText(rows[i].lead), s = choiceText(rows[i].second), t = choiceText(rows[i].third);
        const bool ok = s != l && t != l && t != s && isPickLetter(l) && isPickLetter(s) &&
                        (isPickLetter(t) || t.isEmpty());
        if (!ok) return rowFault(QStringLiteral("Esemény tipus ( H,D,V ) hiba !"), int(i));
    }
    return std::nullopt;
}

QString rowText(const GuidedRow& row) { return kx::keyRowText(row.picks); }

std::optional<GuidedRow> guidedRow(QStringView codeText, std::span<const LeadRow> rows, const BaseKeyShape& shape) {
    const std::size_t n = std::min(rows.size(), std::size_t(std::clamp(shape.eventCount, 0, kMaxBaseEvents)));
    GuidedRow row;
    for (std::size_t i = 0; i < n; ++i) {
        // the digit of abstract event i + 1 with its blank; 0 past the text's end
        const double k = kx::Val(codeText.mid(qsizetype(2 * i), 2));
        const QString* choice = k == 1 ? &rows[i].lead : k == 2 ? &rows[i].second : k == 3 ? &rows[i].third : nullptr;
        if (!choice) continue;
        const QString letter = choiceText(*choice);
        // a bet on an empty third choice has no pick: the row cannot be played
        if (letter.isEmpty()) return std::nullopt;
        row.picks.push_back({rowSerial(rows[i]), letter.front()});
    }
    if (row.picks.empty() || int(row.picks.size()) != shape.rowCells) return std::nullopt;
    return row;
}

std::variant<kx::Message, Substitution> substituteLeads(const BaseKeyShape& shape, int eventCount,
                                                        const LeadRows& leads, const QString& appFolder,
                                                        std::span<const float> odds) {
    if (shape.eventCount <= 0) return kx::critical(QStringLiteral("Először alapkulcs választás !"), kTitle);
    const auto rows = leads.rows().first(std::size_t(std::min(shape.eventCount, kLeadRowCount)));
    if (auto fault = checkLeadSerials(rows, eventCount)) return *fault;
    if (auto fault = checkLeadPicks(rows)) return *fault;

    Substitution result;
    const auto codes = readBaseCodeFile(kx::fileInFolder(appFolder, kBaseCodeFileName));
    if (!codes) {
        result.failure = kx::critical(QStringLiteral("Rendszer hiba ?!"), kTitle);
        return result;
    }
    for (const QString& code : *codes) {
        if (auto row = guidedRow(code, rows, shape)) {
            row->rowOdds = rowOdds(row->picks, odds);
            result.rows.push_back(std::move(*row));
        }
    }
    return result;
}

}  // namespace guidegen

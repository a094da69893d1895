#include "guided/guidegen/lead_substitution.h"

#include <algorithm>
#include <QFile>
#include <array>
#include <cmath>

#include "common/items.h"
#include "common/numbers.h"
#include "common/offer_files.h"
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

namespace {

// "bkulcs.txt" as text. A file of plain ASCII, as the base keys' codes are,
// reads the same in code page 1250 as in Latin-1, whose conversion is a
// widening of bytes; anything else goes through the code page.
std::optional<QString> readCodeText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    return ascii ? QString::fromLatin1(bytes) : kx::fromCp1250(bytes);
}

// The choice the two characters of a code's event name (its digit and
// blank): 1 to 3, or 0 for any other number. The common forms are read at
// once, the rest as Val reads them.
int codeChoice(QStringView text) {
    if (text.isEmpty()) return 0;
    const char16_t a = text[0].unicode();
    if (a >= u'0' && a <= u'3' && (text.size() == 1 || text[1] == u' ')) return a - u'0';
    const double v = kx::Val(text);
    return v == 1 ? 1 : v == 2 ? 2 : v == 3 ? 3 : 0;
}

// What choice k (1 to 3) of one lead row adds to a row: its cell, or no
// cell when the choice is empty, and its odds.
struct Choice {
    kx::KeyCell cell;
    bool empty = true;
    float odds = 0;
};

}  // namespace

std::variant<kx::Message, Substitution> substituteLeads(const BaseKeyShape& shape, int eventCount,
                                                        const LeadRows& leads, const QString& appFolder,
                                                        std::span<const float> odds, kx::KeyRows& rows) {
    if (shape.eventCount <= 0) return kx::critical(QStringLiteral("Először alapkulcs választás !"), kTitle);
    const auto leadRows = leads.rows().first(std::size_t(std::min(shape.eventCount, kLeadRowCount)));
    if (auto fault = checkLeadSerials(leadRows, eventCount)) return *fault;
    if (auto fault = checkLeadPicks(leadRows)) return *fault;

    Substitution result;
    rows.clear();
    const auto text = readCodeText(kx::fileInFolder(appFolder, kBaseCodeFileName));
    if (!text) {
        result.failure = kx::critical(QStringLiteral("Rendszer hiba ?!"), kTitle);
        return result;
    }
    const std::size_t n = std::min(leadRows.size(), std::size_t(std::clamp(shape.eventCount, 0, kMaxBaseEvents)));
    std::array<std::array<Choice, 4>, kMaxBaseEvents> choices{};
    for (std::size_t i = 0; i < n; ++i) {
        const int serial = rowSerial(leadRows[i]);
        const QString* texts[] = {&leadRows[i].lead, &leadRows[i].second, &leadRows[i].third};
        for (int k = 1; k <= 3; ++k) {
            const QString letter = choiceText(*texts[k - 1]);
            Choice& c = choices[i][std::size_t(k)];
            if (letter.isEmpty()) continue;
            const int column = letterCode(letter.front());
            const int index = kx::cellIndex(serial, column);
            const bool inTable = serial >= 1 && column > 0 && std::size_t(index) < odds.size();
            c = {{qint16(serial), qint8(column)}, false, inTable ? odds[std::size_t(index)] : 0.0f};
        }
    }

    kx::ItemReader reader(*text);
    QStringView code;
    std::array<kx::KeyCell, kMaxBaseEvents> cells{};
    while (reader.readTextView(code)) {
        std::size_t count = 0;
        float product = 1;
        bool playable = true;
        for (std::size_t i = 0; i < n && playable; ++i) {
            const qsizetype at = qsizetype(2 * i);
            const int k = at < code.size() ? codeChoice(code.mid(at, 2)) : 0;
            if (k == 0) continue;
            const Choice& c = choices[i][std::size_t(k)];
            // a bet on an empty third choice has no pick: the row cannot be played
            if (c.empty) playable = false;
            cells[count++] = c.cell;
            product *= c.odds;
        }
        if (!playable || count == 0 || int(count) != shape.rowCells) continue;
        rows.appendRow(std::span(cells.data(), count), false);
        result.rowOdds.push_back(product);
    }
    rows.tellAppended();
    return result;
}

}  // namespace guidegen

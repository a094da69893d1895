#include "offerentry/manual_offer.h"

#include <algorithm>

#include "common/numbers.h"
#include "common/text_file.h"
#include "offerentry/messages.h"

namespace offerentry {

QString committedCellText(int col, const QString& text) {
    if (col == 1) return kx::Format(kx::Val(text), u"00000");
    if (col == 2) return text;
    return kx::Format(kx::Val(text), u"0.00");
}

int filterEntryKey(int col, const QString& text, int a, int decimalChar) {
    if (a == 13 || col == 2) return a;
    if (a == 44) a = 46;
    if (text.size() >= 5 && a != 8) return 0;
    const bool digit = a >= '0' && a <= '9';
    if (!digit && a != 8 && a != decimalChar) return 0;
    return a;
}

int gridStartCharacter(int col, int code) {
    if (code >= 96 && code <= 105) return code - 48;
    if (code >= 48 && code <= 57) return code;
    if (col != 2) return 0;
    // the keys that carry their character in their code: space and letters;
    // other keys of a national keyboard give no code here
    if (code == 32 || (code >= 65 && code <= 90)) return code;
    return 0;
}

QString gridStartText(int col, int keyAscii) {
    if (keyAscii >= '0' && keyAscii <= '9') return QString(QChar(keyAscii));
    if (col != 2 || keyAscii < 32 || keyAscii > 255) return {};
    return kx::fromCp1250(QByteArray(1, char(keyAscii))).toUpper();
}

EntryCell commitMove(EntryCell c, int moveCol, int moveRow) {
    if (moveCol == 1) c.col = std::min(c.col + 1, kEntryCols);
    if (moveCol == 2) c.col = std::max(c.col - 1, 1);
    if (moveRow == 1) c.row = std::min(c.row + 1, kEntryRows);
    if (moveRow == 2) c.row = std::max(c.row - 1, 1);
    return c;
}

EntryCell cellAfterEnter(int row, int currentCol) {
    EntryCell next{row, currentCol + 1};
    if (next.col > kEntryCols) {
        next.col = 1;
        next.row = std::min(row + 1, kEntryRows);
    }
    return next;
}

namespace {

using kx::critical;

QString rowMention(int row) { return kx::CR + kx::SignForm(row) + QStringLiteral(". sorban"); }

}  // namespace

SaveCheck checkEntryRows(const std::vector<EntryRow>& rows) {
    SaveCheck check;
    std::vector<bool> seen(std::size_t(kx::kIdentifierRange), false);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const EntryRow& row = rows[i];
        const int gridRow = int(i) + 1;
        const double value = kx::Val(row.cell(1));
        if (value == 0) continue;
        // a pasted identifier passes no key filter; the files hold five digits
        if (!(value >= 0.5 && value < kx::kIdentifierRange - 0.5)) {
            check.refusal = critical(QStringLiteral("Hibás azonositó: ") + row.cell(1) + rowMention(gridRow));
            check.events.clear();
            return check;
        }
        const long long id = kx::RoundBankers(value);
        if (seen[std::size_t(id)]) {
            check.refusal = critical(QStringLiteral("Dupla azonositó: ") + row.cell(1));
            check.events.clear();
            return check;
        }
        seen[std::size_t(id)] = true;
        const float home = float(kx::Val(row.cell(3)));
        const float draw = float(kx::Val(row.cell(4)));
        const float away = float(kx::Val(row.cell(5)));
        if (double(home) + double(draw) + double(away) == 0) {
            check.refusal = critical(QStringLiteral("Minimum egy *oddsot* meg kell adni!") + rowMention(gridRow));
            check.events.clear();
            return check;
        }
        check.events.push_back({kx::identifierText(id), row.cell(2), home, draw, away});
    }
    return check;
}

namespace {

// Our own programme lines end in five blanks and "*" and carry the odds one
// blank apart, so an odds of 10 or more shifts the fields after it: they are
// read as fields. Other lines (teletext lines kept by pagereader) carry them
// in the fixed columns 20, 25 and 30.
std::array<QString, 3> oddsFields(const QString& t) {
    if (t.endsWith(QLatin1String("     *"))) {
        const QStringList fields = t.mid(19).split(u' ', Qt::SkipEmptyParts);
        std::array<QString, 3> out;
        for (std::size_t k = 0; k < 3 && qsizetype(k) < fields.size(); ++k) out[k] = fields[qsizetype(k)];
        return out;
    }
    return {t.mid(19, 4), t.mid(24, 5), t.mid(29, 5)};
}

}  // namespace

std::vector<EntryRow> reloadEntryRows(const QStringList& programme, const QStringList& identifiers) {
    const int count = int(std::min<qsizetype>(identifiers.size(), kEntryRows));
    std::vector<float> expected(std::size_t(count), 0.0f);
    for (int r = 0; r < count; ++r) expected[std::size_t(r)] = float(kx::Val(identifiers[r].right(5)));

    std::vector<EntryRow> rows;
    for (const QString& line : programme) {
        if (int(rows.size()) >= count) break;
        const QString t = kx::trimBlanks(line);
        const QString head = t.left(5);
        if (!kx::IsNumber(head) || float(kx::Val(head)) != expected[rows.size()]) continue;
        const std::array<QString, 3> odds = oddsFields(t);
        EntryRow row;
        row.cells[0] = head;
        row.cells[1] = t.mid(6, 12);
        for (std::size_t k = 0; k < 3; ++k) row.cells[k + 2] = kx::Format(kx::Val(odds[k]), u"0.00");
        rows.push_back(row);
    }
    return rows;
}

kx::Message savedMessage() { return notice(QStringLiteral("Az állományok mentése megtörtént!")); }

}  // namespace offerentry

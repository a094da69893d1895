#include "yieldtune/offer_rows.h"

#include <array>

#include "common/numbers.h"
#include "common/text_file.h"

namespace yieldtune {

namespace {

const QString kLink = QStringLiteral("ÖSSZES FOGADÁS");
const QString kHour = QStringLiteral(" óra ");

// A line as the rules leave it: empty when it gives no row.
QString cleanedLine(const QString& line) {
    QString s = kx::trimBlanks(line);
    if (s.endsWith(kLink)) {
        s.chop(kLink.size());
        while (s.endsWith(u' ')) s.chop(1);
    }
    // a line that begins with a time of day
    if (s.size() > 8) {
        for (int p = 1; p <= 8; ++p)
            if (QStringView(s).mid(p - 1).startsWith(kHour)) return {};
    }
    // a time of day at the end: the hour before " óra " and all after it go
    if (s.size() > 20) {
        const int length = int(s.size());
        for (int p = length - 5; p >= std::max(1, length - 25); --p) {
            if (QStringView(s).mid(p - 1).startsWith(kHour)) {
                s = kx::trimBlanks(s.left(std::max(0, p - 3)));
                break;
            }
        }
    }
    if (s.startsWith(QStringLiteral("Időpont"))) return {};
    return s;
}

}  // namespace

bool separatesCells(QChar c) { return c == u' ' || c == u'\t' || c == QChar(0x00A0); }

QStringList clipboardRows(const QString& text, int lastNumber) {
    QStringList rows;
    int n = lastNumber;
    QString line;
    const QString all = text + u'\r';
    for (const QChar c : all) {
        if (c == u'\n') continue;
        if (c != u'\r') {
            line.append(c);
            continue;
        }
        if (!line.isEmpty() && kx::trimBlanks(line) != QLatin1String("&nbsp;")) {
            ++n;
            const QString cleaned = cleanedLine(line);
            if (!cleaned.isEmpty()) rows.append(kx::Format(double(n), u"000") + QStringLiteral("  ") + cleaned);
        }
        line.clear();
    }
    return rows;
}

RowOdds readRowOdds(const QString& row) {
    RowOdds odds;
    odds.serial = int(kx::Val(kx::trimBlanks(row).left(4)));
    const int length = int(row.size());
    // A table copied off a page often ends a row with a tab or a no-break
    // space after its last cell: that is no empty number.
    int end = length;
    while (end > 0 && (row[end - 1] == u'\t' || row[end - 1] == QChar(0x00A0))) --end;
    std::array<int, 3> blank{0, 0, 0};  // b1 nearest the end
    int found = 0;
    for (int i = end; i >= 1; --i) {
        const QChar c = row[i - 1];
        if (separatesCells(c)) {
            if (found < 3) blank[std::size_t(found++)] = i;
        } else if (!(c.isDigit() && c.unicode() < 128) && c != u',' && c != u'.') {
            break;
        }
    }
    const auto number = [&](int from, int to) {  // the text strictly between two positions
        QString t = row.mid(from, to - from - 1);
        t.replace(u',', u'.');
        return float(kx::Val(t));
    };
    float first = 0, middle = 0, last = 0;
    if (found >= 1) last = number(blank[0], end + 1);
    if (found >= 2) middle = number(blank[1], blank[0]);
    if (found >= 3) first = number(blank[2], blank[1]);
    odds.home = first;
    odds.draw = middle;
    odds.away = last;
    if (odds.home == 0) {
        odds.home = middle;
        odds.draw = 0;
    }
    odds.textEnd = found >= 3 ? blank[2] : length + 1;
    return odds;
}

OddsCellTexts oddsCellTexts(const RowOdds& odds) {
    OddsCellTexts t{kx::Format(odds.home, u"0.00"), kx::Format(odds.draw, u"0.00"), kx::Format(odds.away, u"0.00")};
    const QString zero = QStringLiteral("0.00");
    if (t.home == zero) t.home.clear();
    if (t.draw == zero) t.draw.clear();
    if (t.away == zero && odds.draw == 0 && odds.away == 0) t.away.clear();
    return t;
}

QStringList renumberedRows(const QStringList& rows) {
    QStringList out;
    out.reserve(rows.size());
    for (qsizetype p = 0; p < rows.size(); ++p)
        out.append(kx::Format(double(p + 1), u"000") + kx::trimBlanks(rows[p]).mid(3));
    return out;
}

}  // namespace yieldtune

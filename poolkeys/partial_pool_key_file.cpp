#include "poolkeys/partial_pool_key_file.h"

#include <cmath>

#include "common/items.h"
#include "common/numbers.h"
#include "common/text_file.h"

namespace poolkeys {

namespace {

constexpr int kCellWidth = 5;

kx::Message refusal(const QString& text) { return kx::critical(text, kTitle); }

// A line as one text item: the text between its quotes, or the line itself.
QString lineItem(const QString& line) {
    if (!line.startsWith(u'"')) return line;
    const qsizetype close = line.indexOf(u'"', 1);
    return close < 0 ? line.mid(1) : line.mid(1, close - 1);
}

QString tipAt(const QString& item, int i) {
    const qsizetype at = qsizetype(kCellWidth) * i + 3;
    return at < item.size() ? QString(item[at]) : QString();
}

}  // namespace

kx::Message faultyTipsMessage() {
    return refusal(QStringLiteral("Hibás tippelés van a kulcsban !") + kx::CR +
                   QStringLiteral("? -jel jelöli, javítsa ki és mentse újra !"));
}

LoadedPartialKey readPartialKey(const QStringList& lines) {
    LoadedPartialKey key;
    const QString first = lines.isEmpty() ? QString() : lineItem(lines.front());
    const int n = int((first.size() + 1) / kCellWidth);
    if (first.size() < 3 || first[2] != u':' || n > kPositions) {
        key.message = refusal(QStringLiteral("Hibás részkulcs formátum !"));
        return key;
    }
    for (int i = 0; i < n; ++i) key.positions.append(first.mid(kCellWidth * i, 2));
    for (int l = 0; l < lines.size(); ++l) {
        const QString item = lineItem(lines[l]);
        if (l > 0 && lines[l] == lines[l - 1]) continue;
        if (int(key.rows.size()) == kKeyColumns) {
            key.message = refusal(QStringLiteral("Maximum 1000 soros részkulcs tölthető be !"));
            key.poolRowCount = kKeyColumns;
            return key;
        }
        QStringList tips;
        for (int i = 0; i < n; ++i) tips.append(tipAt(item, i));
        key.rows.push_back(std::move(tips));
    }
    key.poolRowCount = int(key.rows.size());
    key.whole = true;
    return key;
}

std::optional<LoadedPartialKey> readPartialKeyFile(const QString& path, kx::ReadFailure* failure) {
    const std::optional<QStringList> lines = kx::readLines(path, failure);
    if (!lines) return std::nullopt;
    return readPartialKey(*lines);
}

void putPartialKey(PoolTable& table, const LoadedPartialKey& key) {
    for (int i = 0; i < key.positions.size(); ++i) table.at(i + 1, kMszColumn) = key.positions[i];
    for (std::size_t k = 0; k < key.rows.size(); ++k)
        for (int i = 0; i < key.rows[k].size(); ++i) table.at(i + 1, kFirstKeyColumn + int(k)) = key.rows[k][i];
}

PartialKeySave partialKeyLines(const PoolTable& table) {
    PartialKeySave save;
    const kx::Message badPosition = refusal(QStringLiteral("Hibás MSZ-mérkőzés sorszám !"));
    std::vector<int> positions;
    for (int r = 1; r <= kPositions; ++r) {
        const double v = cellValue(table.at(r, kMszColumn)).value_or(1e9);
        if (v == 0) break;
        if (table.at(r, kFirstKeyColumn).isEmpty()) {
            save.refusal = badPosition;
            return save;
        }
        positions.push_back(v > 99 || v < -99 ? 99 : int(std::lround(v)));
    }
    const int m = int(positions.size());
    if (m < kPositions && !table.at(m + 1, kFirstKeyColumn).isEmpty()) {
        save.refusal = refusal(QStringLiteral("Hibás MSZ-mérkőzés sorszám, vagy nem részkulcs !"));
        return save;
    }
    for (int i = 0; i < m; ++i)
        if (positions[std::size_t(i)] > kPositions || positions[std::size_t(i)] < 1 ||
            (i + 1 < m && positions[std::size_t(i)] >= positions[std::size_t(i + 1)])) {
            save.refusal = badPosition;
            return save;
        }
    if (table.at(1, kFirstKeyColumn).isEmpty()) return save;
    for (int k = 0; k < kKeyColumns && !table.at(1, kFirstKeyColumn + k).isEmpty(); ++k) {
        QString row;
        for (int i = 0; i < m; ++i) {
            QString tip = kx::trimBlanks(table.at(i + 1, kFirstKeyColumn + k)).toLower();
            if (tip.isEmpty() || tip == u"?") {
                tip = QStringLiteral("?");
                save.marked.emplace_back(i + 1, kFirstKeyColumn + k);
            }
            row += kx::Format(double(positions[std::size_t(i)]), u"00") + u':' + tip + u' ';
        }
        // a row holding a double quote goes bare, as a line is read whole unless
        // it opens a quote: between quotes it would end at that tip
        save.lines.append(row.contains(u'"') ? row : kx::ItemLine().text(row).str());
    }
    return save;
}

}  // namespace poolkeys

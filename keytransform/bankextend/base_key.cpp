#include "keytransform/bankextend/base_key.h"

#include <algorithm>
#include <numeric>

#include "common/items.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "keytransform/bankextend/row_order.h"

namespace bankextend {

namespace {

int columnOf(QChar letter) {
    switch (letter.unicode()) {
        case u'H': return 1;
        case u'D': return 2;
        case u'V': return 3;
        default: return 0;
    }
}

void markRow(BaseKey& key, std::span<const kx::KeyCell> cells) {
    for (const kx::KeyCell& c : cells) {
        if (!kx::isKnownSerial(c.serial)) continue;  // names no event: marks nothing
        key.flags[std::size_t(kx::cellIndex(c.serial, c.column))] = 1;
    }
}

}  // namespace

void BaseKey::clear() {
    rows.clear();
    std::fill(flags.begin(), flags.end(), qint16(0));
    lastRowCells = 0;
}

int BaseKey::markedCells(int cellCount) const {
    const int last = std::min(cellCount, int(flags.size()) - 1);
    return int(std::count(flags.begin() + 1, flags.begin() + 1 + std::max(last, 0), qint16(1)));
}

kx::Message loadProblemMessage(LoadProblem problem) {
    if (problem == LoadProblem::NotAKeyRow)
        return kx::critical(QStringLiteral("Hibás kulcsformátun !"), QStringLiteral("KALVEX'99"));
    return kx::critical(QStringLiteral("Hibás kulcs formátum !"));
}

std::optional<std::vector<kx::KeyCell>> rowCells(QStringView row) {
    // the count rounded, halves to even: with or without its last blank a row
    // has the same cells
    const auto n = kx::RoundBankers((double(row.size()) + 1.0) / kx::kPickCellWidth);
    std::vector<kx::KeyCell> cells;
    cells.reserve(std::size_t(n));
    for (qsizetype j = 0; j < n; ++j) {
        const qsizetype p = j * kx::kPickCellWidth;
        const QStringView serialText = row.mid(p, std::min<qsizetype>(3, std::max<qsizetype>(row.size() - p, 0)));
        if (!kx::IsNumber(serialText)) return std::nullopt;
        const double value = kx::Val(serialText);
        // a fraction or a sign is no serial either
        const auto serial = kx::CheckedRound(value, 0, kx::kMaxSerial);
        if (!serial || double(*serial) != value) return std::nullopt;
        const int column = p + 4 < row.size() ? columnOf(row[p + 4]) : 0;
        if (column == 0) return std::nullopt;
        cells.push_back({qint16(*serial), qint8(column)});
    }
    return cells;
}

LoadedBaseKey baseKeyFromItems(QStringList items) {
    LoadedBaseKey loaded;
    for (const QString& item : items) {
        if (!kx::hasKeyRowFormat(item)) {
            loaded.problem = LoadProblem::NotAKeyRow;
            return loaded;
        }
    }
    RowTable table;
    table.reserve(std::size_t(items.size()), items.isEmpty() ? 0 : std::size_t(kx::cellCount(items.front())));
    for (const QString& item : items) {
        auto cells = rowCells(item);
        if (!cells) {
            loaded.problem = LoadProblem::BadCell;
            return loaded;
        }
        table.add(*cells, item.size() % kx::kPickCellWidth == 0);
    }
    items.clear();
    BaseKey& key = loaded.key;
    table.appendInTextOrder(key.rows);
    for (int i = 0; i < table.count(); ++i) markRow(key, table.cells(i));
    // the last row of the list, in its text order
    if (!key.empty()) key.lastRowCells = kx::cellCount(key.rows.line(key.rows.count() - 1));
    return loaded;
}

std::optional<LoadedBaseKey> loadBaseKey(const QString& path) {
    auto content = kx::readTextFile(path);
    if (!content) return std::nullopt;
    kx::ItemReader reader(std::move(*content));
    QStringList items;
    QString item;
    while (reader.readText(item)) items.append(item);
    return baseKeyFromItems(std::move(items));
}

void takeRows(BaseKey& key, const kx::KeyRows& rows) {
    key.clear();
    RowTable table;
    table.reserve(std::size_t(rows.count()), rows.count() > 0 ? rows.cells(0).size() : 0);
    for (int i = 0; i < rows.count(); ++i) table.add(rows.cells(i), true);
    table.appendInTextOrder(key.rows);
    for (int i = 0; i < table.count(); ++i) markRow(key, table.cells(i));
    // the last row as the rows were given, not as they now stand
    if (table.count() > 0) key.lastRowCells = int(table.cells(table.count() - 1).size());
}

}  // namespace bankextend

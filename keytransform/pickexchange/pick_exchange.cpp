#include "keytransform/pickexchange/pick_exchange.h"

#include <QStringView>
#include <algorithm>
#include <unordered_set>

#include "common/key_file.h"
#include "common/largest_key.h"
#include "common/numbers.h"
#include "common/text_file.h"

namespace pickexchange {

namespace {

const QString kExchangeTitle = QStringLiteral("KALVEX csere");
constexpr int kMaxRowCells = 14;

int cellIndex(int serial, int column) { return 3 * (serial - 1) + column; }

// A line of the key file as one item: blanks off, the quotes round it off,
// and a comma ends it.
QString keyItem(const QString& line) {
    QString item = kx::trimBlanks(line);
    if (item.startsWith(u'"')) {
        const qsizetype close = item.indexOf(u'"', 1);
        item = close < 0 ? item.mid(1) : item.mid(1, close - 1);
    } else {
        const qsizetype comma = item.indexOf(u',');
        if (comma >= 0) item = kx::trimBlanks(item.left(comma));
    }
    return item;
}

// The serial of cell j, when its three characters are a number.
std::optional<int> serialOf(QStringView row, int j) {
    const QStringView digits = row.mid(6 * j, 3).trimmed();
    if (digits.isEmpty() || !kx::IsNumber(digits)) return std::nullopt;
    const auto value = kx::CheckedTrunc(kx::Val(digits), -999999, 999999);
    if (!value) return std::nullopt;
    return int(*value);
}

// A cell of a new row: blanks off both ends.
QString cellOf(QStringView row, int j) { return row.mid(6 * j, 6).trimmed().toString(); }

// The cells of a new row in text order, each with its blank; false when two
// cells stand on one event.
struct NewRow {
    QString text;
    int cells = 0;
    bool twoOfOneEvent = false;
};

NewRow joinCells(std::vector<QString>& cells) {
    std::sort(cells.begin(), cells.end());
    NewRow row;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0 && QStringView(cells[i]).left(3) == QStringView(cells[i - 1]).left(3)) row.twoOfOneEvent = true;
        row.text += cells[i];
        row.text += u' ';
    }
    row.cells = kx::cellCount(row.text);
    return row;
}

}  // namespace

QString pickText(int serial, int column) {
    static const QChar letters[] = {u'H', u'H', u'D', u'V'};
    return kx::pickCell(serial, letters[std::clamp(column, 0, 3)]).left(5);
}

int pickColumn(QChar letter) {
    if (letter == u'D') return 2;
    if (letter == u'V') return 3;
    return 1;
}

QStringList PickMarks::replacementTexts() const {
    QStringList texts;
    for (int i = 1; i <= cellCount() && i < kCellTable; ++i)
        if (replacement[i] == 1) texts << pickText((i - 1) / 3 + 1, i - 3 * ((i - 1) / 3));
    std::sort(texts.begin(), texts.end());
    return texts;
}

void PickMarks::clearExchangeMarks() {
    std::fill(swap.begin(), swap.end(), 0);
    std::fill(replacement.begin(), replacement.end(), 0);
    swapText.clear();
}

std::vector<PictureChange> clickCell(PickMarks& marks, int event, int column, float odds, bool swapMode) {
    if (event < 1 || event > marks.eventCount || column < 1 || column > 3 || odds == 0) return {};
    const int k = cellIndex(event, column);
    if (swapMode) {
        if (marks.keyPick[k] != 1) return {};
        if (marks.swap[k] == 1) {
            marks.swap[k] = 0;
            marks.swapText.clear();
            return {{k, CellPicture::KeyPick}};
        }
        std::vector<PictureChange> changes;
        marks.swap[k] = 1;
        const QString previous = marks.swapText.trimmed();
        if (!previous.isEmpty()) {
            const auto serial = serialOf(previous, 0);
            const int old = cellIndex(serial.value_or(0), pickColumn(previous.back()));
            if (old >= 1 && old < kCellTable && old != k) {
                marks.swap[old] = 0;
                changes.push_back({old, CellPicture::KeyPick});
            }
        }
        changes.push_back({k, CellPicture::Swap});
        marks.swapText = pickText(event, column);
        return changes;
    }
    if (marks.replacement[k] == 1) {
        marks.replacement[k] = 0;
        const CellPicture picture = marks.keyPick[k] == 0 ? CellPicture::None
                                    : marks.swap[k] == 1  ? CellPicture::Swap
                                                          : CellPicture::KeyPick;
        return {{k, picture}};
    }
    marks.replacement[k] = 1;
    const CellPicture picture =
        marks.keyPick[k] == 1 && marks.swap[k] == 1 ? CellPicture::SwapReplacement : CellPicture::Replacement;
    return {{k, picture}};
}

void decodeRows(const QStringList& rows, int eventCount, std::vector<qint16>& keyPick, std::vector<int>& events) {
    keyPick.assign(kCellTable, 0);
    std::vector<char> used(kx::kMaxSerial + 1, 0);
    for (const QString& row : rows) {
        const int cells = kx::cellCount(row);
        for (int j = 0; j < cells; ++j) {
            const int serial = serialOf(row, j).value_or(0);
            if (!kx::isKnownSerial(serial)) continue;
            used[serial] = 1;
            const int k = cellIndex(serial, pickColumn(row.size() > 6 * j + 4 ? row[6 * j + 4] : QChar()));
            if (k < kCellTable) keyPick[k] = 1;
        }
    }
    events.clear();
    for (int serial = 1; serial <= std::min(eventCount, kx::kMaxSerial); ++serial)
        if (used[serial]) events.push_back(serial);
}

std::optional<LoadedKey> loadExchangeKey(const QString& path, int eventCount, const QString& secondFormatTitle) {
    auto lines = kx::readLines(path);
    if (!lines) return std::nullopt;
    LoadedKey key;
    key.rows.reserve(lines->size());
    for (const QString& line : *lines) {
        QString item = keyItem(line);
        if (item.size() < 4 || item[3] != u':') {
            key.rows.clear();
            key.failure = kx::critical(QStringLiteral("Hibás kulcs-formátun !"), QStringLiteral("Dorvak-Soft/2010"));
            key.keyPick.assign(kCellTable, 0);
            return key;
        }
        key.rows << std::move(item);
    }
    const kx::Message badCell = kx::critical(QStringLiteral("Hibás kulcs formátum !"), secondFormatTitle);
    for (const QString& row : key.rows) {
        const int cells = kx::cellCount(row);
        bool good = cells >= 1;
        for (int j = 0; good && j < cells; ++j) good = serialOf(row, j).has_value();
        if (!good) {
            key.rows.clear();
            key.failure = badCell;
            key.keyPick.assign(kCellTable, 0);
            return key;
        }
    }
    decodeRows(key.rows, eventCount, key.keyPick, key.events);
    return key;
}

kx::Message twoPicksOfOneEvent() {
    return kx::critical(QStringLiteral("Hibás kijelölés - egy eseményből 2 odds !"), kExchangeTitle);
}
kx::Message moreThanFourteenEvents() {
    return kx::critical(QStringLiteral("Hibás kijelölés - több mint 14 esemény !"), kExchangeTitle);
}

Exchanged typeExchange(const QStringList& rows, const QString& swap, const QStringList& replacements, bool keepSwap) {
    Exchanged result;
    const QString swapPick = swap.trimmed();
    if (swapPick.isEmpty() || rows.isEmpty() || replacements.isEmpty()) return result;
    std::vector<QString> inserted;
    for (const QString& pick : replacements) inserted.push_back(pick.trimmed());
    // the kept swap pick counts as one more replacement pick for this run only
    if (keepSwap) inserted.push_back(swapPick);
    result.rows.reserve(rows.size());
    std::vector<QString> cells;
    for (const QString& loaded : rows) {
        const QString row = loaded.trimmed();
        const int count = kx::cellCount(row);
        cells.clear();
        for (int j = 0; j < count; ++j) {
            QString cell = cellOf(row, j);
            if (cell == swapPick) cells.insert(cells.end(), inserted.begin(), inserted.end());
            else cells.push_back(std::move(cell));
        }
        NewRow built = joinCells(cells);
        if (built.twoOfOneEvent) return {{}, twoPicksOfOneEvent()};
        if (built.cells > kMaxRowCells) return {{}, moreThanFourteenEvents()};
        result.rows << std::move(built.text);
    }
    std::sort(result.rows.begin(), result.rows.end());
    return result;
}

Exchanged columnExchange(const QStringList& rows, const QString& swap, const QStringList& replacements) {
    Exchanged result;
    const QString swapPick = swap.trimmed();
    if (swapPick.isEmpty() || rows.isEmpty() || replacements.isEmpty()) return result;
    std::vector<QString> sortedPicks;
    for (const QString& pick : replacements) sortedPicks.push_back(pick.trimmed());
    std::sort(sortedPicks.begin(), sortedPicks.end());
    // equal rows go as they come, so the passes never hold more than the result
    std::unordered_set<QString> seen;
    seen.reserve(std::size_t(rows.size()));
    std::vector<QString> cells;
    for (const QString& pick : sortedPicks) {
        for (const QString& loaded : rows) {
            const QString row = loaded.trimmed();
            const int count = kx::cellCount(row);
            cells.clear();
            for (int j = 0; j < count; ++j) {
                QString cell = cellOf(row, j);
                cells.push_back(cell == swapPick ? pick : std::move(cell));
            }
            NewRow built = joinCells(cells);
            if (built.cells > kMaxRowCells) return {{}, moreThanFourteenEvents()};
            if (built.twoOfOneEvent) return {{}, twoPicksOfOneEvent()};
            if (seen.insert(built.text).second && kx::exceedsLargestKey(qsizetype(seen.size())))
                return {{}, kx::largestKeyRefusal()};
        }
    }
    result.rows.reserve(qsizetype(seen.size()));
    for (const QString& row : seen) result.rows << row;
    std::sort(result.rows.begin(), result.rows.end());
    return result;
}

}  // namespace pickexchange

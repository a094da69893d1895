#include "common/key_list.h"

#include <algorithm>

#include "common/key_file.h"
#include "common/numbers.h"
#include "common/run_state.h"
#include "common/text_file.h"

namespace kx {

KeyListStatistics keyListStatistics(int count, QStringView firstLine, QStringView lastLine, QStringView mask) {
    KeyListStatistics s;
    s.count = QString::number(count);
    if (count <= 0) return s;
    if (IsNumber(firstLine)) s.minimum = Format(Val(firstLine) / count, mask);
    if (IsNumber(lastLine)) s.maximum = Format(Val(lastLine) / count, mask);
    return s;
}

// --- KeyList ---

void KeyList::clear() {
    sorted.clear();
    odds.clear();
    rows.clear();
}

void KeyList::addRow(std::span<const KeyCell> cells, double rowOdds, bool marked, bool trailingBlank) {
    rows.addRow(cells, marked, trailingBlank);
    odds.add(rowOdds);
    sorted.add(rowOdds);
}

void KeyList::reserve(std::size_t n, std::size_t cellsPerRow) {
    rows.reserve(std::size_t(rows.count()) + n, cellsPerRow);
    odds.reserve(std::size_t(odds.count()) + n);
    sorted.reserve(std::size_t(sorted.count()) + n);
}

void KeyList::rebuildSorted() { sorted.assign(odds.values()); }

void KeyList::setRowOddsForm(const RowOddsForm& form) {
    odds.setForm(form);
    sorted.setForm(form);
}

KeyListStatistics KeyList::statistics(QStringView mask) const {
    const int n = sorted.count();
    if (n == 0) return keyListStatistics(0, {}, {}, mask);
    return keyListStatistics(n, sorted.line(0), sorted.line(n - 1), mask);
}

bool deleteKeyRow(KeyList& list, int index) {
    if (index < 0 || index >= list.rows.count()) return false;
    list.rows.removeLine(index);
    if (index < list.odds.count()) list.odds.removeLine(index);
    list.rebuildSorted();
    return true;
}

namespace {

QStringView withoutMark(QStringView text, bool& marked) {
    marked = text.startsWith(kOverMaxMark);
    return marked ? text.mid(2) : text;
}

// The row text extended by one cell the way every row that is not held as
// cells is: blanks trimmed, the cell behind, five-character cells sorted as
// text and joined, each with its blank.
QString extendedText(QStringView row, const QString& cell) {
    const QString extended = trimBlanks(row.toString()) + u' ' + cell;
    const int n = cellCount(extended);
    QStringList cells;
    for (int j = 0; j < n; ++j) cells.append(cellText(extended, j));
    std::sort(cells.begin(), cells.end(), [](const QString& a, const QString& b) { return compareCp1250(a, b) < 0; });
    QString out;
    for (const QString& c : cells) out += c + u' ';
    return out;
}

}  // namespace

FixedPickResult extendByFixedPick(KeyList& list, const FixedPick& pick, const std::function<void()>& working) {
    const int rowCount = list.rows.count();
    RowPoll poll(working);
    for (int i = 0; i < rowCount; ++i) {
        poll.row();
        if (list.rows.holdsCells(i)) {
            for (const KeyCell& c : list.rows.cells(i))
                if (c.serial == pick.serial) return FixedPickResult::Overlap;
            continue;
        }
        bool marked = false;
        const QString text = list.rows.line(i);
        const QStringView body = withoutMark(text, marked);
        for (int j = 0, n = cellCount(body); j < n; ++j)
            if (cellSerial(body, j) == pick.serial) return FixedPickResult::Overlap;
    }

    const KeyCell fixed{qint16(pick.serial), qint8(pick.column)};
    const QString fixedCell = pickCell(pick.serial, columnLetter(pick.column));
    const auto cellBefore = [](const KeyCell& a, const KeyCell& b) {
        return a.serial != b.serial ? a.serial < b.serial
                                    : compareCp1250(QString(columnLetter(a.column)), QString(columnLetter(b.column))) < 0;
    };

    // the new rows are made first and put in place together, keeping their order
    KeyRows fresh;
    std::vector<double> newOdds;
    newOdds.reserve(std::size_t(rowCount));
    for (int i = 0; i < rowCount; ++i) {
        poll.row();
        // the new odds rest on the old odds text, the product rounded to two decimals
        const double old = i < list.odds.count() ? roundedRowOdds(list.odds.value(i)) : 0.0;
        newOdds.push_back(old * pick.odds);
        if (list.rows.holdsCells(i)) {
            std::vector<KeyCell> cells = list.rows.cells(i);
            cells.push_back(fixed);
            std::stable_sort(cells.begin(), cells.end(), cellBefore);
            fresh.addRow(cells, list.rows.marked(i), true);
        } else {
            bool marked = false;
            const QString text = list.rows.line(i);
            const QString extended = extendedText(withoutMark(text, marked), fixedCell);
            fresh.addLine(marked ? kOverMaxMark.toString() + extended : extended);
        }
    }
    list.odds.clear();
    list.sorted.clear();
    list.rows.clear();
    list.rows.reserve(std::size_t(rowCount), std::size_t(rowCount ? fresh.cells(0).size() : 0));
    list.odds.reserve(std::size_t(rowCount));
    list.sorted.reserve(std::size_t(rowCount));
    for (int i = 0; i < rowCount; ++i) {
        list.odds.add(newOdds[std::size_t(i)]);
        list.sorted.add(newOdds[std::size_t(i)]);
        if (fresh.holdsCells(i)) {
            list.rows.addRow(fresh.cells(i), fresh.marked(i), true);
        } else {
            list.rows.addLine(fresh.line(i));
        }
    }
    return FixedPickResult::Extended;
}

}  // namespace kx

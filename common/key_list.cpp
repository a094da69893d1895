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

bool deleteKeyRow(KeyList& list, int index, const std::function<void()>& working) {
    if (index < 0 || index >= list.rows.count()) return false;
    const auto pass = [&working] {
        if (working) working();
    };
    list.rows.removeRow(index, working);
    pass();
    if (index < list.odds.count()) list.odds.removeLine(index);
    pass();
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

// Rows of any kind (marked, of several lengths, held as text): each row read
// as its cells or its text, the new rows made apart and put in place together.
FixedPickResult extendRowByRow(KeyList& list, const FixedPick& pick, RowPoll& poll) {
    const int rowCount = list.rows.count();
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
    // room for them at once: a list that grows by doubling copies hundreds
    // of megabytes at a time, with no poll between
    KeyRows fresh;
    if (rowCount > 0 && list.rows.holdsCells(0))
        fresh.reserve(std::size_t(rowCount), list.rows.cells(0).size() + 1);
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
        poll.row();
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

// Cells stand by serial, then by letter as the code page orders the letters
// ('?' D H V); a key that orders a cell code that way: serial * 4 + rank.
constexpr quint32 kLetterRank[4] = {2, 1, 3, 0};  // codes H, D, V, '?'
quint32 cellOrderKey(quint16 code) { return quint32(code >> 2) * 4 + kLetterRank[code & 3]; }

// A row's codes with the fix put among them as the rows of any kind get it:
// the fix behind the cells that do not order after it, a row whose cells
// are out of order sorted (stably).
void writeInCellOrder(const quint16* in, std::size_t length, quint16 fix, quint16* to) {
    const quint32 fixKey = cellOrderKey(fix);
    bool ordered = true;
    quint32 before = 0;
    std::size_t j = 0;
    for (; j < length; ++j) {
        const quint32 key = cellOrderKey(in[j]);
        if (key > fixKey) break;
        ordered &= key >= before;
        before = key;
        to[j] = in[j];
    }
    to[j] = fix;
    for (; j < length; ++j) {
        const quint32 key = cellOrderKey(in[j]);
        ordered &= key >= before;
        before = key;
        to[j + 1] = in[j];
    }
    if (!ordered) {
        std::copy(in, in + length, to);
        to[length] = fix;
        std::stable_sort(to, to + length + 1, [](quint16 a, quint16 b) { return cellOrderKey(a) < cellOrderKey(b); });
    }
}

// Every row cells of one length, none marked: the new rows written as codes
// into room taken once, each row's cells copied with the fix put among them,
// and the odds of both lists written as each row is made, in one pass over
// the rows that ends at a row of the fix's event (then nothing changes).
FixedPickResult extendUniformRows(KeyList& list, const FixedPick& pick, RowPoll& poll) {
    const std::span<const quint16> codes = list.rows.uniformCellCodes();
    const std::size_t length = list.rows.rowLength();
    const std::size_t rows = codes.size() / length;
    const quint16 fix = quint16(pick.serial * 4 + pick.column - 1);
    const unsigned serial = unsigned(pick.serial);
    const std::size_t outLength = length + 1;
    KeyRows fresh;
    quint16* out = fresh.codeRowRoom(rows, outLength, true);
    const RowOddsValues& oldOdds = list.odds.values();
    const std::size_t withOdds = std::min(rows, oldOdds.size());
    RowOddsValues shown, sorted;
    double* shownOdds = shown.newDoubles(rows);
    double* sortedOdds = sorted.newDoubles(rows);
    for (std::size_t r = 0; r < rows; ++r) {
        poll.row();
        const quint16* in = codes.data() + r * length;
        quint16* to = out + r * outLength;
        // serials that ascend order the cells whatever their letters
        switch (insertBySerial({in, length}, fix, to)) {
        case PickInsertion::Inserted: break;
        case PickInsertion::Held: return FixedPickResult::Overlap;
        case PickInsertion::Unordered:
            for (std::size_t j = 0; j < length; ++j)
                if (unsigned(in[j] >> 2) == serial) return FixedPickResult::Overlap;
            writeInCellOrder(in, length, fix, to);
        }
        // the new odds rest on the old odds text, the product rounded to two decimals
        const double odds = (r < withOdds ? oldOdds.rounded(r) : 0.0) * pick.odds;
        shownOdds[r] = odds;
        sortedOdds[r] = odds;
    }
    fresh.takeWrittenRows(rows, outLength, true);
    list.rows.swapRows(fresh);
    list.odds.assign(std::move(shown));
    list.sorted.assign(std::move(sorted));
    return FixedPickResult::Extended;
}

}  // namespace

FixedPickResult extendByFixedPick(KeyList& list, const FixedPick& pick, const std::function<void()>& working) {
    RowPoll poll(working);
    const bool codesFit = pick.serial >= 0 && pick.serial * 4 + 3 <= 0xFFFF && pick.column >= 1 && pick.column <= 3;
    if (codesFit && !list.rows.uniformCellCodes().empty()) return extendUniformRows(list, pick, poll);
    return extendRowByRow(list, pick, poll);
}

}  // namespace kx

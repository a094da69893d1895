#include "poolkeys/pool_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "common/numbers.h"
#include "common/text_file.h"

namespace poolkeys {

QString keyColumnHeading(int i) {
    return kx::Format(double(i / 100), u"##") + u' ' + kx::Format(double(i % 100), u"00");
}

std::optional<double> cellValue(QStringView text) {
    const std::optional<double> v = kx::ValChecked(text);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

int tipCode(QStringView tip) {
    if (tip.size() != 1) return 0;
    switch (tip.front().unicode()) {
    case u'1': return 1;
    case u'x':
    case u'X': return 2;
    case u'2': return 3;
    default: return 0;
    }
}

int tipColumn(QStringView tip) {
    while (!tip.isEmpty() && tip.front() == u' ') tip = tip.sliced(1);
    while (!tip.isEmpty() && tip.back() == u' ') tip.chop(1);
    return tipCode(tip);
}

void PoolTable::clear() { std::fill(cells_.begin(), cells_.end(), QString()); }

void PoolTable::clearMsz() {
    for (int r = 1; r <= kPositions; ++r) at(r, kMszColumn).clear();
}

void PoolTable::clearRow(int position) {
    for (int c = 1; c <= kLastColumn; ++c) at(position, c).clear();
}

void PoolTable::clearColumn(int column) {
    for (int r = 1; r <= kPositions; ++r) at(r, column).clear();
}

void PoolTable::copyRow(int from, int to) {
    for (int c = 1; c <= kLastColumn; ++c) at(to, c) = at(from, c);
}

bool PoolTable::rowEmpty(int position) const {
    for (int c = 1; c <= kLastColumn; ++c)
        if (!at(position, c).isEmpty()) return false;
    return true;
}

int PoolTable::poolRowCount() const {
    int k = 0;
    while (k < kKeyColumns && !at(1, kFirstKeyColumn + k).isEmpty()) ++k;
    return k;
}

void insertRow(PoolTable& table, int s, int currentRow) {
    if (s < 1 || s > kPositions) return;
    int last = 0;
    for (int r = kPositions; r >= 1 && last == 0; --r)
        if (!table.rowEmpty(r)) last = r;
    if (last == 0) last = std::clamp(currentRow, 1, kPositions);
    for (int r = last; r >= s; --r)
        if (r < kPositions) table.copyRow(r, r + 1);
    table.clearRow(s);
}

void removeRow(PoolTable& table, int s) {
    if (s < 1 || s > kPositions) return;
    for (int r = s; r < kPositions; ++r) table.copyRow(r + 1, r);
    table.clearRow(kPositions);
}

void removeColumn(PoolTable& table, int c) {
    if (c < 1 || c > kLastColumn) return;
    for (int r = 1; r <= kPositions; ++r)
        for (int col = c; col < kLastColumn; ++col) table.at(r, col) = table.at(r, col + 1);
    table.clearColumn(kLastColumn);
}

kx::Message positionMessage(int position) {
    return kx::critical(QStringLiteral("Hibás mérkőzésszám a ") + QString::number(position) +
                            QStringLiteral(" pozícióban !"),
                        kTitle);
}

kx::Message sameEventsMessage() { return kx::critical(QStringLiteral("Azonos mérkőzésszámok !"), kTitle); }

namespace {

enum class Range { Any, Serial };

// The rows' event numbers (0: none), or the refusal of the first row that
// cannot take part.
std::optional<kx::Message> eventNumbers(const PoolTable& table, Range range, std::vector<double>& numbers) {
    numbers.assign(kPositions + 1, 0.0);
    std::multiset<double> seen;
    for (int r = 1; r <= kPositions; ++r) {
        const std::optional<double> v = cellValue(table.at(r, kMszColumn));
        const bool tipped = !table.at(r, kFirstKeyColumn).isEmpty();
        // a number too large to read cannot place its row anywhere
        if (!v) return positionMessage(r);
        if (range == Range::Serial && (*v > 999 || *v < 0 || *v != std::floor(*v))) return positionMessage(r);
        if (*v == 0 && tipped) return positionMessage(r);
        if (*v != 0) seen.insert(*v);
        numbers[std::size_t(r)] = *v;
    }
    for (auto it = seen.begin(); it != seen.end(); ++it) {
        auto next = std::next(it);
        if (next != seen.end() && *next == *it) return sameEventsMessage();
    }
    return std::nullopt;
}

// The kept rows, trimmed, packed from row 1 in the given order. The rows
// change places by swapping their cells within the table: a new table of
// 13 013 cells would be fresh memory to fault in at every "Üres" and
// "Rendez", and a row already in its place costs nothing but its trim.
void packRows(PoolTable& table, const std::vector<int>& order) {
    std::array<int, kPositions + 1> placeOf{};  // where each row of the table now stands
    std::array<int, kPositions + 1> rowAt{};    // which row stands at each place
    for (int r = 1; r <= kPositions; ++r) placeOf[std::size_t(r)] = rowAt[std::size_t(r)] = r;
    int k = 0;
    for (const int r : order) {
        ++k;
        const int from = placeOf[std::size_t(r)];
        if (from != k) {
            for (int c = 1; c <= kLastColumn; ++c) table.at(k, c).swap(table.at(from, c));
            const int moved = rowAt[std::size_t(k)];
            rowAt[std::size_t(from)] = moved;
            placeOf[std::size_t(moved)] = from;
            rowAt[std::size_t(k)] = r;
            placeOf[std::size_t(r)] = k;
        }
        for (int c = 1; c <= kLastColumn; ++c) {
            // read through a view: a cell shared with the grid is not copied
            const QStringView cell = table.at(k, c);
            if (!cell.isEmpty() && (cell.front() == u' ' || cell.back() == u' '))
                table.at(k, c) = kx::trimBlanks(table.at(k, c));
        }
    }
    for (int p = k + 1; p <= kPositions; ++p) table.clearRow(p);
}

}  // namespace

std::optional<kx::Message> sortByEvent(PoolTable& table) {
    std::vector<double> numbers;
    if (auto refusal = eventNumbers(table, Range::Serial, numbers)) return refusal;
    // a placement by event number, as the serials are at most 999
    std::vector<int> byEvent(1000, 0);
    bool any = false;
    for (int r = 1; r <= kPositions; ++r)
        if (numbers[std::size_t(r)] != 0) {
            byEvent[std::size_t(numbers[std::size_t(r)])] = r;
            any = true;
        }
    if (!any) return std::nullopt;
    std::vector<int> order;
    for (int e = 1; e <= 999; ++e)
        if (byEvent[std::size_t(e)] != 0) order.push_back(byEvent[std::size_t(e)]);
    packRows(table, order);
    return std::nullopt;
}

std::optional<kx::Message> closeUpEmptyRows(PoolTable& table) {
    std::vector<double> numbers;
    if (auto refusal = eventNumbers(table, Range::Any, numbers)) return refusal;
    std::vector<int> order;
    for (int r = 1; r <= kPositions; ++r)
        if (numbers[std::size_t(r)] != 0) order.push_back(r);
    if (order.empty()) return std::nullopt;
    packRows(table, order);
    return std::nullopt;
}

}  // namespace poolkeys

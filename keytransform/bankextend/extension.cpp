#include "keytransform/bankextend/extension.h"

#include <algorithm>


namespace bankextend {

namespace {

const QString kNoKey = QStringLiteral("Nincs GENERÁLT kulcs betöltve !");
const QString kNoFix = QStringLiteral("Nincs FIX kijelölve !");
const QString kBadFix = QStringLiteral("Hibás fix kijelölés - eseményenként csak egy tipp lehet !");
const QString kBadDoubleChance = QStringLiteral("Hibás kétesély kijelölés - pontosan egy kétesély lehet !");

// A cell's place in the text order of pick cells: serial, then the letter
// in the order of its code (D, H, V).
int cellRank(const kx::KeyCell& c) {
    static constexpr int kLetterRank[4] = {2, 1, 0, 2};  // by column: H 1, D 0, V and any other 2
    return c.serial * 3 + (unsigned(c.column) < 4u ? kLetterRank[c.column] : 2);
}

// The cells of a row in the order of their texts ("003:H 005:D 012:V "):
// what the sorted work list does to the pieces of a row; equal cells both
// stay, in their order. Rows are short and mostly in order already, so cells
// are moved one at a time, without a buffer.
void sortCells(std::vector<kx::KeyCell>& cells) {
    for (std::size_t i = 1; i < cells.size(); ++i) {
        const kx::KeyCell c = cells[i];
        std::size_t j = i;
        for (; j > 0 && cellRank(c) < cellRank(cells[j - 1]); --j) cells[j] = cells[j - 1];
        cells[j] = c;
    }
}

// A row in text order with one more cell: behind the cells of its place, as
// if it were put last and the row sorted.
void insertCell(std::vector<kx::KeyCell>& cells, const kx::KeyCell& cell) {
    const auto at = std::upper_bound(cells.begin(), cells.end(), cell, [](const kx::KeyCell& a, const kx::KeyCell& b) {
        return cellRank(a) < cellRank(b);
    });
    cells.insert(at, cell);
}

// The fix picks in ascending cell order.
std::vector<int> fixPicks(const FixMarks& marks) {
    std::vector<int> cells;
    const int last = std::min(3 * marks.eventCount, int(marks.fixFlags.size()) - 1);
    for (int c = 1; c <= last; ++c)
        if (marks.fixFlags[std::size_t(c)] == 1) cells.push_back(c);
    return cells;
}

struct EventMarks {
    int fixes = 0;
    int baseCells = 0;
};

EventMarks eventMarks(const BaseKey& base, const FixMarks& marks, int serial) {
    EventMarks m;
    for (int k = 1; k <= 3; ++k) {
        const auto c = std::size_t(kx::cellIndex(serial, k));
        if (c < marks.fixFlags.size() && marks.fixFlags[c] == 1) ++m.fixes;
        if (base.flags[c] == 1) ++m.baseCells;
    }
    return m;
}

// The preconditions of every building button; the picks when they hold.
std::optional<kx::Message> preconditions(const BaseKey& base, const std::vector<int>& picks) {
    if (base.empty()) return kx::critical(kNoKey);
    if (picks.empty()) return kx::critical(kNoFix);
    return std::nullopt;
}

// A base row with one more cell, in text order (with no cell: the row's own
// cells in text order).
void addRowWith(ExtendedRows& out, std::vector<kx::KeyCell>& work, std::span<const kx::KeyCell> row,
                std::span<const kx::KeyCell> added) {
    work.assign(row.begin(), row.end());
    work.insert(work.end(), added.begin(), added.end());
    sortCells(work);
    out.addRow(work, false, true);
}

std::optional<kx::Message> overLimit(const RowLimit& limit, std::size_t rows) {
    return limit ? limit(rows) : std::nullopt;
}

}  // namespace

kx::KeyCell fixCell(int c) { return {qint16((c - 1) / 3 + 1), qint8(c - 3 * ((c - 1) / 3))}; }

Extension addFixes(const BaseKey& base, const FixMarks& marks, const RowLimit& limit) {
    Extension result;
    const std::vector<int> picks = fixPicks(marks);
    if ((result.refusal = preconditions(base, picks))) return result;
    for (int serial = 1; serial <= marks.eventCount; ++serial) {
        // a fix pick must be the event's only cell, of the fixes and the base key
        const EventMarks m = eventMarks(base, marks, serial);
        if (m.fixes >= 1 && m.fixes + m.baseCells > 1) {
            result.refusal = kx::critical(kBadFix);
            return result;
        }
    }
    if ((result.refusal = overLimit(limit, std::size_t(base.rows.count())))) return result;

    std::vector<kx::KeyCell> added;
    for (int c : picks) added.push_back(fixCell(c));
    std::vector<kx::KeyCell> work;
    result.rows.reserve(std::size_t(base.rows.count()), std::size_t(base.lastRowCells) + added.size());
    for (int i = 0; i < base.rows.count(); ++i) addRowWith(result.rows, work, base.rows.cells(i), added);
    return result;
}

Extension addSuperFixes(const BaseKey& base, const FixMarks& marks, const RowLimit& limit) {
    Extension result;
    const std::vector<int> picks = fixPicks(marks);
    if ((result.refusal = preconditions(base, picks))) return result;
    if ((result.refusal = overLimit(limit, std::size_t(base.rows.count()) * picks.size()))) return result;

    result.rows.reserve(std::size_t(base.rows.count()) * picks.size(), std::size_t(base.lastRowCells) + 1);
    std::vector<kx::KeyCell> fixes;
    for (int c : picks) fixes.push_back(fixCell(c));
    std::vector<kx::KeyCell> row, work, kept;
    bool anyKept = false;
    for (int i = 0; i < base.rows.count(); ++i) {
        base.rows.cellsInto(i, row);
        sortCells(row);
        bool previousAsItIs = false;
        for (std::size_t k = 0; k < fixes.size(); ++k) {
            const kx::KeyCell& pick = fixes[k];
            // a row that holds the pick's event stays as it is
            const bool asItIs =
                std::any_of(row.begin(), row.end(), [&](const kx::KeyCell& c) { return c.serial == pick.serial; });
            // equal neighbours are one row; rows apart stay apart. Of one base
            // row's rows only two left as they are can be equal: the others
            // differ in their length or in the fix pick they took.
            if (k > 0 && asItIs && previousAsItIs) continue;
            work = row;
            if (!asItIs) insertCell(work, pick);
            previousAsItIs = asItIs;
            if (k == 0 && anyKept && work == kept) continue;
            result.rows.addRow(work, false, true);
            kept.swap(work);
            anyKept = true;
        }
    }
    return result;
}

Extension addDoubleChance(const BaseKey& base, const FixMarks& marks, const RowLimit& limit) {
    Extension result;
    const std::vector<int> picks = fixPicks(marks);
    if ((result.refusal = preconditions(base, picks))) return result;
    for (int serial = 1; serial <= marks.eventCount; ++serial) {
        const EventMarks m = eventMarks(base, marks, serial);
        // only events with fix picks are judged: the base key may use all
        // three outcomes of another event
        if (m.fixes > 0 && (m.fixes != 2 || m.fixes + m.baseCells == 3)) {
            result.refusal = kx::critical(kBadDoubleChance);
            return result;
        }
    }
    if (picks.size() > 2) {
        result.refusal = kx::critical(kBadDoubleChance);
        return result;
    }
    if ((result.refusal = overLimit(limit, 2 * std::size_t(base.rows.count())))) return result;

    result.rows.reserve(2 * std::size_t(base.rows.count()), std::size_t(base.lastRowCells) + 1);
    std::vector<kx::KeyCell> work;
    for (int c : picks) {
        const kx::KeyCell pick = fixCell(c);
        for (int i = 0; i < base.rows.count(); ++i)
            addRowWith(result.rows, work, base.rows.cells(i), std::span<const kx::KeyCell>(&pick, 1));
    }
    return result;
}

}  // namespace bankextend

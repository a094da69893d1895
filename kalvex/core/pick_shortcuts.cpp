#include "kalvex/core/pick_shortcuts.h"

#include <algorithm>

#include "common/items.h"
#include "common/numbers.h"

namespace kalvex {

ShortcutCount shortcutCount(const QString& text, int eventCount) {
    const double n = kx::Val(text);
    if (n == 0 || n > eventCount) return {30, true};
    return {n, false};
}

std::vector<RankedCell> rankCells(const KalvexState& state, bool surprises) {
    struct Entry {
        double field;
        RankedCell cell;
    };
    std::vector<Entry> entries;
    for (int serial = 1; serial <= state.EventCount; ++serial) {
        for (int column = 1; column <= 3; ++column) {
            const float odds = state.Odds[std::size_t(kx::cellIndex(serial, column))];
            if (!(odds > 0)) continue;
            // the ranking compares the odds at two decimals
            const double field =
                kx::Val(surprises ? kx::Format(100.0 - double(odds), u"0.00") : kx::Format(odds, u"0.00"));
            const QString key = kx::Format(field, u"00.00") + kx::Format(double(column), u"000") +
                                kx::Format(double(serial), u"000");
            entries.push_back({field, {serial, column, key}});
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.field != b.field) return a.field < b.field;
        if (a.cell.column != b.cell.column) return a.cell.column < b.cell.column;
        return a.cell.serial < b.cell.serial;
    });
    std::vector<RankedCell> out;
    out.reserve(entries.size());
    for (Entry& e : entries) out.push_back(std::move(e.cell));
    return out;
}

std::vector<RankedCell> shortcutPicks(const std::vector<RankedCell>& ranking, double n) {
    std::vector<RankedCell> picks;
    std::vector<bool> picked(std::size_t(kx::kMaxEvents + 1), false);
    for (const RankedCell& c : ranking) {
        if (!(double(picks.size()) < n)) break;
        if (c.serial < 1 || c.serial > kx::kMaxEvents || picked[std::size_t(c.serial)]) continue;
        picked[std::size_t(c.serial)] = true;
        picks.push_back(c);
    }
    return picks;
}

QStringList pickFileLines(const KalvexState& state) {
    QStringList lines;
    for (int serial = 1; serial <= state.EventCount; ++serial) {
        kx::ItemLine line;
        for (int column = 1; column <= 3; ++column)
            line.number(state.PickFlag[std::size_t(kx::cellIndex(serial, column))] == 1 ? 1 : 0);
        lines.append(line.str());
    }
    return lines;
}

std::vector<std::array<bool, 3>> readPickRecords(const QString& content) {
    // items are separated by commas, blanks or line ends alike
    QStringList items;
    QString item;
    for (QChar c : content) {
        if (c == u',' || c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
            if (!item.isEmpty()) items.append(item);
            item.clear();
        } else {
            item += c;
        }
    }
    if (!item.isEmpty()) items.append(item);

    std::vector<std::array<bool, 3>> records;
    for (qsizetype i = 0; i + 3 <= items.size(); i += 3) {
        std::array<bool, 3> record{};
        for (int k = 0; k < 3; ++k) {
            const QString& t = items[i + k];
            if (!kx::IsNumber(t)) return records;
            record[std::size_t(k)] = kx::Val(t) == 1;
        }
        records.push_back(record);
    }
    return records;
}

}  // namespace kalvex

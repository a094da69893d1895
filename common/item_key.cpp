#include "common/item_key.h"

#include <vector>

#include "common/position_key_file.h"
#include "common/subsets.h"

namespace itemcheck {

ItemKey itemKeyFromLines(QStringList lines) {
    ItemKey key;
    std::vector<bool> used(std::size_t(kx::kMaxPosition) + 1, false);
    for (const QString& line : lines) {
        // every field of every row counts, whatever the last row's length
        const std::vector<int> fields = kx::positionFields(line);
        key.rowLength = int(fields.size());
        for (int p : fields)
            if (p >= 1 && p <= kx::kMaxPosition) used[std::size_t(p)] = true;
    }
    for (bool u : used) key.positionCount += u ? 1 : 0;
    key.rows = std::move(lines);
    return key;
}

LoadedKey loadItemKey(const QString& path) {
    const std::optional<QStringList> items = kx::readPositionRows(path, kx::RowEnds::Trimmed);
    if (!items) return {};
    QStringList lines;
    lines.reserve(items->size());
    for (const QString& item : *items) {
        if (item.size() < 4 || item[3] != u' ') return {KeyLoad::Rejected, {}};
        lines.append(u' ' + item);
    }
    return {KeyLoad::Loaded, itemKeyFromLines(std::move(lines))};
}

kx::Message rejectedKeyMessage() {
    return {QStringLiteral("Hibás KALVEX kulcsformátum !"), kx::MsgIcon::Information,
            QStringLiteral("Dorvak-soft/2002")};
}

}  // namespace itemcheck

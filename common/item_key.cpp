#include "common/item_key.h"

#include <algorithm>
#include <array>

#include "common/position_key_file.h"

namespace itemcheck {

namespace {

// The figures of the rows, every field of every row counting whatever the
// last row's length.
void countFigures(ItemKey& key) {
    std::array<bool, kx::kMaxPosition + 1> used{};
    key.rowLength = 0;
    kx::forEachRowPositions(key.rows, kx::FieldCountRule::IntegerPart, [&](std::span<const int> fields) {
        key.rowLength = int(fields.size());
        for (int p : fields)
            if (p >= 1 && p <= kx::kMaxPosition) used[std::size_t(p)] = true;
    });
    key.positionCount = int(std::count(used.begin(), used.end(), true));
}

// Takes the file's rows into the key until one is no position key row.
class ItemKeySink : public kx::PositionRowSink {
public:
    explicit ItemKeySink(kx::PositionRowList& rows) : rows_(rows) {}
    bool plainRow(std::string_view row) override {
        if (row.size() < 4 || row[3] != ' ') return reject();
        rows_.addRow(row);
        return true;
    }
    bool textRow(const QString& row) override {
        if (row.size() < 4 || row[3] != u' ') return reject();
        rows_.addRow(QStringView(row));
        return true;
    }
    bool rejected = false;

private:
    bool reject() {
        rejected = true;
        return false;
    }
    kx::PositionRowList& rows_;
};

}  // namespace

ItemKey itemKeyFromLines(const QStringList& lines) {
    ItemKey key;
    for (const QString& line : lines) key.rows.addLine(line);
    countFigures(key);
    return key;
}

LoadedKey loadItemKey(const QString& path) {
    LoadedKey loaded{KeyLoad::Loaded, {}};
    ItemKeySink sink(loaded.key.rows);
    if (!kx::readPositionRows(path, kx::RowEnds::Trimmed, sink)) return {};
    if (sink.rejected) return {KeyLoad::Rejected, {}};
    countFigures(loaded.key);
    return loaded;
}

std::vector<kx::PositionSet> checkRows(const kx::PositionRowList& rows, int m) {
    std::vector<kx::PositionSet> sets;
    sets.reserve(std::size_t(rows.count()));
    const std::size_t read = std::size_t(std::max(m, 0));
    kx::forEachRowPositions(rows, kx::FieldCountRule::IntegerPart, [&](std::span<const int> fields) {
        sets.emplace_back(fields.first(std::min(fields.size(), read)));
    });
    return sets;
}

kx::Message rejectedKeyMessage() {
    return {QStringLiteral("Hibás KALVEX kulcsformátum !"), kx::MsgIcon::Information,
            QStringLiteral("Dorvak-soft/2002")};
}

}  // namespace itemcheck

#include "common/item_key.h"

#include <algorithm>
#include <array>

#include "common/position_key_file.h"
#include "common/run_state.h"

namespace itemcheck {

namespace {

// The key's figures, every field of every row counting whatever the last
// row's length.
class Figures {
public:
    void add(std::span<const int> fields) {
        rowLength_ = int(fields.size());
        for (int p : fields)
            if (p >= 1 && p <= kx::kMaxPosition) used_[std::size_t(p)] = true;
    }
    void setOn(ItemKey& key) const {
        key.rowLength = rowLength_;
        key.positionCount = int(std::count(used_.begin(), used_.end(), true));
    }

private:
    std::array<bool, kx::kMaxPosition + 1> used_{};
    int rowLength_ = 0;
};

// Takes the file's rows into the key until one is no position key row, and
// counts its figures on the way: a row of other text by the fields of its
// line, the blank before it included.
class ItemKeySink : public kx::PositionRowSink {
public:
    ItemKeySink(kx::PositionRowList& rows, const std::function<void()>& working) : rows_(rows), poll_(working) {}
    void expectRows(std::size_t rows) override { rows_.reserve(rows); }
    bool writtenRow(std::span<const int> fields) override {
        // one field is three characters, no blank fourth
        if (fields.size() < 2) return reject();
        rows_.addRow(fields);
        figures.add(fields);
        poll_.row();
        return true;
    }
    bool plainRow(std::string_view row) override {
        if (row.size() < 4 || row[3] != ' ') return reject();
        rows_.addRow(row);
        figures.add(kx::positionFields(rows_.lead() + QString::fromLatin1(row.data(), qsizetype(row.size()))));
        poll_.row();
        return true;
    }
    bool textRow(const QString& row) override {
        // a NUL byte is in no position key: the key is refused at such a row
        // before the rest of a file of them is held
        if (row.size() < 4 || row[3] != u' ' || row.contains(QChar(0))) return reject();
        rows_.addRow(QStringView(row));
        figures.add(kx::positionFields(rows_.lead() + row));
        poll_.row();
        return true;
    }
    bool rejected = false;
    Figures figures;

private:
    bool reject() {
        rejected = true;
        return false;
    }
    kx::PositionRowList& rows_;
    kx::RowPoll poll_;
};

}  // namespace

ItemKey itemKeyFromLines(const QStringList& lines) {
    ItemKey key;
    for (const QString& line : lines) key.rows.addLine(line);
    Figures figures;
    kx::forEachRowPositions(key.rows, kx::FieldCountRule::IntegerPart, [&](std::span<const int> f) { figures.add(f); });
    figures.setOn(key);
    return key;
}

LoadedKey loadItemKey(const QString& path, const std::function<void()>& working) {
    LoadedKey loaded{KeyLoad::Loaded, {}};
    ItemKeySink sink(loaded.key.rows, working);
    kx::ReadFailure failure = kx::ReadFailure::None;
    if (!kx::readPositionRows(path, kx::RowEnds::Trimmed, sink, &failure)) return {KeyLoad::Unreadable, {}, failure};
    if (sink.rejected) return {KeyLoad::Rejected, {}};
    sink.figures.setOn(loaded.key);
    return loaded;
}

std::vector<kx::PositionSet> checkRows(const kx::PositionRowList& rows, int m,
                                       const std::function<void()>& working) {
    std::vector<kx::PositionSet> sets;
    sets.reserve(std::size_t(rows.count()));
    const std::size_t read = std::size_t(std::max(m, 0));
    kx::RowPoll poll(working);
    kx::forEachRowPositions(rows, kx::FieldCountRule::IntegerPart, [&](std::span<const int> fields) {
        poll.row();
        sets.emplace_back(fields.first(std::min(fields.size(), read)));
    });
    return sets;
}

kx::Message rejectedKeyMessage() {
    return {QStringLiteral("Hibás KALVEX kulcsformátum !"), kx::MsgIcon::Information,
            QStringLiteral("Dorvak-soft/2002")};
}

}  // namespace itemcheck

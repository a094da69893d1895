#include "keytrim/trim_key.h"

#include <array>

#include "common/numbers.h"
#include "common/position_key_file.h"
#include "common/subsets.h"
#include "common/text_file.h"

namespace keytrim {

namespace {
// keytrim's rows lose the blanks at both their ends, on loading and so on
// reading back a save.
constexpr kx::RowEnds kRowEnds = kx::RowEnds::Trimmed;
}  // namespace

std::optional<TrimKey> loadTrimKey(const QString& path) {
    std::optional<QStringList> items = kx::readPositionRows(path, kRowEnds);
    if (!items) return std::nullopt;
    items->removeAll(QString());
    TrimKey key;
    key.positionCount = positionCount(*items);
    key.rows = std::move(*items);
    return key;
}

int positionCount(const QStringList& rows) {
    std::array<bool, kx::kMaxPosition + 1> used{};
    for (const QString& row : rows)
        for (int p : kx::positionFields(row))
            if (p >= 0 && p <= kx::kMaxPosition) used[std::size_t(p)] = true;
    int count = 0;
    for (int p = 1; p <= kx::kMaxPosition; ++p) count += used[std::size_t(p)] ? 1 : 0;
    return count;
}

QStringList distributionLines(const QStringList& rows) {
    std::array<long long, kx::kMaxPosition + 1> tally{};
    for (const QString& row : rows) {
        const long long fields = kx::RoundBankers(double(row.size() + 1) / 4.0);
        for (int p : kx::positionFields(row, qsizetype(fields)))
            if (p >= 1 && p <= kx::kMaxPosition) ++tally[std::size_t(p)];
    }
    QStringList lines{QStringLiteral("   Ssz.  db "), QString()};
    for (int p = 1; p <= kx::kMaxPosition; ++p) {
        const long long count = tally[std::size_t(p)];
        if (count == 0) continue;
        lines.append(QStringLiteral("   ") + kx::Format(double(p), u"000") + QStringLiteral("   ") +
                     kx::Format(double(count), u"00"));
    }
    return lines;
}

bool saveTrimKey(const QString& path, const QStringList& rows) {
    QStringList lines;
    lines.reserve(rows.size());
    for (const QString& row : rows) {
        std::optional<QString> line = kx::positionRowLine(row, kRowEnds);
        if (!line) return false;
        lines.append(std::move(*line));
    }
    return kx::writeLines(path, lines);
}

}  // namespace keytrim

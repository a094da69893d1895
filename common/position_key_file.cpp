#include "common/position_key_file.h"

#include "common/items.h"
#include "common/numbers.h"
#include "common/text_file.h"

#include <cmath>

namespace kx {

namespace {
constexpr int kFieldWidth = 4;
}

QString positionRowText(std::span<const int> positions) {
    QString text;
    text.reserve(qsizetype(positions.size()) * kFieldWidth);
    for (int p : positions) {
        text += Format(double(p), u"000");
        text += u' ';
    }
    return text;
}

std::optional<QStringList> readPositionRows(const QString& path) {
    const std::optional<QString> content = readTextFile(path);
    if (!content) return std::nullopt;
    QStringList rows;
    ItemReader reader(*content);
    QString item;
    while (reader.readText(item)) rows.append(trimBlanks(item));
    return rows;
}

qsizetype positionFieldCount(qsizetype length, FieldCountRule rule) {
    if (rule == FieldCountRule::Nearest) return qsizetype(RoundBankers(double(length + 1) / kFieldWidth));
    return (length + 1) / kFieldWidth;
}

std::vector<int> positionFields(QStringView rowText, FieldCountRule rule) {
    std::vector<int> positions;
    const qsizetype count = positionFieldCount(rowText.size(), rule);
    positions.reserve(std::size_t(count));
    for (qsizetype j = 0; j < count; ++j)
        positions.push_back(
            int(CheckedRound(Val(rowText.mid(j * kFieldWidth, kFieldWidth)), kInt16Min, kInt16Max).value_or(0)));
    return positions;
}

bool writePositionKeyFile(const QString& path, const std::vector<std::vector<int>>& rows, PositionKeyForm form) {
    QStringList lines;
    lines.reserve(qsizetype(rows.size()));
    for (const std::vector<int>& row : rows) {
        const QString text = positionRowText(row);
        lines.append(form == PositionKeyForm::Quoted ? u'"' + text + u'"' : text);
    }
    return writeLines(path, lines);
}

}  // namespace kx

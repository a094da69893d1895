#include "common/position_key_file.h"

#include "common/items.h"
#include "common/numbers.h"
#include "common/text_file.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace {
constexpr int kFieldWidth = 4;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A field as the writers write it, three digits and a blank (or the row's
// end): its number at once, without the general reading of a number.
std::optional<int> writtenField(QStringView field) {
    if (field.size() < 3 || !isDigit(field[0]) || !isDigit(field[1]) || !isDigit(field[2])) return std::nullopt;
    if (field.size() > 3 && field[3] != u' ') return std::nullopt;
    return (field[0].unicode() - u'0') * 100 + (field[1].unicode() - u'0') * 10 + (field[2].unicode() - u'0');
}
}  // namespace

QString positionRowText(std::span<const int> positions) {
    QString text;
    text.reserve(qsizetype(positions.size()) * kFieldWidth);
    for (int p : positions) {
        text += Format(double(p), u"000");
        text += u' ';
    }
    return text;
}

QStringList positionRows(const QString& content, RowEnds ends) {
    QStringList rows;
    ItemReader reader(content);
    QStringView item;
    if (ends == RowEnds::Trimmed) {
        while (reader.readTextView(item)) rows.append(trimBlanks(item.toString()));
    } else {
        while (reader.readTextView(item, PlainItemEnd::Kept)) rows.append(item.toString());
    }
    return rows;
}

std::optional<QStringList> readPositionRows(const QString& path, RowEnds ends) {
    const std::optional<QString> content = readTextFile(path);
    if (!content) return std::nullopt;
    return positionRows(*content, ends);
}

std::optional<QString> positionRowLine(const QString& row, RowEnds ends) {
    const QString quoted = u'"' + row + u'"';
    for (const QString& line : {quoted, row}) {
        const QStringList back = positionRows(line + QStringLiteral("\r\n"), ends);
        if (back.size() == 1 && back.front() == row) return line;
    }
    return std::nullopt;
}

qsizetype positionFieldCount(qsizetype length, FieldCountRule rule) {
    if (rule == FieldCountRule::Nearest) return qsizetype(RoundBankers(double(length + 1) / kFieldWidth));
    return (length + 1) / kFieldWidth;
}

std::vector<int> positionFields(QStringView rowText, FieldCountRule rule) {
    return positionFields(rowText, positionFieldCount(rowText.size(), rule));
}

std::vector<int> positionFields(QStringView rowText, qsizetype count) {
    std::vector<int> positions;
    positions.reserve(std::size_t(std::max<qsizetype>(count, 0)));
    for (qsizetype j = 0; j < count; ++j) {
        const qsizetype from = std::min(j * kFieldWidth, rowText.size());
        const QStringView field = rowText.mid(from, kFieldWidth);
        if (const std::optional<int> written = writtenField(field)) {
            positions.push_back(*written);
            continue;
        }
        positions.push_back(int(CheckedRound(Val(field), kInt16Min, kInt16Max).value_or(0)));
    }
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

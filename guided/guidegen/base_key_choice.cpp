#include "guided/guidegen/base_key_choice.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>

#include "common/file_set.h"
#include "common/items.h"
#include "common/key_file.h"
#include "common/numbers.h"
#include "common/text_file.h"

namespace guidegen {

namespace {

std::optional<QStringList> readItems(const QString& path, bool trim) {
    auto content = kx::readTextFile(path);
    if (!content) return std::nullopt;
    kx::ItemReader reader(*content);
    QStringList items;
    QString item;
    while (reader.readText(item)) items.append(trim ? kx::trimBlanks(item) : item);
    return items;
}

}  // namespace

std::optional<QStringList> readBaseKeyFile(const QString& path) { return readItems(path, true); }

std::optional<QStringList> readBaseCodeFile(const QString& path) { return readItems(path, false); }

int cellEvent(QStringView row, int c) {
    const double value = kx::Val(row.mid(qsizetype(c) * kx::kPickCellWidth, 3));
    if (value != std::floor(value) || value < 0 || value > kMaxBaseEvents) return -1;
    return int(value);
}

int letterCode(QChar letter) {
    if (letter == u'H') return 1;
    if (letter == u'D') return 2;
    if (letter == u'V') return 3;
    return 0;
}

int cellChoice(QStringView row, int c) { return letterCode(kx::cellLetter(row, c)); }

int baseRowCells(const QStringList& rows) { return rows.isEmpty() ? 0 : kx::cellCount(rows.front()); }

int baseEventCount(const QStringList& rows, int rowCells) {
    std::array<bool, kMaxBaseEvents + 1> used{};
    for (const QString& row : rows)
        for (int c = 0; c < rowCells; ++c) {
            const int e = cellEvent(row, c);
            if (e >= 0) used[std::size_t(e)] = true;
        }
    int count = 0;
    for (int e = 1; e <= kMaxBaseEvents; ++e) count += used[std::size_t(e)] ? 1 : 0;
    return count;
}

QString baseCodeText(QStringView row, const BaseKeyShape& shape) {
    std::array<int, kMaxBaseEvents + 1> code{};
    for (int c = 0; c < shape.rowCells; ++c) {
        const int e = cellEvent(row, c);
        const int choice = cellChoice(row, c);
        // another letter leaves what an earlier cell of the same event coded
        if (e >= 0 && choice != 0) code[std::size_t(e)] = choice;
    }
    QString text;
    const int n = std::clamp(shape.eventCount, 0, kMaxBaseEvents);
    text.reserve(2 * n);
    for (int j = 1; j <= n; ++j) {
        text += QChar(u'0' + code[std::size_t(j)]);
        text += u' ';
    }
    return text;
}

BaseKeyChoice chooseBaseKey(const QStringList& rows, const QString& appFolder) {
    BaseKeyChoice choice;
    choice.rows = rows;
    choice.shape.rowCells = baseRowCells(rows);
    choice.shape.eventCount = baseEventCount(rows, choice.shape.rowCells);

    QStringList lines;
    lines.reserve(rows.size());
    for (const QString& row : rows) lines.append(kx::ItemLine().text(baseCodeText(row, choice.shape)).str());
    const QString path = kx::fileInFolder(appFolder, kBaseCodeFileName);
    if (!kx::writeFileSet({{path, lines}})) {
        choice.failure = kx::saveFailed(path, kTitle);
        choice.shape.eventCount = 0;
    }
    return choice;
}

std::optional<BaseKeyChoice> chooseBaseKeyFile(const QString& path, const QString& appFolder) {
    auto rows = readBaseKeyFile(path);
    if (!rows) return std::nullopt;
    return chooseBaseKey(*rows, appFolder);
}

QString chosenKeyCaption(const QString& label14, const QString& chosenPath) {
    const QString nameField = kx::trimBlanks(label14.left(12)).toLower();
    return nameField == QFileInfo(chosenPath).fileName().toLower() ? label14 : chosenPath;
}

}  // namespace guidegen

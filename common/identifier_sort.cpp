#include "common/identifier_sort.h"

#include <algorithm>

#include "common/text_file.h"

namespace kx {

QString identifierSortKey(const QString& line) { return line.right(5) + line.left(4); }

QString lineFromIdentifierSortKey(const QString& key) { return key.right(4) + u' ' + key.left(5); }

QStringList sortedIdentifierKeys(const QStringList& lines) {
    QStringList keys;
    keys.reserve(lines.size());
    for (const QString& line : lines) keys.append(identifierSortKey(line));
    std::stable_sort(keys.begin(), keys.end(),
                     [](const QString& a, const QString& b) { return compareCp1250(a, b) < 0; });
    return keys;
}

QStringList SortIdentifierList(const QStringList& lines) {
    QStringList sorted;
    for (const QString& key : sortedIdentifierKeys(lines)) sorted.append(lineFromIdentifierSortKey(key));
    return sorted;
}

}  // namespace kx

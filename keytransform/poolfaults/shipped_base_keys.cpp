#include "keytransform/poolfaults/shipped_base_keys.h"

#include "common/key_catalogue.h"

namespace poolfaults {

namespace {

QString two(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

ShippedBaseKey subsetsKey(int m, int p) {
    ShippedBaseKey key;
    std::vector<int> chosen(p);
    for (int i = 0; i < p; ++i) chosen[i] = i + 1;
    while (true) {
        QString line;
        for (int position : chosen) line += two(position) + u' ';
        key.lines.append(line);
        int i = p - 1;
        while (i >= 0 && chosen[i] == m - p + i + 1) --i;
        if (i < 0) break;
        ++chosen[i];
        for (int j = i + 1; j < p; ++j) chosen[j] = chosen[j - 1] + 1;
    }
    key.name = two(m) + u'_' + two(p) + u'_' + two(int(key.lines.size())) + QStringLiteral(".txt");
    key.description = QStringLiteral("%1 eseményből %2 – %3 alapsor, minden %2-es részhalmaz")
                          .arg(m)
                          .arg(p)
                          .arg(key.lines.size());
    return key;
}

}  // namespace

std::vector<ShippedBaseKey> shippedBaseKeys() {
    return {subsetsKey(13, 12), subsetsKey(13, 11), subsetsKey(14, 13), subsetsKey(14, 12)};
}

QStringList shippedCatalogue() {
    QStringList lines;
    for (const auto& key : shippedBaseKeys()) lines.append(key.name + u' ' + key.description);
    kx::sortCatalogue(lines);
    return lines;
}

}  // namespace poolfaults

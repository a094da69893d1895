#include "poolkeys/pool_key_file.h"

#include <algorithm>

#include "common/items.h"
#include "common/numbers.h"
#include "common/text_file.h"

namespace poolkeys {

namespace {

const QString kToto = QStringLiteral("TOTO");

QString cutItem(const QString& item) {
    const QString trimmed = kx::trimBlanks(item);
    return trimmed.size() == kMaxItemLength ? trimmed.left(25) : trimmed;
}

int tipCount(const QString& cut) { return int(cut.size()) / 2 + 1; }

}  // namespace

std::optional<QStringList> poolRowTips(const QString& item) {
    const QString cut = cutItem(item);
    const int n = tipCount(cut);
    if (n > kPositions) return std::nullopt;
    QStringList tips;
    for (int i = 1; i <= n; ++i) {
        const QString tip = kx::trimBlanks(cut.mid(2 * i - 2, 2));
        // case matters: an upper-case X is no tip of a file
        if (tip != u"1" && tip != u"2" && tip != u"x") return std::nullopt;
        tips.append(tip);
    }
    return tips;
}

LoadedPoolKey readPoolKey(const QString& content, const QString& tooLong) {
    LoadedPoolKey key;
    {
        kx::ItemReader first(content);
        QString item;
        if (first.readText(item)) key.mszDefaults = std::min(tipCount(cutItem(item)), kPositions);
    }
    kx::ItemReader reader(content);
    QString item;
    int k = 0;
    while (reader.readText(item)) {
        if (kx::trimBlanks(item).size() > kMaxItemLength) {
            key.message = kx::critical(tooLong + kx::CR + item, kToto);
            key.mszKept = false;
            return key;
        }
        if (++k > kKeyColumns) {
            key.message = kx::critical(QStringLiteral("Maximum 1000 soros kulcs játszható !") + kx::CR +
                                           QStringLiteral("A kulcs nem töltődött be teljesen !"),
                                       kToto);
            key.poolRowCount = kKeyColumns;
            return key;
        }
        std::optional<QStringList> tips = poolRowTips(item);
        if (!tips) {
            key.message = kx::critical(kNormalKeyTooLong + kx::CR + item, kToto);
            return key;
        }
        key.rows.push_back(std::move(*tips));
    }
    key.poolRowCount = k;
    return key;
}

std::optional<LoadedPoolKey> readPoolKeyFile(const QString& path, const QString& tooLong, kx::ReadFailure* failure) {
    const std::optional<QString> content = kx::readTextFile(path, failure);
    if (!content) return std::nullopt;
    return readPoolKey(*content, tooLong);
}

void putPoolKey(PoolTable& table, const LoadedPoolKey& key) {
    if (key.mszKept)
        for (int r = 1; r <= key.mszDefaults; ++r) table.at(r, kMszColumn) = kx::Format(double(r), u"00");
    for (std::size_t k = 0; k < key.rows.size(); ++k)
        for (int i = 0; i < key.rows[k].size(); ++i) table.at(i + 1, kFirstKeyColumn + int(k)) = key.rows[k][i];
}

}  // namespace poolkeys

#include "poolkeys/pool_exchange.h"

#include <algorithm>

#include "common/numbers.h"
#include "common/text_file.h"

namespace poolkeys {

namespace {

const QString kTips[] = {QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("2")};

QStringList optionTips(int option) {
    switch (option) {
        case 1: return {kTips[0]};
        case 2: return {kTips[1]};
        case 3: return {kTips[2]};
        case 4: return {kTips[0], kTips[1]};
        case 5: return {kTips[0], kTips[2]};
        case 6: return {kTips[1], kTips[2]};
        default: return {kTips[0], kTips[1], kTips[2]};
    }
}

int tipIndex(const QString& tip) {
    for (int i = 0; i < 3; ++i)
        if (tip == kTips[i]) return i;
    return -1;
}

kx::Message tooManyColumns() {
    return kx::critical(QStringLiteral("A csere nem hajtható végre, 1000-nél több oszlop !"), kTitle);
}

}  // namespace

int exchangeEnd(const PoolTable& table, int poolRowCount, int testedRow) {
    int j = 0;
    while (j < kKeyColumns && (j < poolRowCount || !kx::trimBlanks(table.at(testedRow, kFirstKeyColumn + j)).isEmpty()))
        ++j;
    return j;
}

QStringList exchangedTips(const QString& found, int option) {
    QStringList tips = optionTips(option);
    if (tips.size() > 1 && tips.contains(found)) {
        tips.removeAll(found);
        tips.prepend(found);
    }
    return tips;
}

std::optional<kx::Message> exchangeRow(PoolTable& table, int r, const ExchangeOptions& options, int& poolRowCount) {
    const bool plain = std::all_of(options.begin(), options.end(), [](int o) { return o >= 1 && o <= 3; });
    if (plain) {
        const int end = exchangeEnd(table, poolRowCount, r);
        for (int j = 0; j < end; ++j) {
            QString& cell = table.at(r, kFirstKeyColumn + j);
            const int i = tipIndex(kx::trimBlanks(cell));
            if (i >= 0) cell = kTips[options[std::size_t(i)] - 1];
        }
        return std::nullopt;
    }
    const int end = exchangeEnd(table, poolRowCount, 1);
    PoolTable work;
    int n = 0;
    for (int j = 0; j < end; ++j) {
        if (n == kKeyColumns) return tooManyColumns();
        const int source = kFirstKeyColumn + j;
        ++n;
        for (int row = 1; row <= kPositions; ++row) work.at(row, kMszColumn + n) = table.at(row, source);
        const int i = tipIndex(work.at(r, kMszColumn + n));
        if (i < 0) continue;
        const QStringList tips = exchangedTips(kTips[i], options[std::size_t(i)]);
        if ((tips.size() == 2 && n >= kKeyColumns) || (tips.size() == 3 && n >= kKeyColumns - 1)) return tooManyColumns();
        work.at(r, kMszColumn + n) = tips[0];
        for (int t = 1; t < tips.size(); ++t) {
            ++n;
            for (int row = 1; row <= kPositions; ++row) work.at(row, kMszColumn + n) = table.at(row, source);
            work.at(r, kMszColumn + n) = tips[t];
        }
    }
    for (int row = 1; row <= kPositions; ++row)
        for (int c = kFirstKeyColumn; c <= kLastColumn; ++c) table.at(row, c) = work.at(row, c);
    poolRowCount = n;
    return std::nullopt;
}

void fixRow(PoolTable& table, int r, int tip, int n) {
    if (table.at(r, kMszColumn).isEmpty()) table.at(r, kMszColumn) = kx::Format(double(r), u"00");
    for (int j = 0; j < std::min(n, kKeyColumns); ++j) table.at(r, kFirstKeyColumn + j) = kTips[tip - 1];
}

}  // namespace poolkeys

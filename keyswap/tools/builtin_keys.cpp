#include "keyswap/tools/builtin_keys.h"

#include <QDir>
#include <bit>

#include "common/key_catalogue.h"
#include "common/position_key_file.h"
#include "common/text_file.h"

namespace keyswap::builtin {

namespace {

using Mask = unsigned;

// The k-subsets of 1..n as bit masks (bit p - 1 for position p), in the
// lexicographic order of their position lists.
std::vector<Mask> subsetMasks(int n, int k) {
    std::vector<Mask> masks;
    if (k < 0 || k > n) return masks;
    std::vector<int> pick(static_cast<std::size_t>(k));
    for (int i = 0; i < k; ++i) pick[std::size_t(i)] = i;
    while (true) {
        Mask m = 0;
        for (int p : pick) m |= Mask(1) << p;
        masks.push_back(m);
        int i = k - 1;
        while (i >= 0 && pick[std::size_t(i)] == n - k + i) --i;
        if (i < 0) break;
        ++pick[std::size_t(i)];
        for (int j = i + 1; j < k; ++j) pick[std::size_t(j)] = pick[std::size_t(j - 1)] + 1;
    }
    return masks;
}

std::vector<int> positionsOf(Mask m) {
    std::vector<int> row;
    for (int p = 0; m >> p; ++p)
        if (m >> p & 1) row.push_back(p + 1);
    return row;
}

Mask maskOf(const std::vector<int>& row) {
    Mask m = 0;
    for (int p : row)
        if (p >= 1 && p <= 31) m |= Mask(1) << (p - 1);
    return m;
}

QString twoDigits(int n) { return QString::number(n).rightJustified(2, u'0'); }

// Rows, events and guarantee of each covering key: rows of 2 to 5 positions
// over 6 to 12 events.
struct CoveringSpec {
    int positions, events, hits;
};
constexpr CoveringSpec kCoverings[] = {
    {2, 6, 3},  {2, 8, 5},  {2, 10, 4}, {2, 12, 7},  //
    {3, 7, 4},  {3, 8, 6},  {3, 10, 5}, {3, 12, 8},  //
    {4, 8, 5},  {4, 10, 6}, {4, 12, 9},              //
    {5, 10, 7}, {5, 12, 8},
};

}  // namespace

QString BuiltInKey::fileName() const {
    const qsizetype n = qsizetype(rows.size());
    const QString stem = twoDigits(positions) + u'_' + twoDigits(events) +
                         (n < 100 ? u'_' + twoDigits(int(n)) : QString::number(n).rightJustified(3, u'0'));
    return stem + QStringLiteral(".txt");
}

QString BuiltInKey::description() const {
    QString text = QStringLiteral("%1 esemény, kötés %2, %3 szelv., ").arg(events).arg(positions).arg(rows.size());
    if (hits == positions && rows.size() == allSubsets(events, positions).size())
        return text + QStringLiteral("minden kombináció");
    return text + QStringLiteral("%1 találatnál legalább 1 nyerő").arg(hits);
}

QString BuiltInKey::catalogueLine() const { return fileName().leftJustified(12) + u' ' + description(); }

Rows allSubsets(int n, int k) {
    Rows rows;
    for (Mask m : subsetMasks(n, k)) rows.push_back(positionsOf(m));
    return rows;
}

Rows greedyCovering(int v, int k, int t) {
    const std::vector<Mask> candidates = subsetMasks(v, k);
    std::vector<Mask> open = subsetMasks(v, t);
    Rows rows;
    while (!open.empty()) {
        Mask best = 0;
        std::size_t bestGain = 0;
        for (Mask r : candidates) {
            std::size_t gain = 0;
            for (Mask s : open) gain += (r & s) == r;
            if (gain > bestGain) {
                bestGain = gain;
                best = r;
            }
        }
        if (bestGain == 0) break;  // t < k: no row fits in a t-subset
        rows.push_back(positionsOf(best));
        std::erase_if(open, [best](Mask s) { return (best & s) == best; });
    }
    return rows;
}

bool everySubsetHoldsARow(const Rows& rows, int v, int t) {
    std::vector<Mask> masks;
    for (const auto& row : rows) masks.push_back(maskOf(row));
    for (Mask s : subsetMasks(v, t)) {
        bool held = false;
        for (Mask r : masks) held = held || (r & s) == r;
        if (!held) return false;
    }
    return true;
}

std::vector<BuiltInKey> coveringKeys() {
    std::vector<BuiltInKey> keys;
    for (const CoveringSpec& s : kCoverings)
        keys.push_back({s.positions, s.events, s.hits, greedyCovering(s.events, s.positions, s.hits)});
    return keys;
}

std::vector<BuiltInKey> combinationKeys() {
    std::vector<BuiltInKey> keys;
    for (int n = 4; n <= 10; ++n)
        for (int k = 2; k < n; ++k) keys.push_back({k, n, k, allSubsets(n, k)});
    return keys;
}

bool writeBuiltInKeys(const QString& folder, const QString& catalogue, const std::vector<BuiltInKey>& keys) {
    if (!QDir().mkpath(folder)) return false;
    QStringList lines, names;
    for (const BuiltInKey& key : keys) {
        if (names.contains(key.fileName())) return false;  // two keys of one name
        names.append(key.fileName());
        if (!kx::writePositionKeyFile(QDir(folder).filePath(key.fileName()), key.rows)) return false;
        lines.append(key.catalogueLine());
    }
    kx::sortCatalogue(lines);
    return kx::writeCatalogue(QDir(folder).filePath(catalogue), lines);
}

}  // namespace keyswap::builtin

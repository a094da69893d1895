#include "keyswap/tools/builtin_keys.h"

#include <QDir>

#include "common/builtin_key_name.h"
#include "common/key_catalogue.h"
#include "common/position_key_file.h"
#include "common/text_file.h"

namespace keyswap::builtin {

namespace {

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

QString BuiltInKey::fileName() const { return kx::builtInKeyFileName(positions, events, qsizetype(rows.size())); }

QString BuiltInKey::description() const {
    QString text = QStringLiteral("%1 esemény, kötés %2, %3 szelv., ").arg(events).arg(positions).arg(rows.size());
    if (hits == positions && rows.size() == allSubsets(events, positions).size())
        return text + QStringLiteral("minden kombináció");
    return text + QStringLiteral("%1 találatnál legalább 1 nyerő").arg(hits);
}

QString BuiltInKey::catalogueLine() const { return fileName().leftJustified(12) + u' ' + description(); }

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

#include "keytrim/tools/builtin_keys.h"

#include <QDir>
#include <algorithm>

#include "common/builtin_key_name.h"
#include "common/greedy_covering.h"
#include "common/key_catalogue.h"
#include "common/position_key_file.h"
#include "common/text_file.h"
#include "common/guarantee_check.h"
#include "common/item_key.h"
#include "keytrim/covering_reduction.h"
#include "keytrim/trim_key.h"

namespace keytrim::builtin {

namespace {

// Rows of 3 to 6 positions over 7 to 14 events, each for t events in.
struct Spec {
    int positions, events, hits;
};
constexpr Spec kKeys[] = {
    {3, 7, 5},  {3, 9, 6},  {3, 11, 7},  //
    {4, 8, 6},  {4, 10, 7}, {4, 12, 8},  //
    {5, 9, 7},  {5, 11, 8},              //
    {6, 10, 8}, {6, 12, 9}, {6, 14, 10},
};

}  // namespace

QString TrimmedKey::fileName() const {
    // the name keyswap's shipped keys have, so both catalogues read alike
    return kx::builtInKeyFileName(positions, events, rows.size());
}

QString TrimmedKey::description() const {
    return QStringLiteral("%1 esemény, kötés %2, %3 szelv., %4 találatnál legalább %5 db %6 találatos")
        .arg(events)
        .arg(positions)
        .arg(rows.size())
        .arg(hits)
        .arg(levelRows)
        .arg(level);
}

QString TrimmedKey::catalogueLine() const { return fileName().leftJustified(12) + u' ' + description(); }

TrimmedKey trimmedKey(int positions, int events, int hits) {
    TrimmedKey key{positions, events, hits, {}, 0, 0};
    QStringList lines;
    for (const auto& row : kx::greedyCovering(events, positions, hits))
        lines.append(kx::trimBlanks(kx::positionRowText(row)));
    // the reduction goes over the rows in the order of keytrim's sorted list
    std::sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) { return kx::compareCp1250(a, b) < 0; });
    key.rows = keptLines(lines, reduceKey(lines, events, hits));
    // as itemcheck holds a loaded key: one blank before each row
    QStringList listed;
    for (const QString& row : key.rows) listed.append(u' ' + row);
    const itemcheck::ItemKey checked = itemcheck::itemKeyFromLines(listed);
    const auto guarantee = itemcheck::checkGuarantee(itemcheck::checkRows(checked.rows, checked.rowLength),
                                                     checked.positionCount, hits);
    if (guarantee) {
        key.level = guarantee->level;
        key.levelRows = guarantee->rows;
    }
    return key;
}

std::vector<TrimmedKey> builtInKeys() {
    std::vector<TrimmedKey> keys;
    for (const Spec& s : kKeys) keys.push_back(trimmedKey(s.positions, s.events, s.hits));
    return keys;
}

bool writeBuiltInKeys(const QString& folder, const std::vector<TrimmedKey>& keys) {
    if (!QDir().mkpath(folder)) return false;
    QStringList lines, names;
    for (const TrimmedKey& key : keys) {
        if (names.contains(key.fileName())) return false;  // two keys of one name
        names.append(key.fileName());
        if (!saveTrimKey(QDir(folder).filePath(key.fileName()), key.rows)) return false;
        lines.append(key.catalogueLine());
    }
    kx::sortCatalogue(lines);
    return kx::writeCatalogue(QDir(folder).filePath(kCatalogue), lines);
}

}  // namespace keytrim::builtin

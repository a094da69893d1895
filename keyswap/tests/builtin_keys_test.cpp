#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <bit>

#include "common/key_catalogue.h"
#include "common/position_key_file.h"
#include "common/text_file.h"
#include "keyswap/abstract_key_load.h"
#include "keyswap/tools/builtin_keys.h"

using namespace keyswap;

namespace {

const QString kDemo = QStringLiteral(KALVEX_DEMO_DIR);

struct Shipped {
    QString folder, catalogue;
    std::vector<builtin::BuiltInKey> keys;
};

std::vector<Shipped> shipped() {
    return {{kKeyFolder, kKeyCatalogue, builtin::coveringKeys()},
            {kCombinationFolder, kCombinationCatalogue, builtin::combinationKeys()}};
}

long long choose(int n, int k) {
    long long c = 1;
    for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
    return c;
}

// Every t-subset of 1..v that holds no row wholly, counted by bit masks.
int subsetsWithoutARow(const QStringList& rows, int v, int t) {
    std::vector<unsigned> masks;
    for (const QString& row : rows) {
        unsigned m = 0;
        for (int p : kx::positionFields(row)) m |= 1u << (p - 1);
        masks.push_back(m);
    }
    int missing = 0;
    for (unsigned s = 0; s < (1u << v); ++s) {
        if (std::popcount(s) != t) continue;
        missing += std::none_of(masks.begin(), masks.end(), [s](unsigned r) { return (r & s) == r; });
    }
    return missing;
}

}  // namespace

TEST(BuiltInKeys, EveryShippedKeyIsWhatItsCatalogueLineSays) {
    // "03_10_12.txt 10 esemény, kötés 3, 12 szelv., 7 találatnál legalább 1 nyerő"
    const QRegularExpression describe(QStringLiteral(
        "^(\\d\\d)_(\\d\\d)_?(\\d+)\\.txt (\\d+) esemény, kötés (\\d+), (\\d+) szelv\\., "
        "(?:(\\d+) találatnál legalább 1 nyerő|minden kombináció)$"));
    int keys = 0;
    for (const Shipped& s : shipped()) {
        SCOPED_TRACE(s.folder.toStdString());
        const QString folder = QDir(kDemo).filePath(s.folder);
        const auto lines = kx::readCatalogue(QDir(folder).filePath(s.catalogue));
        ASSERT_TRUE(lines && !lines->isEmpty());
        for (const QString& line : *lines) {
            SCOPED_TRACE(line.toStdString());
            const auto m = describe.match(line);
            ASSERT_TRUE(m.hasMatch());
            const int positions = m.captured(5).toInt(), events = m.captured(4).toInt(), rows = m.captured(6).toInt();
            EXPECT_EQ(m.captured(1).toInt(), positions);  // the stem: type_events_rows
            EXPECT_EQ(m.captured(2).toInt(), events);
            EXPECT_EQ(m.captured(3).toInt(), rows);

            const auto path = builtInKeyPath(kDemo, s.folder, line);
            ASSERT_TRUE(path);
            const auto key = loadAbstractKeyFile(*path, KeySource::Catalogue, 40, 0);
            ASSERT_TRUE(key && key->good());
            const KeyFigures f = keyFigures(*key);
            const QStringList keyRows = key->rows.lines();
            EXPECT_EQ(f.fieldCount, QString::number(positions));
            EXPECT_EQ(f.elementCount, u' ' + QString::number(events));
            EXPECT_EQ(f.rowCount, u' ' + QString::number(rows));
            for (const QString& row : keyRows) {
                const std::vector<int> p = kx::positionFields(row);
                ASSERT_EQ(int(p.size()), positions) << row.toStdString();
                EXPECT_TRUE(std::is_sorted(p.begin(), p.end()) && std::adjacent_find(p.begin(), p.end()) == p.end());
                EXPECT_GE(p.front(), 1);
                EXPECT_LE(p.back(), events);
            }
            if (m.captured(7).isEmpty()) {
                // every combination, each once
                EXPECT_EQ(rows, choose(events, positions));
                EXPECT_EQ(QSet<QString>(keyRows.begin(), keyRows.end()).size(), rows);
            } else {
                const int hits = m.captured(7).toInt();
                EXPECT_GT(hits, positions);
                EXPECT_LT(rows, choose(events, positions));  // less than every combination
                EXPECT_EQ(subsetsWithoutARow(keyRows, events, hits), 0);
            }
            ++keys;
        }
    }
    EXPECT_EQ(keys, 48);
}

TEST(BuiltInKeys, TheCataloguesNameEveryShippedFileAndNoOther) {
    for (const Shipped& s : shipped()) {
        SCOPED_TRACE(s.folder.toStdString());
        const QDir folder(QDir(kDemo).filePath(s.folder));
        QStringList files = folder.entryList(QDir::Files);
        files.removeOne(s.catalogue);
        const auto lines = kx::readCatalogue(folder.filePath(s.catalogue));
        ASSERT_TRUE(lines);
        QStringList named;
        for (const QString& line : *lines) named.append(kx::catalogueName(line));
        files.sort();
        named.sort();
        EXPECT_EQ(named, files);
        EXPECT_EQ(named.removeDuplicates(), 0);
    }
}

TEST(BuiltInKeys, TheShippedFilesAreWhatTheGeneratorMakes) {
    QTemporaryDir made;
    for (const Shipped& s : shipped()) {
        SCOPED_TRACE(s.folder.toStdString());
        const QString folder = QDir(made.path()).filePath(s.folder);
        ASSERT_TRUE(builtin::writeBuiltInKeys(folder, s.catalogue, s.keys));
        const QDir demo(QDir(kDemo).filePath(s.folder));
        const QStringList files = QDir(folder).entryList(QDir::Files);
        EXPECT_EQ(files, demo.entryList(QDir::Files));
        for (const QString& name : files) {
            QFile a(QDir(folder).filePath(name)), b(demo.filePath(name));
            ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            EXPECT_EQ(a.readAll(), b.readAll()) << name.toStdString();  // code page 1250, CR LF
        }
    }
}

TEST(BuiltInKeys, GreedyCoveringsKeepTheirGuaranteeAndTheCheckSeesAGap) {
    const builtin::Rows rows = builtin::greedyCovering(8, 3, 6);
    EXPECT_TRUE(builtin::everySubsetHoldsARow(rows, 8, 6));
    builtin::Rows fewer = rows;
    fewer.pop_back();
    // the last row a greedy covering takes is the only one of some subset
    EXPECT_FALSE(builtin::everySubsetHoldsARow(fewer, 8, 6));
    EXPECT_EQ(builtin::allSubsets(5, 2).size(), 10u);
    EXPECT_EQ(builtin::allSubsets(5, 2).front(), (std::vector<int>{1, 2}));
    EXPECT_EQ(builtin::allSubsets(5, 2).back(), (std::vector<int>{4, 5}));
}

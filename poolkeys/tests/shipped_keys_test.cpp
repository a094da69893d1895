#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <set>

#include "common/key_catalogue.h"
#include "common/text_file.h"
#include "poolkeys/pool_catalogues.h"
#include "poolkeys/partial_pool_key_file.h"
#include "poolkeys/pool_key_file.h"

using namespace poolkeys;

namespace {

const QString kDemo = QStringLiteral(KALVEX_DEMO_FOLDER);

// The positions whose tips differ between the rows: the ones the key runs
// through; every other position holds the lead "1".
std::vector<int> runningPositions(const std::vector<QStringList>& rows) {
    std::vector<int> running;
    for (int p = 0; p < kPositions; ++p)
        for (const QStringList& row : rows)
            if (row[p] != rows.front()[p]) {
                running.push_back(p);
                break;
            }
    return running;
}

int distance(const QStringList& a, const QStringList& b, const std::vector<int>& positions) {
    int d = 0;
    for (int p : positions) d += a[p] != b[p] ? 1 : 0;
    return d;
}

// Every outcome of the running positions lies within `errors` tips of a
// row: among the tips the key plays there (a guided key's double chances),
// or among all three.
enum class Outcomes { Played, All };
bool covers(const std::vector<QStringList>& rows, const std::vector<int>& running, int errors,
            Outcomes outcomes = Outcomes::Played) {
    std::vector<QStringList> tipsAt(running.size());
    for (std::size_t i = 0; i < running.size(); ++i) {
        std::set<QString> seen;
        for (const QStringList& row : rows) seen.insert(row[running[i]]);
        tipsAt[i] = outcomes == Outcomes::All ? QStringList{"1", "x", "2"} : QStringList(seen.begin(), seen.end());
    }
    std::vector<int> digit(running.size(), 0);
    while (true) {
        QStringList outcome = rows.front();
        for (std::size_t i = 0; i < running.size(); ++i) outcome[running[i]] = tipsAt[i][digit[i]];
        bool hit = false;
        for (const QStringList& row : rows) hit = hit || distance(outcome, row, running) <= errors;
        if (!hit) return false;
        std::size_t i = 0;
        while (i < running.size() && ++digit[i] == int(tipsAt[i].size())) digit[i++] = 0;
        if (i == running.size()) return true;
    }
}

}  // namespace

TEST(ShippedPoolKeys, EveryCatalogueLineNamesAKeyThatLoadsAndKeepsItsPromise) {
    const struct {
        forms::CatalogueVariant catalogue;
        int errors;  // what the key guarantees when the leads come in
    } folders[] = {{guidedKeyCatalogue(), 0}, {oneErrorKeyCatalogue(), 1}};
    for (const auto& f : folders) {
        const QString folder = kx::folderInFolder(kDemo, f.catalogue.folder);
        const std::optional<QStringList> lines = kx::readCatalogue(kx::fileInFolder(folder, f.catalogue.file));
        ASSERT_TRUE(lines) << f.catalogue.file.toStdString();
        std::set<QString> named;
        int keys = 0;
        for (const QString& line : *lines) {
            if (isCatalogueHeading(line)) continue;
            ++keys;
            const std::optional<QString> path = kx::builtInKeyPath(kDemo, f.catalogue.folder, line);
            ASSERT_TRUE(path && QFileInfo::exists(*path)) << line.toStdString();
            named.insert(QFileInfo(*path).fileName());
            const std::optional<LoadedPoolKey> key = readPoolKeyFile(*path, kGuidedKeyTooLong);
            ASSERT_TRUE(key);
            EXPECT_FALSE(key->message) << line.toStdString();
            EXPECT_EQ(key->mszDefaults, kPositions);
            // the description tells the number of pool rows
            const int columns = line.section(u',', -1).contains(QStringLiteral("hibás"))
                                    ? line.section(u',', -2, -2).trimmed().section(u' ', 0, 0).toInt()
                                    : line.section(u',', -1).trimmed().section(u' ', 0, 0).toInt();
            EXPECT_EQ(int(key->rows.size()), columns) << line.toStdString();
            std::set<QStringList> distinct(key->rows.begin(), key->rows.end());
            EXPECT_EQ(distinct.size(), key->rows.size()) << line.toStdString();
            const std::vector<int> running = runningPositions(key->rows);
            for (int p = 0; p < kPositions; ++p) {
                if (std::find(running.begin(), running.end(), p) == running.end()) {
                    EXPECT_EQ(key->rows.front()[p], "1") << line.toStdString() << " position " << p + 1;
                }
            }
            EXPECT_TRUE(covers(key->rows, running, f.errors)) << line.toStdString();
            if (f.errors > 0) {
                EXPECT_FALSE(covers(key->rows, running, f.errors - 1)) << line.toStdString();
            }
        }
        EXPECT_GT(keys, 2);
        // no key file ships without its line
        for (const QString& file : QDir(folder).entryList(QDir::Files)) {
            if (file.endsWith(QStringLiteral(".inf"), Qt::CaseInsensitive)) continue;
            EXPECT_TRUE(named.count(file)) << file.toStdString();
        }
    }
}

TEST(ShippedPartialKeys, EveryCatalogueLineNamesAKeyThatKeepsItsGuarantee) {
    const forms::CatalogueVariant catalogue = partialKeyCatalogue();
    const QString folder = kx::folderInFolder(kDemo, catalogue.folder);
    const std::optional<QStringList> lines = kx::readCatalogue(kx::fileInFolder(folder, catalogue.file));
    ASSERT_TRUE(lines);
    std::set<QString> named;
    std::set<int> errorCounts;
    for (const QString& line : *lines) {
        if (isCatalogueHeading(line)) continue;
        const std::optional<QString> path = kx::builtInKeyPath(kDemo, catalogue.folder, line);
        ASSERT_TRUE(path && QFileInfo::exists(*path)) << line.toStdString();
        named.insert(QFileInfo(*path).fileName());
        // the name is positions_errors_rows
        const QString name = QFileInfo(*path).completeBaseName();
        const int positions = name.section(u'_', 0, 0).toInt(), errors = name.section(u'_', 1, 1).toInt(),
                  columns = name.section(u'_', 2, 2).toInt();
        errorCounts.insert(errors);
        const std::optional<LoadedPartialKey> key = readPartialKeyFile(*path);
        ASSERT_TRUE(key && key->whole) << line.toStdString();
        ASSERT_EQ(int(key->positions.size()), positions) << line.toStdString();
        for (int i = 0; i < positions; ++i) EXPECT_EQ(key->positions[i].toInt(), i + 1);
        EXPECT_EQ(int(key->rows.size()), columns) << line.toStdString();
        std::vector<QStringList> rows(key->rows.begin(), key->rows.end());
        std::vector<int> all(static_cast<std::size_t>(positions));
        for (int i = 0; i < positions; ++i) all[std::size_t(i)] = i;
        EXPECT_TRUE(covers(rows, all, errors, Outcomes::All)) << line.toStdString();
        EXPECT_FALSE(covers(rows, all, errors - 1, Outcomes::All)) << line.toStdString();
    }
    EXPECT_EQ(errorCounts, (std::set<int>{1, 2, 3}));
    for (const QString& file : QDir(folder).entryList(QDir::Files)) {
        if (!file.endsWith(QStringLiteral(".inf"), Qt::CaseInsensitive)) {
            EXPECT_TRUE(named.count(file)) << file.toStdString();
        }
    }
}

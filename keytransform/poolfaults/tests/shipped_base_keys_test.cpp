#include "keytransform/poolfaults/shipped_base_keys.h"

#include <gtest/gtest.h>

#include <set>

#include "common/key_catalogue.h"
#include "common/text_file.h"
#include "keytransform/poolfaults/base_substitution.h"

namespace poolfaults {
namespace {

const QString kTotoi = QStringLiteral(KALVEX_DEMO_FOLDER "/Totoi");

TEST(ShippedBaseKeys, EveryKeyHoldsEverySubsetOnceAndLoads) {
    const struct {
        int m, p;
        qsizetype rows;
    } expected[] = {{13, 12, 13}, {13, 11, 78}, {14, 13, 14}, {14, 12, 91}};
    const auto keys = shippedBaseKeys();
    ASSERT_EQ(keys.size(), std::size(expected));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto& key = keys[i];
        EXPECT_EQ(key.name.size(), 12) << key.name.toStdString();
        EXPECT_EQ(key.lines.size(), expected[i].rows);
        const BaseLoad load = loadBaseKey(key.lines);
        EXPECT_FALSE(load.refusal);
        std::set<std::vector<int>> distinct;
        for (const auto& row : load.base.positions) {
            ASSERT_EQ(int(row.size()), expected[i].p);
            EXPECT_TRUE(std::is_sorted(row.begin(), row.end()));
            EXPECT_EQ(std::adjacent_find(row.begin(), row.end()), row.end());
            EXPECT_GE(row.front(), 1);
            EXPECT_LE(row.back(), expected[i].m);
            distinct.insert(row);
        }
        EXPECT_EQ(qsizetype(distinct.size()), expected[i].rows);
    }
}

TEST(ShippedBaseKeys, TheDemoFolderHoldsTheRule) {
    // Made by: build/tools/poolfaults_make_base_keys demo
    const QString folder = kx::folderInFolder(QStringLiteral(KALVEX_DEMO_FOLDER), QStringLiteral("totoi"));
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(kx::readLines(folder + u'/' + kBaseKeyCatalogue), shippedCatalogue());
    for (const auto& key : shippedBaseKeys())
        EXPECT_EQ(kx::readLines(folder + u'/' + key.name), key.lines) << key.name.toStdString();
    for (const QString& line : shippedCatalogue()) EXPECT_EQ(line[12], u' ');
}

}  // namespace
}  // namespace poolfaults

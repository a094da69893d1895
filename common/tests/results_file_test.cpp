#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/file_operations.h"
#include "common/results_file.h"
#include "common/text_file.h"

namespace {

using Results = std::vector<kx::EventResult>;

TEST(ResultsFile, ReadsEachLineAsOneItemUpToTheLimit) {
    QTemporaryDir dir;
    const QString path = dir.filePath("eredmeny.akt");
    kx::writeLines(path, {"H", "", "\"V\"", " T ", "h", "V,x", "Győr"});
    struct Case {
        int limit;
        Results expected;
    } const cases[] = {
        {99, {"H", "", "V", "T", "h", "V", "Győr"}},  // texts kept as they stand
        {7, {"H", "", "V", "T", "h", "V", "Győr"}},
        {3, {"H", "", "V"}},                          // extra lines dropped
        {0, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(kx::readResultsFile(path, c.limit), c.expected) << c.limit;
    EXPECT_FALSE(kx::readResultsFile(dir.filePath("nincs.akt"), 5));
}

TEST(ResultsFile, WritesOneBareLinePerEventAndQuotesOnlyWhatBareWouldNotReadBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("eredmeny.akt");
    const Results results{"H", "", "T", "h", "", "H,D", "x\"y"};
    ASSERT_TRUE(kx::writeResultsFile(path, results));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("H\r\n\r\nT\r\nh\r\n\r\n\"H,D\"\r\nx\"y\r\n"));
    EXPECT_EQ(kx::readResultsFile(path), results);
    // a result that reads back in no form leaves the file as it was
    EXPECT_FALSE(kx::writeResultsFile(path, Results{"H", "x\",y"}));
    EXPECT_EQ(kx::readResultsFile(path), results);
}

TEST(ResultsFile, AFailedWriteLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("eredmeny.akt");
    ASSERT_TRUE(kx::writeResultsFile(path, Results{"D", "V"}));
    kx::FileFailureScript::failAt(kx::FileStep::Flush, kx::FileFailureScript::count(kx::FileStep::Flush) + 1);
    EXPECT_FALSE(kx::writeResultsFile(path, Results{"H", "H", "H"}));
    EXPECT_EQ(kx::readResultsFile(path), (Results{"D", "V"}));
}

}  // namespace

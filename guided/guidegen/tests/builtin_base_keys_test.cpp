#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/text_file.h"
#include "guided/guidegen/base_key_choice.h"
#include "guided/guidegen/builtin_base_keys.h"
#include "guided/guidegen/lead_coverage.h"
#include "tests/support/app_folder.h"

using namespace guidegen;

namespace {

const QString kShipped = QStringLiteral(KALVEX_DEMO_FOLDER "/kkulcsx");

QByteArray shippedFile(const QString& name) {
    QFile f(QDir(kShipped).filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray fileBytes(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) out += kx::toCp1250(line) + "\r\n";
    return out;
}

}  // namespace

TEST(BuiltinBaseKeys, TheShippedFilesAreWhatTheRuleGives) {
    const std::vector<BuiltinBaseKey> keys = builtinBaseKeys();
    ASSERT_EQ(keys.size(), 12u);
    EXPECT_EQ(builtinBaseKeyRows(3, 1), (QStringList{"001:H 002:H 003:H ", "001:D 002:H 003:H ", "001:H 002:D 003:H ",
                                                     "001:H 002:H 003:D "}));
    QStringList shippedNames = QDir(kShipped).entryList(QDir::Files);
    shippedNames.removeOne(kBaseKeyCatalogueName);
    QStringList names;
    for (const BuiltinBaseKey& key : keys) {
        SCOPED_TRACE(key.fileName.toStdString());
        names << key.fileName;
        EXPECT_LE(key.fileName.size(), 12);
        EXPECT_EQ(shippedFile(key.fileName), fileBytes(key.rows));
    }
    names.sort();
    EXPECT_EQ(shippedNames, names);  // nothing shipped that the rule does not give
    EXPECT_EQ(shippedFile(kBaseKeyCatalogueName), fileBytes(builtinBaseKeyCatalogue()));
}

TEST(BuiltinBaseKeys, EveryCatalogueLineNamesAShippedFile) {
    const auto lines = kx::readLines(QDir(kShipped).filePath(kBaseKeyCatalogueName));
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 12);
    for (const QString& line : *lines) {
        const QString name = kx::trimBlanks(line.left(12));
        EXPECT_TRUE(QFile::exists(QDir(kShipped).filePath(name))) << line.toStdString();
        EXPECT_EQ(line.mid(12, 1), " ") << line.toStdString();
    }
}

TEST(BuiltinBaseKeys, EveryShippedKeyWinsWheneverEnoughLeadsComeIn) {
    for (const BuiltinBaseKey& key : builtinBaseKeys()) {
        SCOPED_TRACE(key.fileName.toStdString());
        testing_support::AppFolder app;
        const auto choice = chooseBaseKeyFile(QDir(kShipped).filePath(key.fileName), app.path());
        ASSERT_TRUE(choice);
        ASSERT_FALSE(choice->failure);
        EXPECT_EQ(choice->shape, (BaseKeyShape{key.events, key.events}));
        for (int h = std::max(1, key.events - key.maxSeconds - 1); h <= key.events; ++h) {
            const auto result = checkLeadCoverage(choice->shape.eventCount, choice->shape.rowCells, h,
                                                  app.file(kBaseCodeFileName));
            const auto& check = std::get<CoverageCheck>(result);
            const bool enough = h >= key.events - key.maxSeconds;
            EXPECT_EQ(check.resultLines.last() == "  Összesen:          100.00%", enough) << h;
            EXPECT_EQ(check.zeroHitCases.isEmpty(), enough) << h;
        }
    }
}

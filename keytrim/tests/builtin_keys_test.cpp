#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/key_catalogue.h"
#include "common/guarantee_check.h"
#include "common/item_key.h"
#include "keytrim/tools/builtin_keys.h"
#include "keytrim/trim_key.h"

using namespace keytrim;

namespace {

const QString kDemo = QStringLiteral(KALVEX_DEMO_DIR);

}  // namespace

// Every line's figures and guarantee are what the file holds: itemcheck's
// check over the shipped key, as itemcheck loads it, finds what the line says.
TEST(TrimBuiltInKeys, EveryShippedKeyKeepsTheGuaranteeItsLineStates) {
    const QRegularExpression describe(QStringLiteral(
        "^(\\d\\d)_(\\d\\d)_?(\\d+)\\.txt +(\\d+) esemény, kötés (\\d+), (\\d+) szelv\\., "
        "(\\d+) találatnál legalább (\\d+) db (\\d+) találatos$"));
    const auto lines = kx::readCatalogue(QDir(kDemo).filePath(builtin::kCatalogue));
    ASSERT_TRUE(lines);
    EXPECT_GE(lines->size(), 10);
    for (const QString& line : *lines) {
        SCOPED_TRACE(line.toStdString());
        const auto m = describe.match(line);
        ASSERT_TRUE(m.hasMatch());
        const int events = m.captured(4).toInt(), positions = m.captured(5).toInt(), rows = m.captured(6).toInt();
        const int hits = m.captured(7).toInt();
        EXPECT_EQ(m.captured(1).toInt(), positions);  // the stem: type_events_rows
        EXPECT_EQ(m.captured(2).toInt(), events);
        EXPECT_EQ(m.captured(3).toInt(), rows);
        EXPECT_TRUE(events >= 7 && events <= 14 && positions >= 3 && positions <= 6);

        // the name is what keytrim's hand-over proposes, in the application folder
        const auto name = kx::bareKeyName(line);
        ASSERT_TRUE(name);
        const QString path = QDir(kDemo).filePath(*name);
        const auto trim = loadTrimKey(path);
        ASSERT_TRUE(trim);
        EXPECT_EQ(trim->rows.count(), rows);
        EXPECT_EQ(trim->positionCount, events);

        const itemcheck::LoadedKey loaded = itemcheck::loadItemKey(path);
        ASSERT_EQ(loaded.status, itemcheck::KeyLoad::Loaded);
        EXPECT_EQ(loaded.key.rowLength, positions);
        const auto guarantee = itemcheck::checkGuarantee(
            itemcheck::checkRows(loaded.key.rows, loaded.key.rowLength), loaded.key.positionCount, hits);
        ASSERT_TRUE(guarantee);
        EXPECT_EQ(guarantee->level, m.captured(9).toInt());
        EXPECT_EQ(guarantee->rows, m.captured(8).toLongLong());
    }
}

TEST(TrimBuiltInKeys, TheShippedFilesAreWhatTheGeneratorMakes) {
    QTemporaryDir made;
    const std::vector<builtin::TrimmedKey> keys = builtin::builtInKeys();
    ASSERT_TRUE(builtin::writeBuiltInKeys(made.path(), keys));
    const QStringList files = QDir(made.path()).entryList(QDir::Files);
    EXPECT_EQ(int(files.size()), int(keys.size()) + 1);
    for (const QString& name : files) {
        QFile a(QDir(made.path()).filePath(name)), b(QDir(kDemo).filePath(name));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(a.readAll(), b.readAll()) << name.toStdString();  // code page 1250, CR LF, quoted rows
    }
    // the catalogue names every shipped key, and each is a covering the reduction went over
    for (const builtin::TrimmedKey& key : keys) {
        SCOPED_TRACE(key.fileName().toStdString());
        EXPECT_TRUE(QFile::exists(QDir(kDemo).filePath(key.fileName())));
        EXPECT_LT(key.rows.size(), 200);
        EXPECT_EQ(key.level, key.positions);  // the reduction kept every t events' winning row
    }
}

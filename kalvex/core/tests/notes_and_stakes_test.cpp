#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/text_file.h"
#include "kalvex/core/notes_file.h"
#include "kalvex/core/stake_plan.h"

using namespace kalvex;

namespace {
QByteArray raw(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
const QByteArray kPadding = [] {
    QByteArray p;
    for (int i = 0; i < 20; ++i) p += QByteArray(100, ' ') + "\r\n";
    return p;
}();
}  // namespace

TEST(Notes, SavedLinesComeBackAndSavingAgainChangesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("emlek.txt");
    EXPECT_EQ(loadNotes(path), QString());
    ASSERT_TRUE(saveNotes(path, QStringLiteral("első sor\nmásodik\n")));
    EXPECT_EQ(raw(path), kx::toCp1250(QStringLiteral("első sor\r\nmásodik\r\n")) + kPadding);
    const QString loaded = loadNotes(path);
    EXPECT_EQ(loaded, QStringLiteral("első sor\nmásodik\n"));
    const QByteArray before = raw(path);
    ASSERT_TRUE(saveNotes(path, loaded));
    EXPECT_EQ(raw(path), before);
}

TEST(Notes, NothingIsLostLongTextsLastLinesShortFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath("emlek.txt");
    // beyond 2000 characters, and a last line without a line break
    const QString longText = QString(2500, u'x') + QStringLiteral("\nvége");
    ASSERT_TRUE(saveNotes(path, longText));
    EXPECT_EQ(loadNotes(path), longText + u'\n');
    // a short file written by another editor loads as it is
    kx::writeLines(path, {"rövid"});
    EXPECT_EQ(loadNotes(path), QStringLiteral("rövid\n"));
    // blank lines the user kept before the padding stay
    ASSERT_TRUE(saveNotes(path, QStringLiteral("a\n\n")));
    EXPECT_EQ(loadNotes(path), QStringLiteral("a\n\n"));
}

TEST(Notes, AnUnwritableFileIsReported) {
    QTemporaryDir dir;
    EXPECT_FALSE(saveNotes(dir.filePath("no/such/emlek.txt"), QStringLiteral("x")));
}

TEST(StakePlan, RoundsUpToWholeHundreds) {
    struct Case {
        double paid, odds, profit;
        std::optional<double> stake;
    };
    const Case cases[] = {
        {3000, 2.5, 1000, 2700}, {900, 2, 100, 1000}, {0, 1.5, 0, 0},
        {100, 0.5, 0, -200},     {100, 1, 50, std::nullopt}, {100, 0, 50, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.odds);
        EXPECT_EQ(nextStake(c.paid, c.odds, c.profit), c.stake);
    }
}

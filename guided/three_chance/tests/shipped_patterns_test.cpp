#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <tuple>

#include "common/text_file.h"
#include "guided/three_chance/role_pattern_file.h"
#include "guided/three_chance/three_chance_build.h"

using namespace three_chance;

namespace {

// Every pattern the build's caption announces: one contra, minLeads to
// maxLeads leads, the draw role elsewhere; ordered by the contra's event,
// then fewer leads first, then by their letters.
QStringList announcedPatterns(const ThreeChanceBuild& build) {
    QStringList patterns;
    int combinations = 1;
    for (int e = 0; e < build.events; ++e) combinations *= 3;
    for (int code = 0; code < combinations; ++code) {
        QString p;
        for (int e = 0, c = code; e < build.events; ++e, c /= 3) p += QStringLiteral("VEK")[c % 3];
        const auto leads = p.count(u'V');
        if (p.count(u'K') == 1 && leads >= build.minLeads && leads <= build.maxLeads) patterns << p;
    }
    const auto key = [](const QString& p) { return std::tuple(p.indexOf(u'K'), p.count(u'V'), p); };
    std::sort(patterns.begin(), patterns.end(), [&](const QString& a, const QString& b) { return key(a) < key(b); });
    return patterns;
}

QByteArray shippedFile(const ThreeChanceBuild& build) {
    QFile f(QStringLiteral(KALVEX_DEMO_FOLDER "/") + build.patternFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(ShippedPatterns, EachBuildShipsEveryPatternItsCaptionAnnounces) {
    struct Case {
        const ThreeChanceBuild* build;
        int count;
    };
    for (const Case& c : {Case{&triple5(), 50}, Case{&triple4(), 24}}) {
        const QStringList patterns = announcedPatterns(*c.build);
        ASSERT_EQ(patterns.size(), c.count) << c.build->patternFile.toStdString();

        QByteArray expected;
        for (const QString& p : patterns) {
            QStringList items;
            for (QChar letter : p) items << u'"' + QString(letter) + u'"';
            expected += kx::toCp1250(items.join(u',')) + "\r\n";
        }
        EXPECT_EQ(shippedFile(*c.build), expected) << c.build->patternFile.toStdString();

        const auto read = readRolePatternFile(QStringLiteral(KALVEX_DEMO_FOLDER "/") + c.build->patternFile,
                                              c.build->events);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->size(), std::size_t(c.count));
    }
}

#include <gtest/gtest.h>

#include "offerentry/odds_lines.h"

using namespace offerentry;

namespace {
// An offer line as the teletext pages carry it: identifier, name, odds at
// the columns 20, 25 and 30.
QString line(const char* id, const char* h, const char* d, const char* v) {
    return QString::fromLatin1(id).leftJustified(6, u' ') + QStringLiteral("Csapat-Csap ") + u' ' +
           QString::fromLatin1(h).leftJustified(5, u' ') + QString::fromLatin1(d).leftJustified(5, u' ') +
           QString::fromLatin1(v);
}
}  // namespace

TEST(OddsLines, ReadsAsNumber) {
    struct Case {
        const char* text;
        bool number;
    } cases[] = {{"12345", true}, {" 123 ", true}, {"1234-", true}, {"-1234", true}, {"12.5", true},
                 {"-123-", false}, {"1.2.3", false}, {"", false}, {"Kalve", false}, {"12 34", false}};
    for (const Case& c : cases) EXPECT_EQ(readsAsNumber(QString::fromLatin1(c.text)), c.number) << c.text;
}

TEST(OddsLines, OfferLineSelection) {
    const QString a = line("11111", "1.45", "3.20", "5.50");
    const QString b = line("22222", "2.00", "3.00", "3.50");
    const QString c = line("33333", "1.10", "6.00", "9.00");
    const QStringList kept = {
        "  " + a + "  ",                 // trimmed
        "12 345 szoveg hosszu sor",      // third character a blank
        "KALVEX 878-02   01/03",         // no number in front
        b,
        "2222- visszavonva",             // takes back the line before it
        c,
        "44444                 1.50",    // nothing in the characters 7 to 16
        "55",                            // short numeric line passes
    };
    EXPECT_EQ(offerLines(kept), (QStringList{a, c, "55"}));
    // a take-back with nothing picked yet removes nothing
    EXPECT_EQ(offerLines({"1234- x", a}), QStringList{a});
}

TEST(OddsLines, ANoBreakSpaceInFrontIsNoBlank) {
    // a web copy's line that begins with a no-break space is no offer line:
    // taken as one, its identifier would read as 0 and print as "00000"
    const QString nbsp(QChar(0x00A0));
    const QString a = line("11111", "1.45", "3.20", "5.50");
    EXPECT_FALSE(readsAsNumber(nbsp + "1234"));
    EXPECT_FALSE(readsAsNumber("1234" + nbsp));
    EXPECT_EQ(offerLines({nbsp + a, "  " + a, nbsp + "22222" + nbsp}), QStringList{a});
}

TEST(OddsLines, ColumnChecks) {
    struct Case {
        const char* box;
        int def;
        double value;
        bool reset;
    } cases[] = {{"16", 20, 16, false}, {"24", 20, 24, false}, {"15", 20, 20, true}, {"25", 20, 20, true},
                 {"", 20, 20, true},    {"abc", 25, 25, true}, {"29", 25, 29, false}, {"35", 30, 30, true},
                 {" 26 ", 30, 26, false}};
    for (const Case& c : cases) {
        const ColumnSetting s = checkColumn(QString::fromLatin1(c.box), c.def);
        EXPECT_EQ(s.value, c.value) << c.box;
        EXPECT_EQ(s.reset, c.reset) << c.box;
        EXPECT_EQ(s.boxText, c.reset ? QStringLiteral(" %1").arg(c.def) : QString::fromLatin1(c.box)) << c.box;
    }
}

TEST(OddsLines, EventsCutAtTheColumns) {
    const QStringList lines = {line("11111", "1.45", "3.2", "5.5"), line("22222", "", "", "2.10"),
                               line("33333", "", "3.40", "1.90"), "55"};
    const std::vector<kx::OfferEvent> events = offerEvents(lines, {});
    ASSERT_EQ(events.size(), 2u);  // home and draw both 0.00: no event, whatever the away odds
    EXPECT_EQ(events[0].Identifier, QStringLiteral("11111"));
    EXPECT_FLOAT_EQ(events[0].OddsHome, 1.45f);
    EXPECT_FLOAT_EQ(events[0].OddsDraw, 3.2f);
    EXPECT_FLOAT_EQ(events[0].OddsAway, 5.5f);
    EXPECT_EQ(events[1].Identifier, QStringLiteral("33333"));
    EXPECT_FLOAT_EQ(events[1].OddsHome, 0.0f);

    // a column set too far right joins two odds: "5 3." reads 53
    const std::vector<kx::OfferEvent> shifted = offerEvents({line("11111", "1.45", "3.25", "5.50")}, {22, 25, 30});
    ASSERT_EQ(shifted.size(), 1u);
    EXPECT_FLOAT_EQ(shifted[0].OddsHome, 453.0f);
    // a comma ends the reading
    EXPECT_FLOAT_EQ(offerEvents({line("11111", "1,45", "3.20", "5.50")}, {})[0].OddsHome, 1.0f);
}

TEST(OddsLines, TooManyLinesMessage) {
    const kx::Message m = tooManyLinesMessage();
    EXPECT_EQ(m.text, QStringLiteral("Maximum 999 sorű lehet a kalvex (odds) ajánlat!\r         Töröljön ki sorokat!"));
    EXPECT_EQ(m.icon, kx::MsgIcon::Critical);
    EXPECT_EQ(m.title, QStringLiteral("Dorvak-Soft/2015"));
}

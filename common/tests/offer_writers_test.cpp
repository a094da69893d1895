#include <gtest/gtest.h>

#include <QDir>

#include "common/offer_files.h"
#include "tests/support/app_folder.h"

using namespace kx;
using testing_support::AppFolder;

namespace {
LoadOfferSpec anySpec() {
    LoadOfferSpec s;
    s.minEvents = 2;
    s.maxEvents = 999;
    return s;
}

OfferEvent event(const char* id, const char* name, float h, float d, float v) {
    return OfferEvent{QString::fromLatin1(id), QString::fromUtf8(name), h, d, v};
}
}  // namespace

TEST(OfferWriters, LinesOfBothOddsForms) {
    struct Case {
        float h, d, v;
        const char* blank;
        const char* comma;
    } cases[] = {
        {1.45f, 3.2f, 0.0f, "1.45 3.20 0.00", "1.45,3.2,0"},
        {1.455f, 12.5f, 100.0f, "1.46 12.50 100.00", "1.455,12.5,100"},
        {0.0f, 0.0f, 0.0f, "0.00 0.00 0.00", "0,0,0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(oddsFileLine(c.h, c.d, c.v, OddsForm::Blank), QString::fromLatin1(c.blank));
        EXPECT_EQ(oddsFileLine(c.h, c.d, c.v, OddsForm::Comma), QString::fromLatin1(c.comma));
    }
    EXPECT_EQ(identifierFileLine(7, identifierText(123)), QStringLiteral("007 00123"));
    EXPECT_EQ(identifierFileLine(2, QStringLiteral("1234-")), QStringLiteral("002 1234-"));
}

TEST(OfferWriters, ProgrammeLineLayout) {
    const QString line = programmeEventLine(event("04711", "Fradi - Újpest FC", 1.45f, 3.2f, 0.0f));
    EXPECT_EQ(line, QStringLiteral(" 04711 Fradi - Újpe 1.45 3.20 0.00     *"));
    EXPECT_EQ(line.size(), 40);
    // the name is padded to 12; a wide odds shifts the tail one place right
    const QString wide = programmeEventLine(event("00001", "", 1.5f, 3.0f, 12.5f));
    EXPECT_EQ(wide, QStringLiteral(" 00001              1.50 3.00 12.50     *"));
    EXPECT_EQ(wide.indexOf(u'*'), 40);
}

TEST(OfferWriters, OddsTableInBothFormsReadsBackAlike) {
    std::vector<float> odds(kOddsTableSize, 0.0f);
    odds[cellIndex(1, 1)] = 1.45f;
    odds[cellIndex(1, 2)] = 3.2f;
    odds[cellIndex(2, 3)] = 7.25f;
    const QStringList comma = oddsFileLines(odds, 2, OddsForm::Comma);
    EXPECT_EQ(comma, (QStringList{"1.45,3.2,0", "0,0,7.25"}));
    for (OddsForm form : {OddsForm::Comma, OddsForm::Blank}) {
        AppFolder f;
        f.write("kalvex.txt", oddsFileLines(odds, 2, form));
        std::vector<float> back(kOddsTableSize, 0.0f);
        ASSERT_TRUE(readOddsFile(f.file("kalvex.txt"), 2, back));
        EXPECT_EQ(back, odds);
    }
}

TEST(OfferWriters, TheSetReadsBackThroughLoadOffer) {
    AppFolder f;
    f.write("kalvex.dat", {"\"Max\",2000", "\"Count\",3"});
    const std::vector<OfferEvent> events = {event("04711", "Egyik", 1.45f, 3.2f, 5.5f),
                                            event("00042", "Masik", 0.0f, 2.1f, 12.5f),
                                            event("99999", "Harmadik meccs", 1.01f, 0.0f, 0.0f)};
    QString failed;
    ASSERT_TRUE(writeOfferFiles(f.path(),
                                {programmeFileLines(events), identifierFileLines(events),
                                 oddsFileLines(events, OddsForm::Blank)},
                                &failed));
    EXPECT_EQ(f.raw("azonosito.txt"), QByteArray("001 04711\r\n002 00042\r\n003 99999\r\n"));
    EXPECT_EQ(f.raw("kalvex.txt"), QByteArray("1.45 3.20 5.50\r\n0.00 2.10 12.50\r\n1.01 0.00 0.00\r\n"));

    LoadedOffer offer;
    ASSERT_EQ(loadOfferHead(f.path(), anySpec(), offer), LoadFailure::None);
    ASSERT_EQ(loadOfferTail(f.path(), offer), LoadFailure::None);
    EXPECT_EQ(offer.eventCount, 3);
    EXPECT_EQ(offer.gridIdentifiers, (QStringList{"04711", "00042", "99999"}));
    EXPECT_EQ(offer.serialByIdentifier[42], 2);
    for (int s = 1; s <= 3; ++s) {
        const OfferEvent& e = events[std::size_t(s - 1)];
        EXPECT_FLOAT_EQ(offer.odds[cellIndex(s, 1)], e.OddsHome);
        EXPECT_FLOAT_EQ(offer.odds[cellIndex(s, 2)], e.OddsDraw);
        EXPECT_FLOAT_EQ(offer.odds[cellIndex(s, 3)], e.OddsAway);
    }
}

TEST(OfferWriters, AFailedFileLeavesTheWholeSetAsItWas) {
    AppFolder f;
    f.write("reszlet.txt", {"old programme"});
    f.write("azonosito.txt", {"001 11111", "002 22222"});
    // a folder where the odds file should be: it cannot be written
    ASSERT_TRUE(QDir(f.path()).mkdir("kalvex.txt"));
    const std::vector<OfferEvent> events = {event("33333", "x", 1, 2, 3)};
    QString failed;
    EXPECT_FALSE(writeOfferFiles(f.path(),
                                 {programmeFileLines(events), identifierFileLines(events),
                                  oddsFileLines(events, OddsForm::Blank)},
                                 &failed));
    EXPECT_EQ(failed, f.file("kalvex.txt"));
    EXPECT_EQ(*f.lines("reszlet.txt"), QStringList{"old programme"});
    EXPECT_EQ(*f.lines("azonosito.txt"), (QStringList{"001 11111", "002 22222"}));
    EXPECT_EQ(QDir(f.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no temporary left behind
}

TEST(OfferWriters, OnlyTheGivenFilesAreWritten) {
    AppFolder f;
    f.write("reszlet.txt", {"kept"});
    const std::vector<OfferEvent> events = {event("00001", "", 1, 2, 3), event("00002", "", 2, 3, 4)};
    ASSERT_TRUE(writeOfferFiles(f.path(), {std::nullopt, identifierFileLines(events),
                                           oddsFileLines(events, OddsForm::Blank)}));
    EXPECT_EQ(*f.lines("reszlet.txt"), QStringList{"kept"});
    EXPECT_EQ(f.lines("kalvex.txt")->size(), 2);
}

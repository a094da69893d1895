#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "common/handover_files.h"
#include "common/offer_files.h"
#include "common/text_file.h"

using namespace kx;

namespace {

// A small offer with picks given as "serial:letters", e.g. {"1:H", "3:DV"}.
struct Picks {
    std::vector<qint16> flags = std::vector<qint16>(kOddsTableSize, 0);
    std::vector<float> odds = std::vector<float>(kOddsTableSize, 2.0f);
    int events = 20;
    Picks(std::initializer_list<const char*> marks, int eventCount = 20) : events(eventCount) {
        for (const char* m : marks) {
            const QString t = QString::fromLatin1(m);
            const int serial = t.section(u':', 0, 0).toInt();
            for (QChar c : t.section(u':', 1))
                flags[std::size_t(cellIndex(serial, c == u'H' ? 1 : c == u'D' ? 2 : 3))] = 1;
        }
    }
    PickSheet sheet() const { return {events, flags, odds}; }
};

QString textOf(const std::optional<Message>& m) { return m ? m->text : QString(); }

const QString kTwoOnOne = QStringLiteral("Hibás tippelés, csak fixben választható ki !");
const QString kNotDouble = QStringLiteral("Hibás tippelés, csak kétesély választható ki !");
const QString kDoubleCount = QStringLiteral("Hibás tippelés, 4 - 7 kétesély választható ki !");
const QString kNotLead = QStringLiteral("Hibás tippelés, csak a vezetés választható ki !");
const QString kLeadCount = QStringLiteral("Hibás tippelés, csak 3 - 14 esemény választható ki !");

}  // namespace

TEST(HandoverChecks, EachButtonsRuleAndItsMessage) {
    struct Case {
        const char* name;
        Picks picks;
        QString swap, triple5, doubleChance, lead;
    };
    const QString five = QStringLiteral("Hibás tippelés, pontosan 5 sor választható ki !") + CR +
                         QStringLiteral("5 hazai oddst kell kijelölni.");
    const std::vector<Case> cases = {
        {"nothing picked", Picks{}, {}, five, kDoubleCount, {}},
        {"two picks on one event", Picks{"1:H", "2:HD", "3:V"}, kTwoOnOne, five, kNotDouble, kNotLead},
        {"five homes and more", Picks{"1:HD", "2:H", "3:H", "4:H", "5:H", "6:V"}, kTwoOnOne, {}, kNotDouble, kNotLead},
        {"two leads", Picks{"1:H", "2:D"}, {}, five, kNotDouble, kLeadCount},
        {"three leads", Picks{"1:H", "2:D", "9:V"}, {}, five, kNotDouble, {}},
        {"four doubles", Picks{"1:HD", "2:HV", "3:DV", "4:HD"}, kTwoOnOne, five, {}, kNotLead},
        {"three picks on one", Picks{"1:HDV", "2:HV", "3:DV", "4:HD"}, kTwoOnOne, five, kNotDouble, kNotLead},
        {"eight doubles",
         Picks{"1:HD", "2:HD", "3:HD", "4:HD", "5:HD", "6:HD", "7:HD", "8:HD"},
         kTwoOnOne, five, kDoubleCount, kNotLead},
        {"fifteen leads",
         Picks{"1:H", "2:H", "3:H", "4:H", "5:H", "6:H", "7:H", "8:H", "9:H", "10:H", "11:H", "12:H", "13:H", "14:H",
               "15:H"},
         {}, five, kNotDouble, kLeadCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textOf(checkSwapPicks(c.picks.sheet())), c.swap);
        EXPECT_EQ(textOf(checkTriplePicks(c.picks.sheet(), 5)), c.triple5);
        EXPECT_EQ(textOf(checkDoubleChancePicks(c.picks.sheet(), false)), c.doubleChance);
        EXPECT_EQ(textOf(checkLeadPicks(c.picks.sheet())), c.lead);
    }
}

TEST(HandoverChecks, RefusalsAreCriticalWithTheBannerAndDoubleChanceWantsPickMode) {
    const auto m = checkDoubleChancePicks(Picks{"1:HD", "2:HV", "3:DV", "4:HD"}.sheet(), true);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, QStringLiteral("KALVEX állapot szükséges !"));
    EXPECT_EQ(m->icon, MsgIcon::Critical);
    EXPECT_EQ(m->title, QStringLiteral("Dorvak-Soft/2015"));
    EXPECT_EQ(m->buttons, MsgButtons::Ok);
    EXPECT_EQ(textOf(checkTriplePicks(Picks{"1:H", "2:H", "3:H", "4:H"}.sheet(), 4)), QString());
    EXPECT_EQ(textOf(checkTriplePicks(Picks{"1:H"}.sheet(), 4)),
              QStringLiteral("Hibás tippelés, pontosan 4 sor választható ki !") + CR +
                  QStringLiteral("4 hazai oddst kell kijelölni."));
}

TEST(HandoverRecords, LeadChancesLeaveOutOutcomesNotOffered) {
    Picks p{"1:H", "2:D", "3:V", "4:H", "5:D", "6:V", "7:H"};
    p.odds[std::size_t(cellIndex(4, 2))] = 0;  // H lead, draw not offered
    p.odds[std::size_t(cellIndex(5, 1))] = 0;  // D lead, home not offered
    p.odds[std::size_t(cellIndex(6, 2))] = 0;  // V lead, draw not offered
    p.odds[std::size_t(cellIndex(7, 2))] = 0;  // H lead, nothing else offered
    p.odds[std::size_t(cellIndex(7, 3))] = 0;
    const QList<LeadRecord> expected = {
        {"001", "H", "D", "V"}, {"002", "D", "H", "V"}, {"003", "V", "H", "D"}, {"004", "H", "V", ""},
        {"005", "D", "V", ""},  {"006", "V", "H", ""},  {"007", "H", "", ""},
    };
    EXPECT_EQ(leadRecords(p.sheet()), expected);
}

TEST(HandoverRecords, TripleOddsComeFromTheGridTextsWithTheirMask) {
    Picks p{"2:HD", "5:H", "7:V"};
    const auto cell = [](int serial, int column) -> QString {
        if (serial == 2) return column == 1 ? "1.5" : column == 2 ? "" : "123.45";
        return column == 1 ? "12" : column == 2 ? "0.5" : "3.20";
    };
    const QList<TripleRecord> expected = {{"002", "1.50", ".00", "123.45"}, {"005", "12.00", ".50", "3.20"}};
    EXPECT_EQ(tripleRecords(p.sheet(), cell), expected);
}

TEST(HandoverRecords, DoubleChanceLettersFollowHdvOrder) {
    const QList<DoubleChanceRecord> expected = {{"001", "H", "V"}, {"012", "D", "V"}, {"013", "H", "D"}};
    EXPECT_EQ(doubleChanceRecords(Picks{"1:VH", "12:DV", "13:HD"}.sheet()), expected);
}

TEST(HandoverFiles, WrittenLinesAreQuotedItemsWithCrLf) {
    QTemporaryDir dir;
    ASSERT_TRUE(writeHandoverFile(dir.path(), kSwapFile, swapLines(swapRecords(Picks{"3:D", "11:H"}.sheet()))));
    QFile f(dir.filePath("csere.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\"003\",2\r\n\"011\",1\r\n"));

    ASSERT_TRUE(writeHandoverFile(dir.path(), kLeadFile, leadLines({{"004", "H", "V", ""}})));
    EXPECT_EQ(readLines(dir.filePath("vezetes.txt")), QStringList{"\"004\",\"H\",\"V\",\"\""});
}

TEST(HandoverFiles, EveryFileReadsBackWithTheSharedReader) {
    QTemporaryDir dir;
    const QList<SwapRecord> swaps = {{"001", 3}, {"020", 1}};
    const QList<TripleRecord> triples = {{"001", "1.50", ".00", "4.00"}, {"002", "12.00", "3.10", "123.45"},
                                         {"003", "1.01", "2.00", "3.00"}, {"004", "1.02", "2.00", "3.00"}};
    const QList<DoubleChanceRecord> doubles = {{"005", "H", "D"}, {"006", "D", "V"}, {"007", "H", "V"},
                                               {"008", "H", "D"}};
    const QList<LeadRecord> leads = {{"001", "H", "D", "V"}, {"002", "D", "V", ""}, {"003", "V", "", ""}};
    ASSERT_TRUE(writeHandoverFile(dir.path(), kSwapFile, swapLines(swaps)));
    ASSERT_TRUE(writeHandoverFile(dir.path(), kTriple4File, tripleLines(triples)));
    ASSERT_TRUE(writeHandoverFile(dir.path(), kDoubleChanceFile, doubleChanceLines(doubles)));
    ASSERT_TRUE(writeHandoverFile(dir.path(), kLeadFile, leadLines(leads)));

    EXPECT_EQ(readSwapFile(dir.filePath("csere.txt")), (SwapFile{swaps, true}));
    EXPECT_EQ(readTripleFile(dir.filePath("k4odss.txt"), 4), triples);
    QList<DoubleChanceRecord> sevenRows = doubles;
    for (int k = 4; k < 7; ++k) sevenRows.append(DoubleChanceRecord{});  // rows without a record are empty
    EXPECT_EQ(readDoubleChanceFile(dir.filePath("doublechance.txt")), sevenRows);
    EXPECT_EQ(readLeadFile(dir.filePath("vezetes.txt")), leads);
}

TEST(HandoverFiles, ReadersOfMissingAndDamagedFiles) {
    QTemporaryDir dir;
    EXPECT_FALSE(readSwapFile(dir.filePath("csere.txt")));
    EXPECT_FALSE(readLeadFile(dir.filePath("vezetes.txt")));
    EXPECT_EQ(readTripleFile(dir.filePath("k5odss.txt"), 5), QList<TripleRecord>(5));
    EXPECT_EQ(readDoubleChanceFile(dir.filePath("doublechance.txt")), QList<DoubleChanceRecord>(7));

    // a short triple file leaves the later rows empty
    writeLines(dir.filePath("k5odss.txt"), {"\"001\",\"1.50\",\"3.00\",\"4.00\""});
    const auto rows = readTripleFile(dir.filePath("k5odss.txt"), 5);
    EXPECT_EQ(rows[0], (TripleRecord{"001", "1.50", "3.00", "4.00"}));
    EXPECT_EQ(rows[4], TripleRecord{});
}

TEST(HandoverFiles, NoPicksGiveAnEmptySwapFile) {
    QTemporaryDir dir;
    writeLines(dir.filePath("csere.txt"), {"\"009\",1"});
    ASSERT_TRUE(writeHandoverFile(dir.path(), kSwapFile, swapLines(swapRecords(Picks{}.sheet()))));
    EXPECT_EQ(QFileInfo(dir.filePath("csere.txt")).size(), 0);
    // the empty file has no record to read: keyswap shows no pick total
    EXPECT_EQ(readSwapFile(dir.filePath("csere.txt")), (SwapFile{{}, false}));
}

TEST(HandoverFiles, SwapFileReportsARecordItCouldNotRead) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QList<SwapRecord> records;
        bool complete;
    };
    const Case cases[] = {
        {"two records", "\"003\",1\r\n\"007\",3\r\n", {{"003", 1}, {"007", 3}}, true},
        {"no line end after the last", "\"003\",1\r\n\"007\",3", {{"003", 1}, {"007", 3}}, true},
        {"empty", "", {}, false},
        {"column no number", "\"001\",2\r\n\"002\",x\r\n\"003\",1\r\n", {{"001", 2}}, false},
        {"cut short", "\"001\",2\r\n\"002\"", {{"001", 2}}, false},
        {"a blank line after the records", "\"001\",2\r\n\r\n", {{"001", 2}}, false},
        {"column too large for a whole number", "\"001\",99999999999999999999\r\n", {{"001", 0}}, true},
        {"bytes that are no record", QByteArray("\x00\xff\x9a,\r\n", 6), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        QFile f(dir.filePath("csere.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        EXPECT_EQ(readSwapFile(dir.filePath("csere.txt")), (SwapFile{c.records, c.complete}));
    }
}

TEST(HandoverFiles, WriteAndRemoveReportFailure) {
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath("no/such/folder");
    EXPECT_FALSE(writeHandoverFile(missingFolder, kTriple5File, {"x"}));
    EXPECT_EQ(handoverWriteFailure(kTriple5File).text, QStringLiteral("A k5odss.txt file nem írható !"));

    writeLines(dir.filePath("vezetes.txt"), {"\"001\",\"H\",\"D\",\"V\""});
    EXPECT_TRUE(removeHandoverFile(dir.path(), kLeadFile));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("vezetes.txt")));
    EXPECT_TRUE(removeHandoverFile(dir.path(), kLeadFile));  // none there is no failure
    // a folder in the file's place cannot be removed as a file
    QDir(dir.path()).mkdir("vezetes.txt");
    EXPECT_FALSE(removeHandoverFile(dir.path(), kLeadFile));
}

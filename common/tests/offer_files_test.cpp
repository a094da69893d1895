#include <gtest/gtest.h>

#include "common/offer_files.h"
#include "tests/support/app_folder.h"
#include "tests/support/file_failures.h"

using namespace kx;
using testing_support::AppFolder;

namespace {
LoadOfferSpec spec() {
    LoadOfferSpec s;
    s.noParameters.text = "P";
    s.noIdentifiers.text = "I";
    s.badCount.text = "C";
    s.noIdentifiers2.text = "I2";
    return s;
}
}  // namespace

TEST(LoadOffer, MissingParameterFileFailsFirst) {
    AppFolder f;
    LoadedOffer offer;
    EXPECT_EQ(loadOfferHead(f.path(), spec(), offer), LoadFailure::NoParameters);
    EXPECT_EQ(failureMessage(spec(), LoadFailure::NoParameters).text, QStringLiteral("P"));
}

TEST(LoadOffer, MissingIdentifierFile) {
    AppFolder f;
    f.write("kalvex.dat", {"a,2000", "b,40"});
    LoadedOffer offer;
    EXPECT_EQ(loadOfferHead(f.path(), spec(), offer), LoadFailure::NoIdentifiers);
}

TEST(LoadOffer, EventCountLimits) {
    struct Case {
        int lines;
        bool ok;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{999, true}, Case{1000, false}}) {
        AppFolder f;
        f.write("kalvex.dat", {"a,2000", "b,40"});
        QStringList ids;
        for (int i = 1; i <= c.lines; ++i) ids.append(QStringLiteral("%1 %2").arg(i % 1000, 3, 10, QChar('0')).arg(i, 5, 10, QChar('0')));
        f.write("azonosito.txt", ids);
        LoadedOffer offer;
        EXPECT_EQ(loadOfferHead(f.path(), spec(), offer) == LoadFailure::None, c.ok) << c.lines;
    }
}

// An offer file that cannot be read whole is as good as missing: its load
// gives that file's failure, and none is taken half-read.
TEST(LoadOffer, AFileThatCannotBeReadWholeFailsAsAMissingOne) {
    struct Case {
        const char* file;
        LoadFailure failure;
        int readsBefore;  // kalvex.dat's block and its end
    };
    for (const Case c : {Case{"kalvex.dat", LoadFailure::NoParameters, 0},
                         Case{"azonosito.txt", LoadFailure::NoIdentifiers, 2}}) {
        for (const auto& bad : testing_support::unreadableFiles({"001 00001"}, file_limits::kOffer, c.readsBefore)) {
            SCOPED_TRACE(std::string(c.file) + ", " + bad.what);
            AppFolder f;
            f.writeOffer(3);
            bad.make(f.file(c.file));
            LoadedOffer offer;
            EXPECT_EQ(loadOfferHead(f.path(), spec(), offer), c.failure);
            testing_support::removeUnreadable(f.file(c.file));
        }
    }
    AppFolder f;
    f.writeOffer(3);
    std::vector<float> odds(12, 0.0f);
    for (const auto& bad : testing_support::unreadableFiles({"1.45 3.20 0.00"}, file_limits::kOffer)) {
        SCOPED_TRACE(bad.what);
        bad.make(f.file("kalvex.txt"));
        EXPECT_FALSE(readOddsFile(f.file("kalvex.txt"), 3, odds));
        testing_support::removeUnreadable(f.file("kalvex.txt"));
    }
    EXPECT_EQ(odds, std::vector<float>(12, 0.0f));
}

TEST(LoadOffer, LineCountReplacesRecordedCountAndFillsLookups) {
    AppFolder f;
    f.write("kalvex.dat", {"\"Maximum\",1500.5", "\"Count\",40"});
    f.write("azonosito.txt", {"001 04711", "002 00042", "003 04711"});
    LoadedOffer offer;
    ASSERT_EQ(loadOfferHead(f.path(), spec(), offer), LoadFailure::None);
    EXPECT_FLOAT_EQ(offer.parameters.MaximumOdds, 1500.5f);
    EXPECT_EQ(offer.parameters.EventCount, 40);
    EXPECT_EQ(offer.eventCount, 3);
    EXPECT_EQ(offer.cellCount, 9);
    EXPECT_EQ(offer.serialByIdentifier[4711], 3);  // the later line wins
    EXPECT_EQ(offer.serialByIdentifier[42], 2);
    EXPECT_EQ(offer.identifierList, (QStringList{"001  04711", "002  00042", "003  04711"}));
}

TEST(LoadOffer, NonNumericMaximumReadsAsZero) {
    AppFolder f;
    f.write("kalvex.dat", {"label,abc", "b,40"});
    f.write("azonosito.txt", {"001 00001", "002 00002"});
    LoadedOffer offer;
    ASSERT_EQ(loadOfferHead(f.path(), spec(), offer), LoadFailure::None);
    EXPECT_EQ(offer.parameters.MaximumOdds, 0.0f);
}

TEST(LoadOffer, BothOddsFormsReadAlike) {
    AppFolder f;
    f.writeOffer(3);
    f.write("kalvex.txt", {"1.45 3.20 0.00", "1.45,3.2,0"});
    LoadedOffer offer;
    ASSERT_EQ(loadOfferHead(f.path(), spec(), offer), LoadFailure::None);
    ASSERT_EQ(loadOfferTail(f.path(), offer), LoadFailure::None);
    for (int serial : {1, 2}) {
        EXPECT_FLOAT_EQ(offer.odds[cellIndex(serial, 1)], 1.45f);
        EXPECT_FLOAT_EQ(offer.odds[cellIndex(serial, 2)], 3.2f);
        EXPECT_EQ(offer.odds[cellIndex(serial, 3)], 0.0f);
    }
    // fewer lines than events: the rest stay 0
    EXPECT_EQ(offer.odds[cellIndex(3, 1)], 0.0f);
    EXPECT_EQ(offer.gridIdentifiers.mid(0, 3), (QStringList{"10011", "10022", "10033"}));
}

TEST(LoadOffer, ValuesAfterTheLastEventAreIgnoredAndAMissingOddsFileIsNoFailure) {
    AppFolder f;
    f.writeOffer(2);
    f.write("kalvex.txt", {"1 2 3", "4 5 6", "7 8 9"});
    LoadedOffer offer;
    ASSERT_EQ(loadOfferHead(f.path(), spec(), offer), LoadFailure::None);
    ASSERT_EQ(loadOfferTail(f.path(), offer), LoadFailure::None);
    EXPECT_EQ(offer.odds[cellIndex(2, 3)], 6.0f);
    EXPECT_EQ(offer.odds[cellIndex(3, 1)], 0.0f);

    f.remove("kalvex.txt");
    ASSERT_EQ(loadOfferTail(f.path(), offer), LoadFailure::None);
    EXPECT_EQ(offer.odds[cellIndex(1, 1)], 0.0f);
}

TEST(LoadOffer, OddsCellText) {
    EXPECT_EQ(oddsCellText(3.2f), QStringLiteral("3.20"));
    EXPECT_EQ(oddsCellText(0.0f), QString());
    EXPECT_EQ(oddsCellText(0.004f), QString());
}

TEST(LoadOffer, RecordedCountIsCheckedAsReadWhereTheProgramAsks) {
    struct Case {
        QString count;  // second record of kalvex.dat
        bool ok;
    };
    const Case cases[] = {{"2", true},     {"999", true},   {"1", false},  {"1000", false},
                          {"66000", false},  // would pass as 464 if cut to 16 bits
                          {"-65535", false}, {"99999999999999999999", false}, {"abc", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count.toStdString());
        for (auto when : {ParameterCountCheck::BeforeIdentifiers, ParameterCountCheck::AfterIdentifiers}) {
            AppFolder f;
            f.write("kalvex.dat", c.count.isEmpty() ? QStringList{"a,2000"} : QStringList{"a,2000", "b," + c.count});
            f.write("azonosito.txt", {"001 00001", "002 00002", "003 00003", "004 00004", "005 00005"});
            LoadOfferSpec s = spec();
            s.parameterCountCheck = when;
            s.badParameterCount.text = "PC";
            LoadedOffer offer;
            EXPECT_EQ(loadOfferHead(f.path(), s, offer), c.ok ? LoadFailure::None : LoadFailure::BadParameterCount);
        }
    }
    // without a check the recorded count is only a record
    AppFolder f;
    f.write("kalvex.dat", {"a,2000", "b,66000"});
    f.write("azonosito.txt", {"001 00001", "002 00002"});
    LoadedOffer offer;
    EXPECT_EQ(loadOfferHead(f.path(), spec(), offer), LoadFailure::None);
    EXPECT_EQ(offer.parameters.EventCount, 66000);
}

TEST(LoadOffer, RecordedCountCheckComesBeforeOrAfterTheIdentifierFile) {
    struct Case {
        ParameterCountCheck when;
        QStringList identifiers;  // empty: no file
        LoadFailure expected;
    };
    const QStringList oneLine{"001 00001"};
    const Case cases[] = {
        {ParameterCountCheck::BeforeIdentifiers, {}, LoadFailure::BadParameterCount},
        {ParameterCountCheck::AfterIdentifiers, {}, LoadFailure::NoIdentifiers},
        // after the file, yet before its line count is checked
        {ParameterCountCheck::AfterIdentifiers, oneLine, LoadFailure::BadParameterCount},
        {ParameterCountCheck::None, oneLine, LoadFailure::BadCount},
    };
    for (const Case& c : cases) {
        AppFolder f;
        f.write("kalvex.dat", {"a,2000", "b,1000"});
        if (!c.identifiers.isEmpty()) f.write("azonosito.txt", c.identifiers);
        LoadOfferSpec s = spec();
        s.parameterCountCheck = c.when;
        s.badParameterCount.text = "PC";
        LoadedOffer offer;
        const LoadFailure failure = loadOfferHead(f.path(), s, offer);
        EXPECT_EQ(failure, c.expected) << int(c.when);
        if (failure == LoadFailure::BadParameterCount) {
            EXPECT_EQ(failureMessage(s, failure).text, QStringLiteral("PC"));
        }
    }
}

TEST(LoadOffer, IdentifierLinesAreKeptAsRead) {
    AppFolder f;
    f.write("kalvex.dat", {"a,2000", "b,3"});
    f.write("azonosito.txt", {"001 04711", "002 00042 ", " 003 7"});
    LoadedOffer offer;
    ASSERT_EQ(loadOfferHead(f.path(), spec(), offer), LoadFailure::None);
    EXPECT_EQ(offer.identifierLines, (QStringList{"001 04711", "002 00042 ", " 003 7"}));
}

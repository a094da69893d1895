#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "common/key_file.h"
#include "common/offer_files.h"
#include "guided/doublechance/double_chance_key.h"

using namespace doublechance;

namespace {

const LeadPatternTables tables = buildLeadPatternTables();

// "003HD": serial, lead, second chance.
EventLines linesOf(std::initializer_list<const char*> texts) {
    EventLines lines;
    int i = 0;
    for (const char* text : texts) {
        const QString s = QString::fromLatin1(text);
        lines[std::size_t(i++)] = {s.left(3), s.mid(3, 1), s.mid(4, 1), {}, {}};
    }
    return lines;
}

// The four events of the examples, with odds that tell the picks apart.
const EventLines kFour = linesOf({"003HD", "007DV", "012HV", "015HD"});
std::vector<float> mixedOdds() {
    std::vector<float> odds(kx::kOddsTableSize, 0.0f);
    odds[kx::cellIndex(3, 1)] = 2.0f, odds[kx::cellIndex(3, 2)] = 3.0f;
    odds[kx::cellIndex(7, 2)] = 1.5f, odds[kx::cellIndex(7, 3)] = 4.0f;
    odds[kx::cellIndex(12, 1)] = 1.25f, odds[kx::cellIndex(12, 3)] = 2.5f;
    odds[kx::cellIndex(15, 1)] = 1.1f, odds[kx::cellIndex(15, 2)] = 5.0f;
    return odds;
}
std::vector<float> allOdds(float value) { return std::vector<float>(kx::kOddsTableSize, value); }

const EventLines kSeven = linesOf({"001HD", "002DV", "003HV", "004VH", "005HD", "006DH", "007VD"});

}  // namespace

TEST(DoubleChanceKey, RowsTakeTheLeadWhereTheTableSaysAndMultiplyTheirOdds) {
    struct Case {
        const char* what;
        const LeadPatternTable* table;
        EventLines lines;
        std::vector<float> odds;
        qint32 cap;
        int row;  // 1-based
        const char* text;
        const char* oddsText;
        bool overCap;
        int rowsOverCap;  // in the whole key
    };
    const std::vector<float> pairs = mixedOdds();
    const Case cases[] = {
        {"lead on the first event only", &tables.LeadPattern4, kFour, pairs, 1000, 1,
         "003:H 007:V 012:V 015:D ", "  100.00", false, 0},
        {"leads on the first two", &tables.LeadPattern4, kFour, pairs, 1000, 5,
         "003:H 007:D 012:V 015:D ", "   37.50", false, 0},
        {"leads on the last two", &tables.LeadPattern4, kFour, pairs, 1000, 10,
         "003:D 007:V 012:H 015:H ", "   16.50", false, 0},
        {"a product equal to the cap is not over it", &tables.LeadPattern4, kFour, pairs, 100, 1,
         "003:H 007:V 012:V 015:D ", "  100.00", false, 0},
        {"one below it is", &tables.LeadPattern4, kFour, pairs, 99, 1,
         "003:H 007:V 012:V 015:D ", "  100.00", true, 1},
        {"cells follow the lines, not the serials", &tables.LeadPattern4,
         linesOf({"015HD", "012HV", "007DV", "003HD"}), pairs, 1000, 1, "015:H 012:V 007:V 003:D ", "   33.00",
         false, 0},
        {"no leading zero below 1", &tables.LeadPattern4, kFour,
         [] { auto o = allOdds(1.0f); o[kx::cellIndex(3, 1)] = 0.85f; return o; }(), 1000, 1,
         "003:H 007:V 012:V 015:D ", "     .85", false, 0},
        {"an outcome not offered gives 0", &tables.LeadPattern4, kFour, allOdds(0.0f), 1000, 1,
         "003:H 007:V 012:V 015:D ", "     .00", false, 0},
        {"five events, the lines beyond ignored", &tables.LeadPattern5,
         linesOf({"001HD", "002DV", "003HV", "004VH", "005HD", "xxxHH", ""}), allOdds(2.0f), 1000, 2,
         "001:D 002:V 003:H 004:V 005:H ", "   32.00", false, 0},
        {"seven events of 2.00 over a cap of 100", &tables.LeadPattern7Of70, kSeven, allOdds(2.0f), 100, 1,
         "001:H 002:D 003:H 004:H 005:D 006:H 007:D ", "  128.00", true, 70},
        {"and under one of 128", &tables.LeadPattern7Of70, kSeven, allOdds(2.0f), 128, 70,
         "001:H 002:D 003:H 004:V 005:D 006:H 007:D ", "  128.00", false, 0},
        {"a cap beyond 16 bits", &tables.LeadPattern7Of112, kSeven, allOdds(6.0f), 300000, 112,
         "001:H 002:D 003:H 004:V 005:D 006:H 007:D ", "279936.00", false, 0},
        {"row odds of six digits keep them all", &tables.LeadPattern7Of112, kSeven, allOdds(6.0f), 100000, 1,
         "001:H 002:D 003:V 004:H 005:D 006:H 007:D ", "279936.00", true, 112},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<DoubleChanceRow> key = doubleChanceKey(*c.table, c.lines, c.odds, c.cap);
        ASSERT_EQ(int(key.size()), c.table->rowCount());
        const DoubleChanceRow& row = key[std::size_t(c.row - 1)];
        EXPECT_EQ(kx::keyRowText(row.picks), QString::fromLatin1(c.text));
        EXPECT_EQ(kx::rowOddsText(kx::oddsFromSingle(row.rowOdds), kRowOddsForm), QString::fromLatin1(c.oddsText));
        EXPECT_EQ(row.overCap, c.overCap);
        EXPECT_EQ(std::count_if(key.begin(), key.end(), [](const DoubleChanceRow& r) { return r.overCap; }),
                  c.rowsOverCap);
    }
}

TEST(DoubleChanceKey, TheCapIsAWholeNumberOf32Bits) {
    const std::pair<double, qint32> cases[] = {
        {2000, 2000}, {40000, 40000}, {2147483647, 2147483647}, {2.5, 2}, {3.5, 4},
        {2147483648.0, 0}, {1e12, 0}, {std::numeric_limits<double>::infinity(), 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& [recorded, cap] : cases) EXPECT_EQ(maximumOddsCap(recorded), cap) << recorded;
}

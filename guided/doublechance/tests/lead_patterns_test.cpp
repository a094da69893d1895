#include <gtest/gtest.h>

#include <QStringList>
#include <set>

#include "guided/doublechance/lead_patterns.h"

using namespace doublechance;

namespace {

// A row as "A" (lead) and "B" (second chance), first line first.
QString rowText(const LeadPatternTable& table, int row) {
    QString text;
    for (int line = 0; line < table.events(); ++line) text += table.takesLead(row, line) ? u'A' : u'B';
    return text;
}

const LeadPatternTables tables = buildLeadPatternTables();

}  // namespace

TEST(LeadPatterns, RowsAreTheListedOnes) {
    struct Case {
        const LeadPatternTable* table;
        int firstRow;  // 1-based, as the key numbers its rows
        QStringList rows;
    };
    const Case cases[] = {
        {&tables.LeadPattern4, 1, {"ABBB", "BABB", "BBAB", "BBBA", "AABB", "ABAB", "ABBA", "BAAB", "BABA", "BBAA"}},
        {&tables.LeadPattern5, 1, {"AABBB", "BBAAA", "ABABB", "BABAA", "ABBAB", "BAABA", "ABBBA",
                                   "BAAAB", "BAABB", "ABBAA", "BABAB", "ABABA", "BABBA", "ABAAB",
                                   "BBAAB", "AABBA", "BBABA", "AABAB", "BBBAA", "AAABB"}},
        {&tables.LeadPattern6, 1, {"AABBBB", "BBAAAA", "ABABBB", "BABAAA"}},
        {&tables.LeadPattern6, 29, {"BBBBAA", "AAAABB", "AAABBB", "AABABB", "AABBAB", "AABBBA", "ABAABB"}},
        {&tables.LeadPattern6, 50, {"BBBAAA"}},
        {&tables.LeadPattern7Of112, 1, {"AABBBBB", "BBAAAAA", "ABABBBB", "BABAAAA"}},
        {&tables.LeadPattern7Of112, 41, {"BBBBBAA", "AAAAABB", "AAABBBB", "BBBAAAA", "AABABBB", "BBABAAA"}},
        {&tables.LeadPattern7Of112, 112, {"AAAABBB"}},
        {&tables.LeadPattern7Of70, 1, {"AAABBBB", "BBBAAAA", "AABABBB", "BBABAAA", "AABBABB", "BBAABAA"}},
        {&tables.LeadPattern7Of70, 69, {"BBBBAAA", "AAAABBB"}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.rows.size(); ++i) {
            const int row = c.firstRow + i;
            SCOPED_TRACE(testing::Message() << c.table->events() << " events, row " << row);
            ASSERT_LT(row - 1, c.table->rowCount());
            EXPECT_EQ(rowText(*c.table, row - 1), c.rows[i]);
        }
    }
}

TEST(LeadPatterns, EachTableHoldsEveryChoiceOfItsLeadCountsOnce) {
    struct Case {
        const LeadPatternTable* table;
        int events;
        int rows;
        std::set<int> leadCounts;
    };
    const Case cases[] = {
        {&tables.LeadPattern4, 4, 10, {1, 2}},
        {&tables.LeadPattern5, 5, 20, {2, 3}},
        {&tables.LeadPattern6, 6, 50, {2, 3, 4}},
        {&tables.LeadPattern7Of112, 7, 112, {2, 3, 4, 5}},
        {&tables.LeadPattern7Of70, 7, 70, {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        EXPECT_EQ(c.table->events(), c.events);
        ASSERT_EQ(c.table->rowCount(), c.rows);
        std::set<QString> seen;
        for (int r = 0; r < c.rows; ++r) {
            const QString row = rowText(*c.table, r);
            EXPECT_TRUE(c.leadCounts.contains(int(row.count(u'A')))) << row.toStdString();
            EXPECT_TRUE(seen.insert(row).second) << "twice: " << row.toStdString();
        }
    }
    // the 70-row key is the second half of the 112-row key, in its order
    for (int r = 0; r < 70; ++r)
        EXPECT_EQ(rowText(tables.LeadPattern7Of70, r), rowText(tables.LeadPattern7Of112, 42 + r)) << r;
}

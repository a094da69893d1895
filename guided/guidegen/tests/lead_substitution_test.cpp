#include <gtest/gtest.h>

#include <vector>

#include "common/offer_files.h"
#include "guided/guidegen/lead_substitution.h"
#include "tests/support/app_folder.h"

using namespace guidegen;

namespace {

LeadRows leadRows(std::initializer_list<LeadRow> rows) {
    LeadRows leads;
    int i = 0;
    for (const LeadRow& r : rows) leads.setRow(i++, r);
    return leads;
}

// "bkulcs.txt" with these code texts, one quoted item a line.
void writeCodes(const testing_support::AppFolder& app, std::initializer_list<const char*> codes) {
    QStringList lines;
    for (const char* c : codes) lines << u'"' + QString::fromLatin1(c) + u'"';
    app.write(kBaseCodeFileName, lines);
}

QStringList texts(const Substitution& s) {
    QStringList out;
    for (const GuidedRow& r : s.rows) out << rowText(r);
    return out;
}

const std::vector<float> kNoOdds(kx::kOddsTableSize, 0.0f);

}  // namespace

TEST(LeadSubstitution, EachCodeRowGivesAKeyRowOfTheBaseKeysLength) {
    const LeadRows example = leadRows({{"005", "H", "D", "V"}, {"012", "D", "H", "V"}, {"020", "V", "H", ""}});
    struct Case {
        const char* what;
        LeadRows leads;
        BaseKeyShape shape;
        std::initializer_list<const char*> codes;
        QStringList rows;
    };
    const Case cases[] = {
        {"the example: a bet on an empty third choice is dropped", example, {3, 2},
         {"1 2 0 ", "0 1 3 ", "2 0 1 "}, {"005:H 012:H ", "005:D 020:V "}},
        {"typed serials and lower-case picks", leadRows({{"0012", " h ", "d", "v"}, {"13", "V", "H", "D"}}), {2, 2},
         {"1 3 ", "3 1 ", "2 2 "}, {"012:H 013:D ", "012:V 013:V ", "012:D 013:H "}},
        {"hand-edited codes of another length, letters, short texts", example, {3, 2},
         {"1 1 1 ", "1 ", "x 2 1", "", "1 2", "2 1 0 0 0 0 1 "}, {"012:H 020:V ", "005:H 012:H ", "005:D 012:D "}},
        {"rows beyond the base key's events are not read",
         leadRows({{"001", "H", "D", "V"}, {"002", "H", "D", "V"}, {"", "", "", ""}}), {2, 2}, {"1 2 1 "},
         {"001:H 002:D "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::AppFolder app;
        writeCodes(app, c.codes);
        const auto result = substituteLeads(c.shape, 40, c.leads, app.path(), kNoOdds);
        ASSERT_TRUE(std::holds_alternative<Substitution>(result));
        const auto& s = std::get<Substitution>(result);
        EXPECT_FALSE(s.failure);
        EXPECT_EQ(texts(s), c.rows);
    }
}

TEST(LeadSubstitution, ARowOfMissingPicksNeverPassesAsAFullOne) {
    // six bets on empty third choices and one full cell are as long as six
    // full cells; the row still lacks its picks
    LeadRows leads;
    for (int i = 0; i < 7; ++i) leads.setRow(i, {QString::number(i + 1), "H", "D", ""});
    testing_support::AppFolder app;
    writeCodes(app, {"1 3 3 3 3 3 3 ", "1 1 1 1 1 1 0 "});
    const auto result = substituteLeads({7, 6}, 40, leads, app.path(), kNoOdds);
    EXPECT_EQ(texts(std::get<Substitution>(result)), QStringList{"001:H 002:H 003:H 004:H 005:H 006:H "});
}

TEST(LeadSubstitution, RowsCarryTheProductOfTheirOdds) {
    std::vector<float> odds(kx::kOddsTableSize, 0.0f);
    odds[kx::cellIndex(5, 1)] = 2.0f;
    odds[kx::cellIndex(12, 1)] = 1.25f;
    odds[kx::cellIndex(5, 2)] = 3.0f;
    testing_support::AppFolder app;
    writeCodes(app, {"1 2 0 ", "2 0 1 "});
    const auto result = substituteLeads({3, 2}, 40, leadRows({{"005", "H", "D", "V"}, {"012", "D", "H", "V"}, {"020", "V", "H", ""}}),
                                        app.path(), odds);
    const auto& rows = std::get<Substitution>(result).rows;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[0].rowOdds, 2.5f);
    EXPECT_FLOAT_EQ(rows[1].rowOdds, 0.0f);  // 020:V is not offered
}

TEST(LeadSubstitution, RefusalsNameTheFirstFaultyRow) {
    const auto good = [](const char* serial) { return LeadRow{serial, "H", "D", "V"}; };
    struct Case {
        const char* what;
        BaseKeyShape shape;
        LeadRows leads;
        const char* text;
    };
    const Case cases[] = {
        {"no base key chosen", {0, 0}, leadRows({good("1")}), "Először alapkulcs választás !"},
        {"a serial not above its predecessor", {4, 4}, leadRows({good("3"), good("7"), good("7"), good("9")}),
         "Sorszám hiba !\r 3"},
        {"a serial above the offer", {2, 2}, leadRows({good("1"), good("11")}), "Sorszám hiba !\r 2"},
        {"an empty serial", {2, 2}, leadRows({good(""), good("5")}), "Sorszám hiba !\r 1"},
        {"a serial of letters", {2, 2}, leadRows({good("abc"), good("5")}), "Sorszám hiba !\r 1"},
        {"a negative serial", {2, 2}, leadRows({good("-4"), good("5")}), "Sorszám hiba !\r 1"},
        {"a fractional serial", {3, 3}, leadRows({good("1"), good("2.5"), good("3")}), "Sorszám hiba !\r 2"},
        {"the serials before the picks", {3, 3}, leadRows({{"1", "X", "D", "V"}, good("2"), good("2")}),
         "Sorszám hiba !\r 3"},
        {"lead and second alike", {2, 2}, leadRows({good("1"), {"2", "H", "h", "V"}}),
         "Esemény tipus ( H,D,V ) hiba !\r 2"},
        {"second and third both empty", {2, 2}, leadRows({{"1", "H", "", ""}, good("2")}),
         "Esemény tipus ( H,D,V ) hiba !\r 1"},
        {"third alike the lead", {2, 2}, leadRows({good("1"), {"2", "D", "V", "D"}}),
         "Esemény tipus ( H,D,V ) hiba !\r 2"},
        {"a letter that is no pick", {2, 2}, leadRows({good("1"), {"2", "H", "D", "X"}}),
         "Esemény tipus ( H,D,V ) hiba !\r 2"},
        {"two letters in one field", {1, 1}, leadRows({{"1", "HD", "V", ""}}), "Esemény tipus ( H,D,V ) hiba !\r 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::AppFolder app;
        writeCodes(app, {"1 1 1 1 "});
        const auto result = substituteLeads(c.shape, 10, c.leads, app.path(), kNoOdds);
        ASSERT_TRUE(std::holds_alternative<kx::Message>(result));
        const auto& m = std::get<kx::Message>(result);
        EXPECT_EQ(m.text, QString(c.text));
        EXPECT_EQ(m.icon, kx::MsgIcon::Critical);
        EXPECT_EQ(m.title, "Dorvak-Soft/2010");
    }
}

TEST(LeadSubstitution, AMissingCodeFileEmptiesTheKeyWithItsNotice) {
    testing_support::AppFolder app;
    const auto result = substituteLeads({1, 1}, 10, leadRows({{"1", "H", "D", "V"}}), app.path(), kNoOdds);
    const auto& s = std::get<Substitution>(result);
    EXPECT_TRUE(s.rows.empty());
    ASSERT_TRUE(s.failure);
    EXPECT_EQ(s.failure->text, "Rendszer hiba ?!");
    EXPECT_EQ(s.failure->title, "Dorvak-Soft/2010");
}

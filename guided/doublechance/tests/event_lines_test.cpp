#include <gtest/gtest.h>

#include <vector>

#include "common/offer_files.h"
#include "guided/doublechance/double_chance_key.h"
#include "guided/doublechance/event_lines.h"

using namespace doublechance;

namespace {

EventLine line(const char* serial, const char* lead, const char* second) {
    return {QString::fromUtf8(serial), QString::fromUtf8(lead), QString::fromUtf8(second), {}, {}};
}

}  // namespace

TEST(EventLines, GeneratorsRefuseLettersAndSerialsThatNameNoDistinctPicks) {
    struct Case {
        const char* what;
        std::vector<EventLine> lines;
        int used;
        bool refused;
    };
    const EventLine a = line("003", "H", "D"), b = line("007", "D", "V"), c = line("012", "H", "V");
    const EventLine last = line("040", "V", "H");  // the offer's last event
    const Case cases[] = {
        {"four good lines", {a, b, c, last}, 4, false},
        {"a lower-case letter", {a, b, c, line("040", "v", "H")}, 4, true},
        {"a letter not H, D or V", {a, b, line("012", "X", "V"), last}, 4, true},
        {"an empty second chance", {a, line("007", "D", ""), c, last}, 4, true},
        {"two equal letters", {line("003", "H", "H"), b, c, last}, 4, true},
        {"an empty serial", {a, b, line("", "H", "V"), last}, 4, true},
        {"serial 0", {a, b, line("0", "H", "V"), last}, 4, true},
        {"a serial that is no number", {a, b, line("abc", "H", "V"), last}, 4, true},
        {"a negative serial", {a, b, line("-12", "H", "V"), last}, 4, true},
        {"a serial beyond the offer", {a, b, c, line("041", "V", "H")}, 4, true},
        {"two lines of one event", {a, b, c, line("3", "V", "H")}, 4, true},
        {"a bad line beyond the ones used", {a, b, c, last, line("", "", ""), line("003", "H", "H")}, 4, false},
        {"fewer lines than used", {a, b, c}, 4, true},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        const auto refusal = checkEventLines(cs.lines, cs.used, 40);
        ASSERT_EQ(refusal.has_value(), cs.refused);
        if (!refusal) continue;
        EXPECT_EQ(refusal->text, QStringLiteral("Hibás tippelés !"));
        EXPECT_EQ(refusal->icon, kx::MsgIcon::Critical);
        EXPECT_EQ(refusal->title, QStringLiteral("© KALVEX"));
    }
}

TEST(EventLines, SwapMakesTheSecondChanceTheLeadOfTheNextKey) {
    EventLines lines{line("003", "H", "D"), line("007", "D", "V"), line("012", "H", "V"), line("015", "H", "D")};
    lines[0].leadOdds = QStringLiteral("2.00");
    lines[0].secondOdds = QStringLiteral("3.10");
    swapChances(lines[0]);
    EXPECT_EQ(lines[0].lead, QStringLiteral("D"));
    EXPECT_EQ(lines[0].second, QStringLiteral("H"));
    EXPECT_EQ(lines[0].leadOdds, QStringLiteral("3.10"));
    EXPECT_EQ(lines[0].secondOdds, QStringLiteral("2.00"));
    EXPECT_EQ(lines[1].lead, QStringLiteral("D"));

    const std::vector<float> odds(kx::kOddsTableSize, 1.0f);
    const auto key = doubleChanceKey(buildLeadPatternTables().LeadPattern4, lines, odds, 1000);
    EXPECT_EQ(kx::keyRowText(key[0].picks), QStringLiteral("003:D 007:V 012:V 015:D "));
}

TEST(EventLines, BoxesKeepOnlyWhatTheGeneratorsRead) {
    const std::pair<const char*, const char*> letters[] = {{"h", "H"}, {"V", "V"}, {"x", ""}, {"HD", ""}, {"", ""}};
    for (const auto& [typed, kept] : letters) EXPECT_EQ(leftLetterBox(QString::fromLatin1(typed)), kept) << typed;
    const std::pair<const char*, const char*> serials[] = {
        {"007", "7"}, {"2.6", "3"}, {"2.5", "3"}, {"abc", "0"}, {"", "0"}, {"12x", "12"}};
    for (const auto& [typed, kept] : serials) EXPECT_EQ(leftSerialBox(QString::fromLatin1(typed)), kept) << typed;
}

TEST(EventLines, OddsBesideAPickComeFromItsEventAndColumn) {
    std::vector<float> odds(kx::kOddsTableSize, 0.0f);
    odds[kx::cellIndex(12, 2)] = 3.4f;
    odds[kx::cellIndex(12, 3)] = 12.5f;
    odds[kx::cellIndex(1000, 3)] = 1.5f;
    struct Case {
        const char* serial;
        const char* letter;
        const char* text;
    };
    const Case cases[] = {
        {"012", "D", "3.40"}, {"012", "V", "12.50"}, {"012", "H", "0.00"},  // not offered
        {"500", "D", "0.00"},                                              // beyond the odds read
        {"1000", "V", "1.50"}, {"1001", "V", ""}, {"0", "D", ""}, {"012", "", ""}, {"012", "d", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.serial << " " << c.letter);
        const EventLine l = line(c.serial, c.letter, "");
        EXPECT_EQ(pickOddsText(l, l.lead, odds), QString::fromLatin1(c.text));
    }
}

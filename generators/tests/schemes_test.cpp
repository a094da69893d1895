#include <gtest/gtest.h>

#include "generators/schemes.h"
#include "generators/tests/engine_test_support.h"

using namespace kalvex;
using namespace engine_test;

namespace {

QString refusal(const std::variant<std::vector<DoubleChance>, kx::Message>& r) {
    return std::holds_alternative<kx::Message>(r) ? std::get<kx::Message>(r).text : QString();
}
QString refusal(const std::variant<std::vector<FixPosition>, kx::Message>& r) {
    return std::holds_alternative<kx::Message>(r) ? std::get<kx::Message>(r).text : QString();
}

Marking fixes(std::initializer_list<std::pair<int, char>> picks) {
    Marking m;
    for (auto [e, l] : picks) m.mark({e, l, 2.0f});
    return m;
}

QStringList patternTexts(FixScheme scheme, const Marking& m) {
    const auto positions = std::get<std::vector<FixPosition>>(fixSchemePositions(scheme, m.pickFlag, m.eventCount));
    QStringList out;
    for (const auto& p : fixSchemePatterns(scheme, positions)) out << cellsText(p);
    return out;
}

}  // namespace

TEST(DoubleChanceScheme, RefusalsComeEventByEventThenByCount) {
    const QString onlyDouble = QStringLiteral("Hibás tippelés, csak kétesély választható ki !");
    const QString count = QStringLiteral("Hibás tippelés, 2 - 7 kétesély választható ki !");
    Marking eight, eightAndSingle;
    for (int e = 1; e <= 8; ++e) {
        eight.mark({e, 'H', 2.f});
        eight.mark({e, 'V', 2.f});
    }
    eightAndSingle = eight;
    eightAndSingle.mark({20, 'D', 3.f});
    struct Case {
        const char* name;
        Marking marking;
        QString message;
    };
    const Case cases[] = {
        {"no pick", Marking{}, count},
        {"one double chance", fixes({{3, 'H'}, {3, 'D'}}), count},
        {"a single pick among double chances", fixes({{3, 'H'}, {3, 'D'}, {5, 'V'}, {7, 'H'}, {7, 'D'}}),
         onlyDouble},
        {"three picks", fixes({{3, 'H'}, {3, 'D'}, {3, 'V'}, {7, 'H'}, {7, 'D'}}), onlyDouble},
        {"eight double chances", eight, count},
        {"eight and a single pick", eightAndSingle, onlyDouble},
        {"two double chances", fixes({{3, 'H'}, {3, 'D'}, {8, 'D'}, {8, 'V'}}), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusal(doubleChanceScheme(c.marking.pickFlag, c.marking.eventCount)), c.message) << c.name;
}

TEST(DoubleChanceScheme, CounterAndTheOrderOfTheSwitchedCells) {
    const Marking m = fixes({{3, 'H'}, {3, 'D'}, {8, 'D'}, {8, 'V'}, {12, 'H'}, {12, 'V'}});
    const auto chances = std::get<std::vector<DoubleChance>>(doubleChanceScheme(m.pickFlag, m.eventCount));
    ASSERT_EQ(chances.size(), 3u);
    EXPECT_EQ(chances[0].counter(), 3);
    EXPECT_EQ(chances[1].counter(), 1);
    EXPECT_EQ(chances[2].counter(), 2);
    EXPECT_EQ(doubleChanceSwitchOrder(1), (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(doubleChanceSwitchOrder(2), (std::array<int, 3>{2, 1, 3}));
    EXPECT_EQ(doubleChanceSwitchOrder(3), (std::array<int, 3>{3, 2, 1}));
}

TEST(FixSchemes, RefusalsAndRanges) {
    Marking fifteen;
    for (int e = 1; e <= 15; ++e) fifteen.mark({e, 'H', 2.f});
    const Marking doubled = fixes({{1, 'H'}, {1, 'D'}});  // also out of range: the pick rule comes first
    const Marking three = fixes({{1, 'H'}, {2, 'D'}, {3, 'V'}});
    struct Case {
        FixScheme scheme;
        const Marking* marking;
        const char* message;
    };
    const Case cases[] = {
        {FixScheme::TwoCounters, &doubled, "Hibás tippelés !"},
        {FixScheme::TwoCounters, &fifteen, "Hibás tippelés ( 3 - 14 esemény ) !"},
        {FixScheme::OneCounter, &fifteen, "Hibás tippelés ( 2 - 14 esemény ) !"},
        {FixScheme::RaisedTwoOmitted, &three, "Hibás tippelés ( 4 - 14 esemény ) !"},
        {FixScheme::RaisedOmitted, &three, ""},
        {FixScheme::OneCounter, &three, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusal(fixSchemePositions(c.scheme, c.marking->pickFlag, c.marking->eventCount)),
                  QString::fromUtf8(c.message));
    const Marking none;
    EXPECT_EQ(refusal(fixSchemePositions(FixScheme::OneCounter, none.pickFlag, none.eventCount)),
              QStringLiteral("Hibás tippelés ( 2 - 14 esemény ) !"));
}

TEST(FixSchemes, PatternCountsFromTheLeastToFourteenEvents) {
    struct Case {
        FixScheme scheme;
        int events;
        qsizetype patterns;
    };
    for (const Case& c : {Case{FixScheme::TwoCounters, 3, 12}, Case{FixScheme::TwoCounters, 14, 364},
                          Case{FixScheme::OneCounter, 2, 4}, Case{FixScheme::OneCounter, 14, 28},
                          Case{FixScheme::RaisedOmitted, 3, 12}, Case{FixScheme::RaisedOmitted, 14, 364},
                          Case{FixScheme::RaisedTwoOmitted, 4, 24}, Case{FixScheme::RaisedTwoOmitted, 14, 2184}}) {
        Marking m;
        for (int e = 1; e <= c.events; ++e) m.mark({e * 2, "HDV"[e % 3], 2.f});
        EXPECT_EQ(patternTexts(c.scheme, m).size(), c.patterns) << int(c.scheme) << " " << c.events;
    }
}

TEST(FixSchemes, WorkedPatternOrders) {
    const Marking four = fixes({{3, 'H'}, {7, 'D'}, {12, 'V'}, {20, 'H'}});
    const QStringList two = patternTexts(FixScheme::TwoCounters, four);
    EXPECT_EQ(two.first(4), (QStringList{"003:D 007:H 012:V 020:H", "003:D 007:V 012:V 020:H",
                                         "003:V 007:H 012:V 020:H", "003:V 007:V 012:V 020:H"}));
    EXPECT_EQ(two[4], QStringLiteral("003:D 007:D 012:H 020:H"));  // the pair (3, 12) follows
    EXPECT_EQ(patternTexts(FixScheme::OneCounter, four),
              (QStringList{"003:D 007:D 012:V 020:H", "003:V 007:D 012:V 020:H", "003:H 007:H 012:V 020:H",
                           "003:H 007:V 012:V 020:H", "003:H 007:D 012:H 020:H", "003:H 007:D 012:D 020:H",
                           "003:H 007:D 012:V 020:D", "003:H 007:D 012:V 020:V"}));

    EXPECT_EQ(patternTexts(FixScheme::RaisedOmitted, fixes({{2, 'H'}, {5, 'D'}, {9, 'V'}})),
              (QStringList{"002:D 009:V", "002:D 005:D", "002:V 009:V", "002:V 005:D", "005:H 009:V", "002:H 005:H",
                           "005:V 009:V", "002:H 005:V", "005:D 009:H", "002:H 009:H", "005:D 009:D",
                           "002:H 009:D"}));
    EXPECT_EQ(patternTexts(FixScheme::RaisedTwoOmitted, fixes({{1, 'H'}, {4, 'H'}, {6, 'D'}, {8, 'V'}})).first(4),
              (QStringList{"001:D 008:V", "001:D 006:D", "001:D 004:H", "001:V 008:V"}));
}

TEST(GuidedSchemeHelp, LinesWithTabsAndLineBreaks) {
    const kx::Message v1 = guidedSchemeHelp(FixScheme::RaisedOmitted);
    const QStringList lines = v1.text.split(u'\r');
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0], QStringLiteral("3 háromesély 13 o. 2-s kötés"));
    EXPECT_EQ(lines[1], QStringLiteral("\t1 találatnál - 2 teli"));
    EXPECT_EQ(lines[12], QStringLiteral("stb..."));
    EXPECT_EQ(v1.icon, kx::MsgIcon::Exclamation);
    EXPECT_EQ(v1.title, QStringLiteral("Dorvak-Soft/2010"));
    const QStringList v2 = guidedSchemeHelp(FixScheme::RaisedTwoOmitted).text.split(u'\r');
    ASSERT_EQ(v2.size(), 11);
    EXPECT_EQ(v2[5], QStringLiteral("5 háromesély 61 o. 3-s kötés"));
    EXPECT_EQ(v2[8], QStringLiteral("\t4 találatnál - 6 teli"));
}

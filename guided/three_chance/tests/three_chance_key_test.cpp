#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "guided/three_chance/three_chance_key.h"
#include "tests/support/app_folder.h"

using namespace three_chance;

namespace {

// A pattern line of the file: "VEKV" gives "V","E","K","V".
QString patternLine(const QString& letters) {
    QStringList items;
    for (QChar c : letters) items << u'"' + QString(c) + u'"';
    return items.join(u',');
}

// The rows as the key list shows them: "cells|odds text".
QStringList listed(const std::vector<ThreeChanceRow>& rows) {
    kx::KeyList list;
    list.setRowOddsForm(kRowOddsForm);
    for (const ThreeChanceRow& r : rows) list.addRow(r.cells, kx::oddsFromSingle(r.odds), false);
    QStringList out;
    for (int i = 0; i < list.rows.count(); ++i) out << list.rows.line(i) + u'|' + list.odds.line(i);
    return out;
}

Generation generated(const std::variant<kx::Message, Generation>& run) {
    if (const auto* g = std::get_if<Generation>(&run)) return *g;
    ADD_FAILURE() << "refused: " << std::get<kx::Message>(run).text.toStdString();
    return {};
}

}  // namespace

TEST(ThreeChanceKey, FiveEventsWithTheRolesAtStartAndAfterTheHomeWinIsPressedTwice) {
    testing_support::AppFolder folder;
    folder.write("k5.txt", {patternLine("VVEEK")});
    const QList<EventFields> frames{
        {"3", "1.50", "3.40", "6.00"},  {"7", "1.80", "3.20", "4.00"},  {"12", "2.10", "3.10", "3.30"},
        {"20", "1.30", "4.50", "8.00"}, {"31", "2.00", "3.20", "3.50"},
    };
    RoleModel roles(5);
    const Generation atStart = generated(generate(triple5(), folder.path(), frames, roles));
    EXPECT_EQ(listed(atStart.rows), QStringList{"003:H 007:H 012:D 020:D 031:V |131.83"});
    ASSERT_EQ(atStart.rows.size(), 1u);
    EXPECT_FLOAT_EQ(atStart.rows[0].odds, 131.82748f);

    roles.press(0, 1);
    roles.press(0, 1);
    const Generation homeContra = generated(generate(triple5(), folder.path(), frames, roles));
    EXPECT_EQ(listed(homeContra.rows), QStringList{"003:V 007:H 012:D 020:D 031:V |527.31"});
    EXPECT_FALSE(homeContra.notice);
}

TEST(ThreeChanceKey, FourEventsWithTheThirdEventsHomeWinAsContra) {
    testing_support::AppFolder folder;
    folder.write("k4.txt", {patternLine("VEKV"), patternLine("VVVV")});
    const QList<EventFields> frames{
        {"5", "1.50", "3.60", "5.00"},
        {"17", "2.10", "3.20", "3.10"},
        {"23", "4.00", "3.50", "1.70"},
        {"101", "1.30", "4.50", "8.00"},
    };
    RoleModel roles(4);
    roles.press(2, 1);  // H contra, D lead, V draw role
    roles.press(2, 1);  // the lead moves to V
    const Generation g = generated(generate(triple4(), folder.path(), frames, roles));
    // the lead of the third event is the away win, and stays the pick "V"
    EXPECT_EQ(listed(g.rows), (QStringList{"005:H 017:D 023:H 101:H | 24.96", "005:H 017:H 023:V 101:H |  6.96"}));
}

TEST(ThreeChanceKey, OddsTextsAreRightAlignedInSixAndKeepEveryDigit) {
    struct Case {
        float odds;
        const char* text;
    };
    const Case cases[] = {
        {2.5f, "  2.50"},     {0.95f, "   .95"},      {1.0f, "  1.00"},       {123.456f, "123.46"},
        {999.994f, "999.99"}, {999.996f, "1000.00"}, {1234.567f, "1234.57"}, {25000.0f, "25000.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kx::rowOddsText(kx::oddsFromSingle(c.odds), kRowOddsForm), QString::fromLatin1(c.text)) << c.odds;
}

// --- the same cases on both builds ---

// Four events with odds of their own; triple5's fifth event has odds of 1,
// so every product is the same on both builds and its cell is the draw
// role's, the last "031:D ".
class BothBuilds : public ::testing::TestWithParam<const ThreeChanceBuild*> {
protected:
    const ThreeChanceBuild& build() const { return *GetParam(); }
    QList<EventFields> frames() const {
        QList<EventFields> f{
            {"5", "1.50", "3.60", "5.00"},
            {"17", "2.10", "3.20", "3.10"},
            {"23", "4.00", "3.50", "1.70"},
            {"101", "1.30", "4.50", "8.00"},
        };
        if (build().events == 5) f.append({"31", "1.00", "1.00", "1.00"});
        return f;
    }
    QString patternOf(const QString& fourLetters) const {
        return build().events == 5 ? fourLetters + u'E' : fourLetters;
    }
    QString rowOf(const QString& fourCells) const {
        return build().events == 5 ? fourCells + QStringLiteral("031:D ") : fourCells;
    }
    testing_support::AppFolder folder;
};

INSTANTIATE_TEST_SUITE_P(ThreeChance, BothBuilds, ::testing::Values(&triple5(), &triple4()),
                         [](const auto& info) { return info.param->events == 5 ? "triple5" : "triple4"; });

struct Box {
    int frame;
    QString EventFields::*field;
    const char* text;
};
struct Press {
    int frame;
    int column;
};

TEST_P(BothBuilds, EachPatternGivesItsRowInFileOrder) {
    struct Case {
        const char* name;
        std::vector<Box> boxes;
        std::vector<Press> presses;
        QStringList patterns;  // the first four events
        QStringList rows;      // "cells of the first four events|odds text"
    };
    const Case cases[] = {
        {"roles at start: lead H, draw role D, contra V",
         {},
         {},
         {"VEKV", "VVVV", "KKKK", "EEEE"},
         {"005:H 017:D 023:V 101:H | 10.61", "005:H 017:H 023:H 101:H | 16.38", "005:V 017:V 023:V 101:V |210.80",
          "005:D 017:D 023:D 101:D |181.44"}},
        {"a pattern twice gives its row twice",
         {},
         {},
         {"VEKV", "VEKV"},
         {"005:H 017:D 023:V 101:H | 10.61", "005:H 017:D 023:V 101:H | 10.61"}},
        {"a press moves the contra", {}, {{0, 1}}, {"VEKV"}, {"005:D 017:D 023:V 101:H | 25.46"}},
        {"a second press on the contra swaps lead and draw role",
         {},
         {{0, 1}, {0, 1}},
         {"VEKV", "EEKV"},
         {"005:V 017:D 023:V 101:H | 35.36", "005:D 017:D 023:V 101:H | 25.46"}},
        {"an away odds of 0 leaves out the patterns that take it",
         {{0, &EventFields::away, ".00"}},
         {},
         {"VEKV", "KEKV", "EEEE"},
         {"005:H 017:D 023:V 101:H | 10.61", "005:D 017:D 023:D 101:D |181.44"}},
        {"an empty draw box", {{1, &EventFields::draw, ""}}, {}, {"VEKV", "VVVV"}, {"005:H 017:H 023:H 101:H | 16.38"}},
        {"a box without a number reads 0",
         {{0, &EventFields::home, "abc"}},
         {},
         {"VEKV", "KEKV"},
         {"005:V 017:D 023:V 101:H | 35.36"}},
        {"a number ends at the comma",
         {{0, &EventFields::home, "1,85"}},
         {},
         {"VEKV"},
         {"005:H 017:D 023:V 101:H |  7.07"}},
        {"a product below 1",
         {{0, &EventFields::home, ".5"},
          {1, &EventFields::draw, "0.5"},
          {2, &EventFields::away, "1"},
          {3, &EventFields::home, "3.8"}},
         {},
         {"VEKV"},
         {"005:H 017:D 023:V 101:H |   .95"}},
        {"a product of 1000 or more keeps every digit",
         {{3, &EventFields::home, "500"}},
         {},
         {"VEKV"},
         {"005:H 017:D 023:V 101:H |4080.00"}},
        {"an item naming no role gives no row", {}, {}, {"vEKV", "XEKV", "VEKV"}, {"005:H 017:D 023:V 101:H | 10.61"}},
        {"serial boxes are read as numbers",
         {{0, &EventFields::serial, "007"}, {1, &EventFields::serial, " 18"}, {2, &EventFields::serial, "22.6"},
          {3, &EventFields::serial, "101abc"}},
         {},
         {"VEKV"},
         {"007:H 018:D 023:V 101:H | 10.61"}},
    };
    for (const Case& c : cases) {
        QList<EventFields> f = frames();
        for (const Box& b : c.boxes) f[b.frame].*b.field = QString::fromLatin1(b.text);
        RoleModel roles(build().events);
        for (const Press& p : c.presses) roles.press(p.frame, p.column);
        QStringList lines, expected;
        for (const QString& p : c.patterns) lines << patternLine(patternOf(p));
        for (const QString& r : c.rows) expected << rowOf(r.section(u'|', 0, 0)) + u'|' + r.section(u'|', 1);
        folder.write(build().patternFile, lines);

        const Generation g = generated(generate(build(), folder.path(), f, roles));
        EXPECT_EQ(listed(g.rows), expected) << c.name;
        EXPECT_FALSE(g.notice) << c.name;
    }
}

TEST_P(BothBuilds, SerialsMustNameDistinctEventsOfTheOffer) {
    struct Case {
        QStringList serials;  // the first four frames
        bool refused;
    };
    const Case cases[] = {
        {{"1", "999", "23", "101"}, false},
        {{"998.6", "1", "23", "101"}, false},
        {{"5", "5", "23", "101"}, true},
        {{"7", "7.2", "23", "101"}, true},
        {{"5", "17", "023", "23"}, true},
        {{"0", "17", "23", "101"}, true},
        {{"5", "17", "23", "1000"}, true},
        {{"5", "17", "23", "999.5"}, true},
        {{"5", "", "23", "101"}, true},
        {{"5", "17", "abc", "101"}, true},
        {{"-3", "17", "23", "101"}, true},
    };
    folder.write(build().patternFile, {patternLine(patternOf("VEKV"))});
    for (const Case& c : cases) {
        QList<EventFields> f = frames();
        for (int i = 0; i < 4; ++i) f[i].serial = c.serials[i];
        const auto run = generate(build(), folder.path(), f, RoleModel(build().events));
        const auto* refusal = std::get_if<kx::Message>(&run);
        ASSERT_EQ(refusal != nullptr, c.refused) << c.serials.join(u' ').toStdString();
        if (!refusal) continue;
        EXPECT_EQ(refusal->text, QStringLiteral("Hibás tippelés !"));
        EXPECT_EQ(refusal->icon, kx::MsgIcon::Critical);
        EXPECT_EQ(refusal->title, QStringLiteral("© KALVEX"));
    }
}

TEST_P(BothBuilds, APatternFileWithoutPatternsEmptiesTheKeyWithANotice) {
    const QString other = build().events == 5 ? QStringLiteral("k4.txt") : QStringLiteral("k5.txt");
    struct Case {
        const char* name;
        std::optional<QByteArray> content;  // nothing: no file of the build's name
    };
    const Case cases[] = {
        {"no file", std::nullopt},
        {"an empty file", QByteArray()},
        {"blank lines only", QByteArray("\r\n \r\n")},
        {"less than one pattern", QByteArray("\"V\",\"E\",\"K\"\r\n")},
    };
    // the other build's patterns are no patterns of this one
    folder.write(other, {patternLine("VEKVE")});
    for (const Case& c : cases) {
        folder.remove(build().patternFile);
        if (c.content) folder.writeRaw(build().patternFile, *c.content);
        const Generation g = generated(generate(build(), folder.path(), frames(), RoleModel(build().events)));
        EXPECT_TRUE(g.rows.empty()) << c.name;
        ASSERT_TRUE(g.notice) << c.name;
        EXPECT_EQ(g.notice->text, QStringLiteral("Nincs ") + build().patternFile + QStringLiteral(" file !"));
        EXPECT_EQ(g.notice->icon, kx::MsgIcon::Critical);
        EXPECT_EQ(g.notice->title, QStringLiteral("© KALVEX"));
    }
}

TEST_P(BothBuilds, TheHandOverFillsTheFramesAndAShortOneLeavesTheRestEmpty) {
    const QString other = build().events == 5 ? QStringLiteral("k4odss.txt") : QStringLiteral("k5odss.txt");
    folder.write(other, QStringList(6, "\"009\",\"1.10\",\"2.20\",\"3.30\""));
    EXPECT_EQ(readHandover(build(), folder.path()), QList<EventFields>(build().events)) << "no file of its own";

    folder.write(build().handoverFile, {"\"003\",\"1.85\",\"3.40\",\"4.20\"", "\"017\",\".00\",\"3.10\",\"12.50\""});
    QList<EventFields> expected(build().events);
    expected[0] = {"003", "1.85", "3.40", "4.20"};
    expected[1] = {"017", ".00", "3.10", "12.50"};
    EXPECT_EQ(readHandover(build(), folder.path()), expected);
}

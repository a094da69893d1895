#include <gtest/gtest.h>

#include "offerentry/manual_offer.h"

using namespace offerentry;

namespace {
EntryRow row(const char* id, const char* name, const char* h, const char* d, const char* v) {
    EntryRow r;
    r.cells = {QString::fromLatin1(id), QString::fromLatin1(name), QString::fromLatin1(h), QString::fromLatin1(d),
               QString::fromLatin1(v)};
    return r;
}
std::vector<EntryRow> grid(std::initializer_list<std::pair<int, EntryRow>> filled) {
    std::vector<EntryRow> rows(static_cast<std::size_t>(kEntryRows));
    for (const auto& [r, content] : filled) rows[std::size_t(r - 1)] = content;
    return rows;
}
}  // namespace

TEST(ManualOffer, CommittedCells) {
    EXPECT_EQ(committedCellText(1, "123"), QStringLiteral("00123"));
    EXPECT_EQ(committedCellText(1, ""), QStringLiteral("00000"));
    EXPECT_EQ(committedCellText(2, " Név  "), QStringLiteral(" Név  "));
    EXPECT_EQ(committedCellText(3, "1.455"), QStringLiteral("1.46"));
    EXPECT_EQ(committedCellText(5, ""), QStringLiteral("0.00"));
}

TEST(ManualOffer, EditorKeyFilter) {
    struct Case {
        int col;
        const char* text;
        int key;
        int typed;
    } cases[] = {
        {3, "1", ',', '.'}, {3, "1", '.', '.'}, {3, "1", 'a', 0}, {1, "", '7', '7'},
        {4, "12.34", '5', 0}, {4, "12.34", 8, 8}, {4, "12.34", 13, 13}, {2, "abcdefgh", 'x', 'x'},
        {2, "", ',', ','},
    };
    for (const Case& c : cases) EXPECT_EQ(filterEntryKey(c.col, c.text, c.key, '.'), c.typed) << c.col << c.text << c.key;
    // with another system separator no decimal mark can be typed
    EXPECT_EQ(filterEntryKey(3, "1", ',', ','), 0);
}

TEST(ManualOffer, GridKeysStartTheEditor) {
    EXPECT_EQ(gridStartCharacter(1, '5'), '5');
    EXPECT_EQ(gridStartCharacter(3, 96 + 7), '7');
    EXPECT_EQ(gridStartCharacter(3, 'A'), 0);
    EXPECT_EQ(gridStartCharacter(2, 'A'), 'A');
    EXPECT_EQ(gridStartCharacter(2, 32), 32);
    EXPECT_EQ(gridStartCharacter(2, 113), 0);  // function key
    EXPECT_EQ(gridStartCharacter(2, 16), 0);   // shift
}

TEST(ManualOffer, MovesStopAtTheEdges) {
    EXPECT_EQ(commitMove({999, 3}, 0, 1), (EntryCell{999, 3}));
    EXPECT_EQ(commitMove({1, 3}, 0, 2), (EntryCell{1, 3}));
    EXPECT_EQ(commitMove({4, 1}, 2, 0), (EntryCell{4, 1}));
    EXPECT_EQ(commitMove({4, 5}, 1, 0), (EntryCell{4, 5}));
    EXPECT_EQ(commitMove({4, 2}, 1, 0), (EntryCell{4, 3}));
    EXPECT_EQ(cellAfterEnter(4, 2), (EntryCell{4, 3}));
    EXPECT_EQ(cellAfterEnter(4, 5), (EntryCell{5, 1}));
    EXPECT_EQ(cellAfterEnter(999, 5), (EntryCell{999, 1}));
}

TEST(ManualOffer, SaveClosesUpEmptyRows) {
    const SaveCheck check = checkEntryRows(grid({{3, row("4711", "Egyik", "1.45", "3.20", "")},
                                                 {5, row("00000", "nincs", "1", "2", "3")},
                                                 {7, row("42", "", "0.00", "0.00", "12.5")}}));
    ASSERT_FALSE(check.refusal);
    ASSERT_EQ(check.events.size(), 2u);
    EXPECT_EQ(check.events[0].Identifier, QStringLiteral("04711"));
    EXPECT_EQ(check.events[0].EventName, QStringLiteral("Egyik"));
    EXPECT_FLOAT_EQ(check.events[0].OddsAway, 0.0f);
    EXPECT_EQ(check.events[1].Identifier, QStringLiteral("00042"));
    EXPECT_FLOAT_EQ(check.events[1].OddsAway, 12.5f);
    EXPECT_TRUE(checkEntryRows(grid({})).events.empty());
}

TEST(ManualOffer, SaveRefusals) {
    struct Case {
        std::vector<EntryRow> rows;
        const char* text;
    };
    const Case cases[] = {
        {grid({{2, row("123", "", "1", "", "")}, {4, row("00123", "", "2", "", "")}}), "Dupla azonositó: 00123"},
        {grid({{2, row("123", "", "0", "0", "0")}, {4, row("00123", "", "2", "", "")}}),
         "Minimum egy *oddsot* meg kell adni!\r 2. sorban"},
        {grid({{1, row("1", "", "2", "", "")}, {6, row("123456", "", "2", "", "")}}), "Hibás azonositó: 123456\r 6. sorban"},
        {grid({{3, row("-5", "", "2", "", "")}}), "Hibás azonositó: -5\r 3. sorban"},
        {grid({{3, row("0.4", "", "2", "", "")}}), "Hibás azonositó: 0.4\r 3. sorban"},
    };
    for (const Case& c : cases) {
        const SaveCheck check = checkEntryRows(c.rows);
        ASSERT_TRUE(check.refusal) << c.text;
        EXPECT_EQ(check.refusal->text, QString::fromUtf8(c.text));
        EXPECT_EQ(check.refusal->icon, kx::MsgIcon::Critical);
        EXPECT_EQ(check.refusal->title, QStringLiteral("Dorvak-Soft/2015"));
        EXPECT_TRUE(check.events.empty());
    }
    // the largest identifier is fine
    EXPECT_FALSE(checkEntryRows(grid({{1, row("99999", "", "2", "", "")}})).refusal);
}

TEST(ManualOffer, ReloadMatchesLinesAgainstTheIdentifierFile) {
    const QStringList ids = {"001 00011", "002 00022", "003 00033"};
    const QStringList programme = {
        "Hétfő",
        " 00011 Elso meccs   1.45 3.20 5.50     *",
        " 00099 Masik        1.10 2.20 3.30     *",  // not the identifier expected for row 2
        " 00022 Masodik      12.50 10.25 5.00     *",  // wide odds in our own layout
        "00033 Teletext sor  2.10 3.40 1.90",         // fixed columns 20, 25, 30
        " 00044 Tobb mint    1.00 1.00 1.00     *",   // beyond the identifier file
    };
    const std::vector<EntryRow> rows = reloadEntryRows(programme, ids);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].cells, (std::array<QString, 5>{"00011", "Elso meccs  ", "1.45", "3.20", "5.50"}));
    EXPECT_EQ(rows[1].cells, (std::array<QString, 5>{"00022", "Masodik     ", "12.50", "10.25", "5.00"}));
    EXPECT_EQ(rows[2].cells, (std::array<QString, 5>{"00033", "Teletext sor", "2.10", "3.40", "1.90"}));
}

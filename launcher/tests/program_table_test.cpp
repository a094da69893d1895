#include <gtest/gtest.h>

#include "launcher/program_table.h"

using namespace launcher;

namespace {
constexpr OptionStates kStart = {true, false, true, false};  // Option1(0) and Option1(2)
}

TEST(ProgramTable, EachMenuEntryStartsItsProgram) {
    const struct {
        int entry;
        OptionStates options;
        const char* program;
    } cases[] = {
        {0, kStart, "\\kalvex.exe"},
        {0, {true, false, false, true}, "\\kalvexe.exe"},
        {1, kStart, "\\poolfaults.exe"},
        {2, kStart, "\\pagereader.exe"},
        {3, kStart, "\\manualentry.exe"},
        {4, kStart, "\\yieldtune.exe"},
        {5, kStart, "\\decimalfix.exe"},
        {6, kStart, "\\overcover.exe"},
        {7, kStart, "\\keytrim.exe"},
        {8, kStart, ""},
        {9, kStart, "\\aboutview.exe"},
        {10, kStart, "\\groupkeys.exe"},
        {10, {false, true, true, false}, "\\groupcover.exe"},
        {11, kStart, "\\poolkeys.exe"},
        {-1, kStart, ""},
        {24, kStart, ""},
    };
    for (const auto& c : cases) {
        ProgramTable table;
        table.rebuild(c.options);
        EXPECT_EQ(table.programOf(c.entry), QString::fromUtf8(c.program)) << c.entry;
    }
}

TEST(ProgramTable, ASlotWhoseOptionsAreBothOffKeepsTheLastChoice) {
    ProgramTable table;
    table.rebuild({false, true, false, true});
    table.rebuild({false, false, false, false});
    EXPECT_EQ(table.programOf(0), QStringLiteral("\\kalvexe.exe"));
    EXPECT_EQ(table.programOf(10), QStringLiteral("\\groupcover.exe"));
}

TEST(ProgramTable, OptionClicksRenameEntryZeroAndTen) {
    const struct {
        int option;
        int entry;
        const char* caption;
    } cases[] = {
        {0, 10, "Csoportosított kulcsgenerálás teljes"},
        {1, 10, "Túlfogásos csoportosított kulcsgenerálás"},
        {2, 0, "KALVEX főprogram  14.7"},
        {3, 0, "KALVEX főprogram  14.0"},
    };
    for (const auto& c : cases) {
        const auto change = optionCaption(c.option);
        ASSERT_TRUE(change) << c.option;
        EXPECT_EQ(change->entry, c.entry);
        EXPECT_EQ(change->caption, QString::fromUtf8(c.caption));
    }
    EXPECT_FALSE(optionCaption(4));
}

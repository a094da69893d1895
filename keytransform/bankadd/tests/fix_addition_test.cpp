#include "keytransform/bankadd/fix_addition.h"

#include <gtest/gtest.h>

#include "common/largest_key.h"
#include "keytransform/bankadd/tests/rows.h"

using namespace bankadd;
using bankadd_tests::linesOf;
using bankadd_tests::rowsOf;

namespace {

QString cellsOf(int n, int from = 1) {
    QString row;
    for (int i = 0; i < n; ++i) row += QStringLiteral("%1:H ").arg(from + i, 3, 10, QChar(u'0'));
    return row;
}

struct AdditionCase {
    const char* what;
    QStringList source;
    FixPick pick;
    Addition outcome;
    QStringList added;  // the destination's rows after its "old " row
};

class AdditionTable : public ::testing::TestWithParam<AdditionCase> {};

TEST_P(AdditionTable, AddsThePickInOrderOrRefusesWithNothingAdded) {
    const AdditionCase& c = GetParam();
    const kx::KeyRows source = rowsOf(c.source);
    kx::KeyRows destination = rowsOf({"010:H "});
    EXPECT_EQ(addFixPick(source, c.pick, destination), c.outcome);
    EXPECT_EQ(linesOf(destination), QStringList{"010:H "} + c.added);
    EXPECT_EQ(linesOf(source), c.source) << "the source is never changed here";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AdditionTable,
    ::testing::Values(
        AdditionCase{"between its cells, with and without the last blank",
                     {"001:H 009:V ", "001:H 009:V"},
                     {5, u'D'},
                     Addition::Added,
                     {"001:H 005:D 009:V ", "001:H 005:D 009:V "}},
        AdditionCase{"in front and behind", {"004:D "}, {1, u'V'}, Addition::Added, {"001:V 004:D "}},
        AdditionCase{"a padded text row is trimmed first",
                     {"  002:H 003:D   "},
                     {1, u'H'},
                     Addition::Added,
                     {"001:H 002:H 003:D "}},
        AdditionCase{"a row of other letters is sorted as text",
                     {"003:X 001:H "},
                     {2, u'H'},
                     Addition::Added,
                     {"001:H 002:H 003:X "}},
        AdditionCase{"an empty source adds nothing", {}, {5, u'H'}, Addition::Added, {}},
        AdditionCase{"a row of its event on the third row: nothing at all",
                     {"001:H ", "002:D ", "005:V 007:H "},
                     {5, u'H'},
                     Addition::Overlap,
                     {}},
        AdditionCase{"a row of two cells of one event", {"003:H 003:D "}, {5, u'H'}, Addition::Overlap, {}},
        AdditionCase{"a first row of 13 cells becomes 14", {cellsOf(13)}, {20, u'V'}, Addition::Added,
                     {cellsOf(13) + "020:V "}},
        AdditionCase{"a first row of 14 cells", {cellsOf(14), "001:H "}, {20, u'V'}, Addition::TooManyEvents, {}},
        AdditionCase{"a first row of 15 cells", {cellsOf(15)}, {20, u'V'}, Addition::TooManyEvents, {}},
        AdditionCase{"only the first row is counted", {"001:H ", cellsOf(14, 2)}, {20, u'D'}, Addition::Added,
                     {"001:H 020:D ", cellsOf(14, 2) + "020:D "}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Addition, KeepsDuplicatesAndFollowsTheDestinationsRows) {
    const kx::KeyRows source = rowsOf({"001:H ", "002:D "});
    kx::KeyRows destination;
    ASSERT_EQ(addFixPick(source, {7, u'H'}, destination), Addition::Added);
    ASSERT_EQ(addFixPick(source, {7, u'V'}, destination), Addition::Added);
    ASSERT_EQ(addFixPick(source, {7, u'V'}, destination), Addition::Added);
    EXPECT_EQ(linesOf(destination), (QStringList{"001:H 007:H ", "002:D 007:H ", "001:H 007:V ", "002:D 007:V ",
                                                 "001:H 007:V ", "002:D 007:V "}));
}

TEST(Addition, StopsAtTheLargestKeyBeforeAddingAnything) {
    kx::KeyRows destination;
    const kx::KeyCell cell{1, 1};
    destination.reserve(std::size_t(kx::kLargestDerivedKey), 1);
    for (long long i = 0; i < kx::kLargestDerivedKey; ++i) destination.addRow({&cell, 1}, false);
    const kx::KeyRows source = rowsOf({"002:H "});
    EXPECT_EQ(addFixPick(source, {3, u'H'}, destination), Addition::TooLarge);
    EXPECT_EQ(destination.count(), kx::kLargestDerivedKey);
    EXPECT_EQ(additionMessage(Addition::TooLarge)->text, kx::largestKeyRefusal().text);
}

TEST(Addition, RefusalsSayWhyUnderTheProgramsTitle) {
    const auto tooMany = additionMessage(Addition::TooManyEvents);
    const auto overlap = additionMessage(Addition::Overlap);
    ASSERT_TRUE(tooMany && overlap);
    EXPECT_EQ(tooMany->text, QStringLiteral("14-nél több esemény nem lehet"));
    EXPECT_EQ(overlap->text, QStringLiteral("Hibás fix - átfedő kulcs !"));
    EXPECT_EQ(overlap->title, QStringLiteral("Dorvak-Soft/2010"));
    EXPECT_FALSE(additionMessage(Addition::Added));
}

TEST(Addition, TakesASerialFromOneToTheOffersEvents) {
    struct Case {
        const char* box;
        std::optional<int> serial;
    } cases[] = {{"5", 5}, {"007", 7}, {"20", 20}, {" 3", 3}, {"4 ", 4}, {"", std::nullopt},
                 {"0", std::nullopt}, {"abc", std::nullopt}, {"21", std::nullopt}, {"-2", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(fixSerial(QString::fromUtf8(c.box), 20), c.serial) << c.box;
}

TEST(Addition, StartsFromListTwoWhenListOneIsEmptyOrTheKeyWentThere) {
    EXPECT_EQ(sourceList(3, 1), 1);
    EXPECT_EQ(sourceList(3, 2), 2);
    EXPECT_EQ(sourceList(0, 1), 2);
    EXPECT_EQ(sourceList(0, 2), 2);
}

}  // namespace

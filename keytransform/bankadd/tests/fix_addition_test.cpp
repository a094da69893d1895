#include "keytransform/bankadd/fix_addition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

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

// Rows written behind a destination's rows of their length become its rows
// only when every row took the pick; out of order rows are put in order.
TEST(Addition, BehindRowsOfItsLengthARefusalLeavesThemAsTheyWere) {
    kx::KeyRows destination = rowsOf({"001:H 007:H "});
    EXPECT_EQ(addFixPick(rowsOf({"001:H ", "002:D ", "007:V "}), {7, u'H'}, destination), Addition::Overlap);
    EXPECT_EQ(linesOf(destination), QStringList{"001:H 007:H "});
    ASSERT_EQ(addFixPick(rowsOf({"009:V ", "002:D "}), {5, u'D'}, destination), Addition::Added);
    EXPECT_EQ(linesOf(destination), (QStringList{"001:H 007:H ", "005:D 009:V ", "002:D 005:D "}));

    kx::KeyRows longer = rowsOf({"001:H 002:H 003:H "});
    EXPECT_EQ(addFixPick(rowsOf({"008:H 003:D ", "004:V 004:H "}), {5, u'D'}, longer), Addition::Overlap);
    EXPECT_EQ(linesOf(longer), QStringList{"001:H 002:H 003:H "});
    ASSERT_EQ(addFixPick(rowsOf({"008:H 003:D ", "004:V 001:H "}), {5, u'D'}, longer), Addition::Added);
    EXPECT_EQ(linesOf(longer), (QStringList{"001:H 002:H 003:H ", "003:D 005:D 008:H ", "001:H 004:V 005:D "}));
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

namespace {

// The addition row by row as texts: the row trimmed, a blank and the pick's
// cell, cut into six-character pieces, each trimmed, put in text order; two
// pieces of one event refuse the whole key.
std::optional<QStringList> addedAsTexts(const QStringList& source, const FixPick& pick) {
    QStringList out;
    for (const QString& row : source) {
        const QString extended = row.trimmed() + QStringLiteral(" %1:%2").arg(pick.serial, 3, 10, QChar(u'0')).arg(pick.letter);
        QStringList pieces;
        for (qsizetype j = 0; j < (extended.size() + 1) / 6; ++j) pieces.append(extended.mid(j * 6, 6).trimmed());
        std::sort(pieces.begin(), pieces.end());
        for (qsizetype k = 1; k < pieces.size(); ++k)
            if (pieces[k - 1].left(3) == pieces[k].left(3)) return std::nullopt;
        out.append(pieces.join(u' ') + u' ');
    }
    return out;
}

}  // namespace

// Random keys of every form the addition takes: rows of one length in order,
// as a generator or a key file of one row length gives them (now and then a
// row of one event twice, out of order or holding the pick's event), and rows
// held as cells of many lengths (with and without their last blank, out of
// order, now and then a marked row or one held as text); into an empty
// destination and behind one row: the rows the addition appends are those
// of the addition made on the texts.
TEST(Addition, GivesWhatTheTextsGiveOnRandomKeys) {
    std::mt19937 random(62);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int k = 0; k < 600; ++k) {
        const bool oneLength = k % 2 == 0;
        const FixPick fix{1 + pick(20), u"HDV"[pick(3)]};
        QStringList source;
        const int length = 1 + pick(12);
        for (int r = 0, rows = 1 + pick(40); r < rows; ++r) {
            std::vector<int> serials;
            for (int s = 1; s <= 20; ++s)
                if (s != fix.serial && (oneLength || pick(3) == 0)) serials.push_back(s);
            if (oneLength) {
                std::shuffle(serials.begin(), serials.end(), random);
                serials.resize(std::size_t(length));
                std::sort(serials.begin(), serials.end());
            }
            if (serials.empty()) serials.push_back(fix.serial == 1 ? 2 : 1);
            if (pick(200) == 0) serials.back() = fix.serial;
            if (pick(200) == 0) serials.back() = serials.front();
            if (pick(200) == 0 && serials.size() > 1) serials[1] = serials[0];  // one event twice, in order
            if (serials.size() > 13) serials.resize(13);
            if (pick(oneLength ? 100 : 4) == 0) std::shuffle(serials.begin(), serials.end(), random);
            QString row = !oneLength && pick(150) == 0 ? QStringLiteral("* ") : QString();
            for (int s : serials) row += QStringLiteral("%1:%2 ").arg(s, 3, 10, QChar(u'0')).arg(QChar(u"HDV"[pick(3)]));
            if (!oneLength && pick(3) == 0) row.chop(1);
            if (!oneLength && pick(150) == 0) row.replace(4, 1, u'x');
            source.append(row);
        }
        SCOPED_TRACE(source.join(u'|').toStdString());
        const kx::KeyRows from = rowsOf(source);
        const QStringList before = pick(2) == 0 ? QStringList{"010:H "} : QStringList{};
        kx::KeyRows destination = rowsOf(before);
        const Addition outcome = addFixPick(from, fix, destination);
        if (outcome == Addition::TooManyEvents) continue;
        const auto expected = addedAsTexts(linesOf(from), fix);
        EXPECT_EQ(outcome, expected ? Addition::Added : Addition::Overlap);
        EXPECT_EQ(linesOf(destination), before + expected.value_or(QStringList{}));
    }
}

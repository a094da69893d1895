#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/ini_file.h"
#include "common/numbers.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/hourglass_watch.h"
#include "yieldtune/yieldtune_window.h"

using namespace yieldtune;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

const QString kHeader = QStringLiteral("      db.   odds");
const QString kTitle2018 = QStringLiteral("Dorvak-Soft/2018");

// The odds of the double chances of the even split, one event each, and
// plain odds after them.
QStringList oddsFile() {
    QStringList lines{"1.5,3.2,3", "2,2,4", "1.9,2.6,3.1", "1.36,3.3,8", "1.8,3.4,2.1"};
    for (int i = 6; i <= 12; ++i) lines.append(QStringLiteral("1.5,3.25,%1").arg(i));
    return lines;
}

struct Stakes : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<KALVEX> w;

    Stakes() {
        kx::SetSystemIniValue("intl", "sdecimal", ".");
        kx::SetGroupSeparator(u' ');
        folder.write("kalvex.dat", {"\"Max\",2000", "\"Db\",50"});
        folder.write("kalvexo.txt", oddsFile());
        folder.writePictures();
        w = std::make_unique<KALVEX>(folder.path());
        EXPECT_TRUE(w->Form_Load());
        w->grid->selectPickMode();
        DialogScript::reset();
    }
    ~Stakes() override { kx::ResetSystemIniValues(); }

    // A key as a generator leaves it: row i is event i's home win at the
    // given odds.
    void key(const std::vector<double>& odds) {
        w->keys->clear();
        for (std::size_t i = 0; i < odds.size(); ++i) {
            const kx::KeyCell cell[] = {{qint16(i % 255 + 1), 1}};
            w->keys->addRow(cell, odds[i], false);
        }
        w->keys->refreshStatistics();
    }
    void optimise(const QString& level) {
        w->Text4->setText(level);
        w->Command3D23->click();
    }
    void split(const QString& amount) {
        w->Text2->setText(amount);
        w->SSCommand1->click();
    }
    QStringList sorted() const { return w->keys->List1->items(); }
    QStringList rows() const { return w->keys->List2->items(); }
    std::vector<long long> multipliers(int rows) const {
        std::vector<long long> out;
        for (int r = 1; r <= rows; ++r) out.push_back(w->StakeMultiplier.at(r));
        return out;
    }
};

}  // namespace

TEST_F(Stakes, OptimisationGivesTheWorkedExamples) {
    struct Case {
        const char* what;
        std::vector<double> odds;
        const char* level;
        QStringList table;
        const char *units, *smallest, *largest;
        std::vector<long long> multipliers;
    };
    const Case cases[] = {
        {"three rows, a three-way tie at the fourth step",
         {2.0, 3.0, 6.0},
         "2",
         {"   1   4     8.0", "   2   3     9.0", "   3   2    12.0"},
         " 9",
         "0.89",
         "1.33",
         {4, 3, 2}},
        {"every row's units even: halved", {2.0, 2.0}, "3", {"   1   2     4.0", "   2   2     4.0"}, " 4", "1.00", "1.00",
         {2, 2}},
        {"odd units stay", {2.0, 2.0}, "2", {"   1   3     6.0", "   2   3     6.0"}, " 6", "1.00", "1.00", {3, 3}},
        {"one row", {1.5}, "2", {"   1   3     4.5"}, " 3", "1.50", "1.50", {3}},
        {"a decimal level makes the whole part of its steps", {2.0, 3.0, 6.0}, "2.5",
         {"   1   5    10.0", "   2   3     9.0", "   3   2    12.0"}, " 10", "0.90", "1.20", {5, 3, 2}},
    };
    for (const Case& c : cases) {
        key(c.odds);
        const QStringList keyRows = rows(), rowOdds = w->keys->List3->items();
        w->keys->Label3->setText(QStringLiteral("x"));
        w->keys->Check3D1->setChecked(false);
        optimise(QString::fromLatin1(c.level));
        EXPECT_EQ(sorted(), QStringList{kHeader} + c.table) << c.what;
        EXPECT_EQ(w->keys->Label6->text(), QString::fromLatin1(c.units)) << c.what;
        EXPECT_EQ(w->keys->Label7->text(), QString::fromLatin1(c.smallest)) << c.what;
        EXPECT_EQ(w->keys->Label5->text(), QString::fromLatin1(c.largest)) << c.what;
        EXPECT_EQ(w->keys->Label3->text(), QString()) << c.what;
        EXPECT_TRUE(w->keys->Check3D1->isChecked()) << c.what;
        EXPECT_EQ(multipliers(int(c.multipliers.size()) + 1), [&] {
            auto m = c.multipliers;
            m.push_back(0);
            return m;
        }()) << c.what;
        EXPECT_EQ(w->Text4->text(), QString::fromLatin1(c.level)) << c.what;
        EXPECT_EQ(rows(), keyRows) << c.what;
        EXPECT_EQ(w->keys->List3->items(), rowOdds) << c.what;
        // a rerun starts again from the rows' odds
        w->Command3D23->click();
        EXPECT_EQ(sorted(), QStringList{kHeader} + c.table) << c.what;
    }
    EXPECT_TRUE(DialogScript::boxes().empty());
}

TEST_F(Stakes, UnreadableOrLowLevelRunsAtTwo) {
    for (const char* level : {"", "abc", "1", "-5"}) {
        key({2.0, 3.0, 6.0});
        optimise(QString::fromLatin1(level));
        EXPECT_EQ(w->Text4->text(), QStringLiteral("2")) << level;
        EXPECT_EQ(w->keys->Label6->text(), QStringLiteral(" 9")) << level;
    }
}

TEST_F(Stakes, EmptyKeyListChangesNothingButTheLevel) {
    key({2.0, 3.0, 6.0});
    optimise(QStringLiteral("2"));
    w->keys->clear();
    w->keys->Label6->setText(QStringLiteral("a"));
    w->keys->Check3D1->setChecked(false);
    optimise(QStringLiteral("abc"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("2"));
    EXPECT_TRUE(sorted().isEmpty());
    EXPECT_EQ(w->keys->Label6->text(), QStringLiteral("a"));
    EXPECT_FALSE(w->keys->Check3D1->isChecked());
    EXPECT_EQ(w->StakeMultiplier.sum(), 0);
}

TEST_F(Stakes, ThreeHundredRowsGetTheirLinesAndTheFirst250TheirMultipliers) {
    key(std::vector<double>(300, 2.0));
    optimise(QStringLiteral("2"));
    const QStringList table = sorted();
    ASSERT_EQ(table.size(), 301);
    EXPECT_EQ(table[1], QStringLiteral("   1   3     6.0"));
    EXPECT_EQ(table[300], QStringLiteral(" 300   3     6.0"));
    EXPECT_EQ(w->StakeMultiplier.at(250), 3);
    EXPECT_EQ(w->StakeMultiplier.sum(), 750);

    split(QStringLiteral("1500"));
    const QStringList lines = rows();
    ASSERT_EQ(lines.size(), 251);
    EXPECT_EQ(lines[0], QStringLiteral("    ssz.  összeg"));
    EXPECT_EQ(lines[1], QStringLiteral("    1.      6"));
    EXPECT_EQ(lines[250], QStringLiteral("    250.      6"));
}

TEST_F(Stakes, ReturnsPastTheFieldWidenTheTable) {
    key({1200000.0, 3.0});
    optimise(QStringLiteral("2"));
    EXPECT_EQ(sorted(), (QStringList{kHeader, "   1   1 1200000.0", "   2   5      15.0"}));
}

TEST_F(Stakes, TableOfAMillionRowsKeepsItsHeaderFirstAndItsRowsInOrder) {
    // "Számol" makes keys of millions of rows: a row number of one digit in a
    // field of seven must not sort before the header's six blanks
    key(std::vector<double>(1000000, 2.0));
    optimise(QStringLiteral("2"));
    plat::KeyListBox* table = w->keys->List1;
    ASSERT_EQ(table->ListCount(), 1000001);
    EXPECT_EQ(table->List(0), kHeader);
    EXPECT_EQ(table->List(1), QStringLiteral("0000001   3     6.0"));
    EXPECT_EQ(table->List(10), QStringLiteral("0000010   3     6.0"));
    EXPECT_EQ(table->List(1000000), QStringLiteral("1000000   3     6.0"));
    w->keys->Label9->setText(QStringLiteral("x"));
    w->Command3D32->click();
    EXPECT_EQ(w->keys->Label9->text(), QString());
}

TEST_F(Stakes, OptimisationRunsInEitherMode) {
    key({2.0, 3.0, 6.0});
    w->grid->selectOddsEntryMode();
    optimise(QStringLiteral("2"));
    EXPECT_EQ(sorted().size(), 4);
    EXPECT_EQ(w->StakeMultiplier.sum(), 9);
}

TEST_F(Stakes, PayoutOverTheCapIsWarnedAfterTheTable) {
    key({2.0, 3.0, 6.0});
    w->state.MaxOdds = 10;
    optimise(QStringLiteral("2"));
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    const auto& box = DialogScript::boxes()[0];
    EXPECT_EQ(box.text, QStringLiteral("HIBA -> van olyan tippsor, amely 1 000 Ft-nál többet fizetne !"));
    EXPECT_EQ(box.icon, kx::MsgIcon::Critical);
    EXPECT_EQ(box.title, kTitle2018);
    EXPECT_EQ(sorted().size(), 4);
    EXPECT_EQ(w->StakeMultiplier.at(3), 2);
    EXPECT_TRUE(w->keys->Check3D1->isChecked());

    DialogScript::reset();
    w->state.MaxOdds = 100000;
    optimise(QStringLiteral("2"));
    EXPECT_TRUE(DialogScript::boxes().empty());
}

TEST_F(Stakes, SpinStepsTheLevelAndRunsEveryTime) {
    struct Case {
        const char* level;
        bool up;
        const char* shown;
        const char* units;  // Label6 after the run
    };
    const Case cases[] = {
        {"2", false, "2", " 9"},
        {"2", true, "3", " 6"},  // 6, 4 and 2 units, halved
        {"4", false, "3", " 6"},
        {"2.5", true, "3", " 6"},
        {"99999", true, "2", " 9"},
        {"99999", false, "2", " 9"},
        {"", true, "2", " 9"},  // 1, which the run makes 2
    };
    for (const Case& c : cases) {
        key({2.0, 3.0, 6.0});
        w->Text4->setText(QString::fromLatin1(c.level));
        if (c.up) emit w->Spin1->SpinUp();
        else emit w->Spin1->SpinDown();
        EXPECT_EQ(w->Text4->text(), QString::fromLatin1(c.shown)) << c.level << c.up;
        EXPECT_EQ(w->keys->Label6->text(), QString::fromLatin1(c.units)) << c.level << c.up;
    }
}

TEST_F(Stakes, AutomaticSearchKeepsTheFirstMostEvenLevel) {
    struct Case {
        std::vector<double> odds;
        const char* level;
        const char *units, *smallest, *largest;
    };
    const Case cases[] = {
        {{1.35, 7.5}, "12", " 13", "1.14", "1.15"},   // 9 comes close, 12 closer
        {{2.0, 3.0, 6.0}, "3", " 6", "1.00", "1.00"},  // every odd level is even: the first kept
        {{1.85, 2.4, 3.7, 5.1}, "12", " 52", "0.69", "0.71"},
    };
    for (const Case& c : cases) {
        key(c.odds);
        w->SSCommand2->click();
        EXPECT_EQ(w->Text4->text(), QString::fromLatin1(c.level));
        EXPECT_EQ(w->keys->Label6->text(), QString::fromLatin1(c.units));
        EXPECT_EQ(w->keys->Label7->text(), QString::fromLatin1(c.smallest));
        EXPECT_EQ(w->keys->Label5->text(), QString::fromLatin1(c.largest));
    }
    // nothing to optimise: the level stays the first
    w->keys->clear();
    w->SSCommand2->click();
    EXPECT_EQ(w->Text4->text(), QStringLiteral("2"));
}

TEST_F(Stakes, SplitSharesTheAmountInThePlaceOfTheRows) {
    key({2.0, 3.0, 6.0});
    const QStringList keyRows = rows();
    for (const char* amount : {"900", "0.99", "abc", ""}) {
        split(QString::fromLatin1(amount));
        EXPECT_EQ(rows(), keyRows) << "before any optimisation: " << amount;
    }
    optimise(QStringLiteral("2"));
    const QStringList table = sorted(), odds = w->keys->List3->items();
    for (const char* amount : {"0.99", "abc", ""}) {
        split(QString::fromLatin1(amount));
        EXPECT_EQ(rows(), keyRows) << amount;
    }
    const QStringList shares{"    ssz.  összeg", "    1.      400", "    2.      300", "    3.      200"};
    split(QStringLiteral("900"));
    EXPECT_EQ(rows(), shares);
    split(QStringLiteral("900"));
    EXPECT_EQ(rows(), shares);
    EXPECT_EQ(sorted(), table);
    EXPECT_EQ(w->keys->List3->items(), odds);
    EXPECT_EQ(w->keys->Label6->text(), QStringLiteral(" 9"));
}

TEST_F(Stakes, RebuiltOrEmptiedKeyLeavesNothingToSplitBy) {
    struct Case {
        const char* what;
        std::function<void(Stakes&)> change;
        bool multipliersStay;
    };
    const Case cases[] = {
        {"a generator rebuilds the key", [](Stakes& t) { t.key({1.5, 2.5}); }, false},
        {"\"1 K.\" builds a key of the picks",
         [](Stakes& t) {
             t.w->Grid1->userClick(6, 1);
             t.w->Grid1->userClick(7, 3);
             t.w->Command3D58->click();
             ASSERT_EQ(t.rows().size(), 2);
         },
         false},
        {"a generator empties it first",
         [](Stakes& t) {
             t.w->keys->Check3D1->setChecked(true);
             t.w->keys->clearIfTicked();
         },
         false},
        {"a key of its own", [](Stakes& t) { t.w->keys->startOwnKey(); }, false},
        {"a row deleted",
         [](Stakes& t) {
             t.w->keys->List2->userClick(1);
             ASSERT_TRUE(t.w->keys->deleteSelectedRow());
         },
         false},
        {"\"Tipp töröl\" with the key list",
         [](Stakes& t) {
             t.w->Check3D2->setChecked(true);
             t.w->Command3D5->click();
         },
         false},
        {"\"Tipp töröl\" alone keeps the key",
         [](Stakes& t) {
             t.w->Check3D2->setChecked(false);
             t.w->Command3D5->click();
         },
         true},
    };
    for (const Case& c : cases) {
        key({2.0, 3.0, 6.0});
        optimise(QStringLiteral("2"));
        c.change(*this);
        const QStringList before = rows();
        split(QStringLiteral("900"));
        if (c.multipliersStay) {
            EXPECT_EQ(rows().value(1), QStringLiteral("    1.      400")) << c.what;
        } else {
            EXPECT_EQ(w->StakeMultiplier.sum(), 0) << c.what;
            EXPECT_EQ(rows(), before) << c.what;
        }
    }
}

TEST_F(Stakes, EvenSplitShowsTheDoubleChanceRatio) {
    struct Case {
        int event, first, second;
        const char *a, *b, *ratio;
    };
    const Case cases[] = {
        {1, 1, 3, "2", "1", "1.00"},  // 4:2, 6:3 ... tie and lose to the smallest
        {2, 1, 2, "1", "1", "1.00"},
        {3, 2, 3, "6", "5", "1.41"},
        {4, 1, 2, "5", "2", "0.94"},
        {5, 1, 3, "7", "6", "0.97"},
    };
    for (const Case& c : cases) {
        w->Command3D5->click();
        w->Grid1->userClick(c.event, c.first);
        w->Grid1->userClick(c.event, c.second);
        w->Command3D15->click();
        EXPECT_EQ(w->Label2[0]->text(), QString::fromLatin1(c.a)) << c.event;
        EXPECT_EQ(w->Label2[1]->text(), QString::fromLatin1(c.b)) << c.event;
        EXPECT_EQ(w->Label2[2]->text(), QString::fromLatin1(c.ratio)) << c.event;
    }
    EXPECT_TRUE(DialogScript::boxes().empty());
}

TEST_F(Stakes, EvenSplitRefusesPicksThatAreNoDoubleChance) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> picks;
    };
    const Case cases[] = {
        {"three outcomes", {{1, 1}, {1, 2}, {1, 3}}},
        {"one outcome", {{1, 1}}},
        {"two events of two", {{1, 1}, {1, 3}, {2, 1}, {2, 2}}},
        {"the first picked event has one", {{1, 1}, {2, 1}, {2, 2}}},
    };
    for (const Case& c : cases) {
        w->Command3D5->click();
        for (auto [event, column] : c.picks) w->Grid1->userClick(event, column);
        for (plat::Label* l : w->Label2) l->setText(QStringLiteral("x"));
        DialogScript::reset();
        w->Command3D15->click();
        ASSERT_EQ(DialogScript::boxes().size(), 1u) << c.what;
        EXPECT_EQ(DialogScript::boxes()[0].text, QStringLiteral("Hibás tippelés !"));
        EXPECT_EQ(DialogScript::boxes()[0].icon, kx::MsgIcon::Critical);
        EXPECT_EQ(DialogScript::boxes()[0].title, kTitle2018);
        for (plat::Label* l : w->Label2) EXPECT_EQ(l->text(), QStringLiteral("x")) << c.what;
    }

    // no pick: the labels empty without a word
    w->Command3D5->click();
    for (plat::Label* l : w->Label2) l->setText(QStringLiteral("x"));
    DialogScript::reset();
    w->Command3D15->click();
    EXPECT_TRUE(DialogScript::boxes().empty());
    for (plat::Label* l : w->Label2) EXPECT_EQ(l->text(), QString());

    // odds entry: nothing at all
    w->Grid1->userClick(1, 1);
    w->Grid1->userClick(1, 3);
    for (plat::Label* l : w->Label2) l->setText(QStringLiteral("x"));
    w->grid->selectOddsEntryMode();
    w->Command3D15->click();
    EXPECT_TRUE(DialogScript::boxes().empty());
    for (plat::Label* l : w->Label2) EXPECT_EQ(l->text(), QStringLiteral("x"));
}

TEST_F(Stakes, TotalAddsTheSelectedOddsOrAllButNeverTheStakeTable) {
    key({2.5, 3.0, 1.25});
    w->Command3D32->click();
    EXPECT_EQ(w->keys->Label9->text(), QStringLiteral("6.8"));
    w->keys->List1->setSelected(2, true);
    w->Command3D32->click();
    EXPECT_EQ(w->keys->Label9->text(), QStringLiteral("3.0"));
    optimise(QStringLiteral("2"));
    w->Command3D32->click();
    EXPECT_EQ(w->keys->Label9->text(), QString());
}

TEST_F(Stakes, HitsSelectTheSmallestRowOddsOfTheirWinningRows) {
    // every five-event combination of the six events with a pick
    for (int event = 6; event <= 11; ++event) w->Grid1->userClick(event, 1);
    ASSERT_EQ(w->Label11->text(), QStringLiteral(" 6"));
    w->keys->clear();
    const double odds[] = {10.5, 3.4, 7.0, 4.5, 12.0, 5.7};
    for (int left = 0; left < 6; ++left) {
        std::vector<kx::KeyCell> cells;
        for (int e = 0; e < 6; ++e)
            if (e != left) cells.push_back({qint16(6 + e), 1});
        w->keys->addRow(cells, odds[left], false);
    }
    w->keys->refreshStatistics();

    auto talal = [&](const char* hits) {
        w->Text5->setText(QString::fromLatin1(hits));
        w->Command7->click();
    };
    talal("6");
    EXPECT_EQ(w->keys->List1->selectedIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(w->keys->Label9->text(), QStringLiteral("43.1"));
    talal("5");  // the earlier selection goes first
    EXPECT_EQ(w->keys->List1->selectedIndices(), (std::vector<int>{0}));
    EXPECT_EQ(w->keys->Label9->text(), QStringLiteral("3.4"));
    EXPECT_TRUE(DialogScript::boxes().empty());

    talal("7");
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, QStringLiteral("híbás találat megadás!"));
    EXPECT_EQ(DialogScript::boxes()[0].title, kTitle2018);
    EXPECT_EQ(w->keys->List1->selectedIndices(), (std::vector<int>{0}));
    EXPECT_EQ(w->keys->Label9->text(), QStringLiteral("3.4"));

    // over the stake table the total empties, the selection stays
    optimise(QStringLiteral("2"));
    talal("6");
    EXPECT_EQ(w->keys->List1->selectedIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(w->keys->Label9->text(), QString());

    // an empty sorted list ends the click before the count is looked at
    DialogScript::reset();
    w->keys->clearRowOdds();
    talal("99");
    EXPECT_TRUE(DialogScript::boxes().empty());
}

// "A" on a key large enough for the hourglass: every trial runs under it, and
// each trial's payout warning comes with the hourglass gone, the next trial
// bringing it back.
TEST_F(Stakes, TheSearchOnALargeKeyShowsEachWarningWithoutTheHourglass) {
    key(std::vector<double>(std::size_t(forms::KeyListStep::kLargeKeyRows), 2.0));
    w->state.MaxOdds = 3;  // a row of one unit already pays 2, of two 4
    testing_support::expectEachTrialWarnedWithoutTheHourglass(
        w->Text4, w->SSCommand2, QStringLiteral("HIBA -> van olyan tippsor, amely 300 Ft-nál többet fizetne !"));
}

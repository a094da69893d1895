#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <array>
#include <cmath>
#include <vector>

#include "common/ini_file.h"
#include "common/numbers.h"
#include "kalvex/core/kalvex_window.h"
#include "platform/dialogs.h"
#include "platform/spin_button.h"
#include "tests/support/app_folder.h"
#include "tests/support/hourglass_watch.h"

using namespace kalvex;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

struct StakeWindow : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<KALVEX> w;
    StakeWindow() {
        kx::SetSystemIniValue("intl", "sdecimal", ".");
        kx::SetGroupSeparator(u' ');
        folder.writeOffer(5);
        folder.write("kalvex.txt", {"2.70 3.20 2.60", "1.50 0.00 2.50", "1.20 6.00 12.00", "1.50 3.00 4.00",
                                    "2.00 4.00 1.50"});
        folder.writePictures();
        w = std::make_unique<KALVEX>(folder.path());
        EXPECT_TRUE(w->Form_Load());
        DialogScript::reset();
    }
    ~StakeWindow() override { kx::ResetSystemIniValues(); }
    void addRow(std::vector<kx::KeyCell> cells, double odds) { w->keys->addRow(cells, odds, kx::overMaxOdds(odds, w->state.MaxOdds)); }
    void optimise(const char* multiplier) {
        w->Text4->setText(QString::fromLatin1(multiplier));
        w->Command3D23->click();
    }
};

}  // namespace

TEST_F(StakeWindow, RunFillsTheStakeTableLabelsAndOptiFile) {
    addRow({{1, 1}}, 2.0);
    addRow({{2, 3}, {4, 1}}, 3.0);
    w->keys->Label3->setText(QStringLiteral("x"));
    w->keys->Check3D1->setChecked(false);
    optimise("2");
    EXPECT_EQ(w->keys->List1->items(), (QStringList{QStringLiteral("      db.   odds"), QStringLiteral("   1   2    4.00"),
                                             QStringLiteral("   2   1    3.00")}));
    EXPECT_EQ(w->keys->Label6->text(), QStringLiteral(" 3"));
    EXPECT_EQ(w->keys->Label7->text(), QStringLiteral("1.00"));
    EXPECT_EQ(w->keys->Label5->text(), QStringLiteral("1.33"));
    EXPECT_EQ(w->keys->Label3->text(), QString());
    EXPECT_TRUE(w->keys->Check3D1->isChecked());
    EXPECT_EQ(w->keys->List2->items(), (QStringList{QStringLiteral("001:H "), QStringLiteral("002:V 004:H ")}));
    EXPECT_EQ(w->keys->List3->items(), (QStringList{QStringLiteral("      2.00"), QStringLiteral("      3.00")}));
    EXPECT_EQ(folder.raw("opti.txt"),
              QByteArray("*   1   2    4.00    001:H \r\n*   2   1    3.00    002:V 004:H \r\n"));
    EXPECT_TRUE(DialogScript::boxes().empty());

    // a second run starts again from one unit a row
    optimise("2");
    EXPECT_EQ(w->keys->Label6->text(), QStringLiteral(" 3"));
}

TEST_F(StakeWindow, OptiFileHoldsExactlyTheRowsTheKeySaveWrites) {
    w->state.MaxOdds = 10;
    addRow({{1, 1}, {3, 1}}, 3.24);
    addRow({{1, 3}, {3, 3}}, 31.2);  // over the maximum odds: marked
    addRow({{2, 1}, {4, 3}}, 6.0);
    addRow({{4, 2}, {5, 1}}, 6.0);
    optimise("3");
    ASSERT_EQ(DialogScript::boxes().size(), 1u);  // the payout warning: the marked row pays more
    EXPECT_EQ(DialogScript::boxes()[0].text,
              QStringLiteral("HIBA -> van olyan tippsor, amely 1 000 Ft-nál többet fizetne !"));

    DialogScript::queueFileName(folder.file("kulcs.txt"));
    w->Command3D12->click();
    const auto saved = folder.lines("kulcs.txt");
    const auto stakes = folder.lines("opti.txt");
    ASSERT_TRUE(saved && stakes);
    ASSERT_EQ(stakes->size(), saved->size());
    for (qsizetype i = 0; i < saved->size(); ++i) EXPECT_EQ((*stakes)[i].mid(21), (*saved)[i]);
    EXPECT_TRUE((*stakes)[1].startsWith(QStringLiteral("*   3")));  // row numbers count the marked row
}

TEST_F(StakeWindow, UnreadableMultiplierBecomesTwoAndTheSpinStepsAndRuns) {
    addRow({{1, 1}}, 2.0);
    addRow({{1, 2}}, 3.2);
    addRow({{1, 3}}, 5.0);
    optimise("abc");
    EXPECT_EQ(w->Text4->text(), QStringLiteral("2"));
    EXPECT_EQ(w->keys->Label6->text(), QStringLiteral(" 9"));
    w->Spin1->userSpinUp();
    EXPECT_EQ(w->Text4->text(), QStringLiteral("3"));
    EXPECT_EQ(w->keys->Label6->text(), QStringLiteral(" 6"));  // 6, 4 and 2 units, halved
    w->Spin1->userSpinDown();
    w->Spin1->userSpinDown();
    EXPECT_EQ(w->Text4->text(), QStringLiteral("2"));
    EXPECT_EQ(w->keys->Label6->text(), QStringLiteral(" 9"));
}

TEST_F(StakeWindow, AutomaticSearchKeepsTheFirstMostEvenMultiplier) {
    // the spreads of 9 and 19 tie at 0.02, the smallest of all
    addRow({{1, 1}}, 1.5);
    addRow({{1, 2}}, 3.2);
    addRow({{1, 3}}, 5.0);
    w->SSCommand2->click();
    EXPECT_EQ(w->Text4->text(), QStringLiteral("9"));
    EXPECT_EQ(std::llround((kx::Val(w->keys->Label5->text()) - kx::Val(w->keys->Label7->text())) * 100), 2);
    EXPECT_EQ(w->keys->List1->ListCount(), 4);
    const auto stakes = folder.lines("opti.txt");
    ASSERT_TRUE(stakes);
    EXPECT_EQ(stakes->size(), 3);
}

TEST_F(StakeWindow, EmptyKeyListChangesNothing) {
    w->keys->Label7->setText(QStringLiteral("5.00"));
    w->keys->Check3D1->setChecked(false);
    optimise("7");
    w->SSCommand2->click();
    EXPECT_EQ(w->Text4->text(), QStringLiteral("2"));
    EXPECT_EQ(w->keys->Label7->text(), QStringLiteral("5.00"));
    EXPECT_FALSE(w->keys->Check3D1->isChecked());
    EXPECT_FALSE(folder.exists("opti.txt"));
}

TEST_F(StakeWindow, OptiFileThatCannotBeWrittenIsReported) {
    addRow({{1, 1}}, 2.0);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("opti.txt")));
    optimise("2");
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_TRUE(DialogScript::boxes()[0].text.startsWith(QStringLiteral("Hiba a ")));
    EXPECT_TRUE(DialogScript::boxes()[0].text.endsWith(QStringLiteral(" mentésekor - sikertelen mentés !")));
    EXPECT_EQ(w->keys->List1->ListCount(), 2);  // the table stands
}

TEST_F(StakeWindow, StakeThatOverflowsItsFieldKeepsTheOldFile) {
    folder.write("opti.txt", {"old"});
    w->state.MaxOdds = 200000;
    addRow({{1, 1}}, 2.0);
    addRow({{3, 3}}, 150000.0);
    optimise("2");
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_TRUE(DialogScript::boxes()[0].text.contains(QStringLiteral("2. sor")));
    EXPECT_EQ(folder.lines("opti.txt"), QStringList{QStringLiteral("old")});
}

TEST_F(StakeWindow, TotalSumsTheOddsAndNotTheStakeTable) {
    addRow({{1, 1}}, 1.5);
    addRow({{1, 2}}, 2.0);
    addRow({{1, 3}}, 10.24);
    w->Command3D32->click();
    EXPECT_EQ(w->keys->Label9->text(), QStringLiteral("13.7"));
    w->keys->List1->setSelected(1, true);
    w->keys->List1->setSelected(2, true);
    w->Command3D32->click();
    EXPECT_EQ(w->keys->Label9->text(), QStringLiteral("12.2"));
    optimise("2");
    w->Command3D32->click();
    EXPECT_EQ(w->keys->Label9->text(), QString());
}

TEST_F(StakeWindow, EvenSplitOfTheDoubleChanceShowsInItsLabels) {
    w->Grid1->userClick(4, 1);  // 1.50
    w->Grid1->userClick(4, 3);  // 4.00
    w->Command3D15->click();
    EXPECT_EQ(w->Label2[0]->text(), QStringLiteral("8"));
    EXPECT_EQ(w->Label2[1]->text(), QStringLiteral("3"));
    EXPECT_EQ(w->Label2[2]->text(), QStringLiteral("1.09"));
    EXPECT_TRUE(DialogScript::boxes().empty());

    w->Grid1->userClick(5, 1);  // a second event
    w->Command3D15->click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, QStringLiteral("Hibás tippelés !"));
    EXPECT_EQ(DialogScript::boxes()[0].title, QStringLiteral("Dorvak-Soft/2015"));
    EXPECT_EQ(w->Label2[0]->text(), QStringLiteral("8"));  // kept
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the hourglass is gone before the box

    w->selectOddsEntryMode();
    w->Command3D15->click();
    EXPECT_EQ(DialogScript::boxes().size(), 1u);
}

TEST_F(StakeWindow, EvenSplitWithoutPicksEmptiesItsLabels) {
    w->Label2[1]->setText(QStringLiteral("3"));
    w->Command3D15->click();
    for (auto* l : w->Label2) EXPECT_EQ(l->text(), QString());
}

TEST_F(StakeWindow, OrderListsEveryEventInThePlaceOfTheKeyRows) {
    w->show();
    w->Command3D16->click();
    EXPECT_TRUE(w->List5->isVisible());
    EXPECT_FALSE(w->keys->List2->isVisible());
    EXPECT_EQ(w->List5->geometry(), w->keys->List2->geometry());
    EXPECT_EQ(w->List5->items(), (QStringList{
                                      QStringLiteral("0223  2.00 4.00 1.50  005"),
                                      QStringLiteral("0243  2.70 3.20 2.60  001"),
                                      QStringLiteral("0273  1.50 3.00 4.00  004"),
                                      QStringLiteral("1814  1.20 6.00 12.00  003"),
                                      QStringLiteral("5022  1.50 0.00 2.50  002"),
                                  }));
    EXPECT_EQ(w->Grid1->row(), 5);
    EXPECT_EQ(w->Grid1->col(), 3);
    w->List5->userDoubleClick(0);
    EXPECT_FALSE(w->List5->isVisible());
    EXPECT_TRUE(w->keys->List2->isVisible());
}

TEST_F(StakeWindow, StakeControlsSitInsideTheWindowAndOverlapNoOtherControl) {
    const QWidget* mine[] = {w->Command3D23, w->Text4,    w->Spin1,     w->SSCommand2, w->Command3D15, w->Label2[0],
                             w->Label2[1],   w->Label2[2], w->Command3D16, w->Command3D32};
    for (const QWidget* control : mine) {
        EXPECT_TRUE(w->rect().contains(control->geometry())) << control->objectName().toStdString();
        for (const QObject* o : w->children()) {
            const auto* other = qobject_cast<const QWidget*>(o);
            if (!other || other == control || other->isHidden() || other->isWindow()) continue;
            EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                << control->objectName().toStdString() << " covers " << other->objectName().toStdString();
        }
    }
}

// "A" on a key large enough for the hourglass: every trial runs under it, and
// each trial's payout warning comes with the hourglass gone, the trial's file
// and the next trial bringing it back.
TEST_F(StakeWindow, TheSearchOnALargeKeyShowsEachWarningWithoutTheHourglass) {
    w->state.MaxOdds = 3;
    {
        // every row over the maximum: marked, so that "opti.txt" holds none
        kx::KeyListAppender rows(w->keys->list);
        for (int r = 0; r < forms::KeyListStep::kLargeKeyRows; ++r) {
            const std::array<kx::KeyCell, 2> cells{kx::KeyCell{1, qint8(1 + r % 3)}, kx::KeyCell{2, qint8(1 + r / 3 % 3)}};
            rows.add(cells, 4.0f, true);
        }
    }
    w->keys->refreshStatistics();
    testing_support::expectEachTrialWarnedWithoutTheHourglass(
        w->Text4, w->SSCommand2, QStringLiteral("HIBA -> van olyan tippsor, amely 300 Ft-nál többet fizetne !"));
    EXPECT_EQ(folder.raw("opti.txt"), QByteArray());
}

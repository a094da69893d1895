#include <QDialog>

#include "kalvex/core/odds_range_dialog.h"
#include "kalvex/core/tests/main_window_fixture.h"

using namespace kalvex;
using plat::DialogScript;
using ShortcutWindow = kalvex_test::MainWindow;

namespace {
std::vector<int> pickedCells(const KALVEX& w) {
    std::vector<int> out;
    for (int k = 1; k <= w.state.CellCount; ++k)
        if (w.state.PickFlag[std::size_t(k)] == 1) out.push_back(k);
    return out;
}
}  // namespace

TEST_F(ShortcutWindow, FavouritesOnTheChosenNumberOfEvents) {
    w->selectOddsEntryMode();
    pick(5, 3);
    w->Text2->setText("2");
    w->Command3D35->click();
    EXPECT_FALSE(w->oddsEntryMode());
    // 1.10 on event 3, then 1.20 on event 4
    EXPECT_EQ(pickedCells(*w), (std::vector<int>{7, 10}));
    EXPECT_TRUE(w->Grid1->hasPictureAt(3, 1));
    EXPECT_EQ(w->Label1->text(), QStringLiteral(" 2"));
    EXPECT_EQ(w->Label11->text(), QStringLiteral(" 2"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("2"));
    w->Command3D35->click();
    EXPECT_EQ(pickedCells(*w), (std::vector<int>{7, 10}));
}

TEST_F(ShortcutWindow, SurprisesOnEveryEventWhenNIsOutOfRange) {
    w->Text2->setText("45");
    w->Command3D36->click();
    EXPECT_EQ(w->Text2->text(), QStringLiteral("30"));
    EXPECT_EQ(pickedCells(*w), (std::vector<int>{3, 6, 9, 12, 15}));
    EXPECT_EQ(w->Label11->text(), QStringLiteral(" 5"));
    w->Text2->setText("-1");
    w->Command3D36->click();
    EXPECT_TRUE(pickedCells(*w).empty());
    EXPECT_EQ(w->Label1->text(), QStringLiteral(" 0"));
    EXPECT_EQ(w->Label11->text(), QStringLiteral(" 0"));
}

TEST_F(ShortcutWindow, ClearingPicksAndWhatTheTickAdds) {
    addRow({{1, 1}}, 1.5);
    w->keys->refreshStatistics();
    for (plat::Label* l : w->Label2) l->setText("x");
    pick(1, 1);
    pick(2, 3);
    w->Command3D5->click();
    EXPECT_TRUE(pickedCells(*w).empty());
    EXPECT_FALSE(w->Grid1->hasPictureAt(1, 1));
    EXPECT_EQ(w->Grid1->textAt(2, 2), QString());
    EXPECT_EQ(w->Label1->text(), QString());
    EXPECT_EQ(w->Label11->text(), QString());
    EXPECT_EQ(w->keys->Label6->text(), QString());
    EXPECT_EQ(w->Label2[1]->text(), QString());
    EXPECT_EQ(w->keys->List2->ListCount(), 1);
    w->Check3D2->setChecked(true);
    w->Command3D5->click();
    EXPECT_EQ(w->keys->List1->ListCount() + w->keys->List2->ListCount() + w->keys->List3->ListCount(), 0);
}

TEST_F(ShortcutWindow, SavedPicksComeBack) {
    pick(1, 1);
    pick(1, 2);
    pick(1, 3);
    pick(4, 2);
    w->Command3D45->click();
    EXPECT_EQ(folder.raw("tipp.txt"), QByteArray("1,1,1\r\n0,0,0\r\n0,0,0\r\n0,1,0\r\n0,0,0\r\n"));
    w->Command3D5->click();
    w->Command3D46->click();
    EXPECT_EQ(pickedCells(*w), (std::vector<int>{1, 2, 3, 11}));
    EXPECT_EQ(w->Label1->text(), QStringLiteral(" 4"));
    EXPECT_EQ(w->Label11->text(), QStringLiteral(" 2"));
    EXPECT_TRUE(w->Grid1->hasPictureAt(4, 2));
}

TEST_F(ShortcutWindow, RestoringSkipsWhatIsNotOfferedAndBadRecords) {
    // event 2 has no draw; a record cut short ends the reading; records beyond the offer are ignored
    folder.write("tipp.txt", {"0,0,1", "1,1,0", "0 0 1", "1,x,1", "1,1,1"});
    w->Command3D46->click();
    EXPECT_EQ(pickedCells(*w), (std::vector<int>{3, 4, 9}));
    EXPECT_EQ(w->Label1->text(), QStringLiteral(" 3"));
    EXPECT_EQ(w->Label11->text(), QStringLiteral(" 3"));
    folder.write("tipp.txt", {"1,0,0", "1,0,0", "1,0,0", "1,0,0", "1,0,0", "1,1,1", "1,1,1"});
    w->Command3D46->click();
    EXPECT_EQ(pickedCells(*w), (std::vector<int>{1, 4, 7, 10, 13}));
    folder.remove("tipp.txt");
    w->Command3D46->click();
    EXPECT_TRUE(pickedCells(*w).empty());
    EXPECT_EQ(w->Label1->text(), QString());
}

TEST_F(ShortcutWindow, OddsRangeMarksCellsInTheGrid) {
    w->Check3D2->setChecked(true);
    addRow({{1, 1}}, 1.5);
    DialogScript::queueFormAction([](QDialog& d) {
        auto& form = static_cast<oddsval&>(d);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("ODDS kiválasztás"));
        EXPECT_EQ(form.Text1->text(), QString());
        form.Text1->setText("1.2");
        form.Text2->setText("2");
        form.Command3D2->click();
    });
    w->Command3D56->click();
    EXPECT_EQ(DialogScript::formsShown(), std::vector<QString>{"oddsval"});
    EXPECT_EQ(pickedCells(*w), (std::vector<int>{1, 4, 10, 13}));
    EXPECT_TRUE(w->Grid1->hasPictureAt(5, 1));
    EXPECT_EQ(w->state.PickTotal, 4);
    EXPECT_EQ(w->Label1->text(), QStringLiteral(" 4"));
    EXPECT_EQ(w->Label11->text(), QStringLiteral(" 4"));
    EXPECT_EQ(w->keys->List2->ListCount(), 0);
}

TEST_F(ShortcutWindow, OddsRangeRefusesBadParametersAndLeaves) {
    pick(1, 1);
    DialogScript::queueFormAction([](QDialog& d) {
        auto& form = static_cast<oddsval&>(d);
        form.Text1->setText("1");
        form.Text2->setText("9");
        form.Text3->setText("5");
        form.Text4->setText("3");
        form.Command3D2->click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(form.Text3->text(), QStringLiteral("5"));
        form.Command3D1->click();
    });
    w->Command3D56->click();
    EXPECT_EQ(lastBox(), QStringLiteral("Hibás paraméterek !"));
    EXPECT_EQ(boxes().back().title, QStringLiteral("Dorvak-Soft/2015"));
    EXPECT_TRUE(pickedCells(*w).empty());
    EXPECT_EQ(w->state.PickTotal, 0);
    EXPECT_EQ(w->Label1->text(), QString());
    EXPECT_EQ(w->Label11->text(), QStringLiteral(" 0"));
}

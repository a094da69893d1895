#include <QDir>
#include <QTest>

#include "common/read_failed_message.h"
#include "kalvex/core/tests/main_window_fixture.h"
#include "tests/support/file_failures.h"

using namespace kalvex;
using plat::DialogScript;
using OddsWindow = kalvex_test::MainWindow;

TEST_F(OddsWindow, SaveWritesTheGridAndTheDateMarks) {
    w->Grid1->setTextAt(1, 2, "3.20");
    w->Grid1->setTextAt(2, 1, "1.456");  // typed, not yet stored
    w->Grid1->userClick(3, 0);           // date mark on event 3
    w->state.OddsChanged = 1;
    w->Command3D2->click();
    EXPECT_EQ(folder.lines("kalvex.txt"),
              (QStringList{"1.5,3.2,5", "1.456,0,3", "1.1,6,9", "1.2,4,8", "1.3,4.5,7"}));
    EXPECT_EQ(folder.raw("mikor.txt"), QByteArray("0\r\n0\r\n1\r\n0\r\n0\r\n"));
    EXPECT_EQ(w->state.OddsChanged, 0);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(OddsWindow, AFailedSaveKeepsTheChangeFlag) {
    QDir(folder.path()).mkdir("mikor.txt");  // no file can take its place
    w->state.OddsChanged = 1;
    w->Command3D2->click();
    EXPECT_EQ(w->state.OddsChanged, 1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(boxes()[0].text.startsWith("Hiba a "));
    EXPECT_TRUE(boxes()[0].text.endsWith(" mentésekor - sikertelen mentés !"));
    EXPECT_EQ(folder.lines("kalvex.txt")->first(), QStringLiteral("1.50 3.20 5.00"));  // the set stays as it was
}

TEST_F(OddsWindow, ClearingTheOddsNeedsEntryModeAndAConfirmation) {
    addRow({{1, 1}}, 1.5);
    w->Command3D11->click();
    EXPECT_EQ(lastBox(), QStringLiteral("ADAT FELVITELI állapot szükséges !"));
    w->selectOddsEntryMode();
    DialogScript::queueAnswer(kx::MsgAnswer::Cancel);
    w->Command3D11->click();
    EXPECT_EQ(lastBox(), QStringLiteral("Biztos, hogy törölni akarja ?"));
    EXPECT_EQ(w->Grid1->textAt(1, 1), QStringLiteral("1.50"));
}

TEST_F(OddsWindow, ClearingTheOddsKeepsRowsAndDateMarks) {
    pick(1, 1);
    w->Grid1->userClick(2, 0);
    addRow({{1, 1}}, 1.5);
    w->keys->refreshStatistics();
    w->selectOddsEntryMode();
    w->Command3D11->click();
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(w->Grid1->textAt(r, c), QString());
            EXPECT_FALSE(w->Grid1->hasPictureAt(r, c));
            EXPECT_EQ(w->state.Odds[std::size_t(kx::cellIndex(r, c))], 0.0f);
        }
    EXPECT_TRUE(w->Grid1->hasPictureAt(2, 0));
    EXPECT_EQ(w->state.PickTotal, 0);
    EXPECT_EQ(w->Label11->text(), QString());
    EXPECT_EQ(w->keys->List1->ListCount() + w->keys->List3->ListCount(), 0);
    EXPECT_EQ(w->keys->List2->ListCount(), 1);
    EXPECT_EQ(w->keys->Label6->text(), QString());
    EXPECT_EQ(w->Text1->text(), QString());
}

TEST_F(OddsWindow, FixFillsThenReloads) {
    pick(1, 1);
    w->Text1->setText("1.456");
    w->Command3D33->click();
    EXPECT_EQ(w->Command3D33->text(), QStringLiteral("Odds"));
    EXPECT_EQ(w->Grid1->textAt(2, 2), QStringLiteral("1.46"));  // also the outcome not offered before
    EXPECT_FLOAT_EQ(w->state.Odds[5], 1.456f);
    EXPECT_EQ(w->state.PickTotal, 0);
    EXPECT_FALSE(w->Grid1->hasPictureAt(1, 1));
    w->Command3D2->click();
    EXPECT_EQ(folder.lines("kalvex.txt")->first(), QStringLiteral("1.46,1.46,1.46"));

    folder.write("kalvex.txt", {"2.00 3.00 4.00", "5,6"});  // the second record is cut short
    w->Command3D33->click();
    EXPECT_EQ(w->Command3D33->text(), QStringLiteral("Fix"));
    EXPECT_EQ(w->Grid1->textAt(1, 1), QStringLiteral("2.00"));
    EXPECT_EQ(w->Grid1->textAt(2, 1), QStringLiteral("1.46"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("2.00"));
    EXPECT_EQ(w->grid->EditRow, 1);
}

TEST_F(OddsWindow, FixWithAnEmptyEditorFillsOne) {
    w->Text1->setText("");
    w->Command3D33->click();
    EXPECT_EQ(w->Grid1->textAt(4, 3), QStringLiteral("1.00"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("1.00"));
    folder.remove("kalvex.txt");
    w->Command3D33->click();  // nothing to reload: the fill stays
    EXPECT_EQ(w->Command3D33->text(), QStringLiteral("Fix"));
    EXPECT_EQ(w->Grid1->textAt(4, 3), QStringLiteral("1.00"));
}

TEST_F(OddsWindow, PlausibilityCheckReplacesTheRows) {
    addRow({{1, 1}}, 1.5);
    w->Grid1->setTextAt(2, 1, "1.47");
    w->Command3D62->click();
    ASSERT_EQ(w->keys->List2->ListCount(), 5);
    EXPECT_EQ(w->keys->List2->List(0), QStringLiteral("1  1.18"));
    EXPECT_EQ(w->keys->List2->List(1), QStringLiteral("2  1.01  *  *"));
    EXPECT_EQ(w->keys->List1->ListCount(), 1);  // the key's odds stay
}

TEST_F(OddsWindow, SwitchToThePreviousOddsAndBack) {
    pick(1, 1);
    w->Grid1->userClick(1, 0);
    emit w->Label10->DblClick();  // no kalvex.old: nothing visible changes
    EXPECT_EQ(w->state.OddsView, -1);
    EXPECT_EQ(w->state.PickTotal, 1);
    EXPECT_TRUE(w->Command3D2->isEnabled());
    emit w->Label10->DblClick();  // the current odds again
    EXPECT_EQ(w->state.OddsView, 1);
    EXPECT_EQ(w->state.PickTotal, 0);
    EXPECT_EQ(w->Label10->toolTip(), QStringLiteral(" aktuális "));

    folder.write("kalvex.old", {"9.00 8.00 7.00"});
    w->Grid1->setTextAt(2, 1, "6.66");
    w->state.OddsChanged = 1;
    emit w->Label10->DblClick();
    EXPECT_EQ(w->Label10->toolTip(), QStringLiteral(" előző "));
    EXPECT_EQ(w->Grid1->textAt(1, 1), QStringLiteral("9.00"));
    EXPECT_EQ(w->Grid1->textAt(2, 1), QStringLiteral("6.66"));  // no record: the event keeps what it showed
    EXPECT_TRUE(w->Grid1->hasPictureAt(1, 0));
    EXPECT_FALSE(w->Command3D2->isEnabled());
    EXPECT_EQ(w->Text1->text(), QStringLiteral("9.00"));
    emit w->Label10->DblClick();
    EXPECT_EQ(w->Grid1->textAt(1, 1), QStringLiteral("1.50"));
    EXPECT_EQ(w->Grid1->textAt(2, 1), QStringLiteral("2.00"));
    EXPECT_TRUE(w->Command3D2->isEnabled());
    EXPECT_EQ(w->state.OddsChanged, 1);
}

TEST_F(OddsWindow, DoubleClickOnTheBallRemovesTheDateMarks) {
    pick(1, 1);
    w->Grid1->userClick(2, 0);
    w->Grid1->userClick(4, 0);
    emit w->Picture3->DblClick();
    for (int r = 1; r <= 5; ++r) EXPECT_FALSE(w->Grid1->hasPictureAt(r, 0));
    EXPECT_TRUE(w->Grid1->hasPictureAt(1, 1));
    w->Command3D2->click();
    EXPECT_EQ(folder.raw("mikor.txt"), QByteArray("0\r\n0\r\n0\r\n0\r\n0\r\n"));
}

// An odds file that is there and cannot be read whole changes nothing shown
// and says so: "Fix" leaves the filled odds, the earlier odds' view the picks
// and the odds of the grid.
TEST_F(OddsWindow, AnOddsFileThatCannotBeReadWholeChangesNothingAndSaysSo) {
    const auto shown = [this] {
        return QStringList{w->Grid1->textAt(1, 1), w->Grid1->textAt(5, 3), QString::number(w->state.Odds[0]),
                           QString::number(w->state.PickTotal), QString::number(w->Grid1->hasPictureAt(1, 1))};
    };
    const QString current = folder.file("kalvex.txt");
    const QStringList lines{"9.00 8.00 7.00"};
    w->Text1->setText("1.25");
    for (const auto& bad : testing_support::unreadableFiles(lines, kx::file_limits::kOffer)) {
        SCOPED_TRACE(bad.what);
        w->Command3D33->click();  // "Fix" fills, the next press reloads
        ASSERT_EQ(w->Command3D33->text(), QStringLiteral("Odds"));
        const QStringList filled = shown();
        DialogScript::reset();
        bad.make(current);
        w->Command3D33->click();
        testing_support::removeUnreadable(current);
        EXPECT_EQ(DialogScript::boxTexts(), QStringList{kx::readFailed(current, bad.why, kx::kBanner).text});
        EXPECT_EQ(shown(), filled);
    }

    const QString previous = folder.file("kalvex.old");
    pick(1, 1);
    for (const auto& bad : testing_support::unreadableFiles(lines, kx::file_limits::kOffer)) {
        SCOPED_TRACE(bad.what);
        const QStringList before = shown();
        const QString tip = w->Label10->toolTip();
        DialogScript::reset();
        bad.make(previous);
        emit w->Label10->DblClick();
        testing_support::removeUnreadable(previous);
        EXPECT_EQ(DialogScript::boxTexts(), QStringList{kx::readFailed(previous, bad.why, kx::kBanner).text});
        EXPECT_EQ(shown(), before);
        EXPECT_EQ(w->Label10->toolTip(), tip);
        w->state.OddsView = 1;  // the view the next press leaves
    }
}

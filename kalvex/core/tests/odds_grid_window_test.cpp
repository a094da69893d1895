#include <gtest/gtest.h>

#include <QTest>

#include "common/ini_file.h"
#include "common/numbers.h"
#include "kalvex/core/kalvex_window.h"
#include "common/odds_editor.h"
#include "platform/dialogs.h"
#include "platform/ui.h"
#include "tests/support/app_folder.h"

using namespace kalvex;
using testing_support::AppFolder;

namespace {
struct GridWindow : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<KALVEX> w;
    GridWindow() {
        kx::SetSystemIniValue("intl", "sdecimal", ".");
        folder.writeOffer(5);
        folder.write("kalvex.txt", {"1.50 3.20 5.00", "2.00 0.00 3.00", "1.10 6.00 9.00", "1.20 4.00 8.00",
                                    "1.30 4.50 7.00"});
        folder.writePictures();
        w = std::make_unique<KALVEX>(folder.path());
        EXPECT_TRUE(w->Form_Load());
    }
    ~GridWindow() override { kx::ResetSystemIniValues(); }
    void click(int row, int col) { w->Grid1->userClick(row, col); }
    void keyUpOnGrid(int code) { emit w->Grid1->KeyUp(code); }
    void typeIntoEditor(const char* keys) { QTest::keyClicks(w->Text1, keys); }
    void editorKeyUp(Qt::Key key) { QTest::keyRelease(w->Text1, key); }
};
}  // namespace

TEST_F(GridWindow, PickingCountsCellsAndEvents) {
    click(1, 1);
    click(1, 2);
    click(3, 3);
    EXPECT_EQ(w->Label1->text(), QStringLiteral(" 3"));
    EXPECT_EQ(w->Label11->text(), QStringLiteral(" 2"));
    EXPECT_TRUE(w->Grid1->hasPictureAt(1, 2));
    EXPECT_EQ(w->state.PickFlag[2], 1);
    click(1, 1);
    EXPECT_EQ(w->Label11->text(), QStringLiteral(" 2"));
    click(1, 2);
    EXPECT_EQ(w->Label11->text(), QStringLiteral(" 1"));
    EXPECT_FALSE(w->Grid1->hasPictureAt(1, 2));
    EXPECT_EQ(w->Grid1->textAt(1, 2), QStringLiteral("3.20"));
}

TEST_F(GridWindow, NotOfferedCellCannotBePicked) {
    click(2, 2);
    EXPECT_FALSE(w->Grid1->hasPictureAt(2, 2));
    EXPECT_EQ(w->state.PickFlag[kx::cellIndex(2, 2)], 0);
    EXPECT_EQ(w->Label1->text(), QString());
}

TEST_F(GridWindow, PicksShowEvenWithoutThePickPicture) {
    folder.remove("XX.BMP");
    KALVEX bare(folder.path());
    ASSERT_TRUE(bare.Form_Load());
    bare.Grid1->userClick(1, 1);
    EXPECT_TRUE(bare.Grid1->hasPictureAt(1, 1));
    EXPECT_EQ(bare.state.PickFlag[1], 1);
}

TEST_F(GridWindow, IdentifierClickTogglesTheDateMarkInBothModes) {
    click(1, 1);
    click(4, 0);
    EXPECT_TRUE(w->Grid1->hasPictureAt(4, 0));
    EXPECT_EQ(w->Grid1->col(), 0);
    EXPECT_EQ(w->state.PickTotal, 1);  // picks untouched
    w->selectOddsEntryMode();
    click(4, 0);
    EXPECT_FALSE(w->Grid1->hasPictureAt(4, 0));
}

TEST_F(GridWindow, TypingInOddsEntryModeEditsCellsAndMarksOddsChanged) {
    w->Option3D1[0]->click();
    ASSERT_TRUE(w->oddsEntryMode());
    click(4, 3);
    keyUpOnGrid('1');
    EXPECT_EQ(w->state.OddsChanged, 1);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("1"));
    EXPECT_EQ(w->Grid1->textAt(4, 3), QStringLiteral("1"));  // unformatted while typing
    typeIntoEditor(",85x");
    EXPECT_EQ(w->Text1->text(), QStringLiteral("1.85"));
    QTest::keyClick(w->Text1, Qt::Key_Return);
    EXPECT_EQ(w->Grid1->textAt(4, 3), QStringLiteral("1.85"));
    EXPECT_EQ(w->Grid1->row(), 5);  // V of event 4 wraps to H of event 5
    EXPECT_EQ(w->Grid1->col(), 1);
    // not in Odds until the mode is switched
    EXPECT_FLOAT_EQ(w->state.Odds[kx::cellIndex(4, 3)], 8.0f);
    w->Option3D1[1]->click();
    EXPECT_FLOAT_EQ(w->state.Odds[kx::cellIndex(4, 3)], 1.85f);
}

TEST_F(GridWindow, EditorRefusesASixthCharacterAndLetters) {
    w->selectOddsEntryMode();
    plat::resetBeepCount();
    w->Text1->setText("12.34");
    typeIntoEditor("5");
    EXPECT_EQ(w->Text1->text(), QStringLiteral("12.34"));
    w->Text1->setText("1");
    typeIntoEditor("a");
    EXPECT_EQ(w->Text1->text(), QStringLiteral("1"));
    EXPECT_EQ(plat::beepCount(), 2);
    QTest::keyClick(w->Text1, Qt::Key_Backspace);
    EXPECT_EQ(w->Text1->text(), QString());
}

TEST_F(GridWindow, EnterOnTheLastEventStaysThere) {
    w->selectOddsEntryMode();
    click(5, 3);
    w->Text1->setText("2");
    QTest::keyClick(w->Text1, Qt::Key_Return);
    EXPECT_EQ(w->Grid1->textAt(5, 3), QStringLiteral("2.00"));
    EXPECT_EQ(w->Grid1->row(), 5);
    EXPECT_EQ(w->Grid1->col(), 1);
}

TEST_F(GridWindow, ArrowsWriteBackAndStopAtTheEdges) {
    w->selectOddsEntryMode();
    struct Case {
        int row, col;
        Qt::Key key;
        int toRow, toCol;
    } cases[] = {
        {2, 1, Qt::Key_Left, 2, 1}, {1, 2, Qt::Key_Up, 1, 2},   {2, 3, Qt::Key_Right, 2, 3},
        {5, 2, Qt::Key_Down, 5, 2}, {2, 2, Qt::Key_Right, 2, 3}, {2, 2, Qt::Key_Down, 3, 2},
    };
    for (const Case& c : cases) {
        click(c.row, c.col);
        w->Text1->setText("7");
        editorKeyUp(c.key);
        EXPECT_EQ(w->Grid1->textAt(c.row, c.col), QStringLiteral("7.00")) << c.row << "," << c.col;
        EXPECT_EQ(w->Grid1->row(), c.toRow) << c.row << "," << c.col << " key " << c.key;
        EXPECT_EQ(w->Grid1->col(), c.toCol) << c.row << "," << c.col << " key " << c.key;
    }
}

TEST_F(GridWindow, EmptyEditorWritesZeroAndTheModeSwitchEmptiesIt) {
    w->selectOddsEntryMode();
    click(3, 2);
    w->Text1->setText("");
    QTest::keyClick(w->Text1, Qt::Key_Return);
    EXPECT_EQ(w->Grid1->textAt(3, 2), QStringLiteral("0.00"));
    w->selectPickMode();
    EXPECT_EQ(w->Grid1->textAt(3, 2), QString());
    EXPECT_EQ(w->state.Odds[kx::cellIndex(3, 2)], 0.0f);
}

TEST_F(GridWindow, PickedCellTypedToZeroStaysPicked) {
    click(3, 2);
    w->selectOddsEntryMode();
    click(3, 2);
    w->Text1->setText("0");
    QTest::keyClick(w->Text1, Qt::Key_Return);
    w->selectPickMode();
    EXPECT_EQ(w->state.PickFlag[kx::cellIndex(3, 2)], 1);
    EXPECT_EQ(w->state.Odds[kx::cellIndex(3, 2)], 0.0f);
}

TEST_F(GridWindow, TypingOnTheGridDoesNothingInPickMode) {
    click(3, 2);
    keyUpOnGrid('5');
    EXPECT_EQ(w->state.OddsChanged, 0);
    EXPECT_EQ(w->Grid1->textAt(3, 2), QStringLiteral("6.00"));
}

TEST_F(GridWindow, EditorTextShowsInTheCurrentCellInPickMode) {
    click(3, 2);  // picks it
    w->Text1->setText("9");
    EXPECT_EQ(w->Grid1->textAt(3, 2), QStringLiteral("9"));
    EXPECT_FLOAT_EQ(w->state.Odds[kx::cellIndex(3, 2)], 6.0f);
}

TEST_F(GridWindow, MaximumOddsBox) {
    kx::SetGroupSeparator(u' ');
    const QString beyondSingle = QStringLiteral("1") + QString(39, u'0');
    struct Case {
        QString text;
        float maxOdds;
        const char* shown;
        const char* help;
    } cases[] = {{"1500", 1500, "1500", "150 000"},      {"", 2000, "2000", "200 000"},
                 {"12abc", 2000, "2000", "200 000"},     {"1e9", 2000, "2000", "200 000"},
                 {"0", 0, "0", "000"},                   {"25", 25, "25", "2 500"},
                 {beyondSingle, 25, "25", "2 500"}};
    for (const Case& c : cases) {
        w->Text3->setText(c.text);
        w->grid->Text3_LostFocus();
        EXPECT_EQ(w->state.MaxOdds, c.maxOdds) << c.text.toStdString();
        EXPECT_EQ(w->Text3->text(), QString::fromLatin1(c.shown)) << c.text.toStdString();
        EXPECT_EQ(kx::maxOddsHelpText(w->state.MaxOdds),
                  QStringLiteral("A maximális ODDS állítható be (%1 Ft -> 2000-odds) !").arg(QLatin1String(c.help)))
            << c.text.toStdString();
    }
}

TEST_F(GridWindow, HomeCellWithoutOddsShowsTheEditorsTextAfterEveryModeSwitch) {
    folder.write("kalvex.txt", {"0 3.20 5.00", "2.00 0.00 3.00", "1.10 6.00 9.00", "1.20 4.00 8.00",
                                "1.30 4.50 7.00"});
    KALVEX bare(folder.path());
    ASSERT_TRUE(bare.Form_Load());
    EXPECT_EQ(bare.Grid1->textAt(1, 1), QStringLiteral("0.00"));
    bare.selectOddsEntryMode();
    EXPECT_EQ(bare.Text1->text(), QStringLiteral("0.00"));
    EXPECT_EQ(bare.Grid1->textAt(1, 1), QStringLiteral("0.00"));
    bare.selectPickMode();
    EXPECT_EQ(bare.Grid1->textAt(1, 1), QStringLiteral("0.00"));
    EXPECT_EQ(bare.Grid1->textAt(2, 2), QString());  // other cells without odds stay empty
}

TEST_F(GridWindow, HelpTexts) {
    w->show();
    QTest::mouseMove(w->Command3D1, QPoint(3, 3));
    EXPECT_EQ(w->Panel3D1->text(), QStringLiteral("A program befejezése !"));
    QTest::mouseMove(w->Option3D1[0], QPoint(3, 3));
    EXPECT_EQ(w->Panel3D1->text(), QStringLiteral("Odds felvitel módosítás !"));
    w->Form_MouseMove();
    EXPECT_EQ(w->Panel3D1->text(), QString());
}

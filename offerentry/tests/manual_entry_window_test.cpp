#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QTest>

#include "common/ini_file.h"
#include "common/offer_files.h"
#include "offerentry/manual_entry_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/caption_fit.h"
#include "tests/support/child_start.h"
#include "tests/support/number_format_start.h"
#include "tests/support/window_walk.h"

using manualentry::Form1;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {
struct ManualEntry : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<Form1> w;
    ManualEntry() {
        kx::SetSystemIniValue("intl", "sdecimal", ".");
        w = std::make_unique<Form1>(folder.path());
        w->Form_Load();
    }
    ~ManualEntry() override { kx::ResetSystemIniValues(); }

    // Types one value into the editor and presses Enter, as the user does.
    void enter(const QString& text) {
        w->Text1->setText(QString());
        for (QChar c : text) {
            // the test library types plain ASCII keys only
            if (c.unicode() < 128) QTest::keyClicks(w->Text1, QString(c));
            else w->Text1->insert(QString(c));
        }
        QTest::keyClick(w->Text1, Qt::Key_Return);
    }
    // Types a whole row starting at its identifier cell.
    void typeRow(int row, const QStringList& values) {
        w->Grid1->userClick(row, 1);
        for (const QString& v : values) enter(v);
    }
    QString cell(int row, int col) const { return w->Grid1->textAt(row, col); }
    const plat::ShownBox& lastBox() const { return DialogScript::boxes().back(); }
};
}  // namespace

TEST_F(ManualEntry, StartsWithTheGridLaidOut) {
    EXPECT_TRUE(DialogScript::boxes().empty());
    EXPECT_EQ(w->Grid1->rows(), 1000);
    EXPECT_EQ(w->Grid1->cols(), 6);
    EXPECT_EQ(cell(0, 1), QStringLiteral("Azonosító"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("VZRt. ajánlat"));
    EXPECT_EQ(cell(0, 4), QStringLiteral("döntetlen"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(999, 0), QStringLiteral("999"));
    EXPECT_EQ(w->Grid1->colWidth(2), 3000);
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("  Kalvex ajánlat kézi felvitele!") + QString(41, u' ') + QStringLiteral("Dorvak-Soft/2015"));
    EXPECT_EQ(w->findChild<QWidget*>("Command5"), w->Command5);
}

TEST_F(ManualEntry, WarnsAboutAnotherDecimalSeparator) {
    kx::SetSystemIniValue("intl", "sdecimal", ",");
    Form1 other(folder.path());
    EXPECT_TRUE(other.Form_Load());
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(lastBox().icon, kx::MsgIcon::Exclamation);
    EXPECT_EQ(lastBox().title, QStringLiteral("Dorvak-Soft/2015"));
    EXPECT_EQ(other.DecimalChar, ',');
    // no decimal mark can be typed then
    other.Grid1->userClick(1, 3);
    QTest::keyClicks(other.Text1, "1,45");
    EXPECT_EQ(other.Text1->text(), QStringLiteral("145"));
}

// A desktop's number format is read by a program when it starts: the step
// starts manualentry in a process of its own, types a row there and saves it.
namespace {
const testing_support::ChildStep manualEntryOnADesktop("manualentry types odds", [] {
    AppFolder folder;
    folder.write("kalvex.dat", {"\"Max\",2000", "\"Count\",1"});
    Form1 w(folder.path());
    if (!w.Form_Load()) return QStringList{QStringLiteral("no start")};
    const QStringList boxes = testing_support::shownBoxTexts();
    w.Grid1->userClick(1, 1);
    for (const char* value : {"123", "a", "2.5", "2,75", "1"}) {
        w.Text1->setText(QString());
        QTest::keyClicks(w.Text1, QString::fromLatin1(value));
        QTest::keyClick(w.Text1, Qt::Key_Return);
    }
    const QStringList typed{w.Grid1->textAt(1, 3), w.Grid1->textAt(1, 4)};
    w.Command2_Click();
    return testing_support::desktopStartReport({boxes, typed + folder.lines("kalvex.txt").value_or(QStringList())});
});
}  // namespace

TEST(ManualEntryStart, AHungarianDesktopNeitherWarnsNorDropsTheDecimalPoint) {
    testing_support::expectEveryDesktopStartsAsAPointDesktop("manualentry types odds",
                                                             {"2.50", "2.75", "2.50 2.75 1.00"});
}

TEST_F(ManualEntry, TypingRunsRowByRow) {
    w->Grid1->userClick(1, 1);
    emit w->Grid1->KeyUp('4');  // a digit on the grid starts the value
    EXPECT_EQ(w->Text1->text(), QStringLiteral("4"));
    QTest::keyClicks(w->Text1, "711");
    EXPECT_EQ(cell(1, 1), QStringLiteral("4711"));  // copied while typing
    QTest::keyClick(w->Text1, Qt::Key_Return);
    EXPECT_EQ(cell(1, 1), QStringLiteral("04711"));
    EXPECT_EQ(w->Grid1->col(), 2);
    emit w->Grid1->KeyUp('F');  // a letter starts the name
    QTest::keyClicks(w->Text1, "radi");
    QTest::keyClick(w->Text1, Qt::Key_Return);
    enter("1,45");
    enter("");
    enter("12.5");
    EXPECT_EQ(cell(1, 2), QStringLiteral("Fradi"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("1.45"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("0.00"));
    EXPECT_EQ(cell(1, 5), QStringLiteral("12.50"));
    EXPECT_EQ(w->Grid1->row(), 2);
    EXPECT_EQ(w->Grid1->col(), 1);
    EXPECT_EQ(w->EditRow, 2);
}

TEST_F(ManualEntry, EditorKeysAndEdges) {
    w->Grid1->userClick(3, 4);
    w->Text1->setText("12.34");
    QTest::keyClicks(w->Text1, "5");
    EXPECT_EQ(w->Text1->text(), QStringLiteral("12.34"));
    QTest::keyClick(w->Text1, Qt::Key_Backspace);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("12.3"));

    w->Grid1->userClick(999, 5);
    enter("2");
    EXPECT_EQ(w->Grid1->row(), 999);
    EXPECT_EQ(w->Grid1->col(), 1);

    struct Case {
        int row, col;
        Qt::Key key;
        int toRow, toCol;
    } cases[] = {{999, 3, Qt::Key_Down, 999, 3}, {1, 3, Qt::Key_Up, 1, 3}, {2, 1, Qt::Key_Left, 2, 1},
                 {2, 5, Qt::Key_Right, 2, 5},    {2, 2, Qt::Key_Right, 2, 3}, {4, 4, Qt::Key_Up, 3, 4}};
    for (const Case& c : cases) {
        w->Grid1->userClick(c.row, c.col);
        w->Text1->setText("7");
        QTest::keyRelease(w->Text1, c.key);
        EXPECT_NE(cell(c.row, c.col), QString()) << c.row << "," << c.col;  // written all the same
        EXPECT_EQ(w->Grid1->row(), c.toRow) << c.row << "," << c.col;
        EXPECT_EQ(w->Grid1->col(), c.toCol) << c.row << "," << c.col;
    }
}

TEST_F(ManualEntry, TheGridFollowsTheEditorDownwards) {
    w->Grid1->userClick(14, 5);
    enter("1");
    EXPECT_EQ(w->Grid1->row(), 15);
    EXPECT_EQ(w->Grid1->topRow(), 2);
    w->Grid1->userClick(16, 2);
    QTest::keyRelease(w->Text1, Qt::Key_Down);
    EXPECT_EQ(w->Grid1->topRow(), 3);
    w->Grid1->setTopRow(10);
    w->Grid1->userClick(10, 2);
    QTest::keyRelease(w->Text1, Qt::Key_Up);
    EXPECT_EQ(w->Grid1->topRow(), 9);
}

TEST_F(ManualEntry, RowHeaderClickLeavesTheEditCell) {
    w->Grid1->userClick(2, 3);
    w->Grid1->userClick(5, 0);  // selects the whole row
    EXPECT_EQ(w->EditRow, 2);
    w->Text1->setText("9");
    EXPECT_EQ(cell(5, 1), QString());  // nothing copied while a whole row is selected
    w->Grid1->setTextAt(5, 1, "00042");
    w->Grid1->userDoubleClick(5, 0);
    EXPECT_EQ(cell(5, 1), QStringLiteral("00042"));
    w->Grid1->setTextAt(4, 2, "nev");
    w->Grid1->userClick(4, 2);
    w->Grid1->userDoubleClick(4, 2);
    EXPECT_EQ(cell(4, 2), QString());
    EXPECT_EQ(w->EditRow, 4);
    EXPECT_EQ(w->Text1->text(), QString());
}

TEST_F(ManualEntry, SavedOfferReadsBackThroughLoadOffer) {
    folder.write("kalvex.dat", {"\"Max\",2000", "\"Count\",2"});
    typeRow(2, {"123", "Első meccs neve hosszú", "1.45", "3.2", "5.5"});
    typeRow(5, {"99999", "", "", "2.1", "12.5"});
    typeRow(7, {"", "", "1", "", ""});  // an identifier of 0: an empty row
    w->Grid1->userClick(8, 3);
    w->Command2_Click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(lastBox().text, QStringLiteral("Az állományok mentése megtörtént!"));
    EXPECT_EQ(lastBox().icon, kx::MsgIcon::Information);
    EXPECT_EQ(w->Grid1->row(), 1);
    EXPECT_EQ(w->Grid1->col(), 1);

    EXPECT_EQ(folder.raw("azonosito.txt"), QByteArray("001 00123\r\n002 99999\r\n"));
    EXPECT_EQ(folder.raw("kalvex.txt"), QByteArray("1.45 3.20 5.50\r\n0.00 2.10 12.50\r\n"));
    EXPECT_EQ(*folder.lines("reszlet.txt"),
              (QStringList{QStringLiteral(" 00123 Első meccs n 1.45 3.20 5.50     *"),
                           QStringLiteral(" 99999              0.00 2.10 12.50     *")}));

    kx::LoadedOffer offer;
    ASSERT_EQ(kx::loadOfferHead(folder.path(), {}, offer), kx::LoadFailure::None);
    ASSERT_EQ(kx::loadOfferTail(folder.path(), offer), kx::LoadFailure::None);
    EXPECT_EQ(offer.gridIdentifiers, (QStringList{"00123", "99999"}));
    const float expected[] = {1.45f, 3.2f, 5.5f, 0.0f, 2.1f, 12.5f};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(offer.odds[std::size_t(i + 1)], expected[i]) << i;

    // and the reload brings the rows back, closed up
    w->Command1_Click();
    EXPECT_EQ(cell(2, 1), QString());
    w->Command5_Click();
    EXPECT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(cell(1, 1), QStringLiteral("00123"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("Első meccs n"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("1.45"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("99999"));
    EXPECT_EQ(cell(2, 4), QStringLiteral("2.10"));
    EXPECT_EQ(cell(2, 5), QStringLiteral("12.50"));
    EXPECT_EQ(cell(3, 1), QString());
}

TEST_F(ManualEntry, RefusedSaveWritesNothingAndTypingGoesToTheEditCell) {
    typeRow(2, {"123", "a", "1", "", ""});
    typeRow(4, {"00123", "b", "2", "", ""});
    w->Grid1->userClick(6, 2);
    w->Command2_Click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(lastBox().text, QStringLiteral("Dupla azonositó: 00123"));
    EXPECT_EQ(lastBox().icon, kx::MsgIcon::Critical);
    EXPECT_FALSE(folder.exists("azonosito.txt"));
    EXPECT_FALSE(folder.exists("kalvex.txt"));
    EXPECT_FALSE(folder.exists("reszlet.txt"));
    QTest::keyClicks(w->Text1, "x");
    EXPECT_EQ(cell(6, 2), QStringLiteral("x"));
    EXPECT_EQ(cell(4, 1), QStringLiteral("00123"));

    // a pasted identifier that no file can hold
    w->Command1_Click();
    w->Grid1->setTextAt(3, 1, "1234567");
    w->Grid1->setTextAt(3, 3, "1.50");
    w->Command2_Click();
    EXPECT_EQ(lastBox().text, QStringLiteral("Hibás azonositó: 1234567\r 3. sorban"));
    EXPECT_FALSE(folder.exists("azonosito.txt"));

    // an empty grid saves nothing without a word
    w->Command1_Click();
    const std::size_t shown = DialogScript::boxes().size();
    w->Command2_Click();
    EXPECT_EQ(DialogScript::boxes().size(), shown);
}

TEST_F(ManualEntry, FailedWriteShowsTheFailureAndKeepsTheOldOffer) {
    folder.write("azonosito.txt", {"001 11111", "002 22222"});
    ASSERT_TRUE(QDir(folder.path()).mkdir("kalvex.txt"));
    typeRow(1, {"333", "c", "1.5", "", ""});
    w->Command2_Click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(lastBox().text, QStringLiteral("Hiba a ") + folder.file("kalvex.txt") + QStringLiteral(" megnyitásakor!"));
    EXPECT_EQ(lastBox().icon, kx::MsgIcon::Critical);
    EXPECT_EQ(*folder.lines("azonosito.txt"), (QStringList{"001 11111", "002 22222"}));
    EXPECT_FALSE(folder.exists("reszlet.txt"));
}

TEST_F(ManualEntry, ReloadNeedsBothFiles) {
    typeRow(1, {"5", "x", "1", "", ""});
    w->Command5_Click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(lastBox().text, QStringLiteral("Hiba a ") + folder.file("reszlet.txt") + QStringLiteral(" megnyitásakor!"));
    folder.write("reszlet.txt", {" 00005 y            1.00 2.00 3.00     *"});
    w->Command5_Click();
    EXPECT_EQ(lastBox().text, QStringLiteral("Hiba a ") + folder.file("azonosito.txt") + QStringLiteral(" megnyitásakor!"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("x"));  // the grid is unchanged
}

TEST_F(ManualEntry, ClearEmptiesEveryCell) {
    typeRow(998, {"5", "x", "1", "2", "3"});
    w->Command1_Click();
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(cell(998, c), QString()) << c;
    EXPECT_EQ(w->Grid1->row(), 1);
    EXPECT_EQ(w->EditRow, 1);
    EXPECT_EQ(w->Text1->text(), QString());
}

TEST_F(ManualEntry, EndEndsAtOnce) {
    typeRow(1, {"5", "x", "1", "", ""});
    w->Command4_Click();
    EXPECT_TRUE(w->programEnded());
    EXPECT_TRUE(DialogScript::boxes().empty());
}

namespace {
// A key typed on the grid with its character, as a keyboard of any language
// sends it.
void typeOnGrid(QWidget* grid, QChar c) {
    QTest::sendKeyEvent(QTest::Press, grid, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}
}  // namespace

TEST_F(ManualEntry, AnAccentedFirstLetterOpensTheEditorWhole) {
    w->show();
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {{"Újpest", "Újpest"}, {"őrbottyán", "Őrbottyán"}, {"ferencváros", "Ferencváros"}};
    int row = 1;
    for (const auto& c : cases) {
        w->Grid1->userClick(row, 2);
        w->Grid1->setFocus();
        const QString typed = QString::fromUtf8(c.typed);
        typeOnGrid(w->Grid1, typed[0]);
        EXPECT_EQ(w->Text1->text(), QString::fromUtf8(c.name).left(1)) << c.typed;
        w->Text1->insert(typed.mid(1));
        QTest::keyClick(w->Text1, Qt::Key_Return);
        EXPECT_EQ(cell(row, 2), QString::fromUtf8(c.name)) << c.typed;
        ++row;
    }
    // a digit typed on an odds cell starts its value the same way
    w->Grid1->userClick(1, 3);
    w->Grid1->setFocus();
    typeOnGrid(w->Grid1, u'7');
    EXPECT_EQ(w->Text1->text(), QStringLiteral("7"));
}

TEST_F(ManualEntry, EnterThroughAnEmptyRowFillsItAndEndsOnTheNextRow) {
    w->show();
    w->Grid1->userClick(4, 1);
    w->Text1->setFocus();
    QTest::keyClick(w->Text1, Qt::Key_Return);  // from the editor
    for (int i = 0; i < 4; ++i) QTest::keyClick(w->Grid1, Qt::Key_Return);  // the grid has the focus now
    EXPECT_EQ(cell(4, 1), QStringLiteral("00000"));
    EXPECT_EQ(cell(4, 2), QString());
    for (int c = 3; c <= 5; ++c) EXPECT_EQ(cell(4, c), QStringLiteral("0.00")) << c;
    EXPECT_EQ(w->Grid1->row(), 5);
    EXPECT_EQ(w->Grid1->col(), 1);
    EXPECT_EQ(w->CurRow, 5);
}

TEST_F(ManualEntry, EveryCaptionAndColumnHeadingFitsItsControl) {
    EXPECT_EQ(testing_support::layoutFaults(*w), "");
    // a cell keeps a margin on either side of its text
    const QFontMetrics metrics(w->Grid1->font());
    for (int c = 0; c < w->Grid1->cols(); ++c)
        EXPECT_LE(metrics.horizontalAdvance(cell(0, c)) + 8, w->Grid1->colWidth(c) / 15) << cell(0, c).toStdString();
}

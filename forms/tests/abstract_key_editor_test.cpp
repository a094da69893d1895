#include <gtest/gtest.h>

#include <QTest>

#include "forms/abstract_key_editor.h"
#include "forms/tests/editor_typing.h"
#include "common/position_key_file.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/ui.h"
#include "tests/support/app_folder.h"
#include "tests/support/child_start.h"
#include "tests/support/limited_memory.h"
#include "tests/support/unreadable_loads.h"

using forms::tipprogz;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

class Editor : public ::testing::Test {
protected:
    AppFolder folder;
    std::unique_ptr<tipprogz> ed = std::make_unique<tipprogz>(folder.path());

    void SetUp() override { plat::resetBeepCount(); }

    void type(const QString& keys) { editor_typing::type(*ed, keys); }
    void enter() { editor_typing::enter(*ed); }
    void typeRow(const QStringList& values) { editor_typing::typeRow(*ed, values); }
    QString cell(int r, int c) const { return ed->Grid1->textAt(r, c); }
    // A cell as the user left it: the edit box mirrors its own cell.
    void put(int r, int c, const QString& text) {
        ed->Grid1->setTextAt(r, c, text);
        if (r == ed->EditRow && c == ed->EditCol) ed->Text2->setText(text);
    }
    QStringList row(int r) const {
        QStringList out;
        for (int c = 1; c <= 14 && !cell(r, c).isEmpty(); ++c) out.append(cell(r, c));
        return out;
    }
    std::pair<int, int> at() const { return {ed->Grid1->row(), ed->Grid1->col()}; }
    void selectRow(int r) { ed->Grid1->userClick(r, 0); }
};

}  // namespace

TEST_F(Editor, StartsEmptyOnItsFirstCell) {
    EXPECT_EQ(ed->windowTitle(), QStringLiteral("Kalvex kulcsok rögzítése"));
    EXPECT_EQ(ed->Grid1->rows(), 1000);
    EXPECT_EQ(ed->Grid1->cols(), 15);
    EXPECT_EQ(cell(0, 0), QStringLiteral("Ssz."));
    EXPECT_EQ(cell(0, 1), QStringLiteral("01"));
    EXPECT_EQ(cell(0, 14), QStringLiteral("14"));
    EXPECT_EQ(cell(999, 0), QStringLiteral("999"));
    EXPECT_EQ(ed->Grid1->colWidth(7), 395);
    EXPECT_EQ(at(), std::make_pair(1, 1));
    EXPECT_EQ(ed->RowEnd, 14);
    EXPECT_EQ(ed->Text1->text(), QStringLiteral("14"));
    EXPECT_EQ(ed->findChild<QPushButton*>(QStringLiteral("Betölt")), ed->Betolt);
}

TEST_F(Editor, EnterStoresTheNumberAndRefusesOneThatDoesNotAscend) {
    typeRow({"5", "3"});
    EXPECT_EQ(row(1), (QStringList{"05"}));
    EXPECT_EQ(at(), std::make_pair(1, 2));  // the emptied cell stays current
    EXPECT_EQ(ed->Text2->text(), QString());
    typeRow({"7", "12"});
    EXPECT_EQ(row(1), (QStringList{"05", "07", "12"}));
    EXPECT_EQ(at(), std::make_pair(1, 4));
    EXPECT_EQ(ed->EditRow, 1);
    EXPECT_EQ(ed->EditCol, 4);

    // 0 or an empty box leaves the cell empty and moves on
    typeRow({"0"});
    EXPECT_EQ(cell(1, 4), QString());
    EXPECT_EQ(at(), std::make_pair(1, 5));
}

TEST_F(Editor, EnterAtTheRowEndStartsTheNextRowWhenReleasedOverTheGrid) {
    ed->Text1->setText("6");
    ed->Text1_LostFocus();
    ASSERT_EQ(ed->RowEnd, 6);
    typeRow({"1", "2", "3", "4", "5"});
    EXPECT_EQ(at(), std::make_pair(1, 6));  // Enter in columns 1 to 5 moves one column right
    EXPECT_EQ(ed->RowEndReached, 0);

    type("6");
    int key = plat::VK_RETURN;
    ed->Text2_KeyPress(key);  // the commit happens on the press, in the edit box
    EXPECT_EQ(cell(1, 6), QStringLiteral("06"));
    EXPECT_EQ(at(), std::make_pair(1, 6));
    EXPECT_EQ(ed->RowEndReached, 1);
    EXPECT_EQ(ed->focusWidget(), ed->Grid1);
    ed->Grid1_KeyUp(plat::VK_RETURN);  // the next row starts on the release
    EXPECT_EQ(at(), std::make_pair(2, 1));
    ed->Grid1_KeyUp(plat::VK_RETURN);  // each further Enter on the grid: one row more
    EXPECT_EQ(at(), std::make_pair(3, 1));
    EXPECT_EQ(ed->RowEndReached, 1);
    EXPECT_EQ(row(1), (QStringList{"01", "02", "03", "04", "05", "06"}));
}

TEST_F(Editor, EnterAtTheEndOfTheLastRowStays) {
    ed->Grid1->userClick(999, 14);
    typeRow({"9"});
    EXPECT_EQ(cell(999, 14), QStringLiteral("09"));
    EXPECT_EQ(at(), std::make_pair(999, 14));
    EXPECT_EQ(ed->EditRow, 999);
    ed->Grid1_KeyUp(plat::VK_RETURN);
    EXPECT_EQ(at(), std::make_pair(999, 14));
}

TEST_F(Editor, NewRowsShowAtTheBottomOfTheView) {
    ed->Text1->setText("1");
    ed->Text1_LostFocus();
    for (int r = 1; r <= 20; ++r) typeRow({"1"});
    EXPECT_EQ(at(), std::make_pair(21, 1));
    EXPECT_EQ(ed->Grid1->topRow(), 8);
}

TEST_F(Editor, TheEditBoxTakesOneOrTwoDigits) {
    type("4a,7");
    EXPECT_EQ(ed->Text2->text(), QStringLiteral("47"));
    EXPECT_EQ(plat::beepCount(), 2);  // the letter and the comma
    type("1");
    EXPECT_EQ(ed->Text2->text(), QStringLiteral("47"));  // a third character
    EXPECT_EQ(plat::beepCount(), 3);
    QTest::keyClick(ed->Text2, Qt::Key_Backspace);
    EXPECT_EQ(ed->Text2->text(), QStringLiteral("4"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("4"));  // the cell shows the box as typed
}

TEST_F(Editor, ArrowKeysCommitAndMoveInTheRow) {
    typeRow({"5", "7"});
    // right arrow from column 3 on tests the cell it leaves first
    type("6");
    ed->Text2_KeyUp(plat::VK_RIGHT);
    EXPECT_EQ(cell(1, 3), QString());
    EXPECT_EQ(at(), std::make_pair(1, 3));
    type("9");
    ed->Text2_KeyUp(plat::VK_RIGHT);
    EXPECT_EQ(cell(1, 3), QStringLiteral("09"));
    EXPECT_EQ(at(), std::make_pair(1, 4));
    EXPECT_EQ(ed->MoveMode, 0);
    ed->Text2_KeyUp(plat::VK_LEFT);
    EXPECT_EQ(at(), std::make_pair(1, 3));
    EXPECT_EQ(ed->Text2->text(), QStringLiteral("09"));
    EXPECT_EQ(ed->Grid1->selStartCol(), 3);
    EXPECT_EQ(ed->Grid1->selEndCol(), 3);
    // the left arrow in column 1 keeps the cell and stores its value again
    ed->Grid1->userClick(2, 1);
    type("3");
    ed->Text2_KeyUp(plat::VK_LEFT);
    EXPECT_EQ(at(), std::make_pair(2, 1));
    EXPECT_EQ(cell(2, 1), QStringLiteral("03"));
    // up and down typed in the box do not move it
    ed->Text2_KeyUp(plat::VK_DOWN);
    EXPECT_EQ(at(), std::make_pair(2, 1));
}

TEST_F(Editor, GridKeysMoveTheEditBoxWithoutCommitting) {
    typeRow({"5"});
    ed->Grid1->setRow(3);  // the grid moves its own cursor, then reports the key
    ed->Grid1->setCol(2);
    type("8");  // typed before the move lands in the cell it was typed for
    ed->Grid1->setRow(1);
    ed->Grid1->setCol(1);
    ed->Grid1_KeyUp(plat::VK_UP);
    EXPECT_EQ(ed->EditRow, 1);
    EXPECT_EQ(ed->EditCol, 1);
    EXPECT_EQ(ed->Text2->text(), QStringLiteral("05"));

    ed->Grid1_KeyUp(plat::VK_NUMPAD0 + 4);
    EXPECT_EQ(ed->Text2->text(), QStringLiteral("4"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("4"));
    EXPECT_EQ(ed->Text2->cursorPosition(), 1);
}

TEST_F(Editor, AClickCommitsTheEditBoxIntoItsCell) {
    type("7");
    ed->Grid1->userClick(1, 3);
    EXPECT_EQ(cell(1, 1), QStringLiteral("07"));
    EXPECT_EQ(at(), std::make_pair(1, 3));
    // a click on a cell that breaks the ascent empties it
    put(2, 2, "07");
    put(2, 3, "05");
    ed->Grid1->userClick(2, 3);
    EXPECT_EQ(cell(2, 3), QString());
    EXPECT_EQ(ed->EditCol, 3);
    // a double click empties the box and so the cell
    put(3, 1, "11");
    ed->Grid1->userClick(3, 1);
    ed->Grid1->userDoubleClick(3, 1);
    EXPECT_EQ(cell(3, 1), QString());
}

TEST_F(Editor, RowEndBox) {
    for (const char* text : {"20", "0", "", "-3"}) {
        ed->Text1->setText(text);
        ed->Text1_LostFocus();
        EXPECT_EQ(ed->RowEnd, 14) << text;
        EXPECT_EQ(ed->Text1->text(), QStringLiteral("14")) << text;
    }
}

TEST_F(Editor, InsertAndRemoveRows) {
    for (int r = 1; r <= 3; ++r) put(r, 1, QStringLiteral("0%1").arg(r));
    put(2, 2, "05");
    selectRow(2);
    ed->Command3D1->click();
    EXPECT_EQ(row(1), QStringList{"01"});
    EXPECT_EQ(row(2), QStringList{});
    EXPECT_EQ(row(3), (QStringList{"02", "05"}));
    EXPECT_EQ(row(4), QStringList{"03"});
    EXPECT_EQ(at(), std::make_pair(2, 1));
    EXPECT_EQ(ed->EditRow, 2);

    ed->Command3D2->click();  // the row is still selected
    EXPECT_EQ(row(2), (QStringList{"02", "05"}));
    EXPECT_EQ(row(3), QStringList{"03"});
    EXPECT_EQ(row(4), QStringList{});
    EXPECT_EQ(ed->Text2->text(), QStringLiteral("02"));

    // below the last used row: insert only empties the row, remove does nothing
    put(8, 2, "44");
    selectRow(8);
    ed->Command3D2->click();
    EXPECT_EQ(cell(8, 2), QStringLiteral("44"));
    ed->Command3D1->click();
    EXPECT_EQ(cell(8, 2), QString());
    EXPECT_EQ(row(3), QStringList{"03"});
    EXPECT_TRUE(DialogScript::boxes().empty());
}

TEST_F(Editor, RowButtonsNeedAWholeRowAndRowNineHundredNinetyNineCannotMove) {
    put(1, 1, "01");
    ed->Grid1->userClick(1, 1);
    ed->Command3D1->click();
    ed->Command3D2->click();
    ASSERT_EQ(DialogScript::boxes().size(), 2u);
    for (const auto& box : DialogScript::boxes()) {
        EXPECT_EQ(box.text, QStringLiteral("Nincs sor kíválasztva !"));
        EXPECT_EQ(box.icon, kx::MsgIcon::Critical);
        EXPECT_EQ(box.title, QStringLiteral("tipp"));
    }
    EXPECT_EQ(cell(1, 1), QStringLiteral("01"));

    put(999, 1, "09");
    selectRow(1);
    ed->Command3D1->click();
    EXPECT_EQ(plat::beepCount(), 1);
    EXPECT_EQ(cell(1, 1), QStringLiteral("01"));
    EXPECT_EQ(cell(999, 1), QStringLiteral("09"));
    // removing still works and frees row 999
    ed->Command3D2->click();
    EXPECT_EQ(cell(998, 1), QStringLiteral("09"));
    EXPECT_EQ(cell(999, 1), QString());
}

TEST_F(Editor, BothRowFormsLoadAlikeAndSaveBackAsTheyWere) {
    const std::vector<std::vector<int>> key = {{5, 17, 123}, {1, 2, 3, 4, 5, 6}, {14}};
    for (const auto form : {kx::PositionKeyForm::Plain, kx::PositionKeyForm::Quoted}) {
        SCOPED_TRACE(int(form));
        forms::AbstractKeyEditorVariant variant = forms::keyswapEditorVariant();
        variant.rowForm = form;
        tipprogz editor(folder.path(), variant);
        const QString in = folder.file("in.txt"), out = folder.file("out.txt");
        ASSERT_TRUE(kx::writePositionKeyFile(in, key, form));

        DialogScript::queueFileName(in);
        editor.Betolt_Click();
        EXPECT_EQ(editor.windowTitle(), in);
        EXPECT_EQ(editor.Grid1->textAt(1, 3), QStringLiteral("123"));
        EXPECT_EQ(editor.Grid1->textAt(3, 1), QStringLiteral("14"));
        EXPECT_EQ(editor.Grid1->textAt(2, 7), QString());

        DialogScript::queueFileName(out);
        editor.Command3D4_Click();
        EXPECT_EQ(editor.result(), QDialog::Accepted);
        EXPECT_EQ(folder.raw("out.txt"), folder.raw("in.txt"));
        const auto rows = kx::readPositionRows(out, kx::RowEnds::TrailingKept);
        ASSERT_TRUE(rows);
        std::vector<std::vector<int>> back;
        for (const QString& r : *rows) back.push_back(kx::positionFields(r));
        EXPECT_EQ(back, key);
    }
    EXPECT_EQ(folder.raw("out.txt").left(14), QByteArray("\"005 017 123 \""));
}

TEST_F(Editor, KeyswapSavesPlainRowsAsTheCellsShow) {
    typeRow({"5", "17"});
    type("7");  // still being typed: saved as it shows
    put(3, 1, "01");  // after the gap of row 2: not saved
    DialogScript::queueFileName(folder.file("k.txt"));
    ed->Command3D4->click();
    EXPECT_EQ(folder.raw("k.txt"), QByteArray("005 017 007 \r\n"));
    EXPECT_EQ(ed->result(), QDialog::Accepted);
    EXPECT_FALSE(folder.exists("filenev.txt"));
}

TEST_F(Editor, AnEmptyFirstCellSavesAnEmptyFile) {
    folder.write("k.txt", {"001 002 "});
    DialogScript::queueFileName(folder.file("k.txt"));
    ed->Command3D4_Click();
    EXPECT_EQ(folder.raw("k.txt"), QByteArray());
}

TEST_F(Editor, ASaveThatCannotWriteSaysSoAndKeepsTheEditorOpen) {
    typeRow({"3"});
    const QString path = folder.file("no/such/folder/k.txt");
    DialogScript::queueFileName(path);
    ed->show();
    ed->Command3D4_Click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, "Hiba a " + path + " mentésekor - sikertelen mentés !");
    EXPECT_EQ(DialogScript::boxes()[0].icon, kx::MsgIcon::Critical);
    EXPECT_EQ(DialogScript::boxes()[0].title, QStringLiteral("Dorvak-Soft/2010"));
    EXPECT_TRUE(ed->isVisible());
    EXPECT_EQ(cell(1, 1), QStringLiteral("03"));

    DialogScript::queueFileName("");  // a cancelled dialog: nothing, silently
    ed->Command3D4_Click();
    EXPECT_TRUE(ed->isVisible());
    EXPECT_EQ(DialogScript::boxes().size(), 1u);
}

TEST_F(Editor, LoadsThatChangeNothing) {
    typeRow({"3"});
    const auto unchanged = [this] {
        EXPECT_EQ(cell(1, 1), QStringLiteral("03"));
        EXPECT_EQ(ed->windowTitle(), QStringLiteral("Kalvex kulcsok rögzítése"));
    };
    DialogScript::queueFileName("");  // cancelled
    ed->Betolt_Click();
    unchanged();
    DialogScript::queueFileName(folder.file("missing.txt"));
    ed->Betolt_Click();
    unchanged();
    EXPECT_TRUE(DialogScript::boxes().empty());

    folder.write("big.txt", QStringList(1000, "001 "));
    DialogScript::queueFileName(folder.file("big.txt"));
    ed->Betolt_Click();
    unchanged();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, QStringLiteral("A táblázatba legfeljebb 999 sor és soronként 14 szám fér !"));
    EXPECT_EQ(DialogScript::boxes()[0].title, QStringLiteral("tipp"));

    // a file that is there and cannot be read whole says so, and changes nothing
    testing_support::forEachUnreadableLoad({folder.file("unread.txt"), {"001 002"}, kx::kBanner}, [] {},
                                           [this] { ed->Betolt_Click(); },
                                           [&](const testing_support::UnreadableFile&) { unchanged(); });
}

namespace {

// The load of a key no reader may hold (lines of NUL bytes up to a key's
// limit): its first line is more than a row of the grid, refused when it is
// read with the grid's box, the grid kept.
struct JunkLoad {
    AppFolder folder;
    tipprogz ed{folder.path()};
    bool start() {
        ed.Grid1->setTextAt(1, 1, QStringLiteral("03"));
        return testing_support::writeNulLines(folder.file("junk.txt"));
    }
};

std::vector<testing_support::LimitedLoad> junkLoads(JunkLoad* j) {
    return {{"Betölt", QStringLiteral("A táblázatba legfeljebb 999 sor és soronként 14 szám fér ! [tipp]"), [=] {
                 return testing_support::chosenLoad(j->folder.file("junk.txt"), [=] { j->ed.Betolt_Click(); },
                                                    [=] { return QStringList{j->ed.Grid1->textAt(1, 1), j->ed.windowTitle()}; });
             }}};
}

const std::vector<qint64> kRooms{qint64(1) << 30, qint64(2) << 30};

const testing_support::ChildStep junkInALimitedAddressSpace =
    testing_support::limitedStep("the key editor's load in a limited address space", kRooms, junkLoads);

}  // namespace

#ifndef Q_OS_WIN
TEST(EditorJunk, TheLoadRefusesAKeyNoReaderMayHoldAtItsFirstLineInALimitedAddressSpace) {
    testing_support::expectLimitedStep("the key editor's load in a limited address space", kRooms, junkLoads(nullptr));
}
#endif

TEST_F(Editor, ALoadEmptiesTheWholeGridFirst) {
    for (int r = 1; r <= 5; ++r) put(r, 1, "01");
    put(1, 9, "44");
    folder.write("k.txt", {"002 007", "xx  012 ", "003 01"});
    DialogScript::queueFileName(folder.file("k.txt"));
    ed->Betolt_Click();
    EXPECT_EQ(row(1), (QStringList{"02", "07"}));
    EXPECT_EQ(row(2), (QStringList{"00", "12"}));  // a field without a number shows "00"
    EXPECT_EQ(row(3), (QStringList{"03", "01"}));  // two characters after the last field count as one
    EXPECT_EQ(cell(1, 9), QString());
    EXPECT_EQ(row(4), QStringList{});
    EXPECT_EQ(at(), std::make_pair(1, 1));
    EXPECT_EQ(ed->Text2->text(), QStringLiteral("02"));

    folder.write("empty.txt", {});
    DialogScript::queueFileName(folder.file("empty.txt"));
    ed->Betolt_Click();
    EXPECT_EQ(row(1), QStringList{});
    EXPECT_EQ(ed->windowTitle(), folder.file("empty.txt"));
}

TEST_F(Editor, MegsemClosesWithoutSaving) {
    typeRow({"3"});
    DialogScript::queueFormAction([](QDialog& d) { static_cast<tipprogz&>(d).Command3D5->click(); });
    EXPECT_EQ(plat::ShowModal(*ed), QDialog::Rejected);
    EXPECT_EQ(DialogScript::fileDialogsShown(), 0);
}

TEST(EditorVariant, PaintRunsOnEveryRepaint) {
    AppFolder folder;
    forms::AbstractKeyEditorVariant variant = forms::keyswapEditorVariant();
    int painted = 0;
    variant.paint = [&painted](tipprogz&) { ++painted; };
    tipprogz editor(folder.path(), variant);
    editor.grab();
    EXPECT_GE(painted, 1);
}

TEST_F(Editor, RealKeysReachTheHandlers) {
    ed->Text1->setText("2");
    ed->Text1_LostFocus();
    ed->show();
    ed->Text2->setFocus();
    QTest::keyClicks(ed->Text2, "4");
    QTest::keyClick(ed->Text2, Qt::Key_Return);
    QTest::keyClicks(ed->Text2, "9");
    QTest::keyPress(ed->Text2, Qt::Key_Return);
    ASSERT_EQ(ed->focusWidget(), ed->Grid1);  // the release goes to the grid
    EXPECT_EQ(at(), std::make_pair(1, 2));
    QTest::keyRelease(ed->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(row(1), (QStringList{"04", "09"}));
    EXPECT_EQ(at(), std::make_pair(2, 1));
    EXPECT_TRUE(ed->isVisible());  // Enter pressed no button of the window
}

TEST_F(Editor, CaptionsFitTheirControls) {
    for (QPushButton* b : ed->findChildren<QPushButton*>())
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width()) << b->text().toStdString();
    for (QLabel* l : {ed->Label7, ed->Label1})
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
}

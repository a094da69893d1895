#include <gtest/gtest.h>

#include "common/file_operations.h"
#include "common/ini_file.h"
#include "common/offer_files.h"
#include "common/text_file.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/caption_fit.h"
#include "tests/support/window_walk.h"
#include "yieldtune/row_editor_dialog.h"
#include "yieldtune/yieldtune_window.h"
#include "yieldtune/saved_offer.h"

using namespace yieldtune;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

struct Rows : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<KALVEX> w;

    Rows() {
        kx::SetSystemIniValue("intl", "sdecimal", ".");
        folder.write("kalvex.dat", {"\"Max\",2000", "\"Db\",50"});
        w = std::make_unique<KALVEX>(folder.path());
        EXPECT_TRUE(w->Form_Load());
    }
    ~Rows() override { kx::ResetSystemIniValues(); }
    void setRows(const QStringList& rows) {
        w->List5->Clear();
        for (const QString& row : rows) w->List5->AddItem(row);
    }
    QString cell(int r, int c) const { return w->Grid1->textAt(r, c); }
    // Opens the editor and lets `inside` work it before it closes.
    void edit(const std::function<void(Form2&)>& inside) {
        DialogScript::queueFormAction([inside](QDialog& d) { inside(static_cast<Form2&>(d)); });
        w->Command6->click();
    }
};

}  // namespace

TEST_F(Rows, TheClipboardLoadsAndAppendsNumberedRows) {
    plat::ClipboardScript::setText("Alfa - Beta 2.10 3.30 3.10\r\n&nbsp;\r\nGamma - Delta 1.50 4.00 6.00\r\n");
    w->Command1->click();
    EXPECT_EQ(w->List5->items(), (QStringList{"001  Alfa - Beta 2.10 3.30 3.10", "002  Gamma - Delta 1.50 4.00 6.00"}));
    setRows({"001  a", "003  b"});
    plat::ClipboardScript::setText("c");
    w->Command2->click();
    EXPECT_EQ(w->List5->items(), (QStringList{"001  a", "003  b", "003  c"}));

    plat::ClipboardScript::setUnreadable();
    w->Command1->click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, "Hiba a *Vágólap* megnyitásakor");
    EXPECT_EQ(DialogScript::boxes()[0].title, kTitle);
    EXPECT_EQ(w->List5->ListCount(), 3);
}

TEST_F(Rows, DeletingRemovesTheSelectedRowsWithoutRenumbering) {
    setRows({"001  a", "002  b", "003  c", "004  d", "005  e"});
    w->Command3->click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, "Nincs listasor kiválasztva ");
    for (int i : {1, 2, 4}) w->List5->setSelected(i, true);
    w->Command3->click();
    EXPECT_EQ(w->List5->items(), (QStringList{"001  a", "004  d"}));
}

TEST_F(Rows, OddsGoToTheGridRowsTheSerialsName) {
    w->grid->selectPickMode();
    setRows({"001  Team A - Team B 1,45 3,20 4,50", "002  Team C - Team D 1,30 3,40", "004  X 1 2 3",
             "000  no serial 9 9 9", "300  past the sheet 8 8 8", "004  Y 1,1 2,2 3,3"});
    w->Grid1->userClick(3, 1);  // no odds there yet: no pick
    w->Grid1->setTextAt(3, 1, "7.00");
    w->Command4->click();
    EXPECT_EQ((QStringList{cell(1, 1), cell(1, 2), cell(1, 3)}), (QStringList{"1.45", "3.20", "4.50"}));
    EXPECT_EQ((QStringList{cell(2, 1), cell(2, 2), cell(2, 3)}), (QStringList{"1.30", "", "3.40"}));
    EXPECT_EQ(cell(3, 1), "");
    EXPECT_EQ(cell(4, 1), "1.10");
    EXPECT_EQ(w->Grid1->textAt(0, 1), "hazai");
    EXPECT_FLOAT_EQ(w->state.Odds[1], 1.45f);
    EXPECT_FLOAT_EQ(w->state.Odds[3], 4.5f);
    EXPECT_EQ(w->state.Odds[0], 0.0f);
    EXPECT_EQ(w->grid->EditRow, 1);
    EXPECT_EQ(w->Text1->text(), "1.45");
    w->Grid1->userClick(1, 1);
    EXPECT_EQ(w->Label1->text(), " 1");

    w->Command5->click();
    EXPECT_EQ(w->List5->List(2), "003  X 1 2 3");
    EXPECT_EQ(w->List5->List(5), "006  Y 1,1 2,2 3,3");
    EXPECT_EQ(cell(4, 1), "1.10");  // "Re" leaves the grid as "Odds" left it
}

TEST_F(Rows, AnEmptyListLeavesTheGridAndThePicks) {
    w->Grid1->setTextAt(1, 1, "2.00");
    w->grid->takeOddsFromCells();
    w->Grid1->userClick(1, 1);
    w->Command4->click();
    w->Command5->click();
    EXPECT_EQ(cell(1, 1), "2.00");
    EXPECT_EQ(w->state.PickCounter, 1);
}

TEST_F(Rows, TheExportWritesAnOfferTheSuiteReadsEachRowWithItsOwnOdds) {
    setRows({"001  Team A - Team B 1,45 3,20 4,50", "002  X - Y 2,10 0 0", "004  P - Q 1,30 3,40 5,00"});
    w->Text6->setText("6");
    DialogScript::queueAnswer(kx::MsgAnswer::Ok);
    w->SSCommand3->click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, "Biztos, hogy felül akarja írni az aktuális *kalvex* ajánlatot ?");
    EXPECT_EQ(folder.lines("reszlet.txt"), (QStringList{"00001 Team A - Team B 1.45 3.20 4.50",
                                                        "00002 X - Y 2.10 0.00 0.00", "00003 P - Q 1.30 3.40 5.00"}));
    EXPECT_EQ(folder.lines("kalvex.txt"), (QStringList{"1.45,3.2,4.5", "2.1,0,0", "1.3,3.4,5"}));

    kx::LoadOfferSpec spec;
    kx::LoadedOffer offer;
    ASSERT_EQ(kx::loadOfferHead(folder.path(), spec, offer), kx::LoadFailure::None);
    ASSERT_EQ(kx::loadOfferTail(folder.path(), offer), kx::LoadFailure::None);
    EXPECT_EQ(offer.eventCount, 3);
    EXPECT_EQ(offer.gridIdentifiers.first(), "00001");
    EXPECT_FLOAT_EQ(offer.odds[kx::cellIndex(3, 3)], 5.0f);
}

TEST_F(Rows, TheExportRefusesWhatNoProgramWouldReadAndReportsAFailedWrite) {
    folder.write("kalvex.txt", {"old"});
    for (QStringList rows : {QStringList{"001  A 1 2 3"}, QStringList{}}) {
        DialogScript::reset();
        setRows(rows);
        DialogScript::queueAnswer(kx::MsgAnswer::Ok);
        w->SSCommand3->click();
        ASSERT_EQ(DialogScript::boxes().size(), 2u);
        EXPECT_EQ(DialogScript::boxes()[1].text, "Az ajánlat 2 - 999 eseményből állhat !");
        EXPECT_EQ(folder.lines("kalvex.txt"), QStringList{"old"});
    }

    DialogScript::reset();
    setRows({"001  A 1 2 3", "002  B 1 2 3"});
    DialogScript::queueAnswer(kx::MsgAnswer::Cancel);
    w->SSCommand3->click();
    EXPECT_EQ(folder.lines("kalvex.txt"), QStringList{"old"});

    DialogScript::reset();
    kx::FileFailureScript::reset();
    kx::FileFailureScript::failAt(kx::FileStep::Write, 2);
    DialogScript::queueAnswer(kx::MsgAnswer::Ok);
    w->SSCommand3->click();
    ASSERT_EQ(DialogScript::boxes().size(), 2u);
    EXPECT_TRUE(DialogScript::boxes()[1].text.endsWith(" mentésekor - sikertelen mentés !"));
    EXPECT_EQ(folder.lines("kalvex.txt"), QStringList{"old"});
    EXPECT_FALSE(folder.exists("azonosito.txt"));
}

TEST_F(Rows, TheEditorJoinsAndHandsTheRowsBack) {
    setRows({"001  Alfa - Beta", "002  1.45", "003  +hidden", "004  Gamma - Delta", "005  2.10"});
    edit([](Form2& f) {
        EXPECT_EQ(f.text(), "001  Alfa - Beta\r\n002  1.45\r\n004  Gamma - Delta\r\n005  2.10\r\n");
        f.Command4->click();
        EXPECT_EQ(f.text(), "   001  Alfa - Beta 1.45 0 0\r\n   004  Gamma - Delta 2.10 0 0\r\n");
        f.Command1->click();
    });
    EXPECT_EQ(w->List5->items(), (QStringList{"001  Alfa - Beta 1.45 0 0", "004  Gamma - Delta 2.10 0 0"}));
    EXPECT_EQ(w->Label1->text(), "2");
    EXPECT_EQ(DialogScript::formsShown(), std::vector<QString>{"Form2"});
}

TEST_F(Rows, KeszWithoutARowKeepsTheOldRowsForMegsem) {
    setRows({"001  a", "002  +b"});
    w->Label1->setText(" 4");
    edit([](Form2& f) {
        bool closed = false;
        QObject::connect(&f, &QDialog::finished, [&] { closed = true; });
        f.setText("B\r\n  \r\n");
        f.Command1->click();
        EXPECT_FALSE(closed);
        EXPECT_EQ(f.text(), "B\r\n  \r\n");
        f.Command2->click();
        EXPECT_TRUE(closed);
    });
    EXPECT_EQ(w->List5->items(), (QStringList{"001  a", "002  +b"}));
    EXPECT_EQ(w->Label1->text(), " 4");

    edit([](Form2& f) {
        f.setText("");
        f.Command1->click();
    });
    EXPECT_EQ(w->List5->ListCount(), 0);
}

TEST_F(Rows, TheEditorsCaptionsFit) {
    Form2 form(*w->List5, *w->Label1);
    EXPECT_EQ(testing_support::layoutFaults(form), "");
}

#include <gtest/gtest.h>

#include <QDir>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "forms/key_catalogue_window.h"
#include "common/key_file.h"
#include "common/largest_key.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/ui.h"
#include "poolkeys/pool_exchange_dialog.h"
#include "poolkeys/pairing_dialog.h"
#include "poolkeys/pool_catalogues.h"
#include "poolkeys/pool_table_window.h"
#include "poolkeys/pool_statistics_dialog.h"
#include "poolkeys/wait_box.h"
#include "platform/process.h"
#include "tests/support/app_folder.h"
#include "tests/support/caption_fit.h"
#include "tests/support/child_start.h"
#include "tests/support/limited_memory.h"
#include "tests/support/controls.h"
#include "tests/support/unreadable_loads.h"
#include "tests/support/window_walk.h"

using namespace poolkeys;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

struct Poolkeys : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<totorogz> w;

    Poolkeys() { folder.write(QStringLiteral("azonosito.txt"), {"001 12345", "002 00777", "003 04711"}); }
    void start() {
        w = std::make_unique<totorogz>(folder.path());
        ASSERT_TRUE(w->Form_Load());
    }
    QString cell(int r, int c) const { return w->Grid1->textAt(r, c); }
    void setCell(int r, int c, const QString& text) { w->Grid1->setTextAt(r, c, text); }
    QString lastBox() const { return DialogScript::boxes().empty() ? QString() : DialogScript::boxes().back().text; }
    // A pool key file in the application folder, loaded with "Kulcs betölt II.".
    void loadKey(const QStringList& lines) {
        folder.write(QStringLiteral("pool.txt"), lines);
        DialogScript::queueFileName(folder.file(QStringLiteral("pool.txt")));
        click(w->SSCommand1);
    }
    void type(QWidget* target, const QString& keys) { QTest::keyClicks(target, keys); }
    void selectRow(int r) { w->Grid1->userClick(r, 0); }
    // The key file saved by "Kalvex" into the application folder.
    std::optional<QStringList> convert() {
        DialogScript::queueFileName(folder.file(QStringLiteral("kkulcs1.txt")));
        click(w->Command3D19);
        return folder.lines(QStringLiteral("kkulcs1.txt"));
    }
};

}  // namespace

TEST_F(Poolkeys, StartUpReadsOnlyTheIdentifierFile) {
    start();
    EXPECT_EQ(w->List5->items(), (QStringList{" 001 12345", " 002 00777", " 003 04711"}));
    EXPECT_EQ(cell(0, 0), "Ssz.");
    EXPECT_EQ(cell(0, 1), "Msz.");
    EXPECT_EQ(cell(0, 2), " 01");
    EXPECT_EQ(cell(0, 1001), "10 00");
    EXPECT_EQ(cell(13, 0), "13");
    EXPECT_TRUE(w->Check3D1->isChecked());
    EXPECT_EQ(w->Check3D1->text(), "1 esemény, több kimenettel !");
    EXPECT_EQ(w->Label3->text(), QString());
    EXPECT_EQ(w->CurRow, 1);
    EXPECT_EQ(w->CurCol, kMszColumn);
    for (int k = 0; k < kPositions; ++k) EXPECT_TRUE(w->Command3D7[std::size_t(k)]) << k;
    click(w->Check3D1);
    EXPECT_EQ(w->Check3D1->text(), "Egy kulcs-sor több esemény !");

    AppFolder empty;
    empty.write(QStringLiteral("azonosito.txt"), {});
    totorogz opened(empty.path());
    EXPECT_TRUE(opened.Form_Load());
    EXPECT_EQ(opened.List5->ListCount(), 0);

    AppFolder none;
    totorogz ended(none.path());
    EXPECT_FALSE(ended.Form_Load());
    EXPECT_EQ(lastBox(), "Nincs AZONOSÍTÓ file !");
    EXPECT_EQ(DialogScript::boxes().back().title, "Dorvak-Soft/2015");
}

TEST_F(Poolkeys, TheEditorWritesThroughAndFiltersKeyCells) {
    start();
    const struct {
        const char* name;
        int col;
        const char* keys;
        const char* cell;
        int beeps;
    } cases[] = {
        {"one tip", 2, "1", "1", 0},
        {"a second tip is dropped silently", 2, "12", "1", 0},
        {"no letter but x", 2, "a", "", 1},
        {"upper-case X stays until committed", 3, "X", "X", 0},
        {"any key in the Msz column", 1, "12a", "12a", 0},
    };
    int row = 0;
    for (const auto& c : cases) {
        w->Grid1->userClick(++row, c.col);
        plat::resetBeepCount();
        type(w->Text1, QString::fromLatin1(c.keys));
        EXPECT_EQ(cell(row, c.col), QString::fromLatin1(c.cell)) << c.name;
        EXPECT_EQ(plat::beepCount(), c.beeps) << c.name;
    }
    // Enter commits the X as "x"; a click elsewhere leaves the X
    w->Grid1->userClick(4, 3);
    QTest::keyClick(w->Text1, Qt::Key_Return);
    EXPECT_EQ(cell(4, 3), "x");
    w->Grid1->userClick(6, 3);
    type(w->Text1, QStringLiteral("X"));
    w->Grid1->userClick(7, 5);
    EXPECT_EQ(cell(6, 3), "X");
    // a double click empties the cell
    w->Grid1->userClick(1, 2);
    w->Grid1->userDoubleClick(1, 2);
    EXPECT_EQ(cell(1, 2), QString());
}

TEST_F(Poolkeys, MovesStayInsideTheTable) {
    start();
    w->Grid1->userClick(13, 5);
    w->Grid1_KeyUp(plat::VK_RETURN);  // Enter on the table: Msz of the next position, at most 13
    EXPECT_EQ(w->CurRow, 13);
    EXPECT_EQ(w->CurCol, kMszColumn);
    w->Grid1->userClick(1, 1001);
    w->Text1_KeyUp(plat::VK_RIGHT);
    EXPECT_EQ(w->CurCol, 1001);
    w->Grid1->userClick(1, 1);
    w->Text1_KeyUp(plat::VK_LEFT);
    w->Text1_KeyUp(plat::VK_UP);
    EXPECT_EQ(w->CurRow, 1);
    EXPECT_EQ(w->CurCol, 1);
    w->Text1_KeyUp(plat::VK_DOWN);
    EXPECT_EQ(w->CurRow, 2);
    // a tip key on the table starts editing the key cell
    w->Grid1->userClick(4, 7);
    w->Grid1_KeyUp('X');
    EXPECT_EQ(cell(4, 7), "X");
}

TEST_F(Poolkeys, IdentifierButtons) {
    start();
    w->Grid1->userClick(2, 3);
    w->List5->setListIndex(1);
    click(w->SSCommand6);  // current cell in a key column: nothing
    EXPECT_EQ(cell(2, 3), QString());
    w->Grid1->userClick(2, 1);
    w->List5->setListIndex(-1);
    click(w->SSCommand6);
    EXPECT_EQ(cell(2, 1), QString());
    w->List5->setListIndex(1);
    click(w->SSCommand6);
    EXPECT_EQ(cell(2, 1), "002");

    click(w->SSCommand5);
    EXPECT_EQ(w->List5->items(), (QStringList{" 002 00777", " 003 04711", " 001 12345"}));
    click(w->SSCommand5);
    EXPECT_EQ(w->List5->items(), (QStringList{" 002 00777", " 003 04711", " 001 12345"}));
}

TEST_F(Poolkeys, LoadingFillsTheTableAndTheCount) {
    start();
    loadKey({"1 x 2 1 x 2 1 x 2", "2 2 2 2 2 2 2 2 2 2 2 2 2", "\"x x\""});
    EXPECT_EQ(w->Label3->text(), "3");
    EXPECT_EQ(w->PoolRowCount, 3);
    EXPECT_EQ(cell(9, 1), "09");
    EXPECT_EQ(cell(10, 1), QString());
    EXPECT_EQ(cell(13, 3), "2");
    EXPECT_EQ(cell(2, 4), "x");

    click(w->Command3D6);  // "Töröl" shows 0 and keeps the count
    EXPECT_EQ(w->Label3->text(), "0");
    EXPECT_EQ(w->PoolRowCount, 3);
    EXPECT_EQ(cell(1, 2), QString());

    loadKey({"1 x", "1 X"});
    EXPECT_EQ(lastBox(), QStringLiteral("Hibás normálkulcs formátum !\r1 X"));
    EXPECT_EQ(DialogScript::boxes().back().title, "TOTO");
    EXPECT_EQ(cell(1, 2), "1");
    EXPECT_EQ(cell(1, 3), QString());
    EXPECT_EQ(cell(1, 1), "01");
    EXPECT_EQ(w->PoolRowCount, 3);

    DialogScript::queueFileName(QString());  // a cancel changes nothing
    click(w->SSCommand1);
    EXPECT_EQ(cell(1, 2), "1");
}

// A pool key, a partial key or a pairing that is there and cannot be read
// whole changes nothing and says so.
TEST_F(Poolkeys, AFileThatCannotBeReadWholeChangesNothingAndSaysSo) {
    start();
    const auto table = [this] {
        QStringList cells{w->Label1->text(), w->Label3->text(), QString::number(w->PoolRowCount)};
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 4; ++c) cells.append(cell(r, c));
        return cells;
    };
    QStringList shown;
    const auto load = [&] {
        loadKey({"1 x 2", "2 2 1"});
        shown = table();
    };
    const QString path = folder.file(QStringLiteral("unread.txt"));
    // "Kulcs betölt II." and "Kulcs betölt I."
    testing_support::forEachUnreadableLoad({path, {"1 x 2 1 x 2 1 x 2"}, kTitle}, load, [this] { click(w->SSCommand1); },
                                           [&](const testing_support::UnreadableFile&) { EXPECT_EQ(table(), shown); });
    testing_support::forEachUnreadableLoad({path, {"\"01:1 02:x 05:2 \""}, kTitle}, load,
                                           [this] { click(w->Command3D3); },
                                           [&](const testing_support::UnreadableFile&) { EXPECT_EQ(table(), shown); });
    // the pairing dialog's "Betölt"
    parosit& p = *w->pairingDialog();
    p.Grid1->setTextAt(1, 1, QStringLiteral("7"));
    testing_support::forEachUnreadableLoad({path, {"007 000 000 "}, kTitle}, [] {}, [&p] { p.Betolt_Click(); },
                                           [&](const testing_support::UnreadableFile&) {
                                               EXPECT_EQ(p.Grid1->textAt(1, 1), QStringLiteral("7"));
                                           });
}

TEST_F(Poolkeys, BuiltInKeysComeFromTheirCatalogue) {
    QDir(folder.path()).mkpath(QStringLiteral("totov"));
    folder.write(QStringLiteral("totov/Totov.inf"),
                 {"Vezetéses kulcsok", "13_02_03.txt ket haromeselyes", "13_09_99.txt tul hosszu"});
    folder.write(QStringLiteral("totov/13_02_03.txt"), {"1 x", "x 2", "2 1"});
    folder.write(QStringLiteral("totov/13_09_99.txt"), {"1 x 2 1 x 2 1 x 2 1 x 2 1 x 2"});
    start();
    const auto choose = [](int line) {
        DialogScript::queueFormAction([line](QDialog& d) {
            auto& cat = static_cast<forms::KeyCatalogueWindow&>(d);
            cat.List1->setListIndex(line);
            cat.List1_Click();
            cat.Command3D1_Click();
        });
    };
    // sorted: the key lines before the heading
    choose(0);
    click(w->SSCommand4);
    EXPECT_EQ(DialogScript::formsShown().back(), "gyariv");
    EXPECT_EQ(w->CatalogueChosen, 1);
    EXPECT_EQ(w->Label1->text(), "13_02_03.txt ket haromeselyes");
    EXPECT_EQ(w->PoolRowCount, 3);
    EXPECT_EQ(cell(2, 4), "1");

    choose(1);
    click(w->SSCommand4);
    EXPECT_EQ(lastBox(), QStringLiteral("Hibás vezetéses kulcs formátum !\r1 x 2 1 x 2 1 x 2 1 x 2 1 x 2"));
    EXPECT_EQ(cell(1, 1), QString());  // the Msz column is emptied

    // a heading cannot be chosen; the window closed without a choice changes nothing
    DialogScript::queueFormAction([](QDialog& d) {
        auto& cat = static_cast<forms::KeyCatalogueWindow&>(d);
        cat.List1->setListIndex(2);
        cat.List1_Click();
        cat.Command3D1_Click();
        cat.Kilep_Click();
    });
    click(w->SSCommand4);
    EXPECT_EQ(lastBox(), "Nincs kulcs kiválasztva !");
    EXPECT_EQ(w->CatalogueChosen, 0);
}

TEST_F(Poolkeys, RowAndColumnEditingNeedWholeSelections) {
    start();
    loadKey({"1 x 2", "2 2 2"});
    w->Grid1->userClick(2, 2);
    click(w->Command3D1);
    EXPECT_EQ(lastBox(), "Nincs sor kíválasztva !");
    click(w->Command3D10);
    EXPECT_EQ(lastBox(), "Nincs jól oszlop kíválasztva !");

    selectRow(2);
    click(w->Command3D1);  // "Sor beszúr"
    EXPECT_EQ(cell(2, 1), QString());
    EXPECT_EQ(cell(3, 1), "02");
    EXPECT_EQ(cell(3, 2), "x");
    selectRow(2);
    click(w->Command3D2);  // "Sor kihagy"
    EXPECT_EQ(cell(2, 2), "x");

    w->Grid1->setSelection(1, 2, kPositions, 6);  // columns 2 to 6: only the first goes
    click(w->Command3D10);
    EXPECT_EQ(cell(1, 2), "2");
    EXPECT_EQ(cell(1, 3), QString());
    EXPECT_EQ(w->Label3->text(), "1");
    for (int i = 0; i < 3; ++i) {
        w->Grid1->setSelection(1, 1001, kPositions, 1001);
        click(w->Command3D10);
    }
    EXPECT_EQ(w->PoolRowCount, 0);
}

TEST_F(Poolkeys, SortAndCloseUpKeepTheCountLabel) {
    start();
    loadKey({"1 x 2", "2 2 2"});
    setCell(1, 1, "12");
    setCell(2, 1, "");
    setCell(2, 2, "");
    setCell(2, 3, "");
    setCell(3, 1, "3");
    w->Grid1->setRow(3);  // the editor on row 3's number
    w->CurRow = 3;
    w->Text1->setText(QStringLiteral("3"));
    click(w->Command3D18);  // "Rendez"
    EXPECT_EQ(cell(1, 1), "3");
    EXPECT_EQ(cell(1, 2), "2");
    EXPECT_EQ(cell(2, 1), "12");
    EXPECT_EQ(cell(3, 1), QString());
    // the window ends as an emptied one refilled: row 1 of the Msz column
    // chosen, the editor empty (its cell keeps the table's number)
    EXPECT_EQ(w->Grid1->row(), 1);
    EXPECT_EQ(w->Grid1->col(), kMszColumn);
    EXPECT_EQ(w->CurRow, 1);
    EXPECT_EQ(w->CurCol, kMszColumn);
    EXPECT_EQ(w->Text1->text(), QString());
    EXPECT_EQ(w->Label3->text(), "2");

    setCell(5, 2, "1");  // a tip without its number
    click(w->Command3D20);  // "Üres"
    EXPECT_EQ(lastBox(), "Hibás mérkőzésszám a 5 pozícióban !");
    EXPECT_EQ(w->EmptyRowsFailed, 1);
    click(w->Check3D1);  // pairing mode: "Üres" does nothing
    click(w->Command3D20);
    EXPECT_EQ(w->EmptyRowsFailed, 0);
}

TEST_F(Poolkeys, PositionModeConversionSavesAKeyOtherProgramsRead) {
    start();
    loadKey({"1 x 2", "x x 1"});
    setCell(1, 1, "12");
    setCell(2, 1, "5");
    setCell(3, 1, "40");
    const auto lines = convert();
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (QStringList{"005:D 012:H 040:V ", "005:D 012:D 040:H "}));
    EXPECT_EQ(kx::readLastKeyFile(folder.path()).fileName, "kkulcs1.txt");
    const auto checked = kx::checkKeyLines(*lines);
    EXPECT_EQ(checked.problem, kx::KeyLoadProblem::None);
    EXPECT_EQ(checked.rows.size(), 2);

    // a faulty tip is marked, told, and nothing is written
    folder.remove(QStringLiteral("kkulcs1.txt"));
    folder.remove(QStringLiteral("filenev.txt"));
    setCell(2, 3, "");
    const int dialogs = DialogScript::fileDialogsShown();
    EXPECT_FALSE(convert());
    EXPECT_EQ(DialogScript::fileDialogsShown(), dialogs);
    EXPECT_EQ(lastBox(), QStringLiteral("Hibás tippelés van a kulcsban !\r? -jel jelöli, javítsa ki és mentse újra !"));
    EXPECT_EQ(cell(2, 3), "?");
    EXPECT_FALSE(folder.exists(QStringLiteral("filenev.txt")));
}

TEST_F(Poolkeys, PairingModeGoesThroughTheKeptPairingDialog) {
    start();
    loadKey({"1 x", "2 1"});
    click(w->Check3D1);
    // "Mégsem" stops the conversion
    DialogScript::queueFormAction([](QDialog& d) { static_cast<parosit&>(d).Command3D5_Click(); });
    EXPECT_FALSE(convert());
    EXPECT_EQ(DialogScript::formsShown().back(), "parosit");

    DialogScript::queueFormAction([](QDialog& d) {
        auto& p = static_cast<parosit&>(d);
        for (int r = 1; r <= 2; ++r)
            for (int j = 1; j <= 3; ++j) {
                p.Grid1->userClick(r, j);
                p.Text2->setText(QString::number(r == 1 ? 7 : 9));
                p.Option3D1[std::size_t(j - 1)]->setChecked(true);
                p.Command3D4_Click();
            }
        p.Command3D2_Click();
    });
    const auto lines = convert();
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (QStringList{"007:H 009:D ", "007:V 009:H "}));

    // the dialog is only hidden: its table is there at the next conversion
    parosit* p = w->pairingDialog();
    EXPECT_EQ(p->Grid1->textAt(2, 3), "9");
    EXPECT_EQ(p->pairing.outcomes[2][3], 3);
    // its close box acts as "Mégsem"
    p->reject();
    EXPECT_EQ(p->PairingDone, 0);
}

TEST_F(Poolkeys, PairingTableEditsSavesAndLoads) {
    start();
    parosit& p = *w->pairingDialog();
    p.Grid1->userClick(1, 1);
    type(p.Text2, QStringLiteral("0071"));  // a fourth character is refused
    EXPECT_EQ(p.Grid1->textAt(1, 1), "007");
    p.Option3D1[0]->setChecked(true);
    p.Command3D4_Click();  // marks, commits "7" and moves on
    EXPECT_EQ(p.Grid1->textAt(1, 1), "7");
    EXPECT_TRUE(p.Grid1->hasPictureAt(1, 1) || !QFile::exists(folder.file("h.bmp")));
    EXPECT_EQ(p.Grid1->col(), 2);
    p.Grid1->userClick(13, 3);
    int enter = plat::VK_RETURN;
    p.Grid1_KeyPress(enter);
    EXPECT_EQ(p.Grid1->row(), 13);
    EXPECT_EQ(p.Grid1->col(), 1);

    p.Grid1->userClick(3, 2);
    p.Text2->setText(QStringLiteral("12"));
    p.Grid1->userClick(4, 1);
    p.Command3D2_Click();  // event without outcome
    EXPECT_EQ(lastBox(), "Nincs miden párosításhoz TIPP kijelölve !");
    EXPECT_EQ(p.PairingDone, 1);

    DialogScript::queueFileName(folder.file(kPairingFileName));
    p.Command3D3_Click();  // "Rögzít"
    const auto saved = folder.lines(kPairingFileName);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->at(0), "007 000 000 ");
    EXPECT_EQ(saved->at(2), "000 012 000 ");
    EXPECT_EQ(saved->at(13), "001 000 000 ");

    p.Command3D1_Click();  // "Töröl"
    EXPECT_EQ(p.Grid1->textAt(1, 1), QString());
    EXPECT_EQ(p.pairing.outcomes[1][1], 0);
    DialogScript::queueFileName(folder.file(kPairingFileName));
    p.Betolt_Click();
    EXPECT_EQ(p.Grid1->textAt(1, 1), "7");
    EXPECT_EQ(p.Grid1->textAt(3, 2), "12");
    EXPECT_EQ(p.Grid1->textAt(2, 2), QString());
    EXPECT_EQ(p.pairing.outcomes[1][1], 1);
}

TEST_F(Poolkeys, CaptionsFit) {
    start();
    EXPECT_EQ(testing_support::layoutFaults(*w), "");
    // a pool key in every key column of the table
    EXPECT_EQ(testing_support::countsCut(*w, {{"Label3", "1000"}}), "");
    EXPECT_EQ(testing_support::countsCut(*w->statisticsDialog(), {{"Label1", "1000"}}), "") << "stat";
    EXPECT_EQ(testing_support::layoutFaults(*w->pairingDialog()), "") << "parosit";
    PoolTable t;
    int count = 0;
    csere exchange(t, 1, count);
    EXPECT_EQ(testing_support::layoutFaults(exchange), "") << "csere";
    // the last position of the table
    EXPECT_EQ(testing_support::countsCut(exchange, {{"Label5", QString::number(kPositions)}}), "") << "csere";
    EXPECT_EQ(testing_support::layoutFaults(*w->statisticsDialog()), "") << "stat";
    turelem wait;
    EXPECT_EQ(testing_support::layoutFaults(wait), "") << "turelem";
    for (const auto& v : {partialKeyCatalogue(), guidedKeyCatalogue(), oneErrorKeyCatalogue()}) {
        forms::KeyCatalogueWindow cat(folder.path(), v);
        EXPECT_EQ(testing_support::layoutFaults(cat), "") << v.formName.toStdString();
        // a catalogue has no limit of its own
        EXPECT_EQ(testing_support::countsCut(cat, {{"Label1", QString::number(kx::kLargestDerivedKey)}}), "")
            << v.formName.toStdString();
    }
}

TEST_F(Poolkeys, ExtensionButtonsAskForAColumnCountOnAnEmptyTable) {
    start();
    click(w->Command3D14);
    EXPECT_EQ(lastBox(), "Nincs sor kíválasztva !");
    selectRow(5);
    DialogScript::queueInput(QStringLiteral("0"));
    click(w->Command3D14);
    EXPECT_EQ(cell(5, 2), QString());
    selectRow(5);
    DialogScript::queueInput(QStringLiteral("1"));
    click(w->Command3D14);
    EXPECT_EQ(DialogScript::inputs().back().prompt, "Kérem adja meg az oszlopszámot ?");
    EXPECT_EQ(cell(5, 1), "05");
    EXPECT_EQ(cell(5, 2) + cell(5, 3) + cell(5, 4), "1x2");
    EXPECT_EQ(w->Label3->text(), "3");
    selectRow(2);
    click(w->Command3D17);  // "X2" on the widened key: n is now 3
    EXPECT_EQ(w->PoolRowCount, 6);
    EXPECT_EQ(cell(5, 5) + cell(5, 6) + cell(5, 7), "1x2");
    EXPECT_EQ(cell(2, 2) + cell(2, 7), "x2");
}

TEST_F(Poolkeys, TheExchangeDialogChangesTheWindowsTable) {
    start();
    loadKey({"1 x", "2 1", "x 2"});
    // every opening starts from the defaults, which change nothing
    DialogScript::queueFormAction([](QDialog& d) {
        auto& c = static_cast<csere&>(d);
        EXPECT_EQ(c.Label5->text(), "2");
        EXPECT_TRUE(c.Option3D1[0]->isChecked() && c.Option3D2[1]->isChecked() && c.Option3D3[2]->isChecked());
        c.Command3D2_Click();
    });
    click(w->Command3D7[1]);
    EXPECT_EQ(DialogScript::formsShown().back(), "csere");
    EXPECT_EQ(cell(2, 2) + cell(2, 3) + cell(2, 4), "x12");

    DialogScript::queueFormAction([](QDialog& d) {
        auto& c = static_cast<csere&>(d);
        click(c.Option3D2[4]);  // "x" becomes 1 and 2
        c.Command3D2_Click();
    });
    click(w->Command3D7[1]);
    EXPECT_EQ(cell(2, 2) + cell(2, 3) + cell(2, 4) + cell(2, 5), "1212");
    EXPECT_EQ(cell(1, 2) + cell(1, 3) + cell(1, 4) + cell(1, 5), "112x");
    EXPECT_EQ(w->Label3->text(), "4");

    // "FIX" on an empty table asks for the count; an empty Msz cell gets its row
    click(w->Command3D6);
    DialogScript::queueFormAction([](QDialog& d) {
        auto& c = static_cast<csere&>(d);
        DialogScript::queueInput(QStringLiteral("1001"));
        c.Command3D3_Click();  // more than the table holds: the dialog stays
        EXPECT_FALSE(c.changed());
        click(c.Option3D4[1]);
        DialogScript::queueInput(QStringLiteral("5"));
        c.Command3D3_Click();
    });
    click(w->Command3D7[2]);
    EXPECT_EQ(cell(3, 1), "03");
    EXPECT_EQ(cell(3, 2) + cell(3, 6) + cell(3, 7), "xx");
    EXPECT_EQ(w->PoolRowCount, 5);
    EXPECT_EQ(w->Label3->text(), "5");
}

TEST_F(Poolkeys, PartialKeysLoadAndSave) {
    QDir(folder.path()).mkpath(QStringLiteral("Totok"));
    folder.write(QStringLiteral("Totok/totok.inf"), {"1 hibás", "03_1_002.txt proba"});
    folder.write(QStringLiteral("Totok/03_1_002.txt"), {"\"01:1 02:x 05:2 \"", "\"01:2 02:2 05:x \""});
    start();
    DialogScript::queueFormAction([](QDialog& d) {
        auto& cat = static_cast<forms::KeyCatalogueWindow&>(d);
        cat.List1->setListIndex(0);
        cat.List1_Click();
        cat.Command3D1_Click();
    });
    click(w->Command3D8);
    EXPECT_EQ(DialogScript::formsShown().back(), "gyari");
    EXPECT_EQ(w->Label1->text(), "03_1_002.txt proba");
    EXPECT_EQ(cell(3, 1), "05");
    EXPECT_EQ(cell(3, 3), "x");
    EXPECT_EQ(w->Label3->text(), "2");

    // saved into Totok with an empty cell marked "?"
    setCell(2, 3, "");
    DialogScript::queueFileName(folder.file(QStringLiteral("Totok/03_1_sajat.txt")));
    click(w->Command3D4);
    EXPECT_EQ(lastBox(), QStringLiteral("Hibás tippelés van a kulcsban !\r? -jel jelöli, javítsa ki és mentse újra !"));
    EXPECT_EQ(cell(2, 3), "?");
    EXPECT_EQ(folder.lines(QStringLiteral("Totok/03_1_sajat.txt")),
              (QStringList{"\"01:1 02:x 05:2 \"", "\"01:2 02:? 05:x \""}));
    EXPECT_FALSE(folder.exists(QStringLiteral("filenev.txt")));

    // a file that cannot be written is told and nothing is marked
    setCell(2, 3, "");
    DialogScript::queueFileName(folder.file(QStringLiteral("nincs/ilyen.txt")));
    click(w->Command3D4);
    EXPECT_TRUE(lastBox().startsWith(QStringLiteral("Hiba a "))) << lastBox().toStdString();
    EXPECT_EQ(cell(2, 3), QString());

    DialogScript::queueFileName(folder.file(QStringLiteral("Totok/03_1_sajat.txt")));
    click(w->Command3D3);  // "Kulcs betölt I."
    EXPECT_EQ(cell(2, 3), "?");
    EXPECT_EQ(w->Label1->text(), folder.file(QStringLiteral("Totok/03_1_sajat.txt")));
}

namespace {

// The loads of files no reader may hold (lines of NUL bytes up to a key's
// limit): each refuses it with its box, the table and the pairing shown
// kept.
struct JunkLoads {
    AppFolder folder;
    std::unique_ptr<totorogz> w;
    bool start() {
        folder.write(QStringLiteral("azonosito.txt"), {"001 12345", "002 00777", "003 04711"});
        folder.write(QStringLiteral("pool.txt"), {"1 x 2", "2 2 2"});
        w = std::make_unique<totorogz>(folder.path());
        if (!w->Form_Load()) return false;
        DialogScript::queueFileName(folder.file(QStringLiteral("pool.txt")));
        click(w->SSCommand1);
        w->pairingDialog()->Grid1->setTextAt(1, 1, QStringLiteral("7"));
        return w->Label3->text() == QStringLiteral("2") &&
               testing_support::writeNulLines(folder.file(QStringLiteral("junk.txt")));
    }
    QStringList shown() const {
        QStringList cells{w->Label3->text(), w->pairingDialog()->Grid1->textAt(1, 1)};
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 4; ++c) cells.append(w->Grid1->textAt(r, c));
        return cells;
    }
};

std::vector<testing_support::LimitedLoad> junkLoads(JunkLoads* j) {
    const QString said = QStringLiteral("too large [%1]").arg(kTitle);
    const auto load = [j](auto handler) {
        return testing_support::chosenLoad(j->folder.file(QStringLiteral("junk.txt")), handler, [j] { return j->shown(); });
    };
    return {
        {"Kulcs betölt I.", said, [=] { return load([=] { click(j->w->Command3D3); }); }},
        {"Kulcs betölt II.", said, [=] { return load([=] { click(j->w->SSCommand1); }); }},
        {"párosítás Betölt", said, [=] { return load([=] { j->w->pairingDialog()->Betolt_Click(); }); }},
    };
}

const std::vector<qint64> kOneGigabyte{qint64(1) << 30};

const testing_support::ChildStep junkInALimitedAddressSpace =
    testing_support::limitedStep("poolkeys' loads in a limited address space", kOneGigabyte, junkLoads);

}  // namespace

#ifndef Q_OS_WIN
TEST(PoolkeysJunk, EveryLoadRefusesAFileNoReaderMayHoldWithItsBoxInALimitedAddressSpace) {
    testing_support::expectLimitedStep("poolkeys' loads in a limited address space", kOneGigabyte, junkLoads(nullptr));
}
#endif

TEST_F(Poolkeys, StatisticsCountTipsAndMarkTheLargest) {
    folder.writePictures();
    start();
    click(w->Command3D12);  // no Msz in position 1: nothing
    EXPECT_TRUE(DialogScript::formsShown().empty());
    loadKey({"1 x", "1 x", "x  "});
    setCell(2, 3, QStringLiteral("X"));
    setCell(2, 4, QStringLiteral(" 2 "));
    DialogScript::queueFormAction([](QDialog& d) { static_cast<poolkeys::stat&>(d).Command3D2_Click(); });
    click(w->Command3D12);
    poolkeys::stat& s = *w->statisticsDialog();
    EXPECT_EQ(s.Grid1->textAt(1, 1), "2");
    EXPECT_EQ(s.Grid1->textAt(1, 2), "1");
    EXPECT_EQ(s.Grid1->textAt(1, 3), QString());
    EXPECT_EQ(s.Grid1->textAt(2, 2), "2");  // "X" counts as "x", blanks are ignored
    EXPECT_EQ(s.Grid1->textAt(2, 3), "1");
    EXPECT_EQ(s.Label1->text(), "3");
    EXPECT_EQ(w->PoolRowCount, 3);
    EXPECT_TRUE(s.Grid1->hasPictureAt(1, 1));  // xx.bmp, found whatever its case
    EXPECT_FALSE(s.Grid1->hasPictureAt(1, 2));
    // ties of the largest count are all marked; a position without tips is not counted
    setCell(3, 1, QStringLiteral("03"));
    s.Command3D2_Click();
    EXPECT_TRUE(s.Grid1->hasPictureAt(3, 1) && s.Grid1->hasPictureAt(3, 2) && s.Grid1->hasPictureAt(3, 3));
    EXPECT_EQ(s.Grid1->textAt(3, 1), QString());
    s.Command3D1_Click();  // only hidden: the counts stay
    EXPECT_EQ(w->statisticsDialog()->Grid1->textAt(1, 1), "2");
    s.Form_DblClick();
    ASSERT_FALSE(plat::ProcessScript::starts().empty());
    EXPECT_TRUE(plat::ProcessScript::starts().back().target.contains(QStringLiteral("fixtures")));
}

TEST_F(Poolkeys, ThePoolKeyDialogStartsAtTheKeySavedLast) {
    start();
    QDir(folder.path()).mkpath(QStringLiteral("sajat"));
    folder.write(QStringLiteral("filenev.txt"), {folder.file(QStringLiteral("sajat/kulcs.txt"))});
    DialogScript::queueFileName(QString());
    click(w->SSCommand1);
    EXPECT_EQ(w->CMDialog1.FileName, "kulcs.txt");
    EXPECT_EQ(w->CMDialog1.Filter, "Text(*.txt)|*.txt|Minden(*.*)|*.*");
    // without filenev.txt the dialog keeps the name it showed last
    folder.remove(QStringLiteral("filenev.txt"));
    click(w->SSCommand1);
    EXPECT_EQ(w->CMDialog1.FileName, "kulcs.txt");
    EXPECT_EQ(QDir(w->CMDialog1.InitDir), QDir(folder.path()));
}

// With the demo folder and a key of thirteen positions: every text whole, and
// each "csere" button on the grid row of its position.
TEST(PoolkeysLayout, TheExchangeButtonsStandOnTheirRows) {
    AppFolder folder;
    const auto window = testing_support::demoWindow<totorogz>(folder);
    totorogz& w = *window;
    folder.write(QStringLiteral("pool.txt"), {"1 x 2 1 x 2 1 x 2 1 x 2 1", "2 2 2 2 2 2 2 2 2 2 2 2 2"});
    DialogScript::queueFileName(folder.file(QStringLiteral("pool.txt")));
    click(w.SSCommand1);
    w.show();
    testing_support::savePicture(w, QStringLiteral("poolkeys"));
    w.Grid1->horizontalScrollBar()->setValue(100 * w.Grid1->columnWidth(1));
    testing_support::savePicture(w, QStringLiteral("poolkeys-headings"));

    EXPECT_EQ(testing_support::layoutFaults(w, {{"List3", "List5"}}), "");
    EXPECT_FALSE(w.Grid1->verticalScrollBar()->isVisible()) << "a position out of view";
    const QWidget* rows = w.Grid1->viewport();
    for (int k = 0; k < kPositions; ++k) {
        SCOPED_TRACE(k);
        const int top = rows->mapTo(&w, QPoint(0, w.Grid1->rowViewportPosition(k))).y();
        const QPushButton* b = w.Command3D7[std::size_t(k)];
        EXPECT_EQ(b->y(), top);
        EXPECT_LE(b->y() + b->height(), top + w.Grid1->rowHeight(k));
    }
}

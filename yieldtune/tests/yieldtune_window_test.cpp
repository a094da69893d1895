#include "yieldtune/yieldtune_window.h"

#include <gtest/gtest.h>

#include <QTest>

#include "common/ini_file.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/caption_fit.h"
#include "tests/support/child_start.h"
#include "tests/support/limited_memory.h"
#include "tests/support/window_walk.h"
#include "tests/support/controls.h"
#include "tests/support/file_failures.h"
#include "tests/support/unreadable_loads.h"
#include "yieldtune/saved_offer.h"

using namespace yieldtune;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

const QStringList kRows{"001  Ferencváros - Újpest 1,45 3,20 5,00", "002  Paks - Győr 2,10 3,00 3,40",
                        "012  Debrecen - Kisvárda 1,90 3,30 3,90"};

QStringList oddsFile(int events) {
    QStringList lines;
    for (int i = 1; i <= events; ++i) lines.append(i == 7 ? "1.45,3.2,0" : QStringLiteral("1.5,3.25,%1").arg(i));
    return lines;
}

struct Window : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<KALVEX> w;

    Window() { kx::SetSystemIniValue("intl", "sdecimal", "."); }
    ~Window() override { kx::ResetSystemIniValues(); }

    void writeAll(int oddsLines = 10) {
        folder.write("kalvex.dat", {"\"Max\",2000", "\"Db\",50"});
        folder.write("kalvexo.txt", oddsFile(oddsLines));
        folder.write("kalvexr.txt", kRows);
        folder.writePictures();
    }
    bool start() {
        w = std::make_unique<KALVEX>(folder.path());
        return w->Form_Load();
    }
    QString cell(int r, int c) const { return w->Grid1->textAt(r, c); }
    void click(int r, int c) { w->Grid1->userClick(r, c); }
    void oddsEntry() { w->grid->selectOddsEntryMode(); }
    void pickMode() { w->grid->selectPickMode(); }
    // A key released on the grid in odds-entry mode: typed odds not saved.
    void editOnGrid() {
        oddsEntry();
        emit w->Grid1->KeyUp(16);
    }
    void addKeyRow() {
        const kx::KeyCell cells[] = {{1, 1}, {2, 2}};
        w->keys->addRow(cells, 4.35, false);
        w->keys->refreshStatistics();
    }
};

}  // namespace

TEST_F(Window, StartUpReloadsWhatItSavedWhicheverFilesAreThere) {
    struct Case {
        const char* what;
        bool parameters;
        int oddsLines;  // -1: no kalvexo.txt
        bool rows;
        bool starts;
        int lastEventWithOdds;
        int rowsLoaded;
        int editRow;
    };
    const Case cases[] = {
        {"every file", true, 10, true, true, 10, 3, 1},
        {"a longer odds file is read to the sheet's end", true, 300, true, true, 255, 3, 1},
        {"no rows file", true, 10, false, true, 10, 0, 1},
        {"no odds file: the rows come all the same", true, -1, true, true, 0, 3, 0},
        {"no parameter file", false, 10, true, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogScript::reset();
        for (const char* name : {"kalvex.dat", "kalvexo.txt", "kalvexr.txt"}) folder.remove(name);
        if (c.parameters) folder.write("kalvex.dat", {"\"Max\",2000", "\"Db\",50"});
        if (c.oddsLines >= 0) folder.write("kalvexo.txt", oddsFile(c.oddsLines));
        if (c.rows) folder.write("kalvexr.txt", kRows);

        ASSERT_EQ(start(), c.starts);
        if (!c.starts) {
            ASSERT_EQ(DialogScript::boxes().size(), 1u);
            const auto& box = DialogScript::boxes()[0];
            EXPECT_EQ(box.text, "Nincs KALVEX paraméter file !\rA file műveletek menüben hozza létre!");
            EXPECT_EQ(box.icon, kx::MsgIcon::Critical);
            EXPECT_EQ(box.title, kTitle);
            EXPECT_TRUE(w->programEnded());
            continue;
        }
        EXPECT_TRUE(DialogScript::boxes().empty());
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(w->Text3->text(), "100000");
        EXPECT_FLOAT_EQ(w->state.MaxOdds, 100000.0f);
        EXPECT_EQ(w->Grid1->rows(), 256);
        EXPECT_EQ(w->state.CellCount, 765);
        EXPECT_EQ(w->Grid1->textAt(255, 0), "255");
        EXPECT_EQ(w->Grid1->textAt(0, 0), "Ssz.");
        EXPECT_TRUE(w->Option3D1[1]->isChecked());
        if (c.lastEventWithOdds > 0) {
            EXPECT_EQ(cell(c.lastEventWithOdds, 2), "3.25");
            EXPECT_FLOAT_EQ(w->state.Odds[std::size_t(3 * (c.lastEventWithOdds - 1) + 2)], 3.25f);
        }
        if (c.lastEventWithOdds < 255) {
            EXPECT_EQ(cell(c.lastEventWithOdds + 1, 2), "");
            EXPECT_EQ(w->state.Odds[std::size_t(3 * c.lastEventWithOdds + 2)], 0.0f);
        }
        EXPECT_EQ(w->List5->ListCount(), c.rowsLoaded);
        EXPECT_EQ(w->grid->EditRow, c.editRow);
        EXPECT_EQ(w->grid->EditCol, c.editRow);
        EXPECT_EQ(w->Label1->text(), "");
        EXPECT_EQ(w->Text1->text(), c.editRow ? "1.50" : "");
    }
}

TEST_F(Window, StartUpShowsTheOddsOfALineAsTheGridWritesThem) {
    writeAll();
    ASSERT_TRUE(start());
    EXPECT_EQ(cell(7, 1), "1.45");
    EXPECT_EQ(cell(7, 2), "3.20");
    EXPECT_EQ(cell(7, 3), "");
    EXPECT_FLOAT_EQ(w->state.Odds[19], 1.45f);
    EXPECT_FLOAT_EQ(w->state.Odds[20], 3.2f);
    EXPECT_FLOAT_EQ(w->state.Odds[21], 0.0f);
    EXPECT_EQ(w->List5->List(2), kRows[2]);
}

TEST_F(Window, AnotherDecimalSeparatorIsAnnouncedAndTheStartGoesOn) {
    writeAll();
    kx::SetSystemIniValue("intl", "sdecimal", ",");
    ASSERT_TRUE(start());
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, "     A tizedes pont nem PONT (.) !\rAz odds felvitel nem fog jól működni !");
    EXPECT_EQ(DialogScript::boxes()[0].icon, kx::MsgIcon::None);
    EXPECT_EQ(DialogScript::boxes()[0].title, "");
    EXPECT_EQ(w->state.DecimalChar, int(u','));
    EXPECT_EQ(w->List5->ListCount(), 3);
}

TEST_F(Window, AClickOnAnOfferRowScrollsTheGridToItsEvent) {
    writeAll();
    folder.write("kalvexr.txt", {"012  a", "254  b", "300  c", "szöveg"});
    ASSERT_TRUE(start());
    const std::pair<int, int> cases[] = {{0, 12}, {1, 248}, {2, 248}, {3, 1}};
    for (auto [line, top] : cases) {
        w->List5->userClick(line);
        EXPECT_EQ(w->Grid1->topRow(), top) << line;
    }
    w->List5->Clear();
    w->Grid1->setTopRow(40);
    w->List5_Click();
    EXPECT_EQ(w->Grid1->topRow(), 40);
}

TEST_F(Window, GridClicksPickMarkAndBindTheEditorByMode) {
    writeAll();
    ASSERT_TRUE(start());
    click(3, 1);
    click(3, 2);
    click(7, 3);  // not offered
    EXPECT_EQ(w->Label1->text(), " 2");
    EXPECT_EQ(w->Label11->text(), " 1");
    EXPECT_EQ(w->state.PickCounter, 2);
    EXPECT_EQ(w->state.PickedEventCount, 1);
    EXPECT_TRUE(w->Grid1->hasPictureAt(3, 2));
    EXPECT_FALSE(w->Grid1->hasPictureAt(7, 3));
    click(3, 1);
    EXPECT_EQ(w->state.PickFlag[7], 0);
    EXPECT_EQ(cell(3, 1), "1.50");
    EXPECT_EQ(w->Label1->text(), " 1");

    // a row header marks the event's number, and again takes the mark away
    click(5, 0);
    EXPECT_TRUE(w->Grid1->hasPictureAt(5, 0));
    click(5, 0);
    EXPECT_FALSE(w->Grid1->hasPictureAt(5, 0));

    oddsEntry();
    click(4, 3);
    EXPECT_EQ(w->grid->EditRow, 4);
    EXPECT_EQ(w->grid->EditCol, 3);
    EXPECT_EQ(w->Text1->text(), "4.00");
    EXPECT_EQ(w->state.PickFlag[12], 0);
}

TEST_F(Window, TypingWhileAWholeRowIsSelectedLeavesTheCellsAlone) {
    writeAll();
    ASSERT_TRUE(start());
    click(2, 0);
    w->Text1->setText("9.99");
    for (int c = 1; c <= 3; ++c) EXPECT_NE(cell(2, c), "9.99");
    click(2, 2);
    w->Text1->setText("9.99");
    EXPECT_EQ(cell(2, 2), "9.99");
}

TEST_F(Window, TipClearingEmptiesTheKeyListOnlyWithItsBoxTicked) {
    for (bool ticked : {false, true}) {
        SCOPED_TRACE(ticked);
        writeAll();
        ASSERT_TRUE(start());
        click(1, 1);
        click(2, 3);
        addKeyRow();
        w->Label2[0]->setText("3");
        w->Check3D2->setChecked(ticked);
        w->Command3D5->click();
        EXPECT_EQ(w->state.PickCounter, 0);
        EXPECT_EQ(w->state.PickFlag[1], 0);
        EXPECT_FALSE(w->Grid1->hasPictureAt(1, 1));
        EXPECT_EQ(cell(1, 1), "1.50");
        EXPECT_EQ(w->Label1->text(), "");
        EXPECT_EQ(w->Label11->text(), "");
        EXPECT_EQ(w->Label2[0]->text(), "");
        EXPECT_EQ(w->keys->Label6->text(), "");
        EXPECT_EQ(w->keys->List2->ListCount(), ticked ? 0 : 1);
        click(4, 1);
        EXPECT_EQ(w->Label1->text(), " 1");
    }
}

TEST_F(Window, OddsClearingWorksInOddsEntryModeOnly) {
    writeAll();
    ASSERT_TRUE(start());
    click(1, 1);
    addKeyRow();
    w->Command3D11->click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, "ADAT FELVITELI állapot szükséges !");
    EXPECT_EQ(DialogScript::boxes()[0].title, kTitle);
    EXPECT_EQ(cell(2, 1), "1.50");
    EXPECT_EQ(w->state.PickCounter, 1);

    w->Grid1->setPictureAt(6, 0, QPixmap(4, 4));
    oddsEntry();
    w->Command3D11->click();
    EXPECT_EQ(DialogScript::boxes().size(), 1u);  // no question
    for (int r : {1, 2, 10})
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(cell(r, c), "") << r << c;
    EXPECT_EQ(w->state.Odds[2], 0.0f);
    EXPECT_EQ(w->state.PickFlag[1], 0);
    EXPECT_FALSE(w->Grid1->hasPictureAt(1, 1));
    EXPECT_TRUE(w->Grid1->hasPictureAt(6, 0));
    EXPECT_EQ(w->keys->List2->ListCount(), 1);
    EXPECT_EQ(w->keys->List1->ListCount(), 0);
    EXPECT_EQ(w->keys->List3->ListCount(), 0);
    EXPECT_EQ(w->keys->Label6->text(), "");
    EXPECT_EQ(w->Label1->text(), "");
    EXPECT_EQ(w->List5->ListCount(), 3);
    EXPECT_EQ(w->Text1->text(), "");
}

TEST_F(Window, TheExitAsksOnlyWhileTypedOddsAreUnsaved) {
    writeAll();
    ASSERT_TRUE(start());
    editOnGrid();
    w->Command3D11->click();  // clearing is no save
    DialogScript::queueAnswer(kx::MsgAnswer::Cancel);
    w->Command3D1->click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, "Mentés nélkül lép ki ?");
    EXPECT_EQ(DialogScript::boxes()[0].icon, kx::MsgIcon::Question);
    EXPECT_EQ(DialogScript::boxes()[0].title, kTitle);
    EXPECT_FALSE(w->programEnded());

    w->Command3D2->click();
    w->Command3D1->click();
    EXPECT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_TRUE(w->programEnded());
}

TEST_F(Window, OddsSaveWritesTheGridsTextsAndTheOfferRows) {
    writeAll();
    ASSERT_TRUE(start());
    w->Grid1->setTextAt(1, 1, "2.50");
    w->Grid1->setTextAt(1, 2, "12.00");
    w->Grid1->setTextAt(1, 3, "2,5");
    w->Command3D2->click();
    const auto odds = folder.lines("kalvexo.txt");
    ASSERT_TRUE(odds);
    ASSERT_EQ(odds->size(), 255);
    EXPECT_EQ((*odds)[0], "2.5,12,2");
    EXPECT_EQ((*odds)[6], "1.45,3.2,0");
    EXPECT_EQ((*odds)[254], "0,0,0");
    EXPECT_EQ(folder.lines("kalvexr.txt"), kRows);
    const QByteArray first = folder.raw("kalvexo.txt");
    w->Command3D2->click();
    EXPECT_EQ(folder.raw("kalvexo.txt"), first);
}

TEST_F(Window, SavingAfterAStartWithoutOddsKeepsTheSavedRows) {
    writeAll();
    folder.remove("kalvexo.txt");
    ASSERT_TRUE(start());
    w->Command3D2->click();
    EXPECT_EQ(folder.lines("kalvexr.txt"), kRows);
    EXPECT_EQ(folder.lines("kalvexo.txt")->size(), 255);
}

TEST_F(Window, AFailedSaveIsReportedKeepsTheOldPairAndStillCountsAsUnsaved) {
    writeAll();
    ASSERT_TRUE(start());
    w->List5->AddItem("013  new row");
    editOnGrid();
    const auto before = testing_support::snapshot(folder.path());
    struct Save {
        const char* what;
        std::function<void()> run;
    };
    const Save saves[] = {
        {"Odds mentés", [&] { w->Command3D2->click(); }},
        {"M", [&] {
             DialogScript::queueFileName(folder.file("kalvexo.txo"));
             w->Command8->click();
         }},
    };
    auto oldFiles = [&] {
        DialogScript::reset();
        for (const auto& [name, bytes] : before) folder.writeRaw(name, bytes);
        for (const char* name : {"kalvexo.txo", "kalvexo.txr"}) folder.remove(name);
        w->state.OddsChanged = 1;
    };
    for (const Save& save : saves) {
        SCOPED_TRACE(save.what);
        const int failures = testing_support::forEachFileFailure(
            oldFiles,
            save.run,
            [&](const testing_support::FileFailure& failure) {
                SCOPED_TRACE(describe(failure).toStdString());
                EXPECT_EQ(testing_support::snapshot(folder.path()), before);
                EXPECT_EQ(w->state.OddsChanged, 1);
                ASSERT_EQ(DialogScript::boxes().size(), 1u);
                EXPECT_TRUE(DialogScript::boxes()[0].text.startsWith("Hiba a "));
                EXPECT_TRUE(DialogScript::boxes()[0].text.endsWith(" mentésekor - sikertelen mentés !"));
                EXPECT_EQ(DialogScript::boxes()[0].title, kTitle);
            });
        EXPECT_GT(failures, 0);
        // killed after any file operation of the save: the next start finds
        // the old pair whole, or the new one once both files hold it
        const auto runs = testing_support::forEachCutShortSave(folder.path(), oldFiles, save.run);
        EXPECT_GT(runs.old, 0);
        EXPECT_GT(runs.saved, 0);
    }
}

TEST_F(Window, ANamedPairComesBackAsItWasSavedWithTheDialogsNameKept) {
    writeAll();
    ASSERT_TRUE(start());
    w->Grid1->setTextAt(2, 1, "2.25");
    editOnGrid();
    pickMode();
    DialogScript::queueFileName(folder.file("offer"));
    w->Command8->click();
    EXPECT_TRUE(folder.exists("offer.txo"));
    EXPECT_EQ(folder.lines("offer.txr"), kRows);
    EXPECT_EQ(folder.lines("offer.txo")->size(), 255);
    EXPECT_EQ(w->state.OddsChanged, 0);
    EXPECT_EQ(w->CommonDialog1.FileName, QDir::toNativeSeparators(folder.file("offer.txr")));
    EXPECT_EQ(w->CommonDialog1.Filter, "Text(*.txo)|*.txo|Minden(*.*)|*.*");
    EXPECT_EQ(w->CommonDialog1.DefaultExt, "txo");

    // a name with the extension txt saves under the same stem
    DialogScript::queueFileName(folder.file("other.txt"));
    w->Command8->click();
    EXPECT_TRUE(folder.exists("other.txo"));
    EXPECT_TRUE(folder.exists("other.txr"));
    EXPECT_FALSE(folder.exists("other.txt"));

    // change everything, then load the first pair back
    w->Grid1->setTextAt(2, 1, "7.00");
    w->Grid1->setTextAt(40, 3, "5.00");
    w->List5->Clear();
    w->List5->AddItem("099  x");
    w->grid->takeOddsFromCells();
    click(2, 1);
    click(40, 3);
    DialogScript::queueFileName(folder.file("offer.txo"));
    w->Command9->click();
    EXPECT_EQ(cell(2, 1), "2.25");
    EXPECT_FLOAT_EQ(w->state.Odds[4], 2.25f);
    EXPECT_EQ(cell(40, 3), "");
    EXPECT_EQ(w->state.Odds[120], 0.0f);
    EXPECT_EQ(w->List5->items(), kRows);
    EXPECT_FALSE(w->Grid1->hasPictureAt(2, 1));
    EXPECT_EQ(w->state.PickFlag[4], 0);
    EXPECT_EQ(w->Label1->text(), "");
    EXPECT_EQ(w->Label11->text(), "");
    EXPECT_EQ(w->Text1->text(), "1.50");
    EXPECT_EQ(w->CommonDialog1.FileName, QDir::toNativeSeparators(folder.file("offer.txr")));
    click(3, 1);
    EXPECT_EQ(w->Label1->text(), " 1");

    // a cancel changes nothing; a pair without its rows file loads no rows
    w->Command9->click();
    EXPECT_EQ(w->List5->ListCount(), 3);
    folder.remove("offer.txr");
    DialogScript::queueFileName(folder.file("offer.txo"));
    w->Command9->click();
    EXPECT_EQ(w->List5->ListCount(), 0);
    EXPECT_EQ(cell(2, 1), "2.25");
}

TEST_F(Window, LoadingAFileThatCannotBeReadChangesNothing) {
    writeAll();
    ASSERT_TRUE(start());
    DialogScript::queueFileName(folder.file("missing.txo"));
    w->Command9->click();
    EXPECT_EQ(w->List5->ListCount(), 3);
    EXPECT_EQ(cell(1, 1), "1.50");
    EXPECT_TRUE(DialogScript::boxes().empty());
    // one that is there and cannot be read whole says so
    folder.write("named.txr", {"001  egy"});
    testing_support::forEachUnreadableLoad(
        {folder.file("named.txo"), {"2.00 3.00 4.00"}, kTitle, kx::file_limits::kOffer}, [] {},
        [this] { w->Command9->click(); },
        [&](const testing_support::UnreadableFile&) {
            EXPECT_EQ(w->List5->ListCount(), 3);
            EXPECT_EQ(cell(1, 1), "1.50");
        });
}

namespace {

// The load of a saved pair whose files no reader may hold (lines of NUL
// bytes up to a key's limit): odds refused with their box, the offer shown
// kept; odds read and their rows refused with the rows' box.
struct JunkLoads {
    AppFolder folder;
    std::unique_ptr<KALVEX> w;
    JunkLoads() { kx::SetSystemIniValue("intl", "sdecimal", "."); }
    ~JunkLoads() { kx::ResetSystemIniValues(); }
    bool start() {
        folder.write("kalvex.dat", {"\"Max\",2000", "\"Db\",50"});
        folder.write("kalvexo.txt", oddsFile(10));
        folder.write("kalvexr.txt", kRows);
        folder.write("pair.txo", {"2.00 3.00 4.00"});
        w = std::make_unique<KALVEX>(folder.path());
        return w->Form_Load() && testing_support::writeNulLines(folder.file("junk.txo")) &&
               testing_support::writeNulLines(folder.file("pair.txr"));
    }
};

std::vector<testing_support::LimitedLoad> junkLoads(JunkLoads* j) {
    const QString said = QStringLiteral("too large [%1]").arg(kTitle);
    return {
        {"V: odds", said,
         [=] {
             return testing_support::chosenLoad(j->folder.file("junk.txo"), [=] { j->w->Command9->click(); },
                                                [=] { return j->w->List5->items() << j->w->Grid1->textAt(1, 1); });
         }},
        {"V: sorok", said,
         [=] {
             plat::DialogScript::queueFileName(j->folder.file("pair.txo"));
             j->w->Command9->click();
             return testing_support::boxesShown(j->folder.file("pair.txr")) +
                    (j->w->Grid1->textAt(1, 1) == QStringLiteral("2.00") ? QString() : QStringLiteral(" (odds not read)"));
         }},
    };
}

const std::vector<qint64> kOneGigabyte{qint64(1) << 30};

const testing_support::ChildStep junkInALimitedAddressSpace =
    testing_support::limitedStep("yieldtune's loads in a limited address space", kOneGigabyte, junkLoads);

}  // namespace

#ifndef Q_OS_WIN
TEST(YieldtuneJunk, EveryLoadRefusesAFileNoReaderMayHoldWithItsBoxInALimitedAddressSpace) {
    testing_support::expectLimitedStep("yieldtune's loads in a limited address space", kOneGigabyte, junkLoads(nullptr));
}
#endif

TEST_F(Window, DoubleClickingTheStartColumnEmptiesIt) {
    writeAll();
    ASSERT_TRUE(start());
    EXPECT_EQ(w->Text6->text(), "19");
    EXPECT_EQ(w->Text4->text(), "2");
    QTest::mouseDClick(w->Text6, Qt::LeftButton);
    EXPECT_EQ(w->Text6->text(), "");
}

TEST_F(Window, CaptionsFit) {
    writeAll();
    ASSERT_TRUE(start());
    testing_support::savePicture(*w, QStringLiteral("yieldtune"));
    EXPECT_EQ(testing_support::layoutFaults(*w), "");
    // the full system of 14 events with three picks each, the rows of the
    // largest offer the export takes, as the row editor counts them, and the
    // unit total "Optimalizálás" gives the full system at a level of 20;
    // every event picked; one row at the largest odds its field shows, and
    // "Totál" over the largest key of such rows
    EXPECT_EQ(testing_support::countsCut(*w, {{"Label6", "4782969"},
                                              {"Label1", "999"},
                                              {"Label6", " 100442349"},
                                              {"Label11", kx::SignForm(999)},
                                              {"Label7", "999999.99"},
                                              {"Label5", "999999.99"},
                                              {"Label9", kx::Format(4782969 * 999999.99, u"#####.0")}}),
              "");
}

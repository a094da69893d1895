#include <QApplication>
#include <QCoreApplication>
#include <QFile>

#include "kalvex/core/tests/main_window_fixture.h"
#include "tests/support/hourglass_watch.h"

using namespace kalvex;
using plat::DialogScript;
using KeyListWindow = kalvex_test::MainWindow;

TEST_F(KeyListWindow, GeneratorRowsShowInTheThreeLists) {
    w->state.MaxOdds = 10;
    addRow({{1, 1}, {3, 2}}, 9.0);
    addRow({{2, 3}, {4, 1}}, 3.6);
    w->keys->addRow(std::vector<kx::KeyCell>{{1, 3}, {5, 3}}, 35.0f, w->state.MaxOdds);
    w->keys->refreshStatistics();
    EXPECT_EQ(w->keys->List2->items(), (QStringList{"001:H 003:D ", "002:V 004:H ", "* 001:V 005:V "}));
    EXPECT_EQ(w->keys->List3->items(), (QStringList{"      9.00", "      3.60", "     35.00"}));
    EXPECT_EQ(w->keys->List1->items(), (QStringList{"      3.60", "      9.00", "     35.00"}));
    EXPECT_EQ(w->keys->Label6->text(), QStringLiteral("3"));
    EXPECT_EQ(w->keys->Label7->text(), QStringLiteral("1.20"));
    EXPECT_EQ(w->keys->Label5->text(), QStringLiteral("11.67"));
    w->keys->Label9->setText("x");
    w->keys->clear();
    EXPECT_EQ(w->keys->List1->ListCount() + w->keys->List2->ListCount() + w->keys->List3->ListCount(), 0);
    EXPECT_EQ(w->keys->Label9->text(), QString());
}

TEST_F(KeyListWindow, SaveSkipsMarkedRowsAndNamesTheFile) {
    w->state.MaxOdds = 10;
    addRow({{1, 1}, {3, 2}}, 9.0);
    addRow({{1, 3}, {5, 3}}, 35.0);
    addRow({{2, 3}, {4, 1}}, 3.6);
    const QString path = folder.file("my key, 1.txt");
    DialogScript::queueFileName(path);
    w->Command3D12->click();
    EXPECT_EQ(folder.raw("my key, 1.txt"), QByteArray("001:H 003:D \r\n002:V 004:H \r\n"));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, QStringLiteral("A beállított maximális oddsnál: 1. darab sort kihagyott!\rOutput: 2"));
    EXPECT_EQ(boxes()[0].icon, kx::MsgIcon::Exclamation);
    EXPECT_EQ(boxes()[0].title, QStringLiteral("Dorvak-Soft/2014"));
    EXPECT_EQ(folder.lines("filenev.txt"), QStringList{path});
    EXPECT_EQ(w->CMDialog1.Filter, QStringLiteral("Minden(*.*)|*.*|Text(*.txt)|*.txt"));
    EXPECT_EQ(w->CMDialog1.DefaultExt, QStringLiteral("txt"));
    EXPECT_TRUE(w->CMDialog1.OverwritePrompt);
    EXPECT_EQ(w->CMDialog1.InitDir, folder.path());
}

TEST_F(KeyListWindow, SaveWithoutRowsOrCancelledChangesNoFile) {
    w->Command3D12->click();
    EXPECT_EQ(DialogScript::fileDialogsShown(), 0);
    addRow({{1, 1}}, 1.5);
    DialogScript::queueFileName("");
    w->Command3D12->click();
    EXPECT_EQ(DialogScript::fileDialogsShown(), 1);
    EXPECT_FALSE(folder.exists("filenev.txt"));
    EXPECT_EQ(w->CMDialog1.FileName, QStringLiteral("kkulcs.txt"));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(KeyListWindow, EveryRowMarkedGivesAnEmptyKey) {
    w->state.MaxOdds = 1;
    addRow({{1, 1}}, 1.5);
    addRow({{2, 1}}, 2.0);
    DialogScript::queueFileName(folder.file("k.txt"));
    w->Command3D12->click();
    EXPECT_TRUE(folder.exists("k.txt"));
    EXPECT_EQ(folder.raw("k.txt"), QByteArray());
    EXPECT_EQ(lastBox(), QStringLiteral("A beállított maximális oddsnál: 2. darab sort kihagyott!\rOutput: 0"));
    EXPECT_EQ(folder.lines("filenev.txt"), QStringList{folder.file("k.txt")});
}

TEST_F(KeyListWindow, AFailedSaveIsReportedAndKeepsTheOldFiles) {
    folder.write("filenev.txt", {"/old/key.txt"});
    addRow({{1, 1}}, 1.5);
    const QString path = folder.file("no such folder/k.txt");
    DialogScript::queueFileName(path);
    w->Command3D12->click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, QStringLiteral("Hiba a ") + path + QStringLiteral(" mentésekor - sikertelen mentés !"));
    EXPECT_EQ(boxes()[0].title, QStringLiteral("Dorvak-Soft/2010"));
    EXPECT_EQ(folder.lines("filenev.txt"), QStringList{"/old/key.txt"});
}

TEST_F(KeyListWindow, DeletingARow) {
    addRow({{1, 1}}, 4.0);
    addRow({{2, 1}}, 2.0);
    addRow({{3, 1}}, 3.0);
    w->keys->refreshStatistics();
    w->Command3D13->click();
    EXPECT_EQ(lastBox(), QStringLiteral("Nincs listasor kiválasztva "));
    EXPECT_EQ(boxes().back().title, QStringLiteral("© KALVEX"));
    EXPECT_EQ(w->keys->List2->ListCount(), 3);

    // the stake table in List1 gives way to the sorted odds again
    w->keys->List1->Clear();
    w->keys->List1->AddItem("  1 stake");
    w->keys->List2->userClick(2);
    EXPECT_EQ(w->keys->Label4->text(), QStringLiteral("3"));
    w->keys->List2->userClick(0);
    w->Command3D13->click();
    EXPECT_EQ(w->keys->List2->items(), (QStringList{"002:H ", "003:H "}));
    EXPECT_EQ(w->keys->List3->items(), (QStringList{"      2.00", "      3.00"}));
    EXPECT_EQ(w->keys->List1->items(), (QStringList{"      2.00", "      3.00"}));
    EXPECT_EQ(w->keys->Label6->text(), QStringLiteral("2"));
    EXPECT_EQ(w->keys->Label7->text(), QStringLiteral("1.00"));
    EXPECT_EQ(w->keys->Label5->text(), QStringLiteral("1.50"));
    EXPECT_EQ(w->keys->Label4->text(), QStringLiteral("1"));
    EXPECT_EQ(w->keys->List2->ListIndex(), -1);

    w->keys->List2->userClick(0);
    w->Command3D13->click();
    w->keys->List2->userClick(0);
    w->Command3D13->click();
    EXPECT_EQ(w->keys->List2->ListCount(), 0);
    EXPECT_EQ(w->keys->Label6->text(), QStringLiteral("0"));
    EXPECT_EQ(w->keys->Label7->text(), QStringLiteral("3.00"));  // kept
}

TEST_F(KeyListWindow, TotalLabelEmptiesOnDoubleClick) {
    w->keys->Label9->setText("12.00");
    emit w->keys->Label9->DblClick();
    EXPECT_EQ(w->keys->Label9->text(), QString());
}

TEST_F(KeyListWindow, DeletingAFileAsksFirst) {
    folder.write("old.txt", {"x"});
    DialogScript::queueFileName(folder.file("old.txt"));
    DialogScript::queueAnswer(kx::MsgAnswer::Cancel);
    w->Command3D57->click();
    EXPECT_TRUE(folder.exists("old.txt"));
    EXPECT_EQ(lastBox(), QStringLiteral("Biztos, hogy törölni akarja a ") + folder.file("old.txt"));
    EXPECT_EQ(boxes().back().buttons, kx::MsgButtons::OkCancel);

    DialogScript::queueFileName(folder.file("old.txt"));
    w->Command3D57->click();
    EXPECT_FALSE(folder.exists("old.txt"));
    EXPECT_EQ(boxes().size(), 2u);

    DialogScript::queueFileName(folder.file("old.txt"));
    w->Command3D57->click();
    EXPECT_EQ(lastBox(), QStringLiteral("Sikertelen törlés"));
    EXPECT_EQ(boxes().back().title, folder.file("old.txt"));
    EXPECT_EQ(w->CMDialog1.FileName, folder.file("old.txt"));  // proposed at the next use
}

// "II" on a key of half a million rows makes every row anew under the
// hourglass, the event loop coming round at the step's polls (every 4096
// rows), and then shows every row extended.
TEST_F(KeyListWindow, AFixedPickOnALargeKeyShowsTheHourglassWhileTheWindowPaints) {
    constexpr int kRows = 500000;
    {
        kx::KeyListAppender rows(w->keys->list);
        for (int r = 0; r < kRows; ++r) {
            const std::array<kx::KeyCell, 2> cells{kx::KeyCell{1, qint8(1 + r % 3)}, kx::KeyCell{2, qint8(1 + r / 3 % 3)}};
            rows.add(cells, 2.0f, false);
        }
    }
    w->keys->refreshStatistics();
    pick(5, 1);
    const double fixOdds = double(w->state.Odds[std::size_t(kx::cellIndex(5, 1))]);
    int seen = 0;
    {
        const testing_support::EveryPollYields every;
        const testing_support::HourGlassWatch watch;
        w->Command3D64->click();
        seen = watch.timesSeen();
    }
    EXPECT_TRUE(boxes().empty());
    EXPECT_GE(seen, kRows / 4096) << "a turn at every poll of the rows";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(w->keys->List2->ListCount(), kRows);
    EXPECT_EQ(w->keys->List2->List(kRows - 1), QStringLiteral("001:D 002:D 005:H "));
    EXPECT_EQ(w->keys->Label6->text(), QString::number(kRows));
    EXPECT_EQ(w->keys->List1->List(0).trimmed(), QString::number(2.0 * fixOdds, 'f', 2));
}

TEST_F(KeyListWindow, FixedPickRefusals) {
    w->selectOddsEntryMode();
    w->Command3D64->click();
    EXPECT_EQ(lastBox(), QStringLiteral("KALVEX állapot szükséges !"));
    w->selectPickMode();
    w->Command3D64->click();
    EXPECT_EQ(lastBox(), QStringLiteral("Nincs kulcs (játék) generálva !"));
    addRow({{2, 1}, {5, 2}}, 4.0);
    w->Command3D64->click();
    EXPECT_EQ(lastBox(), QStringLiteral("Pontosan 1 tippet (FIX) kell kiválasztani !"));
    pick(3, 1);
    pick(3, 2);
    w->Command3D64->click();
    EXPECT_EQ(lastBox(), QStringLiteral("Pontosan 1 tippet (FIX) kell kiválasztani !"));
    pick(3, 1);
    pick(3, 2);
    pick(5, 3);
    w->Command3D64->click();
    EXPECT_EQ(lastBox(), QStringLiteral("Átfedő FIX (az alapkulcsban szerepel a tipp) !"));
    EXPECT_EQ(boxes().back().title, QStringLiteral("Dorvak-Soft/2015"));
    EXPECT_EQ(w->keys->List2->items(), QStringList{"002:H 005:D "});
}

TEST_F(KeyListWindow, FixedPickExtendsTheKey) {
    w->state.MaxOdds = 12;
    addRow({{2, 1}, {5, 2}}, 4.0);
    addRow({{1, 2}, {2, 1}}, 6.4);
    w->keys->Label3->setText("7");
    w->keys->Label9->setText("8");
    pick(3, 3);  // odds 9.00
    w->Command3D64->click();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(w->keys->List2->items(), (QStringList{"002:H 003:V 005:D ", "001:D 002:H 003:V "}));
    EXPECT_EQ(w->keys->List3->items(), (QStringList{"     36.00", "     57.60"}));  // over 12, not marked
    EXPECT_EQ(w->keys->List1->items(), (QStringList{"     36.00", "     57.60"}));
    EXPECT_EQ(w->keys->Label3->text(), QString());
    EXPECT_EQ(w->keys->Label9->text(), QString());
    EXPECT_EQ(w->keys->Label6->text(), QStringLiteral("2"));
    EXPECT_EQ(w->keys->Label7->text(), QStringLiteral("18.00"));
    EXPECT_EQ(w->state.PickFlag[9], 1);  // the fixed pick stays marked
    DialogScript::queueFileName(folder.file("k.txt"));
    w->Command3D12->click();
    EXPECT_EQ(folder.lines("k.txt")->size(), 2);
}

TEST_F(KeyListWindow, HelpTexts) {
    w->show();
    const std::pair<QWidget*, const char*> cases[] = {
        {w->Command3D12, "Menti a kulcs listát ( nyomtatáshoz ) !"},
        {w->Command3D13, "A generált kulcs egy kiválasztott sorának törlése !"},
        {w->Command3D57, "Szükségtelen FILE-k törlése - nagyon körültekintően alkalmazandó !!"},
        {w->Command3D64, "Egy aktuálisan elkészített kulcs, FIX tippel történő bővítése !"},
        {w->Command3D2, "A rögzített odds mentése !"},
        {w->Command3D11, "Odds lista törlése - nullázása !"},
        {w->Command3D33, "A felette lévő mezőbe bevitt értékkel tölti fel a táblázatot !"},
        {w->Command3D62, "Odds ellenőrzés -> * jelölésnél hiba ?!"},
        {w->Picture3, "Törli a dátum megjelöléseket !"},
        {w->Text2, "Itt adható meg, hogy hány eseményt vizsgáljon papirforma vagy meglepetésre !"},
        {w->Command3D35, "A megadott számú papirforma esemény kijelölése !"},
        {w->Command3D36, "A megadott számú meglepetés esemény kijelölése !"},
        {w->Command3D45, "Az aktuális TIPP kijelölés mentése !"},
        {w->Command3D46, "A mentett TIPP kijelölés visszatöltése !"},
        {w->Command3D5, "Tippek, kulcs-, odds lista törlése !"},
        {w->Check3D2, "Amennyiben nem kijelölt, úgy nem törli a kulcs, odds listát - (FIX hozzáadás) !"},
        {w->Command3D56, "Autómatikus ODDS kijelölés - feltételek alapján !"},
    };
    // the help shows when the mouse comes over the control, whatever lies beside it
    const auto mouseOver = [](QWidget* control) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(control, &enter);
    };
    for (const auto& [control, text] : cases) {
        w->Form_MouseMove();
        mouseOver(control);
        EXPECT_EQ(w->Panel3D1->text(), QString::fromUtf8(text)) << control->objectName().toStdString();
    }
    w->Command3D33->click();  // the next click reloads
    mouseOver(w->Command3D33);
    EXPECT_EQ(w->Panel3D1->text(), QStringLiteral("A rögzített ODDS értékekkel tölti fel a táblázatot !"));
    w->Form_MouseMove();
    mouseOver(w->Label10);
    EXPECT_EQ(w->Panel3D1->text(), QString());
    EXPECT_EQ(w->Label10->toolTip(), QStringLiteral(" aktuális  "));
}

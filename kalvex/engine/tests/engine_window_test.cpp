#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "common/ini_file.h"
#include "common/numbers.h"
#include "kalvex/core/kalvex_window.h"
#include "common/pick_state.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/hourglass_watch.h"
#include "tests/support/printers.h"

using namespace kalvex;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

struct EngineWindow : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<KALVEX> w;
    EngineWindow() {
        kx::SetSystemIniValue("intl", "sdecimal", ".");
        folder.writeOffer(60);
        folder.writePictures();
        w = std::make_unique<KALVEX>(folder.path());
        EXPECT_TRUE(w->Form_Load());
        w->keys->Check3D1->setChecked(true);
        DialogScript::reset();
    }
    ~EngineWindow() override { kx::ResetSystemIniValues(); }

    // Marks a pick as the user does, with these odds in the cell.
    void pick(int event, char letter, float odds) {
        const int column = letter == 'H' ? 1 : letter == 'D' ? 2 : 3;
        w->state.Odds[std::size_t(kx::cellIndex(event, column))] = odds;
        w->Grid1->userClick(event, column);
    }
    void clearAllPicks() {
        kx::clearPicks(w->state);
        w->showPickCounters();
    }
    QStringList labels() const {
        return {w->keys->Label6->text(), w->keys->Label7->text(), w->keys->Label5->text(), w->keys->Label3->text()};
    }
    static QStringList trimmed(QStringList lines) {
        for (QString& l : lines) l = l.trimmed();
        return lines;
    }
    // Rows kept from an earlier run.
    void keepRows(int rows, double odds = 2.0) {
        const kx::KeyCell cell{1, 1};
        for (int i = 0; i < rows; ++i) w->keys->list.addRow(std::span<const kx::KeyCell>(&cell, 1), odds, false);
    }
};

}  // namespace

TEST_F(EngineWindow, FullSystemFillsTheKeyListAndMarksRowsOverTheCap) {
    w->state.MaxOdds = 30;
    w->keys->Label3->setText("old");
    pick(3, 'H', 1.50f);
    pick(3, 'V', 4.00f);
    pick(7, 'D', 3.20f);
    pick(12, 'H', 2.10f);
    pick(12, 'D', 3.10f);
    pick(12, 'V', 2.90f);
    w->Command3D3->click();
    EXPECT_EQ(w->keys->List2->items(),
              (QStringList{"003:H 007:D 012:H ", "003:H 007:D 012:D ", "003:H 007:D 012:V ", "003:V 007:D 012:H ",
                           "* 003:V 007:D 012:D ", "* 003:V 007:D 012:V "}));
    EXPECT_EQ(w->keys->List3->items(), (QStringList{"     10.08", "     14.88", "     13.92", "     26.88", "     39.68",
                                              "     37.12"}));
    EXPECT_EQ(trimmed(w->keys->List1->items()), (QStringList{"10.08", "13.92", "14.88", "26.88", "37.12", "39.68"}));
    EXPECT_EQ(labels(), (QStringList{"6", "1.68", "6.61", ""}));
    EXPECT_TRUE(DialogScript::boxes().empty());  // two rows over the cap: no warning
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w->state.PickTotal, 6);  // the picks stay for the next generator
}

// "Számol" of a large system runs under the hourglass and lets the window go
// on painting (a timer comes round while it runs), then shows every row.
TEST_F(EngineWindow, ALargeFullSystemShowsTheHourglassWhileTheWindowPaints) {
    for (int event = 1; event <= 12; ++event)
        for (const char letter : {'H', 'D', 'V'}) pick(event, letter, 1.5f);
    const testing_support::HourGlassWatch watch;
    w->Command3D3->click();
    EXPECT_TRUE(watch.seen());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w->keys->List2->ListCount(), 531441);
    EXPECT_EQ(w->keys->Label6->text(), QStringLiteral("531441"));
    EXPECT_EQ(w->keys->List1->List(0).trimmed(), QStringLiteral("129.75"));
}

TEST_F(EngineWindow, FullSystemAppendsWhenTheBoxIsUnticked) {
    pick(2, 'H', 1.5f);
    pick(2, 'D', 3.0f);
    w->Command3D3->click();
    w->keys->Check3D1->setChecked(false);
    w->keys->Label9->setText("12.00");
    w->Command3D3->click();
    EXPECT_EQ(w->keys->List2->items(), (QStringList{"002:H ", "002:D ", "002:H ", "002:D "}));
    EXPECT_EQ(w->keys->Label6->text(), QStringLiteral("4"));
    EXPECT_EQ(w->keys->Label9->text(), QStringLiteral("12.00"));
}

TEST_F(EngineWindow, FullSystemRefusals) {
    keepRows(3);
    w->keys->Label9->setText("7.00");
    // a picked cell whose odds were cleared afterwards: nothing, not even a box
    pick(4, 'H', 1.8f);
    w->state.Odds[std::size_t(kx::cellIndex(4, 1))] = 0;
    w->Command3D3->click();
    EXPECT_TRUE(DialogScript::boxes().empty());
    w->state.Odds[std::size_t(kx::cellIndex(4, 1))] = 1.8f;
    w->Grid1->userClick(4, 1);  // no pick left

    w->Command3D3->click();
    w->selectOddsEntryMode();
    w->Command3D3->click();
    EXPECT_EQ(DialogScript::boxTexts(), (QStringList{"Nincs ODDS kijelölve !", "KALVEX állapot szükséges !"}));
    for (const auto& b : DialogScript::boxes()) {
        EXPECT_EQ(b.icon, kx::MsgIcon::Critical);
        EXPECT_EQ(b.title, QStringLiteral("Dorvak-Soft/2015"));
    }
    EXPECT_EQ(w->keys->List2->ListCount(), 3);
    EXPECT_EQ(w->keys->Label9->text(), QStringLiteral("7.00"));
}

TEST_F(EngineWindow, FullSystemOfFifteenEventsIsRefusedAfterTheEmptying) {
    for (int e = 1; e <= 15; ++e) pick(e, 'H', 1.1f);
    for (bool ticked : {false, true}) {
        DialogScript::reset();
        w->keys->clear();
        keepRows(2);
        w->keys->Check3D1->setChecked(ticked);
        w->Command3D3->click();
        EXPECT_EQ(DialogScript::boxTexts(), QStringList{"Hibás tippelés maximum 14 sor választható ki !"});
        EXPECT_EQ(w->keys->List2->ListCount(), ticked ? 0 : 2);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(EngineWindow, PayoutWarningOnlyWhenTheLastRowAloneIsOverTheCap) {
    kx::SetGroupSeparator(u' ');
    struct Case {
        const char* name;
        float h, d, v;  // 0: not picked
        bool warned;
    };
    const Case cases[] = {
        {"150 then 2400", 150, 0, 2400, true},
        {"2400 then 150", 2400, 0, 150, false},
        {"2400, 150, 2100", 2400, 150, 2100, false},
        {"the only row, over", 0, 2400, 0, true},
        {"the last row equal to the cap", 150, 0, 2000, false},
    };
    for (const Case& c : cases) {
        DialogScript::reset();
        clearAllPicks();
        w->state.MaxOdds = 2000;
        if (c.h > 0) pick(9, 'H', c.h);
        if (c.d > 0) pick(9, 'D', c.d);
        if (c.v > 0) pick(9, 'V', c.v);
        w->Command3D3->click();
        const QStringList expected =
            c.warned ? QStringList{"HIBA -> van olyan tippsor, amely 200 000 Ft-nál többet fizetne !"} : QStringList{};
        EXPECT_EQ(DialogScript::boxTexts(), expected) << c.name;
    }
}

TEST_F(EngineWindow, SixOfSevenMarksRowsOverTheCapAndWritesTheBindFigure) {
    w->state.MaxOdds = 150;
    pick(2, 'H', 1.50f);
    pick(4, 'D', 3.20f);
    pick(5, 'V', 2.00f);
    pick(9, 'H', 1.80f);
    pick(10, 'H', 1.25f);
    pick(13, 'D', 3.00f);
    pick(17, 'V', 4.00f);
    w->Command3D27->click();
    EXPECT_EQ(w->keys->List2->items(), (QStringList{
                                     "002:H 004:D 005:V 009:H 010:H 013:D",
                                     "002:H 004:D 005:V 009:H 010:H 017:V",
                                     "* 002:H 004:D 005:V 009:H 013:D 017:V",
                                     "002:H 004:D 005:V 010:H 013:D 017:V",
                                     "002:H 004:D 009:H 010:H 013:D 017:V",
                                     "002:H 005:V 009:H 010:H 013:D 017:V",
                                     "* 004:D 005:V 009:H 010:H 013:D 017:V",
                                 }));
    EXPECT_EQ(trimmed(w->keys->List3->items()), (QStringList{"64.80", "86.40", "207.36", "144.00", "129.60", "81.00",
                                                       "172.80"}));
    EXPECT_EQ(labels(), (QStringList{"7", "9.257", "29.623", "126.57"}));
    EXPECT_TRUE(DialogScript::boxes().empty());

    // seven and eight need one event more each
    DialogScript::reset();
    w->Command3D28->click();
    w->Command3D29->click();
    EXPECT_EQ(DialogScript::boxTexts(), (QStringList{"Hibás tippelés !", "Hibás tippelés !"}));
    EXPECT_EQ(w->keys->List2->ListCount(), 7);
}

TEST_F(EngineWindow, SinglePickButtonsMarkOnlyFromFiveEventsOn) {
    w->state.MaxOdds = 5;
    pick(1, 'H', 1.45f);
    pick(4, 'D', 3.20f);
    pick(7, 'V', 2.10f);
    pick(9, 'H', 1.85f);
    pick(12, 'D', 2.60f);
    pick(14, 'H', 1.10f);
    w->Command3D8->click();  // 2 K.
    EXPECT_FALSE(w->keys->List2->items().join(u'|').contains(u'*'));
    w->keys->Check3D1->setChecked(true);
    w->Command3D9->click();  // 5 K.
    EXPECT_EQ(w->keys->List2->ListCount(), 6);
    EXPECT_TRUE(w->keys->List2->List(0).startsWith(QStringLiteral("* 001:H 004:D 007:V 009:H 012:D")));
    EXPECT_EQ(w->keys->List2->List(5), QStringLiteral("* 004:D 007:V 009:H 012:D 014:H"));
}

TEST_F(EngineWindow, ThreeOfFiveWorkedExample) {
    pick(1, 'H', 1.45f);
    pick(4, 'D', 3.20f);
    pick(7, 'V', 2.10f);
    pick(9, 'H', 1.85f);
    pick(12, 'D', 2.60f);
    w->Command3D6->click();
    EXPECT_EQ(w->keys->List2->ListCount(), 10);
    EXPECT_EQ(w->keys->List2->List(0), QStringLiteral("001:H 004:D 007:V"));
    EXPECT_EQ(labels(), (QStringList{"10", "0.563", "1.747", "2.91"}));
}

TEST_F(EngineWindow, OneEventRowsAreThePicksThemselves) {
    w->state.MaxOdds = 2;
    pick(12, 'V', 2.10f);
    pick(3, 'H', 1.45f);
    pick(7, 'D', 3.20f);
    w->Command3D58->click();
    EXPECT_EQ(w->keys->List2->items(), (QStringList{"003:H", "007:D", "012:V"}));
    EXPECT_EQ(w->keys->List3->items(), (QStringList{"      1.45", "      3.20", "      2.10"}));
    EXPECT_EQ(labels(), (QStringList{"3", "0.483", "1.067", "1.18"}));
}

TEST_F(EngineWindow, CombinationRefusalsLeaveTheKeyListAlone) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, char>> picks;
        QPushButton* KALVEX::*button;
    };
    const Case cases[] = {
        {"1 K. with one pick", {{3, 'H'}}, &KALVEX::Command3D58},
        {"1 K. with a double pick", {{3, 'H'}, {3, 'D'}, {5, 'H'}}, &KALVEX::Command3D58},
        {"2 K. with exactly two events", {{3, 'H'}, {5, 'H'}}, &KALVEX::Command3D8},
        {"10 K. with a double pick", {{1, 'H'}, {2, 'H'}, {3, 'H'}, {4, 'H'}, {5, 'H'}, {6, 'H'},
                                      {7, 'H'}, {8, 'H'}, {9, 'H'}, {10, 'H'}, {11, 'H'}, {11, 'V'}},
         &KALVEX::Command3D54},
        {"multi 5 K. with five single picks", {{1, 'H'}, {2, 'H'}, {3, 'H'}, {4, 'H'}, {5, 'H'}},
         &KALVEX::Command3D52},
        {"multi 3 K. over two events", {{1, 'H'}, {1, 'D'}, {2, 'H'}, {2, 'V'}}, &KALVEX::Command3D48},
    };
    for (const Case& c : cases) {
        clearAllPicks();
        w->keys->clear();
        keepRows(2);
        w->keys->Label6->setText("2");
        DialogScript::reset();
        for (auto [event, letter] : c.picks) pick(event, letter, 2.0f);
        (w.get()->*c.button)->click();
        EXPECT_EQ(DialogScript::boxTexts(), QStringList{"Hibás tippelés !"}) << c.name;
        EXPECT_EQ(w->keys->List2->ListCount(), 2) << c.name;
        EXPECT_EQ(w->keys->Label6->text(), QStringLiteral("2")) << c.name;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.name;
    }
}

TEST_F(EngineWindow, CombinationsStopAtTheRowLimit) {
    for (int e = 1; e <= 40; ++e) pick(e, 'H', 1.5f);
    w->keys->Check3D1->setChecked(false);
    struct Case {
        int kept;
        int expectedRows;
        bool stopped;
    };
    // 780 rows of "2 K." over 40 events
    for (const Case& c : {Case{32000, 32736, true}, Case{31956, 32736, false}, Case{32800, 32800, true}}) {
        w->keys->clear();
        keepRows(c.kept);
        w->keys->Label9->setText("9.99");
        DialogScript::reset();
        w->Command3D8->click();
        EXPECT_EQ(w->keys->List2->ListCount(), c.expectedRows) << c.kept;
        EXPECT_EQ(w->keys->List3->ListCount(), c.expectedRows) << c.kept;
        if (c.stopped) {
            ASSERT_EQ(DialogScript::boxes().size(), 1u);
            EXPECT_EQ(DialogScript::boxes()[0].text, QStringLiteral("Maximum 32736 sor generálható !"));
            EXPECT_EQ(DialogScript::boxes()[0].title, QStringLiteral("Dorvak-Soft/2010"));
            EXPECT_EQ(labels(), (QStringList{"", "", "", ""}));
        } else {
            EXPECT_TRUE(DialogScript::boxes().empty());
            EXPECT_EQ(w->keys->Label6->text(), QStringLiteral("32736"));
        }
        EXPECT_EQ(w->keys->Label9->text(), QStringLiteral("9.99"));
    }
    // "1 K." has no limit
    DialogScript::reset();
    w->Command3D58->click();
    EXPECT_EQ(w->keys->List2->ListCount(), 32800 + 40);
    EXPECT_TRUE(DialogScript::boxes().empty());
}

TEST_F(EngineWindow, MultiPickFiveTakesOnePickOfEachEvent) {
    w->state.MaxOdds = 40;
    pick(1, 'H', 1.50f);
    pick(2, 'H', 2.00f);
    pick(2, 'V', 2.20f);
    pick(4, 'D', 3.10f);
    pick(5, 'H', 1.80f);
    pick(7, 'V', 2.50f);
    pick(9, 'D', 3.00f);
    w->Command3D52->click();
    ASSERT_EQ(w->keys->List2->ListCount(), 11);
    EXPECT_EQ(w->keys->List2->List(0), QStringLiteral("* 001:H 002:H 004:D 005:H 007:V"));
    EXPECT_EQ(w->keys->List3->List(0), QStringLiteral("     41.85"));
    EXPECT_EQ(w->keys->List2->List(10).right(29), QStringLiteral("002:V 004:D 005:H 007:V 009:D"));
    EXPECT_EQ(w->keys->Label6->text(), QStringLiteral("11"));
    double six = 0;
    for (int i = 0; i < 6; ++i) six += kx::Val(w->keys->List1->List(i));
    EXPECT_EQ(w->keys->Label3->text(), kx::Format(six / 11, u"#####0.00"));
}

TEST_F(EngineWindow, MultiPickWithExactlyNEventsHasNoBindFigure) {
    w->keys->Label3->setText("old");
    pick(1, 'H', 1.5f);
    pick(1, 'D', 3.0f);
    pick(2, 'V', 2.0f);
    w->Command3D50->click();
    EXPECT_EQ(w->keys->List2->items(), (QStringList{"001:H 002:V", "001:D 002:V"}));
    EXPECT_EQ(labels(), (QStringList{"2", "1.500", "3.000", ""}));
}

TEST_F(EngineWindow, HelpTexts) {
    w->show();
    QTest::mouseMove(w->Command3D3, QPoint(3, 3));
    EXPECT_EQ(w->Panel3D1->text(),
              QStringLiteral("KALVEX állapotban a kiválasztott tippek alapján odds számítás kulcs megadás !"));
    QTest::mouseMove(w->Command3D48, QPoint(3, 3));
    EXPECT_EQ(w->Panel3D1->text(), QStringLiteral("A kiválasztott tippek alapján 3-s kötés számítás, kulcs megadás "
                                                  "(lehet 1,2,3 tipp egy eseményből) !"));
    QTest::mouseMove(w->Command3D54, QPoint(3, 3));
    EXPECT_EQ(w->Panel3D1->text(),
              QStringLiteral("KALVEX állapotban a kiválasztott tippek alapján 10 kötés számítás, kulcs megadás !"));
}

TEST_F(EngineWindow, EngineButtonsCoverNoOtherControl) {
    const QWidget* mine[] = {w->Command3D3,  w->Command3D58, w->Command3D8,  w->Command3D6,  w->Command3D7,
                             w->Command3D9,  w->Command3D27, w->Command3D28, w->Command3D29, w->Command3D53,
                             w->Command3D54, w->Command3D50, w->Command3D48, w->Command3D49, w->Command3D52,
                             w->Command3D30, w->Command3D38, w->Command3D39, w->Command3D40, w->Command3D41};
    const QRect client(0, 0, w->width(), w->height());
    for (const QWidget* button : mine) {
        EXPECT_TRUE(client.contains(button->geometry())) << button->objectName().toStdString();
        for (const QObject* child : w->children()) {
            const auto* other = qobject_cast<const QWidget*>(child);
            if (!other || other == button || other->isHidden() || other->isWindow()) continue;
            EXPECT_FALSE(button->geometry().intersects(other->geometry()))
                << button->objectName().toStdString() << " covers " << other->objectName().toStdString();
        }
    }
}

// The cap a window starts with comes from the parameter file; one typed into
// the box replaces it. Either way every reader marks a row above it and
// leaves a row at it or below it plain. The 375 000.00 row sits on the caps.
TEST(MaximumOdds, TheCapReadAtStartOrTypedReachesEveryGenerator) {
    kx::SetSystemIniValue("intl", "sdecimal", ".");
    kx::SetGroupSeparator(u' ');
    const float homeOdds[] = {25, 20, 25, 20, 50, 1.50f};
    // "5 K." of the six picks, in its order; 375 000.00 is the second row
    const QStringList fiveOfSix{"001:H 002:H 003:H 004:H 005:H", "001:H 002:H 003:H 004:H 006:H",
                                "001:H 002:H 003:H 005:H 006:H", "001:H 002:H 004:H 005:H 006:H",
                                "001:H 003:H 004:H 005:H 006:H", "002:H 003:H 004:H 005:H 006:H"};
    const struct {
        const char* cap;
        bool secondRowMarked;  // the other rows are 750 000.00 and more
        const char* payout;
    } cases[] = {
        {"374999", true, "37 499 900"},
        {"375000", false, "37 500 000"},
        {"500000", false, "50 000 000"},
    };
    for (const auto& c : cases) {
        for (const bool typed : {false, true}) {
            const std::string what = std::string(c.cap) + (typed ? " typed" : " from kalvex.dat");
            AppFolder folder;
            folder.writeOffer(10, typed ? QStringLiteral("2000") : QString::fromLatin1(c.cap));
            folder.writePictures();
            KALVEX w(folder.path());
            ASSERT_TRUE(w.Form_Load());
            if (typed) {
                w.Text3->setText(QString::fromLatin1(c.cap));
                w.grid->Text3_LostFocus();
            }
            w.keys->Check3D1->setChecked(true);  // every run a new key
            DialogScript::reset();
            for (int e = 1; e <= 6; ++e) {
                w.state.Odds[std::size_t(kx::cellIndex(e, 1))] = homeOdds[e - 1];
                w.Grid1->userClick(e, 1);
            }
            QStringList marked = fiveOfSix;
            for (qsizetype i = 0; i < marked.size(); ++i)
                if (i != 1 || c.secondRowMarked) marked[i].prepend(QStringLiteral("* "));
            w.Command3D9->click();  // "5 K."
            EXPECT_EQ(w.keys->List2->items(), marked) << what;
            w.Command3D52->click();  // the multi-pick "5 K."
            EXPECT_EQ(w.keys->List2->items(), marked) << what;

            // "Számol" over the first four picks and the sixth: the 375 000.00 row alone
            w.Grid1->userClick(5, 1);
            DialogScript::reset();
            w.Command3D3->click();
            const QString row = QStringLiteral("001:H 002:H 003:H 004:H 006:H ");
            EXPECT_EQ(w.keys->List2->items(), QStringList{c.secondRowMarked ? QStringLiteral("* ") + row : row}) << what;
            const QString warning = QStringLiteral("HIBA -> van olyan tippsor, amely %1 Ft-nál többet fizetne !")
                                        .arg(QLatin1String(c.payout));
            EXPECT_EQ(DialogScript::boxTexts(), c.secondRowMarked ? QStringList{warning} : QStringList{}) << what;

            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(w.Text3, &enter);
            EXPECT_EQ(w.Panel3D1->text(), QStringLiteral("A maximális ODDS állítható be (%1 Ft -> 2000-odds) !")
                                              .arg(QLatin1String(c.payout)))
                << what;
        }
    }
    kx::ResetSystemIniValues();
}

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "common/ini_file.h"
#include "common/pick_state.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/hourglass_watch.h"
#include "tests/support/printers.h"
#include "yieldtune/yieldtune_window.h"

using namespace yieldtune;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

struct Generators : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<KALVEX> w;

    Generators() {
        kx::SetSystemIniValue("intl", "sdecimal", ".");
        folder.write("kalvex.dat", {"\"Max\",2000", "\"Db\",50"});
        folder.writePictures();
        w = std::make_unique<KALVEX>(folder.path());
        EXPECT_TRUE(w->Form_Load());
        DialogScript::reset();
    }
    ~Generators() override { kx::ResetSystemIniValues(); }

    // Marks a pick as the user does, with these odds in the cell.
    void pick(int event, char letter, float odds) {
        const int column = letter == 'H' ? 1 : letter == 'D' ? 2 : 3;
        w->state.Odds[std::size_t(kx::cellIndex(event, column))] = odds;
        w->Grid1->userClick(event, column);
    }
    void clearAllPicks() { w->Command3D5->click(); }
    // A key of two rows from before, with its figures and total.
    void keepOldKey() {
        const kx::KeyCell cell{1, 1};
        for (int i = 0; i < 2; ++i) w->keys->addRow(std::span<const kx::KeyCell>(&cell, 1), 2.0, false);
        w->keys->refreshStatistics();
        w->keys->setBindFigure("9.99");
        w->keys->Label9->setText("4.00");
    }
    QStringList labels() const {
        return {w->keys->Label6->text(), w->keys->Label7->text(), w->keys->Label5->text(), w->keys->Label3->text()};
    }
    static QStringList trimmed(QStringList lines) {
        for (QString& l : lines) l = l.trimmed();
        return lines;
    }
    QPushButton* button(const char* name) const { return w->findChild<QPushButton*>(QString::fromLatin1(name)); }
};

}  // namespace

TEST_F(Generators, FullSystemComesInOdometerOrderAndAppendsOnlyWhenUnticked) {
    pick(3, 'H', 1.5f);
    pick(3, 'V', 4.0f);
    pick(7, 'D', 3.2f);
    pick(9, 'H', 1.2f);
    pick(9, 'D', 3.0f);
    keepOldKey();
    w->keys->Check3D1->setChecked(false);
    w->Command3D3->click();
    const QStringList rows{"003:H 007:D 009:H ", "003:H 007:D 009:D ", "003:V 007:D 009:H ", "003:V 007:D 009:D "};
    EXPECT_EQ(w->keys->List2->items(), (QStringList{"001:H ", "001:H "} + rows));
    EXPECT_EQ(w->keys->List2->items().size(), w->keys->List3->items().size());
    EXPECT_EQ(w->keys->Label6->text(), "6");
    EXPECT_EQ(w->keys->Label3->text(), "");
    EXPECT_EQ(w->keys->Label9->text(), "4.00");  // appended: the total stays

    w->keys->Check3D1->setChecked(true);
    w->Command3D3->click();
    EXPECT_EQ(w->keys->List2->items(), rows);
    EXPECT_EQ(w->keys->Label9->text(), "");
    EXPECT_TRUE(DialogScript::boxes().empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// "Számol" of a large system runs under the hourglass and lets the window go
// on painting (a timer comes round while it runs), then shows every row.
TEST_F(Generators, ALargeFullSystemShowsTheHourglassWhileTheWindowPaints) {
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

TEST_F(Generators, FullSystemMarksRowsOverTheCapAndGivesThePayoutNotice) {
    w->state.MaxOdds = 5;
    w->keys->Check3D1->setChecked(true);
    pick(3, 'H', 1.5f);
    pick(3, 'V', 4.0f);
    pick(7, 'D', 3.2f);
    w->Command3D3->click();
    EXPECT_EQ(w->keys->List2->items(), (QStringList{"003:H 007:D ", "* 003:V 007:D "}));
    EXPECT_EQ(w->keys->List3->items(), (QStringList{"      4.80", "     12.80"}));
    EXPECT_EQ(labels(), (QStringList{"2", "2.40", "6.40", ""}));
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    const auto& notice = DialogScript::boxes()[0];
    EXPECT_EQ(notice.text, QStringLiteral("HIBA -> van olyan tippsor, amely 500 Ft-nál többet fizetne !"));
    EXPECT_EQ(notice.icon, kx::MsgIcon::Critical);
    EXPECT_EQ(notice.title, QStringLiteral("Dorvak-Soft/2018"));
}

TEST_F(Generators, FullSystemRefusalsInTheirOrder) {
    keepOldKey();
    w->keys->Check3D1->setChecked(true);
    // a pick whose odds were cleared afterwards: nothing, not even a box
    pick(4, 'H', 1.8f);
    w->state.Odds[std::size_t(kx::cellIndex(4, 1))] = 0;
    w->Command3D3->click();
    EXPECT_TRUE(DialogScript::boxes().empty());
    clearAllPicks();
    w->keys->list.clear();
    keepOldKey();
    w->Command3D3->click();
    w->grid->selectOddsEntryMode();
    w->Command3D3->click();
    w->grid->selectPickMode();
    for (int e = 1; e <= 15; ++e) pick(e * 10, 'V', 1.1f);
    w->Command3D3->click();
    EXPECT_EQ(DialogScript::boxTexts(), (QStringList{"Nincs ODDS kijelölve !", "KALVEX állapot szükséges !",
                                         "Hibás tippelés maximum 14 sor választható ki !"}));
    for (const auto& b : DialogScript::boxes()) EXPECT_EQ(b.title, QStringLiteral("Dorvak-Soft/2018"));
    // the fifteenth event is found after the key was emptied
    EXPECT_EQ(w->keys->List2->ListCount(), 0);
    EXPECT_EQ(w->keys->Label6->text(), "2");
}

TEST_F(Generators, CombinationButtonsBuildTheirRowsAndFigures) {
    struct Case {
        const char* what;
        const char* button;
        std::vector<std::tuple<int, char, float>> picks;
        QStringList rows, odds, figures;
    };
    const Case cases[] = {
        {"1 K.", "Command3D58", {{3, 'H', 1.5f}, {7, 'V', 2.0f}}, {"003:H", "007:V"}, {"1.50", "2.00"},
         {"2", "0.750", "1.000", "1.75"}},
        {"2 K.", "Command3D8", {{3, 'H', 1.5f}, {7, 'V', 2.0f}, {12, 'D', 3.0f}},
         {"003:H 007:V", "003:H 012:D", "007:V 012:D"}, {"3.00", "4.50", "6.00"}, {"3", "1.000", "2.000", "4.50"}},
        {"5 K. marks the rows over the cap", "Command3D9",
         {{1, 'H', 10.f}, {2, 'H', 10.f}, {3, 'H', 10.f}, {4, 'H', 10.f}, {5, 'H', 10.f}, {6, 'H', 10.f}},
         {"* 001:H 002:H 003:H 004:H 005:H", "* 001:H 002:H 003:H 004:H 006:H", "* 001:H 002:H 003:H 005:H 006:H",
          "* 001:H 002:H 004:H 005:H 006:H", "* 001:H 003:H 004:H 005:H 006:H", "* 002:H 003:H 004:H 005:H 006:H"},
         {"100000.00", "100000.00", "100000.00", "100000.00", "100000.00", "100000.00"},
         {"6", "16666.667", "16666.667", "100000.00"}},
        {"multi-pick 2 K.", "Command3D50", {{1, 'H', 1.5f}, {1, 'D', 3.0f}, {2, 'V', 2.0f}, {3, 'H', 2.5f}},
         {"001:H 002:V", "001:H 003:H", "001:D 002:V", "001:D 003:H", "002:V 003:H"},
         {"3.00", "3.75", "6.00", "7.50", "5.00"}, {"5", "0.600", "1.500", "2.35"}},
        {"multi-pick 3 K. over exactly three events", "Command3D48",
         {{1, 'H', 1.5f}, {1, 'D', 3.0f}, {2, 'V', 2.0f}, {3, 'H', 2.5f}}, {"001:H 002:V 003:H", "001:D 002:V 003:H"},
         {"7.50", "15.00"}, {"2", "3.750", "7.500", ""}},
    };
    for (const Case& c : cases) {
        clearAllPicks();
        keepOldKey();
        DialogScript::reset();
        w->state.MaxOdds = 99999;
        for (auto [event, letter, odds] : c.picks) pick(event, letter, odds);
        button(c.button)->click();
        EXPECT_TRUE(DialogScript::boxes().empty()) << c.what;
        EXPECT_EQ(w->keys->List2->items(), c.rows) << c.what;
        EXPECT_EQ(trimmed(w->keys->List3->items()), c.odds) << c.what;
        EXPECT_EQ(labels(), c.figures) << c.what;
    }
}

TEST_F(Generators, CombinationButtonsAlwaysStartANewKey) {
    struct Case {
        const char* button;
        bool keepsTotal;
    };
    const Case cases[] = {{"Command3D58", true},  {"Command3D8", false},  {"Command3D6", false},
                          {"Command3D7", false},  {"Command3D9", false},  {"Command3D27", false},
                          {"Command3D28", false}, {"Command3D29", false}, {"Command3D50", false},
                          {"Command3D48", false}, {"Command3D49", false}, {"Command3D52", false}};
    for (int e = 1; e <= 9; ++e) pick(e * 5, 'D', 1.25f);
    for (const Case& c : cases)
        for (bool ticked : {false, true}) {
            w->keys->list.clear();
            keepOldKey();
            w->keys->Check3D1->setChecked(ticked);
            QSignalSpy changed(w->keys, &forms::KeyListPart::rowsChanged);
            button(c.button)->click();
            EXPECT_TRUE(DialogScript::boxes().empty()) << c.button;
            EXPECT_FALSE(w->keys->List2->items().contains("001:H ")) << c.button << ticked;
            EXPECT_EQ(w->keys->Label9->text(), c.keepsTotal ? "4.00" : "") << c.button;
            EXPECT_GE(changed.count(), 1) << c.button;
            EXPECT_EQ(w->keys->Check3D1->isChecked(), ticked) << c.button;  // only read
        }
}

TEST_F(Generators, CombinationRefusalsKeepTheKey) {
    struct Case {
        const char* what;
        const char* button;
        bool oddsEntry;
        std::vector<std::pair<int, char>> picks;
        const char* message;
    };
    const Case cases[] = {
        {"odds entry before the missing picks", "Command3D8", true, {}, "KALVEX állapot szükséges !"},
        {"no pick", "Command3D27", false, {}, "Nincs ODDS kijelölve !"},
        {"1 K. of one event", "Command3D58", false, {{4, 'H'}}, "Hibás tippelés !"},
        {"2 K. of two events", "Command3D8", false, {{4, 'H'}, {8, 'V'}}, "Hibás tippelés !"},
        {"a double pick before the count", "Command3D27", false,
         {{1, 'H'}, {2, 'H'}, {3, 'H'}, {4, 'H'}, {5, 'H'}, {6, 'H'}, {7, 'H'}, {8, 'H'}, {9, 'H'}, {9, 'D'}},
         "Hibás tippelés !"},
        {"6 K. of six events", "Command3D27", false, {{1, 'H'}, {2, 'H'}, {3, 'H'}, {4, 'H'}, {5, 'H'}, {6, 'H'}},
         "Hibás tippelés !"},
        {"multi-pick 2 K. of two cells", "Command3D50", false, {{4, 'H'}, {8, 'V'}}, "Hibás tippelés !"},
        {"multi-pick 2 K. of one event", "Command3D50", false, {{4, 'H'}, {4, 'D'}, {4, 'V'}}, "Hibás tippelés !"},
    };
    for (const Case& c : cases) {
        clearAllPicks();
        w->keys->list.clear();
        keepOldKey();
        DialogScript::reset();
        for (auto [event, letter] : c.picks) pick(event, letter, 2.0f);
        if (c.oddsEntry) w->grid->selectOddsEntryMode();
        button(c.button)->click();
        w->grid->selectPickMode();
        EXPECT_EQ(DialogScript::boxTexts(), QStringList{QString::fromUtf8(c.message)}) << c.what;
        EXPECT_EQ(DialogScript::boxes()[0].title, QStringLiteral("Dorvak-Soft/2018")) << c.what;
        EXPECT_EQ(w->keys->List2->ListCount(), 2) << c.what;
        EXPECT_EQ(labels(), (QStringList{"2", "1.00", "1.00", "9.99"})) << c.what;
        EXPECT_EQ(w->keys->Label9->text(), "4.00") << c.what;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.what;
    }
}

TEST_F(Generators, SixOfTwentyStopsAtTheRowLimitWithTheFiguresBlank) {
    for (int e = 1; e <= 20; ++e) pick(e, 'H', 1.1f);
    keepOldKey();
    QSignalSpy changed(w->keys, &forms::KeyListPart::rowsChanged);
    w->Command3D27_Click();
    EXPECT_EQ(DialogScript::boxTexts(), QStringList{"Maximum 32736 sor generálható !"});
    EXPECT_EQ(DialogScript::boxes()[0].title, QStringLiteral("Dorvak-Soft/2018"));
    ASSERT_EQ(w->keys->List2->ListCount(), 32736);
    EXPECT_EQ(w->keys->List2->List(32735), "005:H 008:H 010:H 015:H 016:H 019:H");
    EXPECT_EQ(labels(), (QStringList{"", "", "", ""}));
    EXPECT_EQ(w->keys->Label9->text(), "");
    // a run that stops early has changed the rows all the same
    EXPECT_GE(changed.count(), 1);
}

TEST_F(Generators, HelpTexts) {
    struct Case {
        const char* button;
        QString help;
    };
    const QString single = QStringLiteral("KALVEX állapotban a kiválasztott tippek alapján %1 kötés számítás, kulcs "
                                          "megadás !");
    const QString multi = QStringLiteral("A kiválasztott tippek alapján %1-s kötés számítás, kulcs megadás (lehet "
                                         "1,2,3 tipp egy eseményből) !");
    const Case cases[] = {
        {"Command3D3", "KALVEX állapotban a kiválasztott tippek alapján odds számítás kulcs megadás !"},
        {"Command3D58", "KALVEX állapotban a kiválasztott tippek alapján '1' kötés számítás, kulcs megadás - "
                        "csoportosított kulcs !"},
        {"Command3D8", single.arg(2)},   {"Command3D6", single.arg(3)},  {"Command3D7", single.arg(4)},
        {"Command3D9", single.arg(5)},   {"Command3D27", single.arg(6)}, {"Command3D28", single.arg(7)},
        {"Command3D29", single.arg(8)},  {"Command3D50", multi.arg(2)},  {"Command3D48", multi.arg(3)},
        {"Command3D49", multi.arg(4)},   {"Command3D52", multi.arg(5)},
    };
    w->show();
    for (const Case& c : cases) {
        QTest::mouseMove(button(c.button), QPoint(3, 3));
        EXPECT_EQ(w->Panel3D1->text(), c.help) << c.button;
    }
    QTest::mouseMove(w->keys->Check3D1, QPoint(3, 3));
    EXPECT_EQ(w->Panel3D1->text(), QStringLiteral("Egy-egy számolás előtt törli vagy nem a kulcs listát !"));
}

TEST_F(Generators, FiveOfSixMarksRowsAboveTheCapItStartsWithOrTheTypedOne) {
    const float homeOdds[] = {25, 20, 25, 20, 50, 1.50f};
    for (int e = 1; e <= 6; ++e) pick(e, 'H', homeOdds[e - 1]);
    // the second row is 375 000.00, every other one 750 000.00 or more
    const QStringList rows{"001:H 002:H 003:H 004:H 005:H", "001:H 002:H 003:H 004:H 006:H",
                           "001:H 002:H 003:H 005:H 006:H", "001:H 002:H 004:H 005:H 006:H",
                           "001:H 003:H 004:H 005:H 006:H", "002:H 003:H 004:H 005:H 006:H"};
    const struct {
        const char* typed;  // nullptr: the cap of the start, 100000
        bool secondRowMarked;
    } cases[] = {{nullptr, true}, {"374999", true}, {"375000", false}, {"500000", false}};
    for (const auto& c : cases) {
        if (c.typed) {
            w->Text3->setText(QString::fromLatin1(c.typed));
            w->grid->Text3_LostFocus();
        }
        QStringList marked = rows;
        for (qsizetype i = 0; i < marked.size(); ++i)
            if (i != 1 || c.secondRowMarked) marked[i].prepend(QStringLiteral("* "));
        w->singlePickButtons[3]->click();  // "5 K."
        EXPECT_EQ(w->keys->List2->items(), marked) << (c.typed ? c.typed : "at start");
    }
}

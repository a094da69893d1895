#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "common/ini_file.h"
#include "common/numbers.h"
#include "kalvex/core/kalvex_window.h"
#include "kalvex/random/grouped_random_key_dialog.h"
#include "kalvex/random/random_run.h"
#include "kalvex/random/group_assignment_dialog.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/ui.h"
#include "tests/support/app_folder.h"
#include "tests/support/printers.h"
#include "tests/support/window_walk.h"

using namespace kalvex;
using plat::DialogScript;
using plat::ProcessScript;
using testing_support::AppFolder;

namespace {

struct GroupedKeyWindow : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<KALVEX> w;
    ScopedFixedSeed seed{17};
    GroupedKeyWindow() {
        kx::SetSystemIniValue("intl", "sdecimal", ".");
        folder.writeOffer(50);
        folder.writePictures();
        w = std::make_unique<KALVEX>(folder.path());
        EXPECT_TRUE(w->Form_Load());
        DialogScript::reset();
    }
    ~GroupedKeyWindow() override { kx::ResetSystemIniValues(); }

    void pick(int event, char letter, float odds) {
        const int column = letter == 'H' ? 1 : letter == 'D' ? 2 : 3;
        w->state.Odds[std::size_t(kx::cellIndex(event, column))] = odds;
        w->Grid1->userClick(event, column);
    }
    // Runs "TX-YZ csop." with `inside` driving the grouped key dialog.
    void press(std::function<void(kiertekel&)> inside) {
        DialogScript::queueFormAction([inside](QDialog& d) { inside(static_cast<kiertekel&>(d)); });
        w->Command3D26->click();
    }
    // "Kijelöl", then `inside` drives the group assignment.
    static void assign(kiertekel& k, std::function<void(valaszt&)> inside) {
        DialogScript::queueFormAction([inside](QDialog& d) { inside(static_cast<valaszt&>(d)); });
        k.Command3D4->click();
    }
    // Every pick in group 1, from none to all of them a row, accepted.
    static void groupAll(kiertekel& k) {
        assign(k, [](valaszt& v) {
            for (int p = 1; p < int(v.Command3D2.size()); ++p)
                if (v.pickButton(p)) v.pickButton(p)->click();
            v.Text2[0]->setText(QString::number(v.ButtonCount));
            v.Command3D4->click();
        });
    }
    static void generate(kiertekel& k, const QString& type, const QString& rows, const QString& identity) {
        k.Text2->setText(type);
        k.Text1->setText(rows);
        k.Text7->setText(identity);
        k.Command3D3->click();
    }
};

}  // namespace

TEST_F(GroupedKeyWindow, RefusesOddsEntryModeAndFewerThanTwoPickedCells) {
    pick(3, 'H', 1.5f);
    w->Command3D26->click();
    w->selectOddsEntryMode();
    w->Command3D26->click();
    EXPECT_EQ(DialogScript::boxTexts(), (QStringList{"Hibás tippelés, nincs ODDS kijelölve !", "KALVEX állapot szükséges !"}));
    EXPECT_TRUE(DialogScript::formsShown().empty());
}

TEST_F(GroupedKeyWindow, HandsOverEveryPickAndGivesTheUsersPicksBackOnEveryWayOut) {
    pick(2, 'H', 1.5f);
    pick(2, 'D', 3.0f);
    pick(5, 'V', 4.0f);
    const std::vector<qint16> before = w->state.PickFlag;
    w->keys->list.addRow(std::vector<kx::KeyCell>{{1, 1}}, 2.0, false);
    const QStringList keyBefore = w->keys->List2->items();

    for (int way = 0; way < 3; ++way) {
        press([&](kiertekel& k) {
            EXPECT_EQ(k.Label6->text(), " 2");
            EXPECT_EQ(k.Text6->text(), "0");
            EXPECT_EQ(k.Text8->text(), "4000");
            assign(k, [](valaszt& v) {
                EXPECT_EQ(v.ButtonCount, 3);
                const std::pair<int, QString> buttons[] = {{4, " 2H"}, {5, " 2D"}, {15, " 5V"}};
                int left = 390;
                for (const auto& [cell, caption] : buttons) {
                    QPushButton* b = v.findChild<QPushButton*>("Command3D2_" + QString::number(cell));
                    ASSERT_NE(b, nullptr);
                    EXPECT_EQ(b->text(), caption);
                    EXPECT_EQ(b->x(), plat::twips(left));
                    left += 640;
                }
                v.Command3D2_Click(4);
                v.Command3D1_Click();  // "Mégsem"
            });
            EXPECT_TRUE(k.grouping().invalid);
            EXPECT_EQ(w->state.PickFlag[4], 1);  // the assignment's own flags
            EXPECT_EQ(w->state.PickFlag[5], 0);
            if (way == 0) k.Command3D6->click();  // "Mégsem"
            if (way == 1) k.Command3D1->click();  // "Elfogad" without rows
            if (way == 2) k.reject();             // the close box
        });
        EXPECT_EQ(w->state.PickFlag, before) << way;
        EXPECT_EQ(w->keys->List2->items(), keyBefore) << way;
    }
    // a form that returned without any button (a scripted no-op) too
    press([](kiertekel& k) { groupAll(k); });
    EXPECT_EQ(w->state.PickFlag, before);
    EXPECT_EQ(w->keys->List2->items(), keyBefore);
}

TEST_F(GroupedKeyWindow, AcceptedRowsReplaceTheKeyListAsPicksOfTheirCells) {
    pick(2, 'H', 1.5f);
    pick(2, 'D', 3.0f);
    pick(5, 'V', 4.0f);
    pick(7, 'H', 2.0f);
    w->keys->Check3D1->setChecked(false);
    w->keys->list.addRow(std::vector<kx::KeyCell>{{1, 1}}, 2.0, false);
    w->keys->Label9->setText("99.00");
    w->Text3->setText("2000");
    QStringList dialogRows;
    press([&](kiertekel& k) {
        groupAll(k);
        EXPECT_FALSE(k.grouping().invalid);
        k.Text8->setText("10");
        generate(k, "2", "5", "1");
        dialogRows = k.List1->items();
        EXPECT_EQ(k.List4->List(0), " Oddsok");
        EXPECT_EQ(k.List4->ListCount(), dialogRows.size() + 2);
        EXPECT_EQ(k.Label7->text(), kx::SignForm(dialogRows.size()));
        k.Command3D1->click();
    });
    ASSERT_FALSE(dialogRows.isEmpty());
    // two picks of event 2 never meet in a row; rows over 10 are filtered
    EXPECT_FALSE(dialogRows.contains(" 0004 0005 "));
    EXPECT_FALSE(dialogRows.contains(" 0005 0015 "));  // 12.00
    QStringList expected;
    for (const QString& row : dialogRows) {
        QString text;
        for (int n : groupedRowCells(row)) {
            const int serial = (n - 1) / 3 + 1;
            text += kx::Format(double(serial), u"000") + u':' + kx::columnLetter(n - (serial - 1) * 3) + u' ';
        }
        expected << text;
    }
    EXPECT_EQ(w->keys->List2->items(), expected);
    EXPECT_EQ(w->keys->Label6->text(), QString::number(expected.size()));
    EXPECT_EQ(w->keys->Label9->text(), "99.00");
    // the dialog's maximum governs the marks from now on; the box stays
    EXPECT_EQ(w->state.MaxOdds, 10.0f);
    EXPECT_EQ(w->Text3->text(), "2000");
    EXPECT_EQ(w->state.PickTotal, 4);
    EXPECT_TRUE(DialogScript::boxTexts().isEmpty());
}

TEST_F(GroupedKeyWindow, TheGenerationWaitsForAGroupingAndTheTestChecksItsKey) {
    pick(1, 'H', 1.5f);
    pick(2, 'H', 1.5f);
    pick(3, 'H', 1.5f);
    press([&](kiertekel& k) {
        k.Command3D3->click();
        k.Command3D2->click();
        groupAll(k);
        generate(k, "2", "3", "1");
        EXPECT_EQ(k.List1->ListCount(), 3);
        k.Text4->setText("2");
        k.Text5->setText("5");
        k.Command3D2->click();
        EXPECT_EQ(k.List4->ListCount(), 5);
        EXPECT_EQ(k.List5->items(), (QStringList{"0 hiba :  5", "1 hiba :  0", "2 hiba :  0", "3 hiba :  0"}));
        k.Command3D6->click();
    });
    EXPECT_EQ(DialogScript::boxTexts(), (QStringList{"Hibás kiválasztás !", "Nincs kombináció generálva !"}));
}

TEST_F(GroupedKeyWindow, WhileARunGoesOnOnlyStopActs) {
    for (int e = 1; e <= 12; ++e) pick(e, 'H', 1.5f);
    bool triedDuringRun = false;
    press([&](kiertekel& k) {
        groupAll(k);
        // far more rows than the identity allows: a long run that yields
        QTimer::singleShot(0, &k, [&] {
            triedDuringRun = k.running();
            k.Command3D1->click();
            k.Command3D6->click();
            k.reject();
            k.Command3D3->click();
            EXPECT_FALSE(k.left());
            int key = 'L';  // the export has no guard: the rows made so far
            k.List1_KeyPress(key);
            k.SSCommand1->click();
        });
        generate(k, "6", "3000", "1");
        EXPECT_FALSE(k.running());
        EXPECT_FALSE(k.left());
        EXPECT_LT(kx::Val(k.Label7->text()), 3000);
        EXPECT_TRUE(k.Text1->isEnabled());
        k.Command3D6->click();
    });
    EXPECT_TRUE(triedDuringRun);
    const auto exported = folder.lines("minimum.txt");
    ASSERT_TRUE(exported);
    EXPECT_FALSE(exported->isEmpty());
}

TEST_F(GroupedKeyWindow, TheLKeyExportsTheListForTheSpreadsheet) {
    pick(1, 'H', 1.5f);
    pick(2, 'H', 1.5f);
    press([&](kiertekel& k) {
        int key = 'x';
        k.List1_KeyPress(key);
        EXPECT_TRUE(ProcessScript::starts().empty());
        key = 'L';
        k.List1_KeyPress(key);  // an empty list: an empty file
        EXPECT_EQ(folder.lines("minimum.txt"), QStringList());
        groupAll(k);
        generate(k, "2", "1", "1");
        key = 'l';
        k.List1_KeyPress(key);
        k.Command3D6->click();
    });
    EXPECT_EQ(folder.raw("minimum.txt"), QByteArray(" 0001 0004 \r\n"));
    ASSERT_EQ(ProcessScript::starts().size(), 2u);
    EXPECT_EQ(ProcessScript::starts()[1].kind, plat::StartRecord::Document);
    EXPECT_TRUE(ProcessScript::starts()[1].target.endsWith("minimum.txt"));
}

TEST_F(GroupedKeyWindow, TheGroupAssignmentKeepsItsStateBetweenShowingsAndScrollsToEveryButton) {
    // 130 picks: seventeen rows of buttons, more than the frame shows
    for (int p = 1; p <= 130; ++p) {
        w->state.Odds[std::size_t(p)] = 1.5f;
        w->state.PickFlag[std::size_t(p)] = 1;
    }
    press([&](kiertekel& k) {
        assign(k, [](valaszt& v) {
            EXPECT_EQ(v.ButtonCount, 130);
            QPushButton* last = v.pickButton(130);
            ASSERT_NE(last, nullptr);
            EXPECT_EQ(last->y(), plat::twips(15 + 390 * 16));
            ASSERT_NE(v.pickButton(129), nullptr);
            EXPECT_EQ(v.pickButton(129)->x(), plat::twips(390));  // the 129th opens row 17
            EXPECT_EQ(v.pickButton(129)->y(), last->y());
            // the scroll range brings the last row into the frame
            v.VScroll1->setValue(v.VScroll1->maximum());
            const int bottom = v.Picture3->y() + last->y() + last->height();
            EXPECT_LE(bottom, v.Picture2->height() + 1);
            EXPECT_GT(bottom, 0);
            v.Option3D1[2]->setChecked(true);
            v.Command3D2_Click(7);
            v.reject();  // the close box: as "Mégsem"
        });
        EXPECT_TRUE(k.grouping().invalid);
        assign(k, [](valaszt& v) {
            // shown again as it was left
            EXPECT_EQ(v.ButtonCount, 130);
            EXPECT_EQ(v.Label4[2]->text(), "1");
            EXPECT_EQ(v.pickButton(7)->palette().color(QPalette::ButtonText), groupColour(3));
            EXPECT_TRUE(v.Option3D1[2]->isChecked());
            v.Command3D3_Click();  // "Töröl"
            EXPECT_EQ(v.Label4[2]->text(), "");
            EXPECT_EQ(v.pickButton(7)->palette().color(QPalette::ButtonText), QColor(Qt::black));
            v.Command3D4_Click();
        });
        EXPECT_TRUE(k.grouping().invalid);
        k.Command3D6->click();
    });
    EXPECT_EQ(DialogScript::boxTexts(), QStringList{"Hibás adat kiválasztás !"});
    for (int p = 1; p <= 130; ++p) ASSERT_EQ(w->state.PickFlag[std::size_t(p)], 1);
}

TEST_F(GroupedKeyWindow, TheButtonCoversNoOtherControl) {
    for (QWidget* other : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other == w->Command3D26 || other->isHidden()) continue;
        EXPECT_FALSE(w->Command3D26->geometry().intersects(other->geometry())) << other->objectName().toStdString();
    }
}

TEST_F(GroupedKeyWindow, EveryControlOfBothDialogsHasItsPlaceAndItsCaptionFits) {
    pick(1, 'H', 1.5f);
    pick(2, 'D', 3.0f);
    pick(3, 'V', 2.5f);
    press([](kiertekel& k) {
        testing_support::savePicture(k, QStringLiteral("kiertekel"));
        EXPECT_EQ(testing_support::layoutFaults(k), "") << "kiertekel";
        // the rows and the slot number of a run of 32767 slots
        EXPECT_EQ(testing_support::countsCut(k, {{"Label1", " 32767"}, {"Label7", " 32767"}}), "") << "kiertekel";
        assign(k, [](valaszt& v) {
            testing_support::savePicture(v, QStringLiteral("valaszt"));
            EXPECT_EQ(testing_support::layoutFaults(v), "") << "valaszt";
            // every cell of 999 events picked, all of them in one group
            std::vector<testing_support::CountBox> counts{{"Label1", kx::SignForm(2997)}};
            for (int g = 0; g < kalvex::kGroupCount; ++g)
                counts.push_back({QStringLiteral("Label4_%1").arg(g), kx::Shortest(2997.0)});
            EXPECT_EQ(testing_support::countsCut(v, counts), "") << "valaszt";
            v.Command3D4->click();
        });
        k.Command3D6->click();
    });
}

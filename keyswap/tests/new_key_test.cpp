#include <gtest/gtest.h>

#include "keyswap/keyswap_window.h"
#include "keyswap/guided_substitution_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"

using keyswap::KALVEX;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

// An offer of 20 events with home odds 1 + event / 10, a key on the
// elements 1, 2, 3 loaded with "Betölt".
struct NewKey : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<KALVEX> w;
    void SetUp() override {
        folder.write("kalvex.dat", {"\"Max\",2", "\"Db\",20"});
        QStringList ids, odds;
        for (int i = 1; i <= 20; ++i) {
            ids.append(QStringLiteral("%1 %2").arg(i, 3, 10, QChar(u'0')).arg(20000 + i, 5, 10, QChar(u'0')));
            odds.append(QStringLiteral("%1 3 4").arg(1 + i / 10.0, 0, 'f', 2));
        }
        folder.write("azonosito.txt", ids);
        folder.write("kalvex.txt", odds);
        w = std::make_unique<KALVEX>(folder.path());
        ASSERT_TRUE(w->Form_Load());
        loadKey({"001 002", "001 003", "002 003"});
    }
    void loadKey(const QStringList& rows) {
        folder.write("key.txt", rows);
        DialogScript::queueFileName(folder.file("key.txt"));
        w->Command3D2->click();
    }
    QStringList figures() const { return {w->Label6->text(), w->Label7->text(), w->Label5->text()}; }
    QStringList boxes() const {
        QStringList texts;
        for (const auto& b : DialogScript::boxes()) texts.append(b.text);
        return texts;
    }
};

}  // namespace

TEST_F(NewKey, SubstitutesByOrderOrRefusesAndLeavesTheListsAsTheyWere) {
    w->Command3D24->click();
    EXPECT_EQ(boxes(), (QStringList{"Nem 3 számú esemény van kiválasztva !"}));
    w->Grid1->userClick(2, 1);   // 1.20
    w->Grid1->userClick(5, 1);   // 1.50
    w->Grid1->userClick(11, 1);  // 2.10
    DialogScript::reset();
    w->Command3D24->click();
    EXPECT_EQ(w->List2->items(), (QStringList{"002:H 005:H ", "* 002:H 011:H ", "* 005:H 011:H "}));
    EXPECT_EQ(w->List3->items(), (QStringList{"      1.80", "      2.52", "      3.15", "T:  7.47"}));
    EXPECT_EQ(figures(), (QStringList{"3", "0.60", "1.05"}));
    EXPECT_EQ(boxes(), (QStringList{"HIBA -> van olyan tippsor, amely a maximális nyereségnél többet fizetne !"}));

    // two picks on one event: refused, the new key stays
    w->Grid1->userClick(11, 1);
    w->Grid1->userClick(5, 2);
    DialogScript::reset();
    w->Command3D24->click();
    EXPECT_EQ(boxes(), (QStringList{"Hibás tippelés !"}));
    EXPECT_EQ(w->List2->ListCount(), 3);
    w->Command3D9->click();
    EXPECT_EQ(boxes(), (QStringList{"Hibás tippelés !", "Hibás tippelés !"}));
    EXPECT_TRUE(DialogScript::formsShown().empty());
}

TEST_F(NewKey, APairingByHandInOrderGivesTheSameKeyAndItsMessagesGuardTheLists) {
    for (int event : {2, 5, 11}) w->Grid1->userClick(event, 1);
    w->Command3D24->click();
    const QStringList rows = w->List2->items(), odds = w->List3->items();
    w->List2->Clear();

    QStringList seen;
    DialogScript::reset();
    DialogScript::queueFormAction([&](QDialog& d) {
        auto& v = static_cast<keyswap::vezetes&>(d);
        seen = v.List5->items();
        v.Command3D1_Click();  // nothing selected in I.
        v.List1->setListIndex(0);
        v.Command3D1_Click();  // nothing selected in II.
        v.Command3D4_Click();  // nothing selected in III.
        v.Command3D2_Click();  // not all paired: the window stays
        for (int i = 0; i < 3; ++i) {
            v.List1->setListIndex(0);
            v.List2->setListIndex(0);
            v.Command3D1_Click();
        }
        // one pair back and again
        v.List3->setListIndex(1);
        v.Command3D4_Click();
        EXPECT_EQ(v.List1->items(), (QStringList{"005:H"}));
        EXPECT_EQ(v.List2->items(), (QStringList{"02"}));
        v.List1->setListIndex(0);
        v.List2->setListIndex(0);
        v.Command3D1_Click();
        v.Command3D2_Click();
    });
    w->Command3D9->click();
    EXPECT_EQ(seen, (QStringList{"002  20002", "005  20005", "011  20011"}));
    EXPECT_EQ(boxes().mid(0, 4),
              (QStringList{"Nincs listasor (I.) kiválasztva ", "Nincs listasor (II.) kiválasztva ",
                           "Nincs listasor (III.) kiválasztva ", "Nincs minden listasor (I.) párosítva "}));
    EXPECT_EQ(w->List2->items(), rows);
    EXPECT_EQ(w->List3->items(), odds);

    // a key not on the elements 1..k is not paired
    loadKey({"001 002", "002 004"});
    DialogScript::reset();
    w->Command3D9->click();
    EXPECT_EQ(boxes(), (QStringList{"Hibás kulcs formátum !"}));
    EXPECT_TRUE(DialogScript::formsShown().empty());
}

TEST_F(NewKey, SavesTheRowsUnderTheCapAndShowsTheDistributionInTheOddsListsPlace) {
    const int dialogs = DialogScript::fileDialogsShown();
    w->Command3D12->click();  // no new key: nothing
    EXPECT_EQ(DialogScript::fileDialogsShown(), dialogs);
    for (int event : {2, 5, 11}) w->Grid1->userClick(event, 1);
    w->Command3D24->click();

    DialogScript::queueFileName(QString());  // cancelled: nothing written
    w->Command3D12->click();
    EXPECT_FALSE(folder.exists("filenev.txt"));
    DialogScript::queueFileName(folder.file("uj.txt"));
    w->Command3D12->click();
    EXPECT_EQ(folder.lines("uj.txt"), (QStringList{"002:H 005:H "}));
    EXPECT_EQ(folder.lines("filenev.txt"), (QStringList{folder.file("uj.txt")}));

    w->Command3D7->click();
    EXPECT_TRUE(w->List3->isHidden());
    EXPECT_FALSE(w->List4->isHidden());
    EXPECT_EQ(w->List4->items(), (QStringList{"   01   2", "   02   2", "   03   2"}));
    w->List4->userDoubleClick(0);
    EXPECT_TRUE(w->List4->isHidden());
    EXPECT_FALSE(w->List3->isHidden());
}

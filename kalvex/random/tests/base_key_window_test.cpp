#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/ini_file.h"
#include "common/numbers.h"
#include "common/position_key_file.h"
#include "kalvex/core/kalvex_window.h"
#include "kalvex/random/random_base_key_dialog.h"
#include "kalvex/random/random_run.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "tests/support/app_folder.h"
#include "tests/support/caption_fit.h"
#include "tests/support/window_walk.h"

using namespace kalvex;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

struct BaseKeyWindow : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<KALVEX> w;
    ScopedFixedSeed seed{23};
    BaseKeyWindow() {
        kx::SetSystemIniValue("intl", "sdecimal", ".");
        folder.writeOffer(20);
        folder.writePictures();
        w = std::make_unique<KALVEX>(folder.path());
        EXPECT_TRUE(w->Form_Load());
        DialogScript::reset();
    }
    ~BaseKeyWindow() override { kx::ResetSystemIniValues(); }
    void pick(int event, int column) { w->Grid1->userClick(event, column); }
    // Runs "TX-YZ sima" with `inside` driving the dialog.
    void press(std::function<void(KULCS&)> inside) {
        DialogScript::queueFormAction([inside](QDialog& d) { inside(static_cast<KULCS&>(d)); });
        w->Command3D24->click();
    }
    static void generate(KULCS& k, const char* rows, const char* gameType, const char* identity) {
        k.Text1->setText(QString::fromLatin1(rows));
        k.Text2->setText(QString::fromLatin1(gameType));
        k.Text7->setText(QString::fromLatin1(identity));
        k.Command3D3->click();
    }
};

}  // namespace

TEST_F(BaseKeyWindow, AcceptedRowsBecomeKeyRowsWithTheMarkedPicks) {
    pick(3, 1);
    pick(7, 3);
    pick(9, 2);
    pick(12, 1);
    w->keys->Label9->setText(QStringLiteral("12.5"));
    int pickCount = 0;
    press([&](KULCS& k) {
        pickCount = k.Label6->text().toInt();
        generate(k, "3", "2", "1");
        ASSERT_EQ(k.List1->ListCount(), 3);
        k.Command3D1->click();
    });
    EXPECT_EQ(pickCount, 4);
    ASSERT_EQ(w->keys->List2->ListCount(), 3);
    for (const QString& row : w->keys->List2->items()) {
        const QStringList cells = row.split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(cells.size(), 2) << row.toStdString();
        for (const QString& cell : cells) {
            const int serial = cell.left(3).toInt();
            EXPECT_TRUE(serial == 3 || serial == 7 || serial == 9 || serial == 12);
            const QChar expected = serial == 3 || serial == 12 ? u'H' : serial == 7 ? u'V' : u'D';
            EXPECT_EQ(cell.at(4), expected) << row.toStdString();
        }
    }
    EXPECT_EQ(w->keys->List3->ListCount(), 3);
    EXPECT_EQ(w->keys->Label6->text(), QStringLiteral("3"));
    EXPECT_EQ(w->keys->Label9->text(), QStringLiteral("12.5"));
}

TEST_F(BaseKeyWindow, PicksAreCheckedBeforeTheDialogOpens) {
    pick(2, 1);
    pick(2, 2);
    pick(5, 1);
    w->Command3D24->click();
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_EQ(DialogScript::boxes()[0].text, QStringLiteral("Hibás tippelés -> egy esemény egy ODDS !"));
    pick(2, 2);
    pick(5, 1);
    w->Command3D24->click();
    EXPECT_EQ(DialogScript::boxes().back().text, QStringLiteral("Hibás tippelés, nincs ODDS kijelölve !"));
    EXPECT_TRUE(DialogScript::formsShown().empty());
    w->selectOddsEntryMode();
    w->Command3D24->click();
    EXPECT_EQ(DialogScript::boxes().back().text, QStringLiteral("KALVEX állapot szükséges !"));
}

TEST_F(BaseKeyWindow, CancelledOrEmptyDialogLeavesTheKeyList) {
    w->keys->addRow(std::vector<kx::KeyCell>{{1, 1}}, 1.5, false);
    pick(3, 1);
    pick(4, 1);
    press([](KULCS& k) { k.Command3D4->click(); });
    press([](KULCS& k) { k.Command3D1->click(); });  // accepted without rows
    EXPECT_EQ(w->keys->List2->items(), QStringList{QStringLiteral("001:H ")});
}

TEST_F(BaseKeyWindow, DialogChecksTestsSavesPositionsAndExports) {
    for (int e : {4, 9, 15, 20}) pick(e, 1);
    press([&](KULCS& k) {
        generate(k, "10", "5", "2");
        EXPECT_EQ(DialogScript::boxes().back().text, QStringLiteral("Játéktipus, kiválasztott eseménysor hiba !"));
        generate(k, "10", "2", "1");
        EXPECT_EQ(k.List1->ListCount(), 6);  // every pair of the four events
        EXPECT_EQ(k.List2->items(), (QStringList{QStringLiteral("04   3"), QStringLiteral("09   3"),
                                                 QStringLiteral("15   3"), QStringLiteral("20   3")}));
        // the test with every event hit: every row full
        k.Text4->setText(QStringLiteral("4"));
        k.Text5->setText(QStringLiteral("2"));
        k.Command3D2->click();
        EXPECT_EQ(k.List4->items(), (QStringList{QStringLiteral("01   6  0  0  0  "), QStringLiteral("02   6  0  0  0  ")}));
        EXPECT_EQ(k.List5->items().first(), QStringLiteral("0 hiba :  2"));

        DialogScript::queueFileName(folder.file("kulcs.txt"));
        k.Command3D5->click();
        int l = 'l';
        emit k.List1->KeyPress(l);
        k.Command3D4->click();
    });
    const auto saved = kx::readPositionRows(folder.file("kulcs.txt"), kx::RowEnds::Trimmed);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 6);
    EXPECT_EQ(saved->at(0), QStringLiteral("001 002"));  // events 4 and 9
    EXPECT_EQ(folder.raw("kulcs.txt").left(10), QByteArray("001 002 \r\n"));
    const auto exported = folder.lines("minimum.txt");
    ASSERT_TRUE(exported);
    EXPECT_EQ(exported->at(0), QStringLiteral(" 0004 0009 "));
    ASSERT_FALSE(plat::ProcessScript::starts().empty());
}

TEST_F(BaseKeyWindow, CommandStaysClearOfTheOtherControls) {
    const QWidget* b = w->Command3D24;
    EXPECT_TRUE(w->rect().contains(b->geometry()));
    for (const QObject* o : w->children()) {
        const auto* other = qobject_cast<const QWidget*>(o);
        if (!other || other == b || other->isHidden() || other->isWindow()) continue;
        EXPECT_FALSE(b->geometry().intersects(other->geometry())) << other->objectName().toStdString();
    }
}

TEST_F(BaseKeyWindow, EveryCaptionOfTheDialogFitsItsControl) {
    pick(3, 1);
    pick(7, 3);
    press([](KULCS& k) {
        testing_support::savePicture(k, QStringLiteral("KULCS"));
        EXPECT_EQ(testing_support::layoutFaults(k), "");
        // a key as large as the largest key: its even share, its rows, and
        // the last of its five slots a row wanted
        EXPECT_EQ(testing_support::countsCut(
                      k, {{"Label4", " 4782969"}, {"Label1", " 4782969"}, {"Label7", " 23914845"}}),
                  "");
        k.Command3D4->click();
    });
}

TEST_F(BaseKeyWindow, AcceptedRowsOverTheMaximumOddsAreWarnedWithTheHourglassGone) {
    for (int e : {3, 7, 9, 12}) pick(e, 1);
    w->state.MaxOdds = 1;
    press([&](KULCS& k) {
        generate(k, "3", "2", "1");
        k.Command3D1->click();
    });
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_TRUE(DialogScript::boxes()[0].text.startsWith(QStringLiteral("HIBA -> van olyan tippsor, amely ")));
    EXPECT_FALSE(DialogScript::boxes()[0].underHourglass);
}

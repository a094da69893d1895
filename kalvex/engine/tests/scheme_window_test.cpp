#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "common/ini_file.h"
#include "kalvex/core/kalvex_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/support/printers.h"

using namespace kalvex;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

struct SchemeWindow : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<KALVEX> w;
    explicit SchemeWindow(bool pictures = true) {
        kx::SetSystemIniValue("intl", "sdecimal", ".");
        folder.writeOffer(30);
        if (pictures) folder.writePictures();
        w = std::make_unique<KALVEX>(folder.path());
        EXPECT_TRUE(w->Form_Load());
        w->state.MaxOdds = 1e6f;
        DialogScript::reset();
    }
    ~SchemeWindow() override { kx::ResetSystemIniValues(); }

    void pick(int event, char letter) {
        w->Grid1->userClick(event, letter == 'H' ? 1 : letter == 'D' ? 2 : 3);
    }
    void setOdds(int event, char letter, float odds) {
        w->state.Odds[std::size_t(kx::cellIndex(event, letter == 'H' ? 1 : letter == 'D' ? 2 : 3))] = odds;
    }
    QStringList rows() const {
        QStringList out = w->keys->List2->items();
        for (QString& r : out) r = r.trimmed();
        return out;
    }
    void keepRows(int n) {
        const kx::KeyCell cell{1, 1};
        for (int i = 0; i < n; ++i) w->keys->list.addRow(std::span<const kx::KeyCell>(&cell, 1), 2.0, false);
    }
};

struct SchemeWindowWithoutPickPicture : SchemeWindow {
    SchemeWindowWithoutPickPicture() : SchemeWindow(false) {}
};

}  // namespace

TEST_F(SchemeWindow, DoubleChancesEachOnceOnTheirCounter) {
    pick(3, 'H');
    pick(3, 'D');
    pick(8, 'D');
    pick(8, 'V');
    pick(12, 'H');
    pick(12, 'V');
    const std::vector<qint16> before = w->state.PickFlag;
    keepRows(5);
    w->keys->Check3D1->setChecked(false);
    w->keys->Label9->setText("3.50");
    w->Command3D30->click();
    EXPECT_EQ(rows(), (QStringList{"003:V 008:D 012:H", "003:V 008:D 012:V", "003:V 008:V 012:H", "003:V 008:V 012:V",
                                   "003:H 008:H 012:H", "003:H 008:H 012:V", "003:D 008:H 012:H", "003:D 008:H 012:V",
                                   "003:H 008:D 012:D", "003:H 008:V 012:D", "003:D 008:D 012:D",
                                   "003:D 008:V 012:D"}));
    EXPECT_EQ(w->state.PickFlag, before);
    EXPECT_TRUE(w->keys->Check3D1->isChecked());
    EXPECT_EQ(w->keys->Label9->text(), QStringLiteral("3.50"));
    EXPECT_EQ(w->keys->Label6->text(), QStringLiteral("12"));
    EXPECT_EQ(w->state.PickTotal, 6);  // moving the current cell clicked nothing
    EXPECT_TRUE(w->Grid1->hasPictureAt(8, 2));
    EXPECT_FALSE(w->Grid1->hasPictureAt(8, 1));
    EXPECT_EQ(w->Grid1->row(), 12);
    EXPECT_EQ(w->Grid1->col(), 3);
    EXPECT_TRUE(DialogScript::boxes().empty());
}

TEST_F(SchemeWindow, CountersThatAreNotOfferedAddNothing) {
    pick(3, 'H');
    pick(3, 'D');
    pick(8, 'D');
    pick(8, 'V');
    pick(12, 'H');
    pick(12, 'V');
    setOdds(8, 'H', 0);
    w->Command3D30->click();
    EXPECT_EQ(w->keys->List2->ListCount(), 8);
    EXPECT_TRUE(DialogScript::boxes().empty());

    // with no counter offered no run adds a row; the old figures go with the old key
    setOdds(3, 'V', 0);
    setOdds(12, 'D', 0);
    w->keys->Label7->setText("9.99");
    w->Command3D30->click();
    EXPECT_EQ(w->keys->List2->ListCount(), 0);
    EXPECT_EQ(DialogScript::boxTexts(), QStringList{"Nics háromesélyes esemény (kontra hiány)!"});
    EXPECT_EQ(w->keys->Label6->text(), QString());
    EXPECT_EQ(w->keys->Label7->text(), QString());
    EXPECT_TRUE(w->keys->Check3D1->isChecked());
}

TEST_F(SchemeWindowWithoutPickPicture, PicksStayVisibleAfterTheScheme) {
    pick(3, 'H');
    pick(3, 'D');
    pick(8, 'D');
    pick(8, 'V');
    w->Command3D30->click();
    EXPECT_EQ(w->keys->List2->ListCount(), 4);
    for (auto [event, column] : {std::pair{3, 1}, {3, 2}, {8, 2}, {8, 3}})
        EXPECT_TRUE(w->Grid1->hasPictureAt(event, column)) << event << ":" << column;
    EXPECT_FALSE(w->Grid1->hasPictureAt(3, 3));
}

TEST_F(SchemeWindow, FixedPickSchemesBuildEveryCounterRowAndGiveThePicksBack) {
    pick(3, 'H');
    pick(7, 'D');
    pick(12, 'V');
    pick(20, 'H');
    const std::vector<qint16> before = w->state.PickFlag;
    keepRows(3);
    w->keys->Check3D1->setChecked(false);
    w->Command3D38->click();
    ASSERT_EQ(w->keys->List2->ListCount(), 24);
    EXPECT_EQ(rows().first(2), (QStringList{"003:D 007:H 012:V 020:H", "003:D 007:V 012:V 020:H"}));
    EXPECT_EQ(w->keys->List2->List(0), QStringLiteral("003:D 007:H 012:V 020:H "));
    EXPECT_EQ(w->state.PickFlag, before);
    EXPECT_TRUE(w->keys->Check3D1->isChecked());

    setOdds(20, 'D', 0);
    w->Command3D38->click();
    EXPECT_EQ(w->keys->List2->ListCount(), 18);
    w->Command3D39->click();
    EXPECT_EQ(rows(), (QStringList{"003:D 007:D 012:V 020:H", "003:V 007:D 012:V 020:H", "003:H 007:H 012:V 020:H",
                                   "003:H 007:V 012:V 020:H", "003:H 007:D 012:H 020:H", "003:H 007:D 012:D 020:H",
                                   "003:H 007:D 012:V 020:V"}));
    EXPECT_EQ(w->state.PickFlag, before);
    EXPECT_EQ(w->keys->Label6->text(), QStringLiteral("7"));
}

TEST_F(SchemeWindow, SchemeRefusalsLeaveEverything) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, char>> picks;
        plat::CommandButton* KALVEX::*button;
        const char* message;
    };
    const Case cases[] = {
        {"double pick", {{1, 'H'}, {1, 'D'}}, &KALVEX::Command3D38, "Hibás tippelés !"},
        {"two fixes for two counters", {{1, 'H'}, {2, 'D'}}, &KALVEX::Command3D38, "Hibás tippelés ( 3 - 14 esemény ) !"},
        {"one fix for one counter", {{1, 'H'}}, &KALVEX::Command3D39, "Hibás tippelés ( 2 - 14 esemény ) !"},
        {"three fixes for v.2", {{1, 'H'}, {2, 'D'}, {3, 'V'}}, &KALVEX::Command3D41,
         "Hibás tippelés ( 4 - 14 esemény ) !"},
        {"a single pick for the double chances", {{1, 'H'}, {2, 'D'}, {2, 'V'}}, &KALVEX::Command3D30,
         "Hibás tippelés, csak kétesély választható ki !"},
    };
    for (const Case& c : cases) {
        for (int cell = 1; cell <= w->state.CellCount; ++cell)
            if (w->state.PickFlag[std::size_t(cell)] == 1) w->Grid1->userClick((cell - 1) / 3 + 1, (cell - 1) % 3 + 1);
        for (auto [e, l] : c.picks) pick(e, l);
        w->keys->list.clear();
        keepRows(2);
        w->keys->Check3D1->setChecked(false);
        DialogScript::reset();
        (w.get()->*c.button)->click();
        EXPECT_EQ(DialogScript::boxTexts(), QStringList{QString::fromUtf8(c.message)}) << c.name;
        EXPECT_EQ(w->keys->List2->ListCount(), 2) << c.name;
        EXPECT_FALSE(w->keys->Check3D1->isChecked()) << c.name;
    }
    w->selectOddsEntryMode();
    DialogScript::reset();
    w->Command3D40->click();
    EXPECT_EQ(DialogScript::boxTexts(), QStringList{"KALVEX állapot szükséges !"});
}

TEST_F(SchemeWindow, GuidedSchemeEndsWithTheRowOfAllFixesAndTakesTheFocus) {
    w->show();
    QApplication::setActiveWindow(w.get());
    pick(2, 'H');
    pick(5, 'D');
    pick(9, 'V');
    w->Command3D40->click();
    EXPECT_EQ(rows(), (QStringList{"002:D 009:V", "002:D 005:D", "002:V 009:V", "002:V 005:D", "005:H 009:V",
                                   "002:H 005:H", "005:V 009:V", "002:H 005:V", "005:D 009:H", "002:H 009:H",
                                   "005:D 009:D", "002:H 009:D", "002:H 005:D 009:V"}));
    EXPECT_TRUE(w->keys->Check3D1->isChecked());
    EXPECT_TRUE(w->Command3D40->hasFocus());

    // a key on the focused button shows the help box and does not run the scheme again
    w->keys->Check3D1->setChecked(false);
    QTest::keyClick(w->Command3D40, Qt::Key_Space);
    ASSERT_EQ(DialogScript::boxes().size(), 1u);
    EXPECT_TRUE(DialogScript::boxes()[0].text.startsWith(QStringLiteral("3 háromesély 13 o. 2-s kötés\r\t1 ")));
    EXPECT_EQ(w->keys->List2->ListCount(), 13);
    EXPECT_FALSE(w->keys->Check3D1->isChecked());

    setOdds(2, 'D', 0);
    w->Command3D40->click();
    EXPECT_EQ(w->keys->List2->ListCount(), 11);

    pick(12, 'H');
    w->Command3D41->click();
    EXPECT_EQ(w->keys->List2->ListCount(), 4 * 3 * 2 - 3 + 1);  // event 2 is raised to V only
    EXPECT_EQ(w->keys->List2->List(w->keys->List2->ListCount() - 1), QStringLiteral("002:H 005:D 009:V 012:H "));
}

// Every long step of kalvex's keys, on a real X screen: covered and
// uncovered while the step runs, the window is painted again before the
// step ends, and the hourglass stands from the step's first paint to its
// last, with no long stretch of the step's work (its queued work included)
// unpainted. Each step prints its figures (the slowest repaint, the longest
// stretch without a paint) for the probe that runs them again and again.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>

#include "common/ini_file.h"
#include "kalvex/core/kalvex_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/screen/screen_step.h"

namespace {

using testing_support::centreOf;
using testing_support::expectPaintedUnderTheHourglass;

class KalvexOnScreen : public ::testing::Test {
protected:
    KalvexOnScreen() {
        folder.copyDemo();
        w = std::make_unique<kalvex::KALVEX>(folder.path());
        EXPECT_TRUE(w->Form_Load());
        w->keys->Check3D1->setChecked(true);
    }
    void pickAll(int first, int last) {
        for (int e = first; e <= last; ++e)
            for (int k = 1; k <= 3; ++k) w->Grid1->userClick(e, k);
    }
    QPoint overTheSortedOdds() const { return w->keys->List1->geometry().center(); }

    testing_support::AppFolder folder;
    std::unique_ptr<kalvex::KALVEX> w;
};

TEST_F(KalvexOnScreen, TheFullSystemOfTheLargestKey) {
    pickAll(1, 7);
    pickAll(9, 15);
    expectPaintedUnderTheHourglass("kalvex Számol", *w, w->keys->List2, overTheSortedOdds(),
                                   [&] { w->Command3D3->click(); });
    EXPECT_EQ(w->keys->List2->ListCount(), 4782969);
}

// On the full system of 12 events (531 441 rows): seconds of the step's own
// CPU in a Debug build, where the largest key costs it half a minute.
TEST_F(KalvexOnScreen, TheFixedPickOnALargeKey) {
    pickAll(1, 7);
    pickAll(9, 13);
    w->Command3D3->click();
    ASSERT_EQ(w->keys->List2->ListCount(), 531441);
    pickAll(1, 7);
    pickAll(9, 13);
    w->Grid1->userClick(8, 1);
    plat::DialogScript::reset();
    expectPaintedUnderTheHourglass("kalvex II", *w, w->keys->List2, overTheSortedOdds(),
                                   [&] { w->Command3D64->click(); });
    EXPECT_TRUE(plat::DialogScript::boxes().empty());
    EXPECT_EQ(w->keys->List2->ListCount(), 531441);
}

TEST_F(KalvexOnScreen, TheSaveOfTheLargestKey) {
    // no row over the largest odds, so that every row is written
    w->state.MaxOdds = 1e9f;
    pickAll(1, 7);
    pickAll(9, 15);
    w->Command3D3->click();
    ASSERT_EQ(w->keys->List2->ListCount(), 4782969);
    plat::DialogScript::reset();
    plat::DialogScript::queueFileName(folder.file(QStringLiteral("large.txt")));
    expectPaintedUnderTheHourglass("kalvex Kulcs ment", *w, w->keys->List2, overTheSortedOdds(),
                                   [&] { w->Command3D12->click(); });
    EXPECT_TRUE(folder.exists(QStringLiteral("large.txt")));
}

TEST_F(KalvexOnScreen, TheDeletionOfARowOfTheLargestKey) {
    pickAll(1, 7);
    pickAll(9, 15);
    w->Command3D3->click();
    ASSERT_EQ(w->keys->List2->ListCount(), 4782969);
    w->keys->List2->setListIndex(1000);
    w->keys->List2->setSelected(1000, true);
    expectPaintedUnderTheHourglass("kalvex Sor töröl", *w, w->keys->List2, overTheSortedOdds(),
                                   [&] { w->Command3D13->click(); });
    EXPECT_EQ(w->keys->List2->ListCount(), 4782968);
    EXPECT_EQ(w->keys->List1->ListCount(), 4782968);
}

}  // namespace

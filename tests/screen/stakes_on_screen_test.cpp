// The stake optimisation of kalvex and yieldtune ("Optimalizálás" and "A",
// the stake table into List1 and "opti.txt") and bankadd's load and save,
// watched on a real X screen: the list the step fills covered and uncovered
// again and again, the pointer over another part of the window, the
// hourglass from the click to the step's last work. Each on the largest key
// (4 782 969 rows) or, where that costs a Debug build a minute, on the full
// system of 13 or 12 events: seconds of the step's own CPU there.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "common/bench/full_system_key_file.h"
#include "common/numbers.h"
#include "kalvex/core/kalvex_window.h"
#include "keytransform/bankadd/bankadd_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/screen/screen_step.h"
#include "yieldtune/yieldtune_window.h"

namespace {

using testing_support::centreOf;
using testing_support::expectPaintedUnderTheHourglass;
using testing_support::fullSystemKeyFile;
using testing_support::largestKeyFile;

constexpr int kRows = bench_support::kFullSystemRows;
constexpr int kRows13 = kRows / 3;  // the full system of 13 events
constexpr int kRows12 = kRows / 9;

// Odds of 1.05 to 2.15 for the three picks of each of the 14 events, so
// that every row's stake fits "opti.txt" and the file is written.
float pickOdds(int event, int column) { return 1.05f + 0.05f * float((event * 7 + column * 3) % 23); }

class KalvexStakesOnScreen : public ::testing::Test {
protected:
    KalvexStakesOnScreen() {
        folder.copyDemo();
        w = std::make_unique<kalvex::KALVEX>(folder.path());
        EXPECT_TRUE(w->Form_Load());
    }
    // The full system of the first `events` events computed.
    void computed(int events, int rows) {
        for (int e = 1; e <= events; ++e)
            for (int k = 1; k <= 3; ++k) {
                const auto cell = std::size_t(kx::cellIndex(e, k));
                w->state.PickFlag[cell] = 1;
                w->state.Odds[cell] = pickOdds(e, k);
            }
        w->state.EventCount = events;
        w->state.CellCount = 3 * events;
        w->state.MaxOdds = 1e9f;
        w->keys->Check3D1->setChecked(true);
        w->Command3D3_Click();
        ASSERT_EQ(w->keys->List2->ListCount(), rows);
        w->Text4->setText(QStringLiteral("2"));
        plat::DialogScript::reset();
    }
    testing_support::AppFolder folder;
    std::unique_ptr<kalvex::KALVEX> w;
};

TEST_F(KalvexStakesOnScreen, TheOptimisationOfALargeKey) {
    computed(13, kRows13);
    expectPaintedUnderTheHourglass("kalvex Optimalizálás", *w, w->keys->List1, centreOf(w->keys->List2),
                                   [&] { w->Command3D23->click(); });
    EXPECT_TRUE(plat::DialogScript::boxes().empty());
    EXPECT_GE(w->keys->List1->ListCount(), kRows13);  // a line for every row
    EXPECT_TRUE(folder.exists(QStringLiteral("opti.txt")));
}

TEST_F(KalvexStakesOnScreen, TheAutomaticSearchOnALargeKey) {
    computed(12, kRows12);
    expectPaintedUnderTheHourglass("kalvex A", *w, w->keys->List1, centreOf(w->keys->List2),
                                   [&] { w->SSCommand2->click(); });
    EXPECT_GE(w->keys->List1->ListCount(), kRows12);  // a line for every row
    EXPECT_TRUE(folder.exists(QStringLiteral("opti.txt")));
}

// yieldtune's key list filled with the first `count` rows of the full system
// of 14 events, as its generators leave it.
class YieldtuneStakesOnScreen : public ::testing::Test {
protected:
    YieldtuneStakesOnScreen() {
        folder.copyDemo();
        w = std::make_unique<yieldtune::KALVEX>(folder.path());
    }
    void filled(int count) {
        w->state.MaxOdds = 1e9f;
        constexpr int kEvents = 14;
        std::vector<int> pick(kEvents, 0);
        std::vector<kx::KeyCell> cells(kEvents);
        w->keys->reserve(count, kEvents);
        {
            kx::KeyListAppender rows(w->keys->list);
            for (int r = 0; r < count; ++r) {
                float odds = 1;
                for (int e = 0; e < kEvents; ++e) {
                    cells[std::size_t(e)] = {qint16(e + 1), qint8(pick[std::size_t(e)] + 1)};
                    odds *= pickOdds(e + 1, pick[std::size_t(e)] + 1);
                }
                rows.add(cells, odds, false, false);
                for (int e = kEvents - 1; e >= 0 && ++pick[std::size_t(e)] == 3; --e) pick[std::size_t(e)] = 0;
            }
        }
        w->keys->refreshStatistics();
        w->Text4->setText(QStringLiteral("2"));
        plat::DialogScript::reset();
    }
    testing_support::AppFolder folder;
    std::unique_ptr<yieldtune::KALVEX> w;
};

TEST_F(YieldtuneStakesOnScreen, TheOptimisationOfTheLargestKey) {
    filled(kRows);
    expectPaintedUnderTheHourglass("yieldtune Optimalizálás", *w, w->keys->List1, centreOf(w->keys->List2),
                                   [&] { w->Command3D23->click(); });
    EXPECT_TRUE(plat::DialogScript::boxes().empty());
    EXPECT_GE(w->keys->List1->ListCount(), kRows);  // a line for every row
}

TEST_F(YieldtuneStakesOnScreen, TheAutomaticSearchOnALargeKey) {
    filled(kRows13);
    expectPaintedUnderTheHourglass("yieldtune A", *w, w->keys->List1, centreOf(w->keys->List2),
                                   [&] { w->SSCommand2->click(); });
    EXPECT_GE(w->keys->List1->ListCount(), kRows13);  // a line for every row
}

class BankaddOnScreen : public ::testing::Test {
protected:
    BankaddOnScreen() {
        folder.copyDemo();
        w = std::make_unique<bankadd::Form1>(folder.path());
        EXPECT_TRUE(w->Form_Load());
        plat::DialogScript::reset();
    }
    testing_support::AppFolder folder;
    std::unique_ptr<bankadd::Form1> w;
};

TEST_F(BankaddOnScreen, TheLoadOfALargeKey) {
    plat::DialogScript::queueFileName(fullSystemKeyFile(kRows13));
    expectPaintedUnderTheHourglass("bankadd Kulcs választás", *w, w->List1, centreOf(w->List2),
                                   [&] { w->Command3D4->click(); });
    EXPECT_EQ(w->rows1.count(), kRows13);
}

TEST_F(BankaddOnScreen, TheSaveOfTheLargestKey) {
    plat::DialogScript::queueFileName(largestKeyFile());
    w->Command3D4->click();
    ASSERT_EQ(w->rows1.count(), kRows);
    plat::DialogScript::queueFileName(folder.file(QStringLiteral("large.txt")));
    expectPaintedUnderTheHourglass("bankadd Kulcs mentés", *w, w->List1, centreOf(w->List2),
                                   [&] { w->Command3D3->click(); });
    EXPECT_TRUE(folder.exists(QStringLiteral("large.txt")));
}

}  // namespace

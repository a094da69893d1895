// The long steps of keymap and stakespread on the largest key (the
// full system of 14 events with three picks each, 4 782 969 rows), watched
// on a real X screen as the kalvex steps are: the list the step fills
// covered and uncovered again and again, the pointer over another part of
// the window, the hourglass from the click to the step's last work.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>

#include "common/bench/full_system_key_file.h"
#include "evaluation/keymap_window.h"
#include "evaluation/stakespread_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/screen/screen_step.h"

namespace {

using testing_support::centreOf;
using testing_support::expectPaintedUnderTheHourglass;
using testing_support::largestKeyFile;

TEST(KeymapOnScreen, TheLoadOfTheLargestKey) {
    testing_support::AppFolder folder;
    folder.copyDemo();
    keymap::Form1 w(folder.path());
    ASSERT_TRUE(w.Form_Load());
    const QString key = largestKeyFile();
    plat::DialogScript::reset();
    plat::DialogScript::queueFileName(key);
    expectPaintedUnderTheHourglass("keymap Kulcs betölt", w, w.Grid1, centreOf(w.List2),
                                   [&] { w.Command3D1->click(); });
    EXPECT_EQ(w.map().rowCount(), bench_support::kFullSystemRows);
}

// The demo folder with the demo's odds of the first 14 events not priced 0
// as the offer, so that the spreads run (the demo's own event 8 prices a
// fourth of the rows 0, which refuses every spread at once).
class StakespreadOnScreen : public ::testing::Test {
protected:
    StakespreadOnScreen() {
        folder.copyDemo();
        QStringList offer;
        const QStringList demoOffer = folder.lines(QStringLiteral("kalvex.txt")).value_or(QStringList());
        for (const QString& line : demoOffer)
            if (!line.trimmed().isEmpty() && !line.split(u' ').contains(QStringLiteral("0.00")) && offer.size() < 14)
                offer << line.trimmed();
        folder.write(QStringLiteral("kalvex.txt"), offer);
        w = std::make_unique<stakespread::Form1>(folder.path());
        EXPECT_TRUE(w->Form_Load());
        plat::DialogScript::reset();
    }
    void load() {
        plat::DialogScript::queueFileName(largestKeyFile());
        w->Command3D1->click();
        ASSERT_EQ(w->List1->ListCount(), bench_support::kFullSystemRows);
    }
    testing_support::AppFolder folder;
    std::unique_ptr<stakespread::Form1> w;
};

TEST_F(StakespreadOnScreen, TheLoadOfTheLargestKey) {
    const QString key = largestKeyFile();
    plat::DialogScript::queueFileName(key);
    expectPaintedUnderTheHourglass("stakespread Betölt", *w, w->List2, centreOf(w->List1),
                                   [&] { w->Command3D1->click(); });
    EXPECT_EQ(w->List1->ListCount(), bench_support::kFullSystemRows);
    EXPECT_EQ(w->List2->ListCount(), bench_support::kFullSystemRows);
}

TEST_F(StakespreadOnScreen, TheSpreadOnTheLargestKey) {
    load();
    w->Text1->setText(QStringLiteral("2"));
    expectPaintedUnderTheHourglass("stakespread Optimalizál", *w, w->List2, centreOf(w->List1),
                                   [&] { w->Command3D3->click(); });
    EXPECT_FALSE(w->Label6->text().isEmpty());
}

TEST_F(StakespreadOnScreen, TheAutomaticSpreadOnTheLargestKey) {
    load();
    expectPaintedUnderTheHourglass("stakespread Autómatikus", *w, w->List2, centreOf(w->List1),
                                   [&] { w->SSCommand1->click(); });
    EXPECT_FALSE(w->Label6->text().isEmpty());
}

TEST_F(StakespreadOnScreen, TheSaveOfTheLargestKey) {
    load();
    plat::DialogScript::queueFileName(folder.file(QStringLiteral("large.txt")));
    expectPaintedUnderTheHourglass("stakespread Kulcs ment", *w, w->List1, centreOf(w->List2),
                                   [&] { w->Command3D6->click(); });
    EXPECT_TRUE(folder.exists(QStringLiteral("large.txt")));
}

}  // namespace

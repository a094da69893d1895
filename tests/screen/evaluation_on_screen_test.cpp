// The long steps of keymap and stakespread, watched on a real X screen as
// the kalvex steps are: the list the step fills covered and uncovered again
// and again, the pointer over another part of the window, the hourglass from
// the click to the step's last work. Each on the largest key (the full
// system of 14 events with three picks each, 4 782 969 rows) or, where that
// costs a Debug build a minute, on the full system of 13 events: seconds of
// the step's own CPU there.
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
using testing_support::fullSystemKeyFile;

constexpr int kLargest = bench_support::kFullSystemRows;
constexpr int kRows13 = kLargest / 3;  // the full system of 13 events

TEST(KeymapOnScreen, TheLoadOfALargeKey) {
    testing_support::AppFolder folder;
    folder.copyDemo();
    keymap::Form1 w(folder.path());
    ASSERT_TRUE(w.Form_Load());
    const QString key = fullSystemKeyFile(kRows13);
    plat::DialogScript::reset();
    plat::DialogScript::queueFileName(key);
    expectPaintedUnderTheHourglass("keymap Kulcs betölt", w, w.Grid1, centreOf(w.List2),
                                   [&] { w.Command3D1->click(); });
    EXPECT_EQ(w.map().rowCount(), kRows13);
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
    void load(int rows) {
        plat::DialogScript::queueFileName(fullSystemKeyFile(rows));
        w->Command3D1->click();
        ASSERT_EQ(w->List1->ListCount(), rows);
    }
    testing_support::AppFolder folder;
    std::unique_ptr<stakespread::Form1> w;
};

TEST_F(StakespreadOnScreen, TheLoadOfALargeKey) {
    const QString key = fullSystemKeyFile(kRows13);
    plat::DialogScript::queueFileName(key);
    expectPaintedUnderTheHourglass("stakespread Betölt", *w, w->List2, centreOf(w->List1),
                                   [&] { w->Command3D1->click(); });
    EXPECT_EQ(w->List1->ListCount(), kRows13);
    EXPECT_EQ(w->List2->ListCount(), kRows13);
}

TEST_F(StakespreadOnScreen, TheSpreadOnTheLargestKey) {
    load(kLargest);
    w->Text1->setText(QStringLiteral("2"));
    expectPaintedUnderTheHourglass("stakespread Optimalizál", *w, w->List2, centreOf(w->List1),
                                   [&] { w->Command3D3->click(); });
    EXPECT_FALSE(w->Label6->text().isEmpty());
}

TEST_F(StakespreadOnScreen, TheAutomaticSpreadOnALargeKey) {
    load(kRows13);
    expectPaintedUnderTheHourglass("stakespread Autómatikus", *w, w->List2, centreOf(w->List1),
                                   [&] { w->SSCommand1->click(); });
    EXPECT_FALSE(w->Label6->text().isEmpty());
}

TEST_F(StakespreadOnScreen, TheSaveOfTheLargestKey) {
    load(kLargest);
    plat::DialogScript::queueFileName(folder.file(QStringLiteral("large.txt")));
    expectPaintedUnderTheHourglass("stakespread Kulcs ment", *w, w->List1, centreOf(w->List2),
                                   [&] { w->Command3D6->click(); });
    EXPECT_TRUE(folder.exists(QStringLiteral("large.txt")));
}

}  // namespace

// The pick exchanges (lotswaptype's and lotswapcol's "CSERÉL") and unfold's
// "Kibont" on large keys, on a real X screen: the list the step fills is
// covered and uncovered while the step runs and must be painted again before
// the step ends, and the hourglass stands from the press to the step's last
// work, the pointer resting on another part of the window. The keys are a
// third or half of the largest the steps take: seconds of each step's own
// CPU in a Debug build, where the largest cost minutes to write and load.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "common/bench/system_key_file.h"
#include "common/key_file.h"
#include "common/key_rows.h"
#include "keytransform/pickexchange/pick_exchange_window.h"
#include "keytransform/unfold/unfold_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/screen/screen_step.h"

namespace {

using testing_support::centreOf;
using testing_support::expectPaintedUnderTheHourglass;

constexpr int kLargest = 4782969;
constexpr int kThird = kLargest / 3;

class PickExchangeOnScreen : public ::testing::Test {
protected:
    // The window on the demo offer with the key loaded, the swap pick and
    // the replacement picks marked.
    std::unique_ptr<pickexchange::Form1> marked(bool type, const bench_support::SystemKey& key, int swapEvent,
                                                const std::vector<std::pair<int, int>>& replacements) {
        folder.copyDemo();
        auto w = std::make_unique<pickexchange::Form1>(
            type ? pickexchange::lotswaptypeVariant() : pickexchange::lotswapcolVariant(), folder.path());
        EXPECT_TRUE(w->Form_Load());
        plat::DialogScript::queueFileName(testing_support::systemKeyWrittenOnce(key));
        w->Command3D1->click();
        EXPECT_EQ(w->LoadedRows.count(), key.rows);
        w->Picture1_Click(0);
        w->Grid1->userClick(swapEvent, 1);
        w->Picture2_Click();
        for (const auto& [event, column] : replacements) w->Grid1->userClick(event, column);
        return w;
    }
    testing_support::AppFolder folder;
};

TEST_F(PickExchangeOnScreen, TheTypeExchangeOfALargeKey) {
    // events 2 to 14, each row three times, a third of the largest key;
    // 002:H for 001:H and 015:V
    const bench_support::SystemKey key{QStringLiteral("system_2_14_thrice_third.txt"), {}, 2, 13, kThird, 3};
    auto w = marked(true, key, 2, {{1, 1}, {15, 3}});
    expectPaintedUnderTheHourglass("lotswaptype CSERÉL", *w, w->List3, w->List1->geometry().center(),
                                   [&] { w->Command3D5->click(); });
    EXPECT_TRUE(plat::DialogScript::boxes().empty());
    EXPECT_EQ(w->List3->ListCount(), kThird);
    EXPECT_EQ(w->Label5->text(), QString::number(kThird));
}

TEST_F(PickExchangeOnScreen, TheColumnExchangeIntoALargeKey) {
    // 001:H, 002:H and the full system of events 3 to 14; 001:H for 001:D, H
    // and V: a third of the largest key
    const bench_support::SystemKey key{QStringLiteral("system_001H_2_14_ninth.txt"), QStringLiteral("001:H "), 2, 13,
                                       kLargest / 9};
    auto w = marked(false, key, 1, {{1, 1}, {1, 2}, {1, 3}});
    expectPaintedUnderTheHourglass("lotswapcol CSERÉL", *w, w->List3, w->List1->geometry().center(),
                                   [&] { w->Command3D5->click(); });
    EXPECT_TRUE(plat::DialogScript::boxes().empty());
    EXPECT_EQ(w->List3->ListCount(), kThird);
    EXPECT_EQ(w->Label5->text(), QString::number(kThird));
}

TEST(UnfoldOnScreen, TheBreakdownIntoALargeKey) {
    // 341 640 rows of 7 cells broken into their 2 391 480 sub-rows of 6
    constexpr int kRows = 341640;
    const QString path = testing_support::keyWrittenOnce(QStringLiteral("seven.txt"), [](const QString& part) {
        kx::KeyFileWriter writer(part);
        QRandomGenerator random(31);
        for (int r = 0; r < kRows; ++r) {
            QString row;
            for (int e = 0; e < 7; ++e)
                row += kx::pickCell(e * 3 + 1 + int(random.bounded(3)), kx::columnLetter(1 + int(random.bounded(3))));
            writer.addRow(row);
        }
        writer.commit();
    });
    testing_support::AppFolder folder;
    unfold::Form1 w(folder.path());
    plat::DialogScript::queueFileName(path);
    w.Command3D1->click();
    ASSERT_EQ(w.LoadedRows.count(), kRows);
    w.Option1[4]->setChecked(true);  // 6
    expectPaintedUnderTheHourglass("unfold Kibont", w, w.List2, w.List1->geometry().center(),
                                   [&] { w.Command3D2->click(); });
    EXPECT_TRUE(plat::DialogScript::boxes().empty());
    EXPECT_EQ(w.List2->ListCount(), kRows * 7);
    EXPECT_EQ(w.Label3->text(), QString::number(kRows * 7));
}

}  // namespace

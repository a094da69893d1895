// The pick exchanges (lotswaptype's and lotswapcol's "CSERÉL") and unfold's
// "Kibont" on the largest keys they take, on a real X screen: the list the
// step fills is covered and uncovered while the step runs and must be
// painted again before the step ends, and the hourglass stands from the
// press to the step's last work, the pointer resting on another part of the
// window.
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

// The key files go into the test's own folder.
class KeyFolder {
protected:
    KeyFolder() { qputenv("KALVEX_BENCH_DIR", QFile::encodeName(folder.path())); }
    ~KeyFolder() { qunsetenv("KALVEX_BENCH_DIR"); }
    testing_support::AppFolder folder;
};

class PickExchangeOnScreen : public ::testing::Test, protected KeyFolder {
protected:
    // The window on the demo offer with the key loaded, the swap pick and
    // the replacement picks marked.
    std::unique_ptr<pickexchange::Form1> marked(bool type, const bench_support::SystemKey& key, int swapEvent,
                                                const std::vector<std::pair<int, int>>& replacements) {
        folder.copyDemo();
        auto w = std::make_unique<pickexchange::Form1>(
            type ? pickexchange::lotswaptypeVariant() : pickexchange::lotswapcolVariant(), folder.path());
        EXPECT_TRUE(w->Form_Load());
        plat::DialogScript::queueFileName(bench_support::systemKeyFile(key));
        w->Command3D1->click();
        EXPECT_EQ(w->LoadedRows.count(), key.rows);
        w->Picture1_Click(0);
        w->Grid1->userClick(swapEvent, 1);
        w->Picture2_Click();
        for (const auto& [event, column] : replacements) w->Grid1->userClick(event, column);
        return w;
    }
};

TEST_F(PickExchangeOnScreen, TheTypeExchangeOfTheLargestKey) {
    // events 2 to 14, each row three times; 002:H for 001:H and 015:V
    const bench_support::SystemKey key{QStringLiteral("system_2_14_thrice.txt"), {}, 2, 13, kLargest, 3};
    auto w = marked(true, key, 2, {{1, 1}, {15, 3}});
    expectPaintedUnderTheHourglass("lotswaptype CSERÉL", *w, w->List3, w->List1->geometry().center(),
                                   [&] { w->Command3D5->click(); });
    EXPECT_TRUE(plat::DialogScript::boxes().empty());
    EXPECT_EQ(w->List3->ListCount(), kLargest);
    EXPECT_EQ(w->Label5->text(), QString::number(kLargest));
}

TEST_F(PickExchangeOnScreen, TheColumnExchangeOfTheLargestKey) {
    // 001:H and the full system of events 2 to 14; 001:H for 001:D, H and V
    const bench_support::SystemKey key{QStringLiteral("system_001H_2_14.txt"), QStringLiteral("001:H "), 2, 13,
                                       kLargest / 3};
    auto w = marked(false, key, 1, {{1, 1}, {1, 2}, {1, 3}});
    expectPaintedUnderTheHourglass("lotswapcol CSERÉL", *w, w->List3, w->List1->geometry().center(),
                                   [&] { w->Command3D5->click(); });
    EXPECT_TRUE(plat::DialogScript::boxes().empty());
    EXPECT_EQ(w->List3->ListCount(), kLargest);
    EXPECT_EQ(w->Label5->text(), QString::number(kLargest));
}

class UnfoldOnScreen : public ::testing::Test, protected KeyFolder {};

TEST_F(UnfoldOnScreen, TheBreakdownIntoTheLargestKey) {
    // 683 281 rows of 7 cells broken into their 4 782 967 sub-rows of 6
    constexpr int kRows = 683281;
    const QString path = folder.file(QStringLiteral("seven.txt"));
    {
        kx::KeyFileWriter writer(path);
        QRandomGenerator random(31);
        for (int r = 0; r < kRows; ++r) {
            QString row;
            for (int e = 0; e < 7; ++e)
                row += kx::pickCell(e * 3 + 1 + int(random.bounded(3)), kx::columnLetter(1 + int(random.bounded(3))));
            writer.addRow(row);
        }
        ASSERT_TRUE(writer.commit());
    }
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

// The last long steps of kalvex, yieldtune, bankadd and slipprint on a real
// X screen, each on a key as large as it takes to last seconds: covered and
// uncovered while the step runs, the window is painted again before the
// step ends, the hourglass stands from the step's first paint to its last
// and no stretch of a quarter second of the step's own work goes unpainted.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdio>
#include <memory>
#include <vector>

#include "common/key_file.h"
#include "common/key_rows.h"
#include "kalvex/core/kalvex_window.h"
#include "keytransform/bankadd/bankadd_window.h"
#include "platform/dialogs.h"
#include "slipprint/slipprint_window.h"
#include "tests/support/app_folder.h"
#include "tests/screen/screen_step.h"
#include "yieldtune/yieldtune_window.h"

namespace {

using testing_support::centreOf;
using testing_support::expectPaintedUnderTheHourglass;

// The full system of the events first to last, three picks each, as the
// key saves write it: its first `rows` rows.
QString writeFullSystemKey(const testing_support::AppFolder& folder, const QString& name, int first, int last,
                           int rows) {
    const QString path = folder.file(name);
    kx::KeyFileWriter writer(path);
    const int events = last - first + 1;
    std::vector<int> pick(std::size_t(events), 0);
    QString row(events * kx::kPickCellWidth, u' ');
    for (int r = 0; r < rows; ++r) {
        for (int e = 0; e < events; ++e) {
            const QString cell = kx::pickCell(first + e, kx::columnLetter(pick[std::size_t(e)] + 1));
            for (int k = 0; k < kx::kPickCellWidth; ++k) row[e * kx::kPickCellWidth + k] = cell[k];
        }
        writer.addRow(row);
        for (int e = events - 1; e >= 0 && ++pick[std::size_t(e)] == 3; --e) pick[std::size_t(e)] = 0;
    }
    writer.commit();
    return path;
}

// --- kalvex and yieldtune ---

class KalvexPaintsOnScreen : public ::testing::Test {
protected:
    KalvexPaintsOnScreen() {
        folder.copyDemo();
        w = std::make_unique<kalvex::KALVEX>(folder.path());
        EXPECT_TRUE(w->Form_Load());
        w->keys->Check3D1->setChecked(true);
    }
    // the full system of 12 events, 531 441 rows (the demo prices a pick of
    // event 8 at 0)
    void fullSystem() {
        for (int e = 1; e <= 13; ++e)
            for (int k = 1; k <= 3 && e != 8; ++k) w->Grid1->userClick(e, k);
        w->Command3D3->click();
        QCoreApplication::processEvents();
        plat::DialogScript::reset();
    }

    testing_support::AppFolder folder;
    std::unique_ptr<kalvex::KALVEX> w;
};

// "Totál" with no line selected: the row odds of every row summed
TEST_F(KalvexPaintsOnScreen, TheTotalOfALargeKey) {
    fullSystem();
    ASSERT_EQ(w->keys->List1->ListCount(), 531441);
    expectPaintedUnderTheHourglass("kalvex Totál", *w, w->keys->List1, centreOf(w->keys->List2),
                                   [&] { w->Command3D32->click(); });
    EXPECT_FALSE(w->keys->Label9->text().isEmpty());
}

// --- slipprint ---

class SlipprintPaintsOnScreen : public ::testing::Test {
protected:
    SlipprintPaintsOnScreen() {
        folder.copyDemo();
        w = std::make_unique<slipprint::Form1>(folder.path());
        EXPECT_TRUE(w->Form_Load());
        plat::DialogScript::reset();
    }
    void load(int rows) {
        plat::DialogScript::queueFileName(writeFullSystemKey(folder, QStringLiteral("large.txt"), 1, 14, rows));
        w->Command3D4->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(w->List1->ListCount(), rows);
    }
    testing_support::AppFolder folder;
    std::unique_ptr<slipprint::Form1> w;
};

// the largest key's take 40 s in a Debug build
TEST_F(SlipprintPaintsOnScreen, TheRowOddsOfALargeKey) {
    load(100000);
    expectPaintedUnderTheHourglass("slipprint odds számítás", *w, w->List2, centreOf(w->Command3D8),
                                   [&] { w->Command3D6->click(); });
    EXPECT_EQ(w->List2->ListCount(), 100000);
}

// --- bankadd ---

class BankaddPaintsOnScreen : public ::testing::Test {
protected:
    BankaddPaintsOnScreen() {
        folder.copyDemo();
        w = std::make_unique<bankadd::Form1>(folder.path());
        EXPECT_TRUE(w->Form_Load());
        plat::DialogScript::reset();
    }
    void load(int first, int last, int rows) {
        plat::DialogScript::queueFileName(writeFullSystemKey(folder, QStringLiteral("large.txt"), first, last, rows));
        w->Command3D4->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(w->rows1.count(), rows);
    }
    testing_support::AppFolder folder;
    std::unique_ptr<bankadd::Form1> w;
};

TEST_F(BankaddPaintsOnScreen, TheDistributionOfALargeKey) {
    load(1, 14, 4782969);
    expectPaintedUnderTheHourglass("bankadd Eloszlás I.", *w, w->List1, centreOf(w->List2),
                                   [&] { w->Command3D8->click(); });
    EXPECT_GT(w->List3->ListCount(), 2);
}

TEST_F(BankaddPaintsOnScreen, TheAdditionToALargeKey) {
    load(1, 13, 1594323);
    w->Text1->setText(QStringLiteral("14"));
    expectPaintedUnderTheHourglass("bankadd Hozzáadás", *w, w->List2, centreOf(w->List1),
                                   [&] { w->Command3D1->click(); });
    EXPECT_EQ(w->rows2.count(), 1594323);
}

}  // namespace

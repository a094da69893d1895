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
#include "platform/printer.h"
#include "slipprint/slipprint_window.h"
#include "tests/support/app_folder.h"
#include "tests/screen/screen_step.h"
#include "yieldtune/yieldtune_window.h"

namespace {

using testing_support::centreOf;
using testing_support::expectPaintedUnderTheHourglass;

const std::vector<int> kFourteenEvents{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

// Full systems (three picks each) of the given sets of events one after
// another, as the key saves write them: the first `rows` rows.
QString writeFullSystemKey(const testing_support::AppFolder& folder, const QString& name, int rows,
                           const std::vector<std::vector<int>>& systems = {kFourteenEvents}) {
    const QString path = folder.file(name);
    kx::KeyFileWriter writer(path);
    int written = 0;
    for (const std::vector<int>& events : systems) {
        const std::size_t n = events.size();
        std::vector<int> pick(n, 0);
        QString row(int(n) * kx::kPickCellWidth, u' ');
        bool more = true;
        while (more && written < rows) {
            for (std::size_t e = 0; e < n; ++e) {
                const QString cell = kx::pickCell(events[e], kx::columnLetter(pick[e] + 1));
                for (int k = 0; k < kx::kPickCellWidth; ++k) row[int(e) * kx::kPickCellWidth + k] = cell[k];
            }
            writer.addRow(row);
            ++written;
            std::size_t e = n;
            while (e > 0 && ++pick[e - 1] == 3) pick[--e] = 0;
            more = e > 0;
        }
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
    // and over every line selected
    const QString total = w->keys->Label9->text();
    w->keys->Label9->clear();
    w->keys->List1->selectOnly(0, w->keys->List1->ListCount() - 1);
    expectPaintedUnderTheHourglass("kalvex Totál, every line selected", *w, w->keys->List1,
                                   centreOf(w->keys->List2), [&] { w->Command3D32->click(); });
    EXPECT_EQ(w->keys->Label9->text(), total);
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
        plat::DialogScript::queueFileName(rows == bench_support::kFullSystemRows
                                              ? testing_support::largestKeyFile()
                                              : writeFullSystemKey(folder, QStringLiteral("large.txt"), rows));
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

// Slips of 20 000 rows of the largest key, to the scripted printer: the key
// is not copied for them, and the window paints between the slips.
TEST_F(SlipprintPaintsOnScreen, TheSlipsOfARangeOfTheLargestKey) {
    load(bench_support::kFullSystemRows);
    w->Check1[0]->setChecked(true);
    w->Text3->setText(QStringLiteral("1000001"));
    w->Text4->setText(QStringLiteral("1020000"));
    plat::PrinterScript::reset();
    plat::PrinterScript::setRecording(false);
    expectPaintedUnderTheHourglass("slipprint Nyomtatás tól-ig", *w, w->List1, centreOf(w->Command3D8),
                                   [&] { w->Command3D9->click(); });
    EXPECT_TRUE(plat::DialogScript::boxes().empty());
    plat::PrinterScript::reset();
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
    void load(const QString& key, int rows) {
        plat::DialogScript::queueFileName(key);
        w->Command3D4->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(w->rows1.count(), rows);
    }
    testing_support::AppFolder folder;
    std::unique_ptr<bankadd::Form1> w;
};

TEST_F(BankaddPaintsOnScreen, TheDistributionOfALargeKey) {
    load(testing_support::largestKeyFile(), bench_support::kFullSystemRows);
    expectPaintedUnderTheHourglass("bankadd Eloszlás I.", *w, w->List1, centreOf(w->List2),
                                   [&] { w->Command3D8->click(); });
    EXPECT_GT(w->List3->ListCount(), 2);
}

TEST_F(BankaddPaintsOnScreen, TheAdditionToALargeKey) {
    // three full systems of 13 events, event 14 in none of them
    const std::vector<std::vector<int>> systems{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
                                                {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15},
                                                {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15}};
    load(writeFullSystemKey(folder, QStringLiteral("large.txt"), bench_support::kFullSystemRows, systems),
         bench_support::kFullSystemRows);
    w->Text1->setText(QStringLiteral("14"));
    expectPaintedUnderTheHourglass("bankadd Hozzáadás", *w, w->List2, centreOf(w->List1),
                                   [&] { w->Command3D1->click(); });
    EXPECT_EQ(w->rows2.count(), bench_support::kFullSystemRows);
}

}  // namespace

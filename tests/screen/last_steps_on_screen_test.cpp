// The loads and steps of the key transformations, the checks and the
// evaluations that last longest on the largest keys they take, watched on a
// real X screen: the list the step fills covered and uncovered again and
// again, the pointer over another part of the window, the hourglass from the
// click to the step's last work, a paint at least every quarter second of
// the step's own work. Each key is as large as the judgement needs: the step
// lasts well over a quarter of a second of work in a Debug build.
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "evaluation/keyeval_window.h"
#include "guided/guidegen/guidegen_window.h"
#include "itemcheck/itemcheck_window.h"
#include "keytrim/keytrim_window.h"
#include "keytransform/pickexchange/pick_exchange_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/screen/screen_step.h"

namespace {

using testing_support::centreOf;
using testing_support::expectPaintedUnderTheHourglass;

// The key files go into the test's own folder.
class LastStepsOnScreen : public ::testing::Test {
protected:
    LastStepsOnScreen() {
        qputenv("KALVEX_BENCH_DIR", QFile::encodeName(folder.path()));
        plat::DialogScript::reset();
    }
    ~LastStepsOnScreen() override { qunsetenv("KALVEX_BENCH_DIR"); }
    testing_support::AppFolder folder;
};

// --- lotswaptype ---

// The full system of events first to first + events - 1, each row `repeat`
// times, as the key programs write it ("002:H 003:D ... " and CR LF).
QString writeSystemKey(const testing_support::AppFolder& folder, const QString& name, int first, int events,
                       int repeat) {
    const QString path = folder.file(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return path;
    std::vector<int> pick(std::size_t(events), 0);
    QByteArray line(events * 6 + 2, ' ');
    for (int e = 0; e < events; ++e) {
        const QByteArray serial = QByteArray::number(first + e).rightJustified(3, '0');
        line.replace(e * 6, 3, serial);
        line[e * 6 + 3] = ':';
    }
    line[events * 6] = '\r';
    line[events * 6 + 1] = '\n';
    QByteArray block;
    for (bool more = true; more;) {
        for (int e = 0; e < events; ++e) line[e * 6 + 4] = "HDV"[pick[std::size_t(e)]];
        for (int k = 0; k < repeat; ++k) block += line;
        if (block.size() > (1 << 20)) {
            f.write(block);
            block.clear();
        }
        int e = events - 1;
        for (; e >= 0 && ++pick[std::size_t(e)] == 3; --e) pick[std::size_t(e)] = 0;
        more = e >= 0;
    }
    f.write(block);
    return path;
}

// Events 2 to 13, each row three times: 1 594 323 rows, the file chosen in
// the next open dialog.
constexpr int kRows = 531441 * 3;
void chooseThriceKey(const testing_support::AppFolder& folder) {
    plat::DialogScript::queueFileName(writeSystemKey(folder, QStringLiteral("thrice.txt"), 2, 12, 3));
}

TEST_F(LastStepsOnScreen, LotswaptypeLoadsAKeyOfEveryRowThrice) {
    folder.copyDemo();
    pickexchange::Form1 w(pickexchange::lotswaptypeVariant(), folder.path());
    ASSERT_TRUE(w.Form_Load());
    chooseThriceKey(folder);
    expectPaintedUnderTheHourglass("lotswaptype Kulcs betölt", w, w.List1, centreOf(w.List3),
                                   [&] { w.Command3D1->click(); });
    EXPECT_TRUE(plat::DialogScript::boxes().empty());
    EXPECT_EQ(w.List1->ListCount(), kRows);
    EXPECT_EQ(w.Label4->text(), QString::number(kRows));
    EXPECT_EQ(w.List5->ListCount(), 12);
}

TEST_F(LastStepsOnScreen, LotswaptypeTakesBackTheNewKey) {
    folder.copyDemo();
    pickexchange::Form1 w(pickexchange::lotswaptypeVariant(), folder.path());
    ASSERT_TRUE(w.Form_Load());
    chooseThriceKey(folder);
    w.Command3D1->click();
    ASSERT_EQ(w.LoadedRows.count(), kRows);
    // 002:H for 001:H and 014:V
    w.Picture1_Click(0);
    w.Grid1->userClick(2, 1);
    w.Picture2_Click();
    w.Grid1->userClick(1, 1);
    w.Grid1->userClick(14, 3);
    w.Command3D5->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(w.NewRows.count(), kRows);
    expectPaintedUnderTheHourglass("lotswaptype VISSZA", w, w.List1, centreOf(w.List3),
                                   [&] { w.Command3D6->click(); });
    EXPECT_TRUE(plat::DialogScript::boxes().empty());
    EXPECT_EQ(w.List1->ListCount(), kRows);
    EXPECT_EQ(w.List3->ListCount(), 0);
    EXPECT_EQ(w.Label4->text(), QString::number(kRows));
}

// --- itemcheck ---

// A position key of `rows` rows of 14 fields over the positions 1 to 16,
// out of order: the k-th row is row r = k * 1000003 of the 4 782 969, which
// read in base 3 gives field i one of the positions i + 1 to i + 3.
QString writeSixteenPositionKey(const testing_support::AppFolder& folder, int rows) {
    const QString path = folder.file(QStringLiteral("sixteen.txt"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return path;
    constexpr int kFields = 14;
    QByteArray block;
    for (int r = 0; r < rows; ++r) {
        block += '"';
        const int row = int((std::int64_t(r) * 1000003) % 4782969);
        for (int i = 0, rest = row; i < kFields; ++i, rest /= 3) {
            const int position = 1 + i + rest % 3;
            block += QByteArray::number(position).rightJustified(3, '0') + ' ';
        }
        block += "\"\r\n";
        if (block.size() > (1 << 20)) {
            f.write(block);
            block.clear();
        }
    }
    f.write(block);
    return path;
}

TEST_F(LastStepsOnScreen, ItemcheckChecksSixteenPositions) {
    itemcheck::hibasak w(folder.path());
    ASSERT_TRUE(w.Form_Load());
    plat::DialogScript::queueFileName(writeSixteenPositionKey(folder, kRows));
    w.Command3D2->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(w.key().positionCount, 16);
    expectPaintedUnderTheHourglass("itemcheck 16", w, w.List1, centreOf(w.Command3D11),
                                   [&] { w.checkButtons.back()->click(); });
    EXPECT_FALSE(w.checkRunning());
    EXPECT_GT(w.List2->ListCount(), 0);
}

// --- keytrim ---

TEST_F(LastStepsOnScreen, KeytrimShowsTheDistributionOfALargeKey) {
    keytrim::hibasak w(folder.path());
    ASSERT_TRUE(w.Form_Load());
    plat::DialogScript::queueFileName(writeSixteenPositionKey(folder, kRows));
    w.Command3D23->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(w.List1->ListCount(), kRows);
    expectPaintedUnderTheHourglass("keytrim Eloszlás", w, w.List1, centreOf(w.Command3D2),
                                   [&] { w.Command3D12->click(); });
    EXPECT_TRUE(plat::DialogScript::boxes().empty());
    EXPECT_EQ(w.List2->ListCount(), 2 + 16);
}

// --- guidegen ---

// The guided key of every row of a base key of `events` events (3 to the
// events rows), each event standing for itself with H, D and V as its
// choices: the base key chosen, the leads typed in.
void chooseBaseKeyAndLeads(guidegen::Form1& w, const testing_support::AppFolder& folder, int events) {
    plat::DialogScript::queueFileName(writeSystemKey(folder, QStringLiteral("base.txt"), 1, events, 1));
    w.Command3D7->click();
    QCoreApplication::processEvents();
    for (int i = 0; i < events; ++i) {
        w.Text4[std::size_t(i)]->setText(QString::number(i + 1));
        w.Text1[std::size_t(i)]->setText(QStringLiteral("H"));
        w.Text2[std::size_t(i)]->setText(QStringLiteral("D"));
        w.Text3[std::size_t(i)]->setText(QStringLiteral("V"));
    }
}

TEST_F(LastStepsOnScreen, GuidegenSubstitutesTheLeadsIntoALargeBaseKey) {
    folder.copyDemo();
    guidegen::Form1 w(folder.path());
    ASSERT_TRUE(w.Form_Load());
    chooseBaseKeyAndLeads(w, folder, 13);
    ASSERT_EQ(w.List2->ListCount(), kRows);
    expectPaintedUnderTheHourglass("guidegen Behelyettesítés", w, w.List1, centreOf(w.List2),
                                   [&] { w.Command3D2->click(); });
    EXPECT_TRUE(plat::DialogScript::boxes().empty());
    EXPECT_EQ(w.List1->ListCount(), kRows);
}

// "Odds I." and "Odds II." of a guided key of 531 441 rows.
TEST_F(LastStepsOnScreen, GuidegenListsTheOddsOfALargeGuidedKey) {
    folder.copyDemo();
    guidegen::Form1 w(folder.path());
    ASSERT_TRUE(w.Form_Load());
    chooseBaseKeyAndLeads(w, folder, 12);
    w.Command3D2->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(w.List1->ListCount(), 531441);
    expectPaintedUnderTheHourglass("guidegen Odds I.", w, w.List3, centreOf(w.List2),
                                   [&] { w.Command3D10->click(); });
    EXPECT_EQ(w.List3->ListCount(), 531441);
    expectPaintedUnderTheHourglass("guidegen Odds II.", w, w.List3, centreOf(w.List2),
                                   [&] { w.Command3D12->click(); });
    EXPECT_EQ(w.List3->ListCount(), 531441);
}

// --- keyeval ---

// ("Vizsgál" goes over the same rows in a few tens of milliseconds.)
TEST_F(LastStepsOnScreen, KeyevalLoadsAKeyOfEveryRowThrice) {
    folder.copyDemo();
    keyeval::Form1 w(folder.path());
    ASSERT_TRUE(w.Form_Load());
    chooseThriceKey(folder);
    expectPaintedUnderTheHourglass("keyeval Kulcs megnyitás", w, w.List1, centreOf(w.List3),
                                   [&] { w.Command3D3->click(); });
    EXPECT_TRUE(plat::DialogScript::boxes().empty());
    EXPECT_EQ(w.List1->ListCount(), kRows);
}

}  // namespace

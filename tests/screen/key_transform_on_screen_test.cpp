// keymultiply's and bankextend's long steps on the largest key, on a real X
// screen: the list the step fills covered and uncovered while it runs, the
// pointer over another part of the window.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>

#include "common/bench/system_key_file.h"
#include "keytransform/bankextend/bankextend_window.h"
#include "keytransform/keymultiply/keymultiply_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/screen/screen_step.h"

namespace {

using testing_support::centreOf;
using testing_support::expectPaintedUnderTheHourglass;

constexpr int kLargest = 4782969;

// The key files are written into the test's own folder.
class KeyFilesInTheFolder : public ::testing::Test {
protected:
    KeyFilesInTheFolder() {
        folder.copyDemo();
        qputenv("KALVEX_BENCH_DIR", folder.path().toLocal8Bit());
    }
    ~KeyFilesInTheFolder() override { qunsetenv("KALVEX_BENCH_DIR"); }
    static QString keyFile(const char* name, int events, int rows) {
        return bench_support::systemKeyFile({QString::fromLatin1(name), {}, 1, events, rows});
    }
    static QString largestKey() { return keyFile("full_system_14.txt", 14, kLargest); }

    testing_support::AppFolder folder;
};

class KeymultiplyOnScreen : public KeyFilesInTheFolder {
protected:
    KeymultiplyOnScreen() : w(std::make_unique<keymultiply::Form1>(folder.path())) {}
    std::unique_ptr<keymultiply::Form1> w;
};

TEST_F(KeymultiplyOnScreen, TheUnionOfTheLargestKey) {
    plat::DialogScript::queueFileName(largestKey());
    w->Command3D1->click();
    ASSERT_EQ(w->KeyI.count(), kLargest);
    plat::DialogScript::reset();
    expectPaintedUnderTheHourglass("keymultiply Összeadás", *w, w->List3, w->List1->geometry().center(),
                                   [&] { w->Command3D6->click(); });
    EXPECT_TRUE(plat::DialogScript::boxes().empty());
    EXPECT_EQ(w->List3->ListCount(), kLargest);
    EXPECT_EQ(w->Label3->text(), QString::number(kLargest));
}

class BankextendOnScreen : public KeyFilesInTheFolder {
protected:
    BankextendOnScreen() : w(std::make_unique<bankextend::Form1>(folder.path())) { EXPECT_TRUE(w->Form_Load()); }
    void load(const QString& path) {
        plat::DialogScript::queueFileName(path);
        w->Command3D2->click();
    }
    QPoint overTheGrid() const { return w->Grid1->geometry().center(); }
    std::unique_ptr<bankextend::Form1> w;
};

TEST_F(BankextendOnScreen, TheLoadOfTheLargestKey) {
    const QString path = largestKey();
    plat::DialogScript::reset();
    plat::DialogScript::queueFileName(path);
    expectPaintedUnderTheHourglass("bankextend Betölt", *w, w->List1, overTheGrid(),
                                   [&] { w->Command3D2->click(); });
    EXPECT_TRUE(plat::DialogScript::boxes().empty());
    EXPECT_EQ(w->List1->ListCount(), kLargest);
}

TEST_F(BankextendOnScreen, TheFixesOnTheLargestKey) {
    load(largestKey());
    ASSERT_EQ(w->base.rows.count(), kLargest);
    w->Grid1->userClick(15, 1);
    plat::DialogScript::reset();
    expectPaintedUnderTheHourglass("bankextend Fixek hozzádása", *w, w->List2, overTheGrid(),
                                   [&] { w->SSCommand1->click(); });
    EXPECT_TRUE(plat::DialogScript::boxes().empty());
    EXPECT_EQ(w->List2->ListCount(), kLargest);
    EXPECT_EQ(w->List3->ListCount(), kLargest);
}

TEST_F(BankextendOnScreen, TheDoubleChanceToTheLargestKey) {
    // the double chance doubles the rows: half the largest key gives it
    load(keyFile("system_14_half.txt", 14, kLargest / 2));
    ASSERT_EQ(w->base.rows.count(), kLargest / 2);
    w->Grid1->userClick(15, 1);
    w->Grid1->userClick(15, 2);
    plat::DialogScript::reset();
    expectPaintedUnderTheHourglass("bankextend Fix kétesély", *w, w->List2, overTheGrid(),
                                   [&] { w->SSCommand3->click(); });
    EXPECT_TRUE(plat::DialogScript::boxes().empty());
    EXPECT_EQ(w->List2->ListCount(), kLargest / 2 * 2);
}

}  // namespace

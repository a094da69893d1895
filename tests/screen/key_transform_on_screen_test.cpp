// keymultiply's and bankextend's long steps on a real X screen: the list the
// step fills covered and uncovered while it runs, the pointer over another
// part of the window. On the largest key, or where a Debug build takes half
// a minute of it, on the full system of 13 events: seconds of the step's own
// CPU there.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>

#include "keytransform/bankextend/bankextend_window.h"
#include "keytransform/keymultiply/keymultiply_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"
#include "tests/screen/screen_step.h"

namespace {

using testing_support::centreOf;
using testing_support::expectPaintedUnderTheHourglass;

constexpr int kLargest = 4782969;
constexpr int kRows13 = kLargest / 3;  // the full system of 13 events

class KeyFilesInTheFolder : public ::testing::Test {
protected:
    KeyFilesInTheFolder() { folder.copyDemo(); }
    static QString keyFile(int rows) { return testing_support::fullSystemKeyFile(rows); }
    static QString largestKey() { return testing_support::largestKeyFile(); }

    testing_support::AppFolder folder;
};

class KeymultiplyOnScreen : public KeyFilesInTheFolder {
protected:
    KeymultiplyOnScreen() : w(std::make_unique<keymultiply::Form1>(folder.path())) {}
    std::unique_ptr<keymultiply::Form1> w;
};

TEST_F(KeymultiplyOnScreen, TheUnionOfALargeKey) {
    plat::DialogScript::queueFileName(keyFile(kRows13));
    w->Command3D1->click();
    ASSERT_EQ(w->KeyI.count(), kRows13);
    plat::DialogScript::reset();
    expectPaintedUnderTheHourglass("keymultiply Összeadás", *w, w->List3, w->List1->geometry().center(),
                                   [&] { w->Command3D6->click(); });
    EXPECT_TRUE(plat::DialogScript::boxes().empty());
    EXPECT_EQ(w->List3->ListCount(), kRows13);
    EXPECT_EQ(w->Label3->text(), QString::number(kRows13));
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

TEST_F(BankextendOnScreen, TheLoadOfALargeKey) {
    const QString path = keyFile(kRows13);
    plat::DialogScript::reset();
    plat::DialogScript::queueFileName(path);
    expectPaintedUnderTheHourglass("bankextend Betölt", *w, w->List1, overTheGrid(),
                                   [&] { w->Command3D2->click(); });
    EXPECT_TRUE(plat::DialogScript::boxes().empty());
    EXPECT_EQ(w->List1->ListCount(), kRows13);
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
    load(keyFile(kLargest / 2));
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

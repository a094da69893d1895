#include <gtest/gtest.h>

#include <QTest>

#include "common/ini_file.h"
#include "kalvex/core/kalvex_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"

using namespace kalvex;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {
struct KeyListWindow : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<KALVEX> w;
    KeyListWindow() {
        kx::SetSystemIniValue("intl", "sdecimal", ".");
        folder.writeOffer(5);
        folder.write("kalvex.txt", {"1.50 3.20 5.00", "2.00 0.00 3.00", "1.10 6.00 9.00", "1.20 4.00 8.00",
                                    "1.30 4.50 7.00"});
        folder.writePictures();
        w = std::make_unique<KALVEX>(folder.path());
        EXPECT_TRUE(w->Form_Load());
        DialogScript::reset();
    }
    ~KeyListWindow() override { kx::ResetSystemIniValues(); }
    void addRow(std::vector<KeyCell> cells, double odds) { w->keyListAddRow(cells, odds); }
};
}  // namespace

TEST_F(KeyListWindow, GeneratorRowsShowInTheThreeLists) {
    w->state.MaxOdds = 10;
    addRow({{1, 1}, {3, 2}}, 9.0);
    addRow({{2, 3}, {4, 1}}, 3.6);
    addRow({{1, 3}, {5, 3}}, 35.0);
    w->refreshKeyListStatistics();
    EXPECT_EQ(w->List2->items(), (QStringList{"001:H 003:D ", "002:V 004:H ", "* 001:V 005:V "}));
    EXPECT_EQ(w->List3->items(), (QStringList{"      9.00", "      3.60", "     35.00"}));
    EXPECT_EQ(w->List1->items(), (QStringList{"      3.60", "      9.00", "     35.00"}));
    EXPECT_EQ(w->Label6->text(), QStringLiteral("3"));
    EXPECT_EQ(w->Label7->text(), QStringLiteral("1.20"));
    EXPECT_EQ(w->Label5->text(), QStringLiteral("11.67"));
    w->Label9->setText("x");
    w->keyListClear();
    EXPECT_EQ(w->List1->ListCount() + w->List2->ListCount() + w->List3->ListCount(), 0);
    EXPECT_EQ(w->Label9->text(), QString());
}

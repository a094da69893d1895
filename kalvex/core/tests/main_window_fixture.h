#pragma once
// The main window over a small offer of five events, loaded, with every
// dialog scripted and the boxes of the load forgotten.
#include <gtest/gtest.h>

#include <memory>

#include "common/ini_file.h"
#include "kalvex/core/kalvex_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"

namespace kalvex_test {

struct MainWindow : ::testing::Test {
    testing_support::AppFolder folder;
    std::unique_ptr<kalvex::KALVEX> w;
    MainWindow() {
        kx::SetSystemIniValue("intl", "sdecimal", ".");
        folder.writeOffer(5);
        folder.write("kalvex.txt", {"1.50 3.20 5.00", "2.00 0.00 3.00", "1.10 6.00 9.00", "1.20 4.00 8.00",
                                    "1.30 4.50 7.00"});
        folder.writePictures();
        w = std::make_unique<kalvex::KALVEX>(folder.path());
        EXPECT_TRUE(w->Form_Load());
        plat::DialogScript::reset();
    }
    ~MainWindow() override { kx::ResetSystemIniValues(); }

    void addRow(std::vector<kx::KeyCell> cells, double odds) { w->keys->addRow(cells, odds, kx::overMaxOdds(odds, w->state.MaxOdds)); }
    void pick(int event, int column) { w->Grid1->userClick(event, column); }
    const std::vector<plat::ShownBox>& boxes() const { return plat::DialogScript::boxes(); }
    QString lastBox() const { return boxes().empty() ? QString() : boxes().back().text; }
};

}  // namespace kalvex_test

#include <gtest/gtest.h>

#include <QWidget>

#include "forms/odds_grid.h"
#include "tests/support/app_folder.h"
#include "tests/support/controls.h"

using testing_support::control;

namespace {

struct GridOfTwoEvents : ::testing::Test {
    testing_support::AppFolder folder;
    QWidget window;
    kx::OddsSheet sheet;
    std::unique_ptr<forms::OddsGrid> part;
    GridOfTwoEvents() {
        sheet.EventCount = 2;
        sheet.CellCount = 6;
        const float odds[] = {1.5f, 3.2f, 0.0f, 2.0f, 3.0f, 4.0f};
        for (int k = 1; k <= 6; ++k) sheet.Odds[std::size_t(k)] = odds[k - 1];
        part = std::make_unique<forms::OddsGrid>(&window, sheet, folder.path());
        part->Grid1->setRows(3);
        part->layOut();
        part->showOffer({QStringLiteral("00101"), QStringLiteral("00102")});
    }
};

}  // namespace

TEST_F(GridOfTwoEvents, AProgramsOwnClickRuleTakesThePlaceOfThePickToggle) {
    auto* grid = control<plat::Grid>(window, QStringLiteral("Grid1"));
    ASSERT_NE(grid, nullptr);
    int picksChanged = 0;
    QObject::connect(part.get(), &forms::OddsGrid::picksChanged, [&] { ++picksChanged; });

    // without a rule of its own a click toggles the pick and says so
    grid->userClick(1, 2);
    EXPECT_EQ(sheet.PickFlag[2], 1);
    EXPECT_EQ(control<plat::Label>(window, QStringLiteral("Label11"))->text(), QStringLiteral(" 1"));
    EXPECT_EQ(picksChanged, 1);

    std::vector<std::pair<int, int>> clicked;
    part->pickRule = [&](int event, int column) { clicked.emplace_back(event, column); };
    grid->userClick(2, 3);
    EXPECT_EQ(clicked, (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_EQ(sheet.PickFlag[6], 0);
    EXPECT_EQ(picksChanged, 1);
}

TEST_F(GridOfTwoEvents, TheModeSwitchTakesTheTypedOddsAndSaysSo) {
    int modeChanged = 0;
    QObject::connect(part.get(), &forms::OddsGrid::modeChanged, [&] { ++modeChanged; });
    part->selectOddsEntryMode();
    part->Grid1->setTextAt(2, 1, QStringLiteral("2.75"));
    part->Grid1->setTextAt(2, 2, QStringLiteral("x"));
    part->selectPickMode();
    EXPECT_FLOAT_EQ(sheet.Odds[4], 2.75f);
    EXPECT_EQ(sheet.Odds[5], 0.0f);
    EXPECT_EQ(part->Grid1->textAt(2, 2), QString());
    EXPECT_EQ(modeChanged, 2);
}

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "platform/grid.h"

using namespace plat;

namespace {
struct GridFixture : ::testing::Test {
    Grid grid;
    GridFixture() {
        grid.setRows(6);
        grid.setCols(4);
        grid.setFixedRows(1);
        grid.setFixedCols(1);
    }
};
}  // namespace

TEST_F(GridFixture, CodeMovesTheCurrentCellWithoutClickAndKeepsTheSelection) {
    QSignalSpy clicks(&grid, &Grid::Click);
    grid.setSelection(2, 1, 2, 3);
    grid.setRow(3);
    grid.setCol(2);
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.col(), 2);
    EXPECT_EQ(grid.selStartCol(), 1);
    EXPECT_EQ(grid.selEndCol(), 3);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(GridFixture, ClicksFollowTheOriginalSelectionRules) {
    QSignalSpy clicks(&grid, &Grid::Click);
    grid.userClick(2, 3);
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.col(), 3);
    EXPECT_EQ(grid.selStartCol(), 3);
    EXPECT_EQ(grid.selEndCol(), 3);
    grid.userClick(4, 0);  // a row header selects columns 1 to last
    EXPECT_EQ(grid.row(), 4);
    EXPECT_EQ(grid.selStartCol(), 1);
    EXPECT_EQ(grid.selEndCol(), 3);
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(GridFixture, CellsHoldTextAndOnePicture) {
    grid.setTextAt(0, 0, "Ssz.");
    grid.setTextAt(2, 0, "04711");
    grid.setTextAt(2, 1, "1.45");
    EXPECT_EQ(grid.textAt(2, 0), QStringLiteral("04711"));
    QPixmap pic(4, 4);
    pic.fill(Qt::red);
    grid.setPictureAt(2, 0, pic);
    grid.setPictureAt(2, 1, pic);
    EXPECT_TRUE(grid.hasPictureAt(2, 0));
    EXPECT_TRUE(grid.hasPictureAt(2, 1));
    grid.setPictureAt(2, 1, QPixmap());
    EXPECT_FALSE(grid.hasPictureAt(2, 1));
    EXPECT_EQ(grid.textAt(9, 9), QString());  // outside: nothing, no crash
    grid.setTextAt(9, 9, "x");
}

TEST_F(GridFixture, ArrowKeysMoveBeforeKeyUp) {
    grid.show();
    grid.userClick(2, 2);
    int rowAtKeyUp = 0;
    QObject::connect(&grid, &Grid::KeyUp, [&](int code) {
        if (code == 40) rowAtKeyUp = grid.row();
    });
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(rowAtKeyUp, 3);
}

TEST_F(GridFixture, TopRowIsKeptEvenBeforeTheGridIsShown) {
    grid.setTopRow(3);
    EXPECT_EQ(grid.topRow(), 3);
    grid.setTopRow(99);
    EXPECT_EQ(grid.topRow(), 5);
    grid.setTopRow(0);
    EXPECT_EQ(grid.topRow(), 1);
}

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "platform/grid.h"
#include "platform/ui.h"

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

// Moving the current cell from code changes no cell's look but its focus
// frame, which the view moves itself: the cells are told of nothing. A new
// selection range changes their colours, so a click or setSelection tells.
TEST_F(GridFixture, OnlyANewSelectionRangeIsToldToTheCells) {
    QSignalSpy data(grid.model(), &QAbstractItemModel::dataChanged);
    const auto highlighted = [&](int r, int c) {
        return grid.model()->index(r - 1, c - 1).data(Qt::BackgroundRole).isValid();
    };
    grid.setRow(3);
    grid.setCol(2);
    EXPECT_EQ(data.count(), 0);
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(2, 1));
    grid.setSelection(2, 1, 2, 3);
    EXPECT_EQ(data.count(), 1);
    EXPECT_TRUE(highlighted(2, 3));
    grid.setRow(4);
    EXPECT_EQ(data.count(), 1);
    EXPECT_EQ(grid.currentIndex(), grid.model()->index(3, 1));
    EXPECT_TRUE(highlighted(2, 1));  // the range stays as it was
    grid.userClick(4, 0);            // the row header selects the row
    EXPECT_EQ(data.count(), 2);
    EXPECT_TRUE(highlighted(4, 3));
    EXPECT_FALSE(highlighted(2, 3));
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

namespace {
// Cells of a grid that holds none itself: the row and column in every text,
// a picture in column 1 of odd rows.
struct NumberedCells : GridSource {
    QPixmap mark;
    NumberedCells() : mark(4, 4) { mark.fill(Qt::green); }
    QString text(int row, int col) const override { return QStringLiteral("%1,%2").arg(row).arg(col); }
    QPixmap picture(int row, int col) const override { return col == 1 && row % 2 == 1 ? mark : QPixmap(); }
};
}  // namespace

TEST(GridTwoFixedRows, AClickOnEitherHeaderRowSelectsTheColumnsDataRows) {
    Grid grid;
    grid.setRows(7);
    grid.setCols(4);
    grid.setFixedRows(2);
    grid.setFixedCols(1);
    grid.setTextAt(0, 0, "Ssz.");
    grid.setTextAt(1, 0, "Tipp");
    grid.setTextAt(1, 2, "D");
    EXPECT_EQ(grid.fixedRows(), 2);
    EXPECT_EQ(grid.textAt(1, 2), QStringLiteral("D"));
    QSignalSpy clicks(&grid, &Grid::Click);
    for (int headerRow : {0, 1}) {
        grid.userClick(headerRow, 2);
        EXPECT_EQ(grid.selStartRow(), 2);
        EXPECT_EQ(grid.selEndRow(), 6);
        EXPECT_EQ(grid.col(), 2);
        EXPECT_EQ(grid.clickedRow(), headerRow);
    }
    EXPECT_EQ(clicks.count(), 2);
    grid.setFixedRows(5);  // at most two
    EXPECT_EQ(grid.fixedRows(), 2);
}

TEST(GridTwoFixedRows, TheMouseOnTheLowerHeaderRowReachesTheClick) {
    Grid grid;
    grid.setRows(5);
    grid.setCols(3);
    grid.setFixedRows(2);
    grid.resize(300, 200);
    grid.show();
    QHeaderView* header = grid.horizontalHeader();
    ASSERT_GE(header->height(), 2 * twips(240));
    QSignalSpy clicks(&grid, &Grid::Click);
    const int x = header->sectionViewportPosition(1) + header->sectionSize(1) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() * 3 / 4));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(grid.clickedRow(), 1);
    EXPECT_EQ(grid.col(), 2);
    EXPECT_EQ(grid.selStartRow(), 2);
    EXPECT_EQ(grid.selEndRow(), 4);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 4));
    EXPECT_EQ(grid.clickedRow(), 0);
}

TEST(GridSource, ShowsTheSourcesCellsAndKeepsNoneOfItsOwn) {
    NumberedCells cells;
    Grid grid;
    grid.setSource(&cells);
    grid.setRows(300000);
    grid.setCols(43);
    grid.setFixedRows(2);
    EXPECT_EQ(grid.textAt(299999, 42), QStringLiteral("299999,42"));
    EXPECT_EQ(grid.textAt(300000, 0), QString());  // outside the grid
    EXPECT_TRUE(grid.hasPictureAt(3, 1));
    EXPECT_FALSE(grid.hasPictureAt(4, 1));
    grid.setTextAt(3, 1, "x");  // the source owns the cells
    EXPECT_EQ(grid.textAt(3, 1), QStringLiteral("3,1"));
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 0)).toString(), QStringLiteral("2,1"));
    EXPECT_EQ(grid.model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("2,0"));
}

// A cell's picture never costs it its text: the text keeps its width, the
// picture takes what is left beside it, smaller in a narrow column.
TEST(GridCellPlaces, TheTextStaysWholeAndThePictureFitsBesideIt) {
    struct Case {
        int cellWidth, textWidth;
        Qt::Alignment alignment;
        int pictureWidth;  // as drawn
    };
    const Case cases[] = {
        {40, 20, Qt::AlignHCenter, 14},  // room for both at full size
        {40, 27, Qt::AlignHCenter, 10},  // the picture drawn smaller
        {40, 37, Qt::AlignLeft, 0},      // no room left for it
        {40, 0, Qt::AlignRight, 14},     // a picture alone
    };
    for (const Case& c : cases) {
        const QRect cell(5, 10, c.cellWidth, 21);
        const CellPlaces places = cellPlaces(cell, QSize(14, 14), c.textWidth, c.alignment);
        SCOPED_TRACE(c.textWidth);
        EXPECT_EQ(places.text.width(), c.textWidth);
        EXPECT_EQ(places.picture.width(), c.pictureWidth);
        EXPECT_TRUE(cell.contains(places.text) || c.textWidth == 0);
        if (c.pictureWidth == 0) continue;
        EXPECT_EQ(places.picture.height(), places.picture.width());  // kept square
        EXPECT_TRUE(cell.contains(places.picture));
        EXPECT_FALSE(places.picture.intersects(places.text));
    }
}

namespace {
// The columns of a cell's drawing that hold dark (text) pixels.
int inkColumns(Grid& grid, int row, int col) {
    grid.resize(300, 120);
    grid.show();
    const QRect cell = grid.visualRect(grid.model()->index(row - 1, col - 1));
    const QImage image = grid.viewport()->grab(cell).toImage();
    int columns = 0;
    for (int x = 0; x < image.width(); ++x) {
        bool dark = false;
        for (int y = 0; y < image.height() && !dark; ++y) dark = qGray(image.pixel(x, y)) < 80;
        columns += dark;
    }
    return columns;
}
}  // namespace

TEST_F(GridFixture, AMarkedOddsCellDrawsItsWholeText) {
    grid.setColWidth(1, 600);
    grid.setRowHeight(1, 320);
    grid.setColAlignment(1, Qt::AlignCenter);
    grid.setTextAt(2, 1, QStringLiteral("12.50"));
    const int plain = inkColumns(grid, 2, 1);
    QPixmap mark(14, 14);
    mark.fill(QColor(255, 200, 200));  // light: no ink of its own
    grid.setPictureAt(2, 1, mark);
    // a text drawn at another place may round a column either way
    EXPECT_GE(inkColumns(grid, 2, 1), plain - 1);
}

// A batch leaves the cells as one setTextAt a cell does, and tells the views
// once for the data cells and once for each header, however many cells.
TEST(GridTextBatch, SetsTheCellsOfSingleSetsWithOneNoticeEach) {
    struct Set {
        int row, col;
        const char* text;
    };
    const Set sets[] = {{0, 0, "Ssz."}, {0, 2, "A"},  {3, 0, "003"}, {1, 1, "1"}, {4, 3, "x"},
                        {2, 2, "2"},    {9, 1, "out"}, {1, 7, "out"}, {4, 3, "y"}, {-1, 0, "out"}};
    Grid single, batched;
    for (Grid* g : {&single, &batched}) {
        g->setRows(6);
        g->setCols(4);
        g->setFixedRows(1);
        g->setFixedCols(1);
    }
    for (const Set& s : sets) single.setTextAt(s.row, s.col, QString::fromLatin1(s.text));
    QSignalSpy data(batched.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy headers(batched.model(), &QAbstractItemModel::headerDataChanged);
    {
        Grid::TextBatch batch(batched);
        for (const Set& s : sets) batch.setTextAt(s.row, s.col, QString::fromLatin1(s.text));
        EXPECT_EQ(data.count(), 0);  // nothing is told before the batch ends
    }
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(batched.textAt(r, c), single.textAt(r, c)) << r << ' ' << c;
    ASSERT_EQ(data.count(), 1);
    // the span of the data cells set: rows 1 to 4, columns 1 to 3
    const QModelIndex from = data[0][0].toModelIndex(), to = data[0][1].toModelIndex();
    EXPECT_EQ(std::pair(from.row(), from.column()), std::pair(0, 0));
    EXPECT_EQ(std::pair(to.row(), to.column()), std::pair(3, 2));
    EXPECT_EQ(headers.count(), 2);  // the column headings and the row headings
    { Grid::TextBatch none(batched); }
    EXPECT_EQ(data.count(), 1);  // an empty batch tells nothing
}

#pragma once
// A grid of text cells, each with at most one picture: fixed rows (0 to 2)
// and columns (0 or 1) drawn as headers, column widths and row heights in
// twips, alignments, a current cell and a selection range that code sets
// without running any click handler, and a top row.
//
// The grid holds its cells itself, or shows them from a GridSource: a map of
// hundreds of thousands of rows keeps its cells in a compact model of its own
// and the grid asks it only for the cells it paints.
//
// User clicks follow the original grid: a click on a cell makes it current
// and selects it; a click on a row header (fixed column) makes that row
// current and selects its columns 1 to last; a click on a column header
// selects that column's rows. The grid's own cursor keys move the current
// cell before KeyUp is reported.
#include <QAbstractTableModel>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QTableView>
#include <climits>
#include <vector>

class QLabel;

namespace plat {

class GridModel;
class GridHeader;

// Where a grid with a source reads every cell, fixed ones included.
class GridSource {
public:
    virtual ~GridSource() = default;
    virtual QString text(int row, int col) const = 0;
    // A null pixmap: the cell has no picture.
    virtual QPixmap picture(int row, int col) const = 0;
    // The text the cell is drawn with: a picture that shows its cell's text
    // itself (a mark drawn round an asterisk) may leave the text out.
    virtual QString shownText(int row, int col) const { return text(row, col); }
};

// Where a cell's picture and text stand in a cell: the text keeps its whole
// width and the picture takes the room left beside it, drawn smaller in a
// narrow column, so a mark never costs the cell its text. The pair is placed
// by the column's alignment. An empty picture rectangle: no room for it.
struct CellPlaces {
    QRect picture;
    QRect text;
};
CellPlaces cellPlaces(const QRect& cell, const QSize& picture, int textWidth, Qt::Alignment alignment);

class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);

    void setRows(int rows);
    int rows() const { return rows_; }
    void setCols(int cols);
    int cols() const { return cols_; }
    void setFixedRows(int n);  // 0 to 2
    int fixedRows() const { return fixedRows_; }
    void setFixedCols(int n);  // 0 or 1
    int fixedCols() const { return fixedCols_; }

    void setColWidth(int col, int twips);
    int colWidth(int col) const;
    void setRowHeight(int row, int twips);  // the same for every non-fixed row
    // A heading row of its own height (one fixed row), in which a heading
    // too wide for its column goes on at its blanks on a further line.
    void setHeadingHeight(int twips);
    bool headingsWrap() const { return headingHeight_ > 0; }
    void setColAlignment(int col, Qt::Alignment alignment);
    void setFixedAlignment(int col, Qt::Alignment alignment);

    // The current cell.
    int row() const { return row_; }
    int col() const { return col_; }
    void setRow(int row);  // the selection range stays as it is
    void setCol(int col);

    QString text() const { return textAt(row_, col_); }
    void setText(const QString& text) { setTextAt(row_, col_, text); }
    QString textAt(int row, int col) const;
    void setTextAt(int row, int col, const QString& text);
    // Many cells' texts in one go: the cells set through a batch are told to
    // the views once, when it ends, for the range they span (and once for
    // each header they touch), not once a cell. Cells outside the grid are
    // left out, as setTextAt leaves them.
    class TextBatch {
    public:
        explicit TextBatch(Grid& grid) : grid_(grid) {}
        TextBatch(const TextBatch&) = delete;
        TextBatch& operator=(const TextBatch&) = delete;
        ~TextBatch();
        void setTextAt(int row, int col, const QString& text);

    private:
        Grid& grid_;
        int r0_ = INT_MAX, c0_ = INT_MAX, r1_ = -1, c1_ = -1;
        bool corner_ = false;
    };

    bool hasPicture() const { return hasPictureAt(row_, col_); }
    void setPicture(const QPixmap& picture) { setPictureAt(row_, col_, picture); }
    void clearPicture() { setPictureAt(row_, col_, QPixmap()); }
    bool hasPictureAt(int row, int col) const;
    void setPictureAt(int row, int col, const QPixmap& picture);
    QPixmap pictureAt(int row, int col) const { return cellPicture(row, col); }
    // The text a cell is drawn with (a source may leave it out beside a
    // picture), its alignment and its column's width as shown, in pixels.
    QString shownTextAt(int row, int col) const;
    Qt::Alignment alignmentAt(int row, int col) const;
    int shownColWidth(int col) const;
    // The top left corner of a cell in the grid's own pixels while the grid
    // shows its first rows and columns, and the height of an event row: for
    // controls that stand beside the grid's rows or over its columns.
    QPoint cellOrigin(int row, int col) const;
    int shownRowHeight() const;

    // Cells from a source (nullptr: the grid's own cells). While a source is
    // set the grid keeps no cells, setTextAt and setPictureAt do nothing, and
    // the owner calls refresh() when the source's cells change.
    void setSource(const GridSource* source);
    const GridSource* source() const { return source_; }
    void refresh();

    int selStartRow() const { return selStartRow_; }
    int selEndRow() const { return selEndRow_; }
    int selStartCol() const { return selStartCol_; }
    int selEndCol() const { return selEndCol_; }
    void setSelection(int startRow, int startCol, int endRow, int endCol);

    int topRow() const;
    void setTopRow(int row);

    // What a user's click or double click does, for the mouse and for tests.
    void userClick(int row, int col);
    void userDoubleClick(int row, int col);
    // The cell the last user click was on (a fixed one included); -1 before any.
    int clickedRow() const { return clickedRow_; }
    int clickedCol() const { return clickedCol_; }

signals:
    void Click();
    void DblClick();
    void KeyPress(int& keyAscii);
    void KeyUp(int keyCode);
    void KeyDown(int keyCode);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Cell {
        QString text;
        QPixmap picture;
    };
    friend class GridModel;
    friend class GridHeader;
    Cell* cell(int row, int col);
    const Cell* cell(int row, int col) const;
    void rebuild();
    void showSelection();
    void cellChanged(int row, int col);
    QModelIndex toIndex(int row, int col) const;
    void placeCorner();
    QString cellText(int row, int col) const;
    QPixmap cellPicture(int row, int col) const;
    QString cornerText() const;

    GridModel* model_ = nullptr;
    GridHeader* header_ = nullptr;
    const GridSource* source_ = nullptr;
    int clickedRow_ = -1, clickedCol_ = -1;
    QLabel* corner_ = nullptr;
    std::vector<Cell> cells_;
    std::vector<int> colWidths_;  // twips
    std::vector<Qt::Alignment> colAlign_, fixedAlign_;
    int rowHeight_ = 240;
    int headingHeight_ = 0;  // twips; 0: as high as one line needs
    int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
    int row_ = 1, col_ = 1;
    int selStartRow_ = 1, selEndRow_ = 1, selStartCol_ = 1, selEndCol_ = 1;
    int topRow_ = 1;
    bool syncing_ = false;
    bool settingTop_ = false;
};

}  // namespace plat

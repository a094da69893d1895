#include "platform/grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>

#include "platform/keys.h"
#include "platform/ui.h"

namespace plat {

// The model shows the non-fixed cells as items and the fixed row and column
// as the view's headers, so the headers stay in place while the grid scrolls.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(Grid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : std::max(0, grid_->rows_ - grid_->fixedRows_);
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : std::max(0, grid_->cols_ - grid_->fixedCols_);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const int r = index.row() + grid_->fixedRows_;
        const int c = index.column() + grid_->fixedCols_;
        const Grid::Cell* cell = grid_->cell(r, c);
        if (!cell) return {};
        switch (role) {
            case Qt::DisplayRole: return cell->text;
            case Qt::DecorationRole: return cell->picture.isNull() ? QVariant() : QVariant(cell->picture);
            case Qt::TextAlignmentRole: return QVariant::fromValue(grid_->colAlign_[std::size_t(c)]);
            case Qt::BackgroundRole:
                if (inSelection(r, c)) return grid_->palette().brush(QPalette::Highlight);
                return {};
            case Qt::ForegroundRole:
                if (inSelection(r, c)) return grid_->palette().brush(QPalette::HighlightedText);
                return {};
            default: return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        const int r = orientation == Qt::Horizontal ? 0 : section + grid_->fixedRows_;
        const int c = orientation == Qt::Horizontal ? section + grid_->fixedCols_ : 0;
        const Grid::Cell* cell = grid_->cell(r, c);
        if (!cell) return {};
        switch (role) {
            case Qt::DisplayRole: return cell->text;
            case Qt::DecorationRole: return cell->picture.isNull() ? QVariant() : QVariant(cell->picture);
            case Qt::TextAlignmentRole: return QVariant::fromValue(grid_->fixedAlign_[std::size_t(c)]);
            default: return {};
        }
    }
    void reset() {
        beginResetModel();
        endResetModel();
    }
    void changed(int r, int c) {
        if (r < grid_->fixedRows_ && c >= grid_->fixedCols_) {
            emit headerDataChanged(Qt::Horizontal, c - grid_->fixedCols_, c - grid_->fixedCols_);
        } else if (c < grid_->fixedCols_ && r >= grid_->fixedRows_) {
            emit headerDataChanged(Qt::Vertical, r - grid_->fixedRows_, r - grid_->fixedRows_);
        } else if (r >= grid_->fixedRows_ && c >= grid_->fixedCols_) {
            const QModelIndex i = index(r - grid_->fixedRows_, c - grid_->fixedCols_);
            emit dataChanged(i, i);
        }
    }
    void allChanged() {
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

private:
    bool inSelection(int r, int c) const {
        const bool single = grid_->selStartRow_ == grid_->selEndRow_ && grid_->selStartCol_ == grid_->selEndCol_;
        if (single) return false;  // one cell: the focus frame marks it
        return r >= std::min(grid_->selStartRow_, grid_->selEndRow_) &&
               r <= std::max(grid_->selStartRow_, grid_->selEndRow_) &&
               c >= std::min(grid_->selStartCol_, grid_->selEndCol_) &&
               c <= std::max(grid_->selStartCol_, grid_->selEndCol_);
    }
    Grid* grid_;
};

Grid::Grid(QWidget* parent) : QTableView(parent) {
    model_ = new GridModel(this);
    setModel(model_);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    corner_ = new QLabel(this);
    corner_->setAlignment(Qt::AlignCenter);
    corner_->setAutoFillBackground(true);
    corner_->setBackgroundRole(QPalette::Button);

    connect(verticalHeader(), &QHeaderView::sectionPressed, this,
            [this](int section) { userClick(section + fixedRows_, 0); });
    connect(horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this](int section) { userClick(0, section + fixedCols_); });
    connect(verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { userDoubleClick(section + fixedRows_, 0); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!settingTop_) topRow_ = value + fixedRows_;
    });
    rebuild();
}

Grid::Cell* Grid::cell(int row, int col) {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return nullptr;
    const std::size_t i = std::size_t(row) * std::size_t(cols_) + std::size_t(col);
    return i < cells_.size() ? &cells_[i] : nullptr;
}

const Grid::Cell* Grid::cell(int row, int col) const {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return nullptr;
    const std::size_t i = std::size_t(row) * std::size_t(cols_) + std::size_t(col);
    return i < cells_.size() ? &cells_[i] : nullptr;
}

void Grid::rebuild() {
    std::vector<Cell> old = std::move(cells_);
    const int oldCols = colWidths_.empty() ? cols_ : int(colWidths_.size());
    const int oldRows = oldCols > 0 ? int(old.size()) / oldCols : 0;
    cells_.assign(std::size_t(rows_) * std::size_t(cols_), Cell{});
    for (int r = 0; r < std::min(rows_, oldRows); ++r)
        for (int c = 0; c < std::min(cols_, oldCols); ++c)
            cells_[std::size_t(r * cols_ + c)] = std::move(old[std::size_t(r * oldCols + c)]);
    colWidths_.resize(std::size_t(cols_), 1000);
    colAlign_.resize(std::size_t(cols_), Qt::AlignLeft | Qt::AlignVCenter);
    fixedAlign_.resize(std::size_t(cols_), Qt::AlignLeft | Qt::AlignVCenter);
    model_->reset();
    horizontalHeader()->setVisible(fixedRows_ > 0);
    verticalHeader()->setVisible(fixedCols_ > 0);
    for (int c = fixedCols_; c < cols_; ++c) setColumnWidth(c - fixedCols_, twips(colWidths_[std::size_t(c)]));
    if (fixedCols_ > 0) verticalHeader()->setFixedWidth(twips(colWidths_[0]));
    verticalHeader()->setDefaultSectionSize(twips(rowHeight_));
    row_ = std::clamp(row_, 0, std::max(0, rows_ - 1));
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, rows_ - 1));
    col_ = std::clamp(col_, 0, std::max(0, cols_ - 1));
    corner_->setText(fixedRows_ > 0 && fixedCols_ > 0 ? cell(0, 0)->text : QString());
    placeCorner();
}

void Grid::setRows(int rows) {
    rows_ = std::max(rows, fixedRows_);
    rebuild();
}

void Grid::setCols(int cols) {
    cols_ = std::max(cols, fixedCols_);
    rebuild();
}

void Grid::setFixedRows(int n) {
    fixedRows_ = std::clamp(n, 0, 1);
    rebuild();
}

void Grid::setFixedCols(int n) {
    fixedCols_ = std::clamp(n, 0, 1);
    rebuild();
}

void Grid::setColWidth(int col, int tw) {
    if (col < 0 || col >= cols_) return;
    colWidths_[std::size_t(col)] = tw;
    if (col < fixedCols_) {
        verticalHeader()->setFixedWidth(twips(tw));
        placeCorner();
    } else {
        setColumnWidth(col - fixedCols_, twips(tw));
    }
}

int Grid::colWidth(int col) const { return col >= 0 && col < cols_ ? colWidths_[std::size_t(col)] : 0; }

void Grid::setRowHeight(int /*row*/, int tw) {
    rowHeight_ = tw;
    verticalHeader()->setDefaultSectionSize(twips(tw));
}

void Grid::setColAlignment(int col, Qt::Alignment alignment) {
    if (col < 0 || col >= cols_) return;
    colAlign_[std::size_t(col)] = alignment | Qt::AlignVCenter;
    model_->allChanged();
}

void Grid::setFixedAlignment(int col, Qt::Alignment alignment) {
    if (col < 0 || col >= cols_) return;
    fixedAlign_[std::size_t(col)] = alignment | Qt::AlignVCenter;
    corner_->setAlignment(fixedAlign_[0]);
}

QModelIndex Grid::toIndex(int row, int col) const {
    return model_->index(row - fixedRows_, col - fixedCols_);
}

void Grid::showSelection() {
    syncing_ = true;
    const QModelIndex index = toIndex(row_, std::max(col_, fixedCols_));
    if (index.isValid()) selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    syncing_ = false;
    model_->allChanged();
}

// Setting the current cell from code leaves the selection range as it is;
// handlers that want the selection on the new cell set it themselves.
void Grid::setRow(int row) {
    if (row < 0 || row >= rows_) return;
    row_ = row;
    showSelection();
}

void Grid::setCol(int col) {
    if (col < 0 || col >= cols_) return;
    col_ = col;
    showSelection();
}

QString Grid::textAt(int row, int col) const {
    const Cell* c = cell(row, col);
    return c ? c->text : QString();
}

void Grid::setTextAt(int row, int col, const QString& text) {
    Cell* c = cell(row, col);
    if (!c) return;
    c->text = text;
    if (row == 0 && col == 0) corner_->setText(text);
    model_->changed(row, col);
}

bool Grid::hasPictureAt(int row, int col) const {
    const Cell* c = cell(row, col);
    return c && !c->picture.isNull();
}

void Grid::setPictureAt(int row, int col, const QPixmap& picture) {
    Cell* c = cell(row, col);
    if (!c) return;
    c->picture = picture;
    model_->changed(row, col);
}

void Grid::setSelection(int startRow, int startCol, int endRow, int endCol) {
    selStartRow_ = startRow;
    selStartCol_ = startCol;
    selEndRow_ = endRow;
    selEndCol_ = endCol;
    model_->allChanged();
}

int Grid::topRow() const { return topRow_; }

// The top row is kept as a value of its own: a grid that is not shown yet has
// no scroll range, yet the handlers count on the row they set.
void Grid::setTopRow(int row) {
    topRow_ = std::clamp(row, fixedRows_, std::max(fixedRows_, rows_ - 1));
    settingTop_ = true;
    verticalScrollBar()->setValue(topRow_ - fixedRows_);
    settingTop_ = false;
}

void Grid::userClick(int row, int col) {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return;
    if (col < fixedCols_ && row >= fixedRows_) {
        row_ = row;
        col_ = fixedCols_;
        selStartRow_ = selEndRow_ = row;
        selStartCol_ = fixedCols_;
        selEndCol_ = cols_ - 1;
    } else if (row < fixedRows_ && col >= fixedCols_) {
        row_ = fixedRows_;
        col_ = col;
        selStartRow_ = fixedRows_;
        selEndRow_ = rows_ - 1;
        selStartCol_ = selEndCol_ = col;
    } else if (row < fixedRows_ || col < fixedCols_) {
        row_ = fixedRows_;
        col_ = fixedCols_;
        selStartRow_ = fixedRows_;
        selEndRow_ = rows_ - 1;
        selStartCol_ = fixedCols_;
        selEndCol_ = cols_ - 1;
    } else {
        row_ = row;
        col_ = col;
        selStartRow_ = selEndRow_ = row;
        selStartCol_ = selEndCol_ = col;
    }
    showSelection();
    emit Click();
}

void Grid::userDoubleClick(int row, int col) {
    if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return;
    emit DblClick();
}

void Grid::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid()) return;
    userClick(index.row() + fixedRows_, index.column() + fixedCols_);
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid()) return;
    userDoubleClick(index.row() + fixedRows_, index.column() + fixedCols_);
}

void Grid::keyPressEvent(QKeyEvent* event) {
    emit KeyDown(virtualKey(*event));
    int ascii = keyAscii(*event);
    if (ascii != 0) emit KeyPress(ascii);
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            QTableView::keyPressEvent(event);
            break;
        default:
            event->accept();
    }
}

void Grid::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;
    emit KeyUp(virtualKey(*event));
}

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid()) return;
    // the grid's own cursor movement
    row_ = current.row() + fixedRows_;
    col_ = current.column() + fixedCols_;
    selStartRow_ = selEndRow_ = row_;
    selStartCol_ = selEndCol_ = col_;
    model_->allChanged();
}

void Grid::placeCorner() {
    const bool show = fixedRows_ > 0 && fixedCols_ > 0;
    corner_->setVisible(show);
    if (!show) return;
    const int fw = frameWidth();
    corner_->setGeometry(fw, fw, verticalHeader()->width(), horizontalHeader()->height());
    corner_->raise();
}

void Grid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeCorner();
}

}  // namespace plat

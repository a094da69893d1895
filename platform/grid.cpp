#include "platform/grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <array>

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
        if (r >= grid_->rows_ || c >= grid_->cols_) return {};
        switch (role) {
            case Qt::DisplayRole: return grid_->source_ ? grid_->source_->shownText(r, c) : grid_->cellText(r, c);
            case Qt::DecorationRole: return picture(r, c);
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
        if (r >= grid_->rows_ || c >= grid_->cols_) return {};
        switch (role) {
            case Qt::DisplayRole: return grid_->cellText(r, c);
            case Qt::DecorationRole: return picture(r, c);
            case Qt::TextAlignmentRole:
                if (orientation == Qt::Horizontal && grid_->headingHeight_ > 0)
                    return QVariant::fromValue(grid_->fixedAlign_[std::size_t(c)] | Qt::TextWordWrap);
                return QVariant::fromValue(grid_->fixedAlign_[std::size_t(c)]);
            default: return {};
        }
    }
    void reset() {
        beginResetModel();
        endResetModel();
    }
    // The cells of rows r0..r1 and columns c0..c1 of the grid (fixed ones
    // included) changed: one notice for the data cells among them and one
    // for each header's part.
    void rangeChanged(int r0, int c0, int r1, int c1) {
        const int fr = grid_->fixedRows_, fc = grid_->fixedCols_;
        if (r0 < fr && c1 >= fc)
            emit headerDataChanged(Qt::Horizontal, std::max(c0, fc) - fc, c1 - fc);
        if (c0 < fc && r1 >= fr)
            emit headerDataChanged(Qt::Vertical, std::max(r0, fr) - fr, r1 - fr);
        if (r1 >= fr && c1 >= fc)
            emit dataChanged(index(std::max(r0, fr) - fr, std::max(c0, fc) - fc), index(r1 - fr, c1 - fc));
    }
    void changed(int r, int c) { rangeChanged(r, c, r, c); }
    void allChanged() {
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

private:
    QVariant picture(int r, int c) const {
        const QPixmap p = grid_->cellPicture(r, c);
        return p.isNull() ? QVariant() : QVariant(p);
    }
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

// The column headers: with two fixed rows each section is drawn as two cells
// one above the other, and a press tells which of them was hit. With one
// fixed row the header is the view's ordinary one.
class GridHeader : public QHeaderView {
public:
    explicit GridHeader(Grid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {}

    int pressedRow() const { return pressedRow_; }

    QSize sizeHint() const override {
        QSize size = QHeaderView::sizeHint();
        if (grid_->fixedRows_ > 1) size.setHeight(grid_->fixedRows_ * twips(grid_->rowHeight_));
        else if (grid_->headingHeight_ > 0) size.setHeight(twips(grid_->headingHeight_));
        return size;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        const int rows = grid_->fixedRows_;
        if (rows <= 1) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        const int col = logicalIndex + grid_->fixedCols_;
        for (int r = 0; r < rows; ++r) {
            QStyleOptionHeader opt;
            initStyleOption(&opt);
            opt.rect = QRect(rect.left(), rect.top() + rect.height() * r / rows, rect.width(),
                             rect.height() * (r + 1) / rows - rect.height() * r / rows);
            opt.section = logicalIndex;
            opt.text = grid_->cellText(r, col);
            const QPixmap picture = grid_->cellPicture(r, col);
            if (!picture.isNull()) opt.icon = QIcon(picture);
            opt.iconAlignment = Qt::AlignCenter;
            opt.textAlignment = grid_->fixedAlign_[std::size_t(col)];
            opt.position = QStyleOptionHeader::Middle;
            painter->save();
            style()->drawControl(QStyle::CE_Header, &opt, painter, this);
            painter->restore();
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        const int rows = std::max(1, grid_->fixedRows_);
        pressedRow_ = std::clamp(int(event->position().y()) * rows / std::max(1, height()), 0, rows - 1);
        QHeaderView::mousePressEvent(event);
    }

private:
    Grid* grid_;
    int pressedRow_ = 0;
};

CellPlaces cellPlaces(const QRect& cell, const QSize& picture, int textWidth, Qt::Alignment alignment) {
    // a pixel of air at both ends and between the picture and the text
    constexpr int kAir = 1;
    const QRect inner = cell.adjusted(kAir, 0, -kAir, 0);
    const int text = std::min(std::max(textWidth, 0), inner.width());
    const int gap = text > 0 ? kAir : 0;
    int width = std::clamp(inner.width() - text - gap, 0, picture.width());
    int height = picture.width() > 0 ? picture.height() * width / picture.width() : 0;
    if (height > cell.height()) {
        width = width * cell.height() / height;
        height = cell.height();
    }
    const int used = width + (width > 0 ? gap : 0) + text;
    int left = inner.left();
    if (alignment & Qt::AlignHCenter) left += (inner.width() - used) / 2;
    else if (alignment & Qt::AlignRight) left += inner.width() - used;
    CellPlaces places;
    if (width > 0) places.picture = QRect(left, cell.top() + (cell.height() - height) / 2, width, height);
    const int textLeft = width > 0 ? left + width + gap : left;
    places.text = QRect(textLeft, cell.top(), text, cell.height());
    return places;
}

// A cell with a picture is drawn by cellPlaces: the item view's own layout
// would put the picture at full size first and cut the text short.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QVariant decoration = index.data(Qt::DecorationRole);
        if (!decoration.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QPixmap picture = decoration.value<QPixmap>();
        const QString text = opt.text;
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        opt.text.clear();
        opt.icon = QIcon();
        opt.features &= ~QStyleOptionViewItem::HasDecoration;
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        const CellPlaces places =
            cellPlaces(opt.rect, picture.size(), opt.fontMetrics.horizontalAdvance(text), opt.displayAlignment);
        painter->save();
        if (!places.picture.isEmpty()) {
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawPixmap(places.picture, picture);
        }
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(QPalette::Text));
        painter->drawText(places.text, int(Qt::AlignVCenter | Qt::AlignLeft) | Qt::TextSingleLine, text);
        painter->restore();
    }
};

Grid::Grid(QWidget* parent) : QTableView(parent) {
    model_ = new GridModel(this);
    setModel(model_);
    setItemDelegate(new GridDelegate(this));
    header_ = new GridHeader(this);
    header_->setSectionsClickable(true);
    setHorizontalHeader(header_);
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
            [this](int section) { userClick(header_->pressedRow(), section + fixedCols_); });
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
    if (source_) {
        cells_.clear();
        cells_.shrink_to_fit();
    } else {
        std::vector<Cell> old = std::move(cells_);
        const int oldCols = colWidths_.empty() ? cols_ : int(colWidths_.size());
        const int oldRows = oldCols > 0 ? int(old.size()) / oldCols : 0;
        cells_.assign(std::size_t(rows_) * std::size_t(cols_), Cell{});
        for (int r = 0; r < std::min(rows_, oldRows); ++r)
            for (int c = 0; c < std::min(cols_, oldCols); ++c)
                cells_[std::size_t(r * cols_ + c)] = std::move(old[std::size_t(r * oldCols + c)]);
    }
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
    corner_->setText(cornerText());
    header_->updateGeometry();
    updateGeometries();
    placeCorner();
}

QString Grid::cellText(int row, int col) const {
    if (source_) return row >= 0 && col >= 0 && row < rows_ && col < cols_ ? source_->text(row, col) : QString();
    const Cell* c = cell(row, col);
    return c ? c->text : QString();
}

QPixmap Grid::cellPicture(int row, int col) const {
    if (source_) return row >= 0 && col >= 0 && row < rows_ && col < cols_ ? source_->picture(row, col) : QPixmap();
    const Cell* c = cell(row, col);
    return c ? c->picture : QPixmap();
}

// The corner shows column 0 of every fixed row, one above the other.
QString Grid::cornerText() const {
    if (fixedRows_ == 0 || fixedCols_ == 0) return {};
    QStringList lines;
    for (int r = 0; r < fixedRows_; ++r) lines.append(cellText(r, 0));
    return lines.join(u'\n');
}

void Grid::setSource(const GridSource* source) {
    source_ = source;
    rebuild();
}

void Grid::refresh() {
    corner_->setText(cornerText());
    viewport()->update();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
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
    fixedRows_ = std::clamp(n, 0, 2);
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

void Grid::setHeadingHeight(int tw) {
    headingHeight_ = tw;
    // cut short, a heading could not go on on its next line
    horizontalHeader()->setTextElideMode(tw > 0 ? Qt::ElideNone : Qt::ElideRight);
    header_->updateGeometry();
    updateGeometries();
    placeCorner();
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
    // no cell's look hangs on the current cell beyond its focus frame, which
    // the view moves itself: the cells are told only when the range changes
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

QString Grid::textAt(int row, int col) const { return cellText(row, col); }

namespace {

// One Latin-1 letter after another, each followed by a null.
constexpr std::array<char16_t, 512> kLetters = [] {
    std::array<char16_t, 512> letters{};
    for (std::size_t i = 0; i < 256; ++i) letters[2 * i] = char16_t(i);
    return letters;
}();

// What a cell keeps of its text. A cell of one Latin-1 letter (a tip, a
// mark: most cells of a big table) shares static text, so a table of
// thousands of such cells is read, compared and let go without touching a
// string on the heap for each.
QString stored(const QString& text) {
    if (text.size() != 1 || text.front().unicode() > 0xff) return text;
    return QString::fromRawData(reinterpret_cast<const QChar*>(&kLetters[2 * std::size_t(text.front().unicode())]), 1);
}

}  // namespace

void Grid::setTextAt(int row, int col, const QString& text) {
    Cell* c = cell(row, col);
    if (!c) return;
    c->text = stored(text);
    if (row < fixedRows_ && col == 0) corner_->setText(cornerText());
    model_->changed(row, col);
}

void Grid::TextBatch::setTextAt(int row, int col, const QString& text) {
    Cell* c = grid_.cell(row, col);
    if (!c) return;
    c->text = stored(text);
    corner_ = corner_ || (row < grid_.fixedRows_ && col == 0);
    r0_ = std::min(r0_, row);
    r1_ = std::max(r1_, row);
    c0_ = std::min(c0_, col);
    c1_ = std::max(c1_, col);
}

Grid::TextBatch::~TextBatch() {
    if (r1_ < 0) return;
    if (corner_) grid_.corner_->setText(grid_.cornerText());
    grid_.model_->rangeChanged(r0_, c0_, r1_, c1_);
}

bool Grid::hasPictureAt(int row, int col) const { return !cellPicture(row, col).isNull(); }

QString Grid::shownTextAt(int row, int col) const {
    if (source_ && row >= fixedRows_ && col >= fixedCols_ && row < rows_ && col < cols_)
        return source_->shownText(row, col);
    return cellText(row, col);
}

Qt::Alignment Grid::alignmentAt(int row, int col) const {
    if (col < 0 || col >= cols_) return {};
    return row < fixedRows_ || col < fixedCols_ ? fixedAlign_[std::size_t(col)] : colAlign_[std::size_t(col)];
}

QPoint Grid::cellOrigin(int row, int col) const {
    // the view gives its headers their size hints (QTableView::updateGeometries)
    const QHeaderView* top = horizontalHeader();
    const QHeaderView* side = verticalHeader();
    const int headerHeight =
        top->isHidden() ? 0 : std::min(std::max(top->minimumHeight(), top->sizeHint().height()), top->maximumHeight());
    const int headerWidth =
        side->isHidden() ? 0 : std::min(std::max(side->minimumWidth(), side->sizeHint().width()), side->maximumWidth());
    int x = frameWidth(), y = frameWidth();
    if (col >= fixedCols_) {
        x += headerWidth;
        for (int c = fixedCols_; c < std::min(col, cols_); ++c) x += columnWidth(c - fixedCols_);
    }
    if (row >= fixedRows_) y += headerHeight + (row - fixedRows_) * shownRowHeight();
    else if (fixedRows_ > 0) y += headerHeight * row / fixedRows_;
    return {x, y};
}

int Grid::shownRowHeight() const { return verticalHeader()->defaultSectionSize(); }

int Grid::shownColWidth(int col) const {
    if (col < 0 || col >= cols_) return 0;
    return col < fixedCols_ ? verticalHeader()->width() : columnWidth(col - fixedCols_);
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
    clickedRow_ = row;
    clickedCol_ = col;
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
    model_->allChanged();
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

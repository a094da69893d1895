#include "platform/list_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "platform/keys.h"

namespace plat {

ListView::ListView(QWidget* parent) : QListView(parent) {
    setUniformItemSizes(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

int ListView::lineCount() const { return model() ? model()->rowCount() : 0; }

void ListView::setMultiSelect(Select mode) {
    switch (mode) {
        case Select::Single: setSelectionMode(SingleSelection); break;
        case Select::Simple: setSelectionMode(MultiSelection); break;
        case Select::Extended: setSelectionMode(ExtendedSelection); break;
    }
}

int ListView::ListIndex() const {
    sync();
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void ListView::setListIndex(int index) {
    sync();
    if (index < 0 || index >= lineCount()) {
        selectionModel()->clearCurrentIndex();
        if (selectionMode() == SingleSelection) selectionModel()->clearSelection();
        return;
    }
    const auto flags = selectionMode() == SingleSelection ? QItemSelectionModel::ClearAndSelect
                                                          : QItemSelectionModel::NoUpdate;
    selectionModel()->setCurrentIndex(model()->index(index, 0), flags);
    scrollTo(model()->index(index, 0));
}

bool ListView::Selected(int index) const {
    sync();
    return index >= 0 && index < lineCount() && selectionModel()->isSelected(model()->index(index, 0));
}

void ListView::setSelected(int index, bool selected) {
    sync();
    if (index < 0 || index >= lineCount()) return;
    selectionModel()->select(model()->index(index, 0),
                             selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

int ListView::SelCount() const {
    sync();
    return int(selectionModel()->selectedIndexes().size());
}

std::vector<int> ListView::selectedIndices() const {
    sync();
    std::vector<int> out;
    for (const QModelIndex& i : selectionModel()->selectedIndexes()) out.push_back(i.row());
    std::sort(out.begin(), out.end());
    return out;
}

int ListView::TopIndex() const {
    sync();
    const QModelIndex i = indexAt(QPoint(1, 1));
    return i.isValid() ? i.row() : 0;
}

void ListView::setTopIndex(int index) {
    sync();
    if (index < 0 || index >= lineCount()) return;
    scrollTo(model()->index(index, 0), PositionAtTop);
}

void ListView::setHorizontalExtent(int pixels) {
    horizontalExtent_ = std::max(0, pixels);
    setHorizontalScrollMode(ScrollPerPixel);
    updateGeometries();
}

void ListView::updateGeometries() {
    QListView::updateGeometries();
    if (horizontalExtent_ == 0) return;
    QScrollBar* bar = horizontalScrollBar();
    const int page = viewport()->width();
    bar->setPageStep(page);
    bar->setRange(0, std::max(bar->maximum(), horizontalExtent_ - page));
}

void ListView::userClick(int index) {
    sync();
    if (index < 0 || index >= lineCount()) return;
    const auto flags = selectionMode() == MultiSelection ? QItemSelectionModel::Toggle
                                                          : QItemSelectionModel::ClearAndSelect;
    selectionModel()->setCurrentIndex(model()->index(index, 0), flags);
    emit Click();
}

void ListView::userDoubleClick(int index) {
    sync();
    if (index < 0 || index >= lineCount()) return;
    emit DblClick();
}

void ListView::mousePressEvent(QMouseEvent* event) {
    sync();
    QListView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) emit Click();
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) emit DblClick();
}

void ListView::keyPressEvent(QKeyEvent* event) {
    int ascii = keyAscii(*event);
    if (ascii != 0) {
        emit KeyPress(ascii);
        if (ascii == 0) return;  // taken by the handler
    }
    QListView::keyPressEvent(event);
}

void ListView::keyReleaseEvent(QKeyEvent* event) {
    QListView::keyReleaseEvent(event);
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            emit Click();  // moving the selection with the keys is a click too
            break;
        default: break;
    }
}

void ListView::paintEvent(QPaintEvent* event) {
    sync();
    QListView::paintEvent(event);
}

}  // namespace plat

#include "platform/list_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <limits>
#include <memory>
#include <typeinfo>

#include "common/run_state.h"
#include "platform/keys.h"

namespace plat {

namespace {

// Styles whose item views draw a line of text alone as the common style
// does: the item's panel, then the text in the text colour, placed within
// the focus frame's margins and centred in the line's height. A line of
// plain text is drawn from one layout here in such a style; the delegate
// would lay it out again for its size and four times more for its paint.
bool drawsLinesOfTextPlainly(const QStyle& style) {
    const QString name = style.name();
    return name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
}

// Text the layout shows on one line as the delegate shows it: no control
// character, no line or paragraph separator.
bool plainText(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return !text.isEmpty();
}

}  // namespace

ListView::ListView(QWidget* parent) : QAbstractItemView(parent) {
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // a line is shown whole and scrolled to, never cut short with "…"
    setTextElideMode(Qt::ElideNone);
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

void ListView::selectOnly(int first, int last) {
    sync();
    first = std::max(first, 0);
    last = std::min(last, lineCount() - 1);
    if (last < first) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->select(QItemSelection(model()->index(first, 0), model()->index(last, 0)),
                             QItemSelectionModel::ClearAndSelect);
}

int ListView::SelCount() const {
    sync();
    return int(selectionModel()->selectedIndexes().size());
}

std::vector<int> ListView::selectedIndices(const std::function<void()>& working) const {
    sync();
    // from the selection's runs of lines: millions of lines selected made
    // into an index each would hold the window for seconds
    const QItemSelection selection = selectionModel()->selection();
    std::size_t count = 0;
    for (const QItemSelectionRange& run : selection) count += std::size_t(run.height());
    std::vector<int> out;
    out.reserve(count);
    kx::RowPoll poll(working);
    bool ascending = true;
    for (const QItemSelectionRange& run : selection)
        for (int row = run.top(); row <= run.bottom(); ++row) {
            ascending = ascending && (out.empty() || row > out.back());
            out.push_back(row);
            poll.row();
        }
    // runs of a selection made piece by piece come in any order, and may meet
    if (!ascending) {
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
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

void ListView::showLine(int index) {
    sync();
    if (index < 0 || index >= lineCount()) return;
    scrollTo(model()->index(index, 0));
}

void ListView::setHorizontalExtent(int pixels) {
    horizontalExtent_ = std::max(0, pixels);
    setHorizontalScrollMode(ScrollPerPixel);
    updateGeometries();
}

void ListView::updateGeometries() {
    const int lines = lineCount();
    const int page = linesPerPage();
    QScrollBar* down = verticalScrollBar();
    down->setSingleStep(1);
    down->setPageStep(page);
    down->setRange(0, std::max(0, lines - page));
    QScrollBar* across = horizontalScrollBar();
    const int width = viewport()->width();
    across->setSingleStep(std::max(1, lineHeight()));
    across->setPageStep(width);
    // the sideways range is set once: a bar whose range changes repaints
    int acrossEnd = (lines > 0 ? contentWidth() : 0) - width;
    if (horizontalExtent_ != 0) acrossEnd = std::max(acrossEnd, horizontalExtent_ - width);
    across->setRange(0, std::max(0, acrossEnd));
    QAbstractItemView::updateGeometries();
}

QSize ListView::sizeHintOf(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QAbstractItemDelegate* delegate = itemDelegateForIndex(index);
    return delegate ? delegate->sizeHint(option, index) : QSize();
}

QSize ListView::lineSize() const {
    if (!lineSize_.isValid()) {
        const int lines = lineCount();
        // the last line gives the height; an empty list still has a line height
        const QModelIndex sample = lines > 0 ? model()->index(lines - 1, 0, rootIndex()) : QModelIndex();
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        QSize size;
        if (sample.isValid()) size = sizeHintOf(option, sample);
        if (size.height() <= 0) size.setHeight(std::max(1, fontMetrics().height()));
        lineSize_ = size;
    }
    return lineSize_;
}

int ListView::lineHeight() const { return lineSize().height(); }

int ListView::contentWidth() const { return std::max(lineSize().width(), widestPainted_); }

int ListView::linesPerPage() const { return std::max(1, viewport()->height() / lineHeight()); }

int ListView::topLine() const { return verticalScrollBar()->value(); }

void ListView::sizesChanged() {
    lineSize_ = QSize();
    scheduleDelayedItemsLayout();
}

void ListView::forgetWidths() {
    widestPainted_ = 0;
    sizesChanged();
}

void ListView::widenTo(int widest) {
    if (widest <= widestPainted_) return;
    widestPainted_ = widest;
    // the bars' ranges only grow here, and Qt shows a bar that is now
    // needed through a queued call, so this paint goes on undisturbed
    updateGeometries();
}

bool ListView::drawsOwnLines(const QStyleOptionViewItem& option) const {
    const QAbstractItemDelegate* delegate = itemDelegate();
    return delegate && typeid(*delegate) == typeid(QStyledItemDelegate) &&
           drawsLinesOfTextPlainly(*style()) && option.direction == Qt::LeftToRight &&
           !(option.features & QStyleOptionViewItem::WrapText) &&
           (option.displayAlignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute) == Qt::AlignLeft;
}

std::unique_ptr<QTextLayout> ListView::ownLayout(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (itemDelegateForIndex(index) != itemDelegate()) return {};
    const QVariant value = model()->data(index, Qt::DisplayRole);
    if (value.userType() != QMetaType::QString) return {};
    const QString text = value.toString();
    if (!plainText(text)) return {};
    // nothing but the text: what else the delegate would show or size, it draws
    for (const int role : {Qt::DecorationRole, Qt::CheckStateRole, Qt::FontRole, Qt::TextAlignmentRole,
                           Qt::ForegroundRole, Qt::BackgroundRole, Qt::SizeHintRole})
        if (model()->data(index, role).isValid()) return {};
    // as the style lays out the text it draws: on one line, in the line's
    // direction and alignment
    auto layout = std::make_unique<QTextLayout>(text, option.font);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
    layout->setTextOption(textOption);
    // the shaped glyphs kept for the paint: laid out once
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(std::numeric_limits<int>::max() / 256);  // no line is wrapped
    line.setPosition(QPointF(0, 0));
    const bool oneLine = !layout->createLine().isValid();
    layout->endLayout();
    if (!oneLine) return {};
    return layout;
}

int ListView::textMargin(const QStyleOptionViewItem& option) const {
    return style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, this) + 1;
}

int ListView::ownLineWidth(const QStyleOptionViewItem& option, const QTextLayout& layout) const {
    // the delegate's size: the text's width, rounded up, within the margins
    return qCeil(layout.lineAt(0).naturalTextWidth()) + 2 * textMargin(option);
}

void ListView::drawOwnLine(QPainter& painter, QStyleOptionViewItem option, const QModelIndex& index,
                           const QTextLayout& layout) const {
    // what the delegate gives the style, and what the style draws of it
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = layout.text();
    option.index = index;
    painter.save();
    painter.setClipRect(option.rect);
    style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &painter, this);
    QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active)) group = QPalette::Inactive;
    painter.setPen(option.palette.color(group, QPalette::Text));
    // the text's rectangle: the whole line where the style shows the
    // decoration selected, else the text's size aligned in it; less the
    // margins; the layout's height aligned in it
    const int margin = textMargin(option);
    const QTextLine line = layout.lineAt(0);
    const QSize textSize(qCeil(line.naturalTextWidth()) + 2 * margin, qCeil(line.height()));
    const QRect textRect = (option.showDecorationSelected ? option.rect
                                                           : QStyle::alignedRect(option.direction, option.displayAlignment,
                                                                                 textSize.boundedTo(option.rect.size()),
                                                                                 option.rect))
                               .adjusted(margin, 0, -margin, 0);
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment,
                                             layout.boundingRect().size().toSize(), textRect);
    layout.draw(&painter, QPointF(textRect.x(), placed.top()));
    painter.restore();
}

void ListView::doItemsLayout() {
    lineSize_ = QSize();
    QAbstractItemView::doItemsLayout();
}

void ListView::reset() {
    QAbstractItemView::reset();
    forgetWidths();
}

void ListView::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    sizesChanged();
}

void ListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    forgetWidths();  // laid out once the lines are gone
}

void ListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    if (bottomRight.row() >= lineCount() - 1) sizesChanged();
}

bool ListView::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange: forgetWidths(); break;
        default: break;
    }
    return QAbstractItemView::event(event);
}

QRect ListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != 0 || index.row() >= lineCount())
        return {};
    const int height = lineHeight();
    // a line is as wide as the view, or as the widest line when that is wider
    const int width = std::max(contentWidth(), viewport()->width());
    return {-horizontalOffset(), (index.row() - topLine()) * height, width, height};
}

QModelIndex ListView::indexAt(const QPoint& point) const {
    if (point.y() < 0 || !model()) return {};
    const int row = topLine() + point.y() / lineHeight();
    if (row >= lineCount()) return {};
    const int x = point.x() + horizontalOffset();
    if (x < 0 || x >= std::max(contentWidth(), viewport()->width())) return {};
    return model()->index(row, 0, rootIndex());
}

void ListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    executeDelayedItemsLayout();
    if (!index.isValid() || index.row() >= lineCount()) return;
    const int row = index.row();
    const int page = linesPerPage();
    const int top = topLine();
    int wanted = top;
    switch (hint) {
        case PositionAtTop: wanted = row; break;
        case PositionAtBottom: wanted = row - page + 1; break;
        case PositionAtCenter: wanted = row - page / 2; break;
        case EnsureVisible:
            if (row < top) {
                wanted = row;
            } else if (row >= top + page) {
                wanted = row - page + 1;
            }
            break;
    }
    verticalScrollBar()->setValue(wanted);  // the bar keeps it within the list
}

QModelIndex ListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int lines = lineCount();
    if (lines == 0) return {};
    const QModelIndex current = currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    int to = row;
    switch (action) {
        case MoveUp:
        case MovePrevious: to = row < 0 ? 0 : row - 1; break;
        case MoveDown:
        case MoveNext: to = row + 1; break;
        case MovePageUp: to = row - linesPerPage(); break;
        case MovePageDown: to = std::max(row, 0) + linesPerPage(); break;
        case MoveHome: to = 0; break;
        case MoveEnd: to = lines - 1; break;
        case MoveLeft:
        case MoveRight: to = std::max(row, 0); break;
    }
    return model()->index(std::clamp(to, 0, lines - 1), 0, rootIndex());
}

int ListView::horizontalOffset() const { return horizontalScrollBar()->value(); }

int ListView::verticalOffset() const { return topLine() * lineHeight(); }

bool ListView::isIndexHidden(const QModelIndex&) const { return false; }

void ListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const QRect r = rect.normalized();
    const int lines = lineCount();
    const int height = lineHeight();
    // the lines the rectangle touches, in view coordinates
    const int first = std::max(0, topLine() + (r.top() >= 0 ? r.top() / height : -((-r.top() + height - 1) / height)));
    const int last = std::min(lines - 1, topLine() + (r.bottom() >= 0 ? r.bottom() / height : -1));
    QItemSelection selection;
    if (lines > 0 && first <= last && r.right() + horizontalOffset() >= 0)
        selection.select(model()->index(first, 0, rootIndex()), model()->index(last, 0, rootIndex()));
    selectionModel()->select(selection, command);
}

QRegion ListView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const int top = topLine();
    const int bottom = top + linesPerPage();  // one partly shown line below the whole ones
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex() || range.left() > 0) continue;
        const int first = std::max(range.top(), top);
        const int last = std::min(range.bottom(), bottom);
        if (first > last) continue;
        const QRect a = visualRect(model()->index(first, 0, rootIndex()));
        const QRect b = visualRect(model()->index(last, 0, rootIndex()));
        region += a.united(b);
    }
    return region;
}

QSize ListView::viewportSizeHint() const {
    const int lines = lineCount();
    if (lines == 0) return {};
    const qint64 height = qint64(lines) * lineHeight();
    return {contentWidth(), int(std::min<qint64>(height, 0x7FFFFF))};
}

void ListView::scrollContentsBy(int, int) {
    // the lines are painted from the bars' values
    viewport()->update();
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
    QAbstractItemView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) emit Click();
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QAbstractItemView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && (doubleClickAnywhere_ || indexAt(event->position().toPoint()).isValid()))
        emit DblClick();
}

void ListView::keyPressEvent(QKeyEvent* event) {
    int ascii = keyAscii(*event);
    if (ascii != 0) {
        emit KeyPress(ascii);
        if (ascii == 0) return;  // taken by the handler
    }
    QAbstractItemView::keyPressEvent(event);
}

void ListView::keyReleaseEvent(QKeyEvent* event) {
    QAbstractItemView::keyReleaseEvent(event);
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
    executeDelayedItemsLayout();
    const int lines = lineCount();
    if (lines == 0) return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    const QModelIndex current = currentIndex();
    const bool focus = hasFocus() || viewport()->hasFocus();
    option.palette.setCurrentColorGroup(!isEnabled()       ? QPalette::Disabled
                                        : isActiveWindow() ? QPalette::Active
                                                           : QPalette::Inactive);
    const int height = lineHeight();
    const QRect area = event->rect();
    const int top = topLine();
    const int first = top + std::max(0, area.top()) / height;
    const int last = std::min(lines - 1, top + std::max(0, area.bottom()) / height);
    // Each line about to be painted is measured, and every line and the
    // sideways scroll widened to the widest, before anything is painted. A
    // line of plain text, neither selected nor the current line with the
    // focus, is laid out once for both, and drawn from that layout as the
    // delegate would draw it; any other line goes to the delegate.
    const bool ownLines = drawsOwnLines(option);
    std::vector<std::unique_ptr<QTextLayout>> layouts(std::size_t(last - first + 1));
    int widest = widestPainted_;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        const bool selected = selectionModel() && selectionModel()->isSelected(index);
        std::unique_ptr<QTextLayout>& layout = layouts[std::size_t(row - first)];
        if (ownLines && !selected && !(focus && index == current)) layout = ownLayout(option, index);
        widest = std::max(widest, layout ? ownLineWidth(option, *layout) : sizeHintOf(option, index).width());
    }
    widenTo(widest);
    ownLinesPainted_ = int(std::count_if(layouts.begin(), layouts.end(), [](const auto& l) { return l != nullptr; }));
    QPainter painter(viewport());
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = visualRect(index);
        option.state = state;
        if (const std::unique_ptr<QTextLayout>& layout = layouts[std::size_t(row - first)]) {
            drawOwnLine(painter, option, index, *layout);
            continue;
        }
        if (selectionModel() && selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
        if (focus && index == current) option.state |= QStyle::State_HasFocus;
        if (QAbstractItemDelegate* delegate = itemDelegateForIndex(index)) delegate->paint(&painter, option, index);
    }
}

}  // namespace plat

#pragma once
// What every list box of the suite does with its lines, whatever holds them:
// the current line and the selection as the handlers know them, the top
// line, and clicks, double clicks and keys reported as events. A subclass
// keeps the lines and puts lines added in a burst in place in sync().
//
// Every line has the height of the last one and lines stand one under the
// other, so where a line is shown is arithmetic: nothing is laid out or kept
// per line, and a list of millions shows its first screen at once. The view
// scrolls by whole lines downwards and by pixels sideways.
//
// Lines are shown whole, never elided. Every line is as wide as the widest
// line painted since the lines were last reset or removed (at least the
// last line, or the view): each paint measures only the lines it paints, and
// when one is wider, every line's rectangle and the sideways scroll grow to
// it before anything is painted.
#include <QAbstractItemView>
#include <functional>
#include <memory>
#include <vector>

class QTextLayout;

namespace plat {

class ListView : public QAbstractItemView {
    Q_OBJECT
public:
    enum class Select { Single, Simple, Extended };

    explicit ListView(QWidget* parent = nullptr);

    void setMultiSelect(Select mode);

    // The current line, -1 for none. Setting it from code runs no handler.
    int ListIndex() const;
    void setListIndex(int index);
    bool Selected(int index) const;
    void setSelected(int index, bool selected);
    int SelCount() const;
    // Indices of the selected lines, ascending.
    // `working` is called every few thousand lines (a selection of millions).
    std::vector<int> selectedIndices(const std::function<void()>& working = {}) const;
    // Selects the lines first to last and no other, as one range, so that a
    // selection of many lines stays quick to read back; nothing is selected
    // when last < first.
    void selectOnly(int first, int last);
    int TopIndex() const;
    void setTopIndex(int index);
    // Scrolls as little as shows line `index` whole.
    void showLine(int index);

    // How far the lines scroll sideways, in pixels (a list box's horizontal
    // extent): at least this wide, wider when a line painted is; 0 for no
    // minimum.
    void setHorizontalExtent(int pixels);
    int horizontalExtent() const { return horizontalExtent_; }

    // A double click below the last line (or on an empty list) is reported
    // too, for a list whose double click does not depend on a line.
    void setDoubleClickAnywhere(bool anywhere) { doubleClickAnywhere_ = anywhere; }

    // What a user's click or double click on a line does, for tests.
    void userClick(int index);
    void userDoubleClick(int index);
    // The lines the last paint drew from their own layout (the others went
    // to the delegate), for tests.
    int ownLinesPainted() const { return ownLinesPainted_; }

signals:
    void Click();
    void DblClick();
    void KeyPress(int& keyAscii);

protected:
    // Puts pending lines in place; every read from code runs it first.
    virtual void sync() const = 0;
    int lineCount() const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;

public:
    // The item view's geometry: line i at (i - top line) * line height.
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;
    void reset() override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    QSize viewportSizeHint() const override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    bool event(QEvent* event) override;

private:
    QSize sizeHintOf(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The height of every line and the least width: the last line's size
    // hint, taken when first needed after a change.
    QSize lineSize() const;
    int lineHeight() const;
    // The width of every line: the last line's, or the widest painted.
    int contentWidth() const;
    // Whole lines the viewport shows, at least 1.
    int linesPerPage() const;
    int topLine() const;
    void sizesChanged();
    // Lines were reset or removed, or the font or style changed: the widest
    // painted line may be gone or measure otherwise, so it is forgotten with
    // the line size and a cleared list keeps no stale sideways scroll.
    void forgetWidths();
    // Widens the lines and the sideways scroll to a line about to be painted.
    void widenTo(int widest);
    // Whether the view draws its lines of plain text itself (the plain
    // delegate, a style that draws them plainly, left to right, unwrapped,
    // aligned left); each such line is then laid out once a paint.
    bool drawsOwnLines(const QStyleOptionViewItem& option) const;
    // The line laid out on one line as the style lays it out, when it is
    // plain text and nothing else; null otherwise.
    std::unique_ptr<QTextLayout> ownLayout(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    int textMargin(const QStyleOptionViewItem& option) const;
    // Its width and its paint, as the delegate's.
    int ownLineWidth(const QStyleOptionViewItem& option, const QTextLayout& layout) const;
    void drawOwnLine(QPainter& painter, QStyleOptionViewItem option, const QModelIndex& index,
                     const QTextLayout& layout) const;

    int horizontalExtent_ = 0;
    bool doubleClickAnywhere_ = false;
    mutable QSize lineSize_;
    int widestPainted_ = 0;
    int ownLinesPainted_ = 0;
};

}  // namespace plat

#pragma once
// What every list box of the suite does with its lines, whatever holds them:
// the current line and the selection as the handlers know them, the top
// line, and clicks, double clicks and keys reported as events. A subclass
// keeps the lines and puts lines added in a burst in place in sync().
#include <QListView>
#include <vector>

namespace plat {

class ListView : public QListView {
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
    std::vector<int> selectedIndices() const;
    int TopIndex() const;
    void setTopIndex(int index);

    // How far the lines scroll sideways, in pixels (a list box's horizontal
    // extent): at least this wide, wider when a line is; 0 for no minimum.
    void setHorizontalExtent(int pixels);
    int horizontalExtent() const { return horizontalExtent_; }

    // What a user's click or double click on a line does, for tests.
    void userClick(int index);
    void userDoubleClick(int index);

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

private:
    int horizontalExtent_ = 0;
};

}  // namespace plat

#pragma once
// A list box over a model, fast with a million lines. Lines added in a burst
// are collected and put in place at once (before any read from code and
// before the next paint), so filling a sorted list costs one sort, not one
// insertion per line. A sorted list orders by the plain character codes of
// code page 1250, never by the locale's collation.
#include <QAbstractListModel>
#include <QListView>
#include <vector>

namespace plat {

class ListBoxModel;

class ListBox : public QListView {
    Q_OBJECT
public:
    enum class Select { Single, Simple, Extended };

    explicit ListBox(QWidget* parent = nullptr);

    void setSorted(bool sorted);
    bool sorted() const { return sorted_; }
    void setMultiSelect(Select mode);

    void AddItem(const QString& text);             // appended, or put in order when sorted
    void AddItem(const QString& text, int index);  // at index (unsorted lists)
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;  // "" outside the list
    void setList(int index, const QString& text);
    QStringList items() const;

    // The current line, -1 for none. Setting it from code runs no handler.
    int ListIndex() const;
    void setListIndex(int index);
    bool Selected(int index) const;
    void setSelected(int index, bool selected);
    int SelCount() const;
    int TopIndex() const;
    void setTopIndex(int index);

    // What a user's click or double click on a line does, for tests.
    void userClick(int index);
    void userDoubleClick(int index);

signals:
    void Click();
    void DblClick();
    // A typed key's character code (27 for Esc) while the list has the focus.
    void KeyPress(int& keyAscii);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class ListBoxModel;
    void flush() const;
    void scheduleFlush();

    ListBoxModel* model_ = nullptr;
    mutable std::vector<QString> items_;
    mutable std::vector<QString> pending_;
    bool sorted_ = false;
    bool flushScheduled_ = false;
};

}  // namespace plat

#pragma once
// A list box over one list of the key list (List1, List2 or List3): the same
// calls as plat::ListBox, but the lines live in the key list, which holds
// millions of rows compactly; the box only asks for the lines it shows.
// Changes made to the key list directly are taken over before the next read
// through the box and before the next paint.
#include <QListView>

#include "kalvex/core/key_list.h"
#include "platform/list_box.h"

namespace kalvex {

class KeyListModel;

class KeyListBox : public QListView {
    Q_OBJECT
public:
    KeyListBox(LineList& lines, QWidget* parent = nullptr);

    LineList& lines() { return lines_; }
    void setMultiSelect(plat::ListBox::Select mode);

    void AddItem(const QString& text);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;  // "" outside the list
    QStringList items() const;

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

    // What a user's click or double click on a line does, for tests.
    void userClick(int index);
    void userDoubleClick(int index);

signals:
    void Click();
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class KeyListModel;
    void sync() const;
    void scheduleSync();

    LineList& lines_;
    KeyListModel* model_ = nullptr;
    bool syncScheduled_ = false;
};

}  // namespace kalvex

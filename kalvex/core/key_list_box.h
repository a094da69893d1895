#pragma once
// A list box over one list of the key list (List1, List2 or List3): the same
// calls as plat::ListBox, but the lines live in the key list, which holds
// millions of rows compactly; the box only asks for the lines it shows.
// Changes made to the key list directly are taken over before the next read
// through the box and before the next paint.
#include "kalvex/core/key_list.h"
#include "platform/list_box.h"

namespace kalvex {

class KeyListModel;

class KeyListBox : public plat::ListView {
    Q_OBJECT
public:
    KeyListBox(LineList& lines, QWidget* parent = nullptr);

    LineList& lines() { return lines_; }

    void AddItem(const QString& text);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;  // "" outside the list
    QStringList items() const;

protected:
    void sync() const override;

private:
    friend class KeyListModel;
    void scheduleSync();

    LineList& lines_;
    KeyListModel* model_ = nullptr;
    bool syncScheduled_ = false;
};

}  // namespace kalvex

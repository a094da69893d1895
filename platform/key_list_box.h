#pragma once
// A list box over lines that live elsewhere (the key list's List1, List2 or
// List3, common/key_list.h): the same calls as plat::ListBox, but the lines
// are held compactly by their owner, millions of them; the box only asks for
// the lines it shows.
// Changes made to the key list directly are taken over before the next read
// through the box and before the next paint.
#include "common/key_list.h"
#include "platform/list_box.h"

namespace plat {

class KeyListModel;

class KeyListBox : public ListView {
    Q_OBJECT
public:
    KeyListBox(kx::LineList& lines, QWidget* parent = nullptr);

    kx::LineList& lines() { return lines_; }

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

    kx::LineList& lines_;
    KeyListModel* model_ = nullptr;
    bool syncScheduled_ = false;
};

}  // namespace plat

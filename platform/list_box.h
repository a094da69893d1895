#pragma once
// A list box over a model, fast with a million lines. Lines added in a burst
// are collected and put in place at once (before any read from code and
// before the next paint), so filling a sorted list costs one sort, not one
// insertion per line. A sorted list orders by the plain character codes of
// code page 1250, never by the locale's collation.
#include <QAbstractListModel>
#include <vector>

#include "platform/list_view.h"

namespace plat {

class ListBoxModel;

class ListBox : public ListView {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    void setSorted(bool sorted);
    bool sorted() const { return sorted_; }

    // Room for `more` lines to come, taken at once: a burst of millions of
    // lines would otherwise copy its lines again at every growth.
    void reserve(std::size_t more);
    void AddItem(const QString& text);             // appended, or put in order when sorted
    void AddItem(const QString& text, int index);  // at index (unsorted lists)
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;  // "" outside the list
    void setList(int index, const QString& text);
    QStringList items() const;

protected:
    void sync() const override { flush(); }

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

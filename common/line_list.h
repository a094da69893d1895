#pragma once
// The list of lines every list of a key list is, as a list box shows it.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace kx {

// A list of lines as a list box shows it. Views register `changed`, called on
// every change; `resets` grows on every change that is not an append, so a
// view can tell an append (keep the selection) from a rebuild.
class LineList {
public:
    virtual ~LineList() = default;
    virtual int count() const = 0;
    virtual QString line(int index) const = 0;  // "" outside the list
    // line(index) after what out holds, without a text of its own on the way
    // where the list can write it there (a key save's million rows).
    virtual void appendLine(int index, QString& out) const { out += line(index); }
    // line(index) in code page 1250 after what out holds, where the list can
    // write its bytes without a text (a key save's million rows); false, and
    // nothing appended, where the line is to be taken as text.
    virtual bool appendLineBytes(int /*index*/, QByteArray& /*out*/) const { return false; }
    virtual void addLine(const QString& text) = 0;
    virtual void removeLine(int index) = 0;
    virtual void clear() = 0;
    // Does now what the list would do at its next read (a sorted list's sort
    // of what was added), calling `working` as it goes: a long step ends
    // with its list ready, not with a paint that sorts millions of lines.
    virtual void settle(const std::function<void()>& /*working*/) const {}

    quint64 resets() const { return resets_; }
    std::function<void()> changed;

protected:
    void appended() const {
        if (changed) changed();
    }
    void reset() {
        ++resets_;
        if (changed) changed();
    }

private:
    quint64 resets_ = 0;
};

}  // namespace kx

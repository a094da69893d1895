#pragma once
// The status panel in which a control's help text shows while the mouse is
// over it. The window empties it when the mouse moves over its bare area
// (clearOnBareArea).
#include <QLabel>
#include <functional>

namespace plat {

class StatusPanel : public QLabel {
    Q_OBJECT
public:
    explicit StatusPanel(QWidget* parent = nullptr);

    void setHelp(QWidget* control, const QString& text);
    // A help text computed when shown (texts that carry a current value).
    void setHelp(QWidget* control, std::function<QString()> text);
    // Makes mouse moves over the bare window empty the panel.
    void clearOnBareArea(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, std::function<QString()>> help_;
    QWidget* window_ = nullptr;
};

}  // namespace plat

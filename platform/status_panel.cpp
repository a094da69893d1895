#include "platform/status_panel.h"

#include <QEvent>
#include <QMouseEvent>

namespace plat {

StatusPanel::StatusPanel(QWidget* parent) : QLabel(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
}

void StatusPanel::setHelp(QWidget* control, const QString& text) {
    setHelp(control, [text] { return text; });
}

void StatusPanel::setHelp(QWidget* control, std::function<QString()> text) {
    if (!help_.contains(control)) {
        control->installEventFilter(this);
        control->setMouseTracking(true);
        // list and grid views get their mouse moves on the viewport
        for (QObject* child : control->children())
            if (child->isWidgetType() && child->objectName() == QLatin1String("qt_scrollarea_viewport"))
                child->installEventFilter(this), help_.insert(child, text);
    }
    help_.insert(control, std::move(text));
}

void StatusPanel::clearOnBareArea(QWidget* window) {
    window_ = window;
    window->setMouseTracking(true);
    window->installEventFilter(this);
}

bool StatusPanel::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::Enter || type == QEvent::MouseMove || type == QEvent::HoverMove) {
        if (watched == window_) {
            // a move that a child control passed on to the window is not over
            // the bare window
            if (type == QEvent::MouseMove) {
                const auto* move = static_cast<QMouseEvent*>(event);
                if (window_->childAt(move->position().toPoint()) == nullptr) setText(QString());
            }
        } else if (auto it = help_.constFind(watched); it != help_.constEnd()) {
            setText((*it)());
        }
    }
    return false;
}

}  // namespace plat

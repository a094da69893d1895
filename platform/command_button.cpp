#include "platform/command_button.h"

#include <QKeyEvent>
#include <QMetaMethod>

namespace plat {

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAutoDefault(false);
}

bool CommandButton::handlesKeys() const {
    return isSignalConnected(QMetaMethod::fromSignal(&CommandButton::KeyPress));
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    if (!handlesKeys()) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // Tab still moves the focus; a modifier alone is no key
    switch (event->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
            QPushButton::keyPressEvent(event);
            return;
        default: break;
    }
    const QString text = event->text();
    int keyAscii = text.isEmpty() ? 0 : int(text.at(0).unicode());
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) keyAscii = 13;
    if (event->key() == Qt::Key_Escape) keyAscii = 27;
    event->accept();
    emit KeyPress(keyAscii);
}

void CommandButton::keyReleaseEvent(QKeyEvent* event) {
    // the release of the space bar is what presses a Qt button
    if (handlesKeys() && event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

}  // namespace plat

#pragma once
// A command button whose key presses are an event of their own. While the
// button has the focus and a handler is connected to KeyPress, every typed
// key goes to KeyPress with its character code and does nothing else: the
// space bar and Enter do not press it, so a handler can answer a key without
// the button's click running again. Without a handler it is a plain button.
#include <QPushButton>

namespace plat {

class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(const QString& caption, QWidget* parent = nullptr);

signals:
    void KeyPress(int& keyAscii);

protected:
    bool handlesKeys() const;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace plat

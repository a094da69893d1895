#pragma once
// A command button whose key presses are an event of their own. While the
// button has the focus every typed key goes to KeyPress with its character
// code and does nothing else: the space bar and Enter do not press it, so a
// handler can answer a key without the button's click running again.
#include <QPushButton>

namespace plat {

class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(const QString& caption, QWidget* parent = nullptr);

signals:
    void KeyPress(int& keyAscii);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace plat

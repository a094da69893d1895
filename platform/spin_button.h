#pragma once
// A spin button: two small arrow buttons, one above the other, that report
// SpinUp and SpinDown. It holds no value of its own: the handlers step the
// text box beside it.
#include <QWidget>

class QToolButton;

namespace plat {

class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);

    // What a user's click on an arrow does, for tests.
    void userSpinUp();
    void userSpinDown();

signals:
    void SpinUp();
    void SpinDown();

private:
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
};

}  // namespace plat

#pragma once
// Controls with the events the handlers are written against. Buttons, check
// boxes, option buttons and frames are Qt's own (QPushButton, QCheckBox,
// QRadioButton, QGroupBox).
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace plat {

// A one-line text box. KeyPress gets the character code of a typed key and
// may change it (another character is typed) or set it to 0 (dropped);
// Change fires on every change of the text, also from code; setting the text
// from code fires it even when the text stays the same, as the windows'
// handlers expect (a cell emptied beside the box gets the box's text again).
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);
    void setText(const QString& text);
    // A double click empties the box, as in every window of the suite; a
    // handler of DblClick runs after it.
    bool emptiesOnDoubleClick = true;

signals:
    void KeyPress(int& keyAscii);
    void KeyUp(int keyCode);
    void KeyDown(int keyCode);
    void DblClick();
    void LostFocus();
    void GotFocus();
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

// A label that reports clicks and double clicks.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    explicit Label(const QString& text, QWidget* parent = nullptr);
signals:
    void Click();
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A label for a count or a total that may be longer than its box: a text
// that does not fit is drawn in a smaller form of the label's face, its
// letters set a little closer, up to the frame, so that every digit shows and
// none is cut off. Measured with the face the machine has.
class CountLabel : public Label {
    Q_OBJECT
public:
    using Label::Label;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont fitted(qreal width) const;
};

// A picture box showing a picture from the application folder; a missing
// picture leaves it empty.
class PictureBox : public Label {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    void setPicture(const QPixmap& pixmap);
    bool hasPicture() const { return !picture_.isNull(); }

private:
    QPixmap picture_;
};

}  // namespace plat

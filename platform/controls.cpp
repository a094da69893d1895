#include "platform/controls.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

#include "common/text_file.h"
#include "platform/keys.h"

namespace plat {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] { emit Change(); });
}

void TextBox::setText(const QString& text) {
    const bool same = text == QLineEdit::text();
    QLineEdit::setText(text);
    if (same) emit Change();
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    emit KeyDown(virtualKey(*event));
    int ascii = keyAscii(*event);
    if (ascii == 0) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int original = ascii;
    emit KeyPress(ascii);
    if (ascii == 0) return;  // dropped by the handler
    if (ascii == original) {
        if (ascii == 13) return;  // Enter types nothing into a one-line box
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (ascii == 8) {
        backspace();
    } else if (ascii >= 32) {
        insert(kx::fromCp1250(QByteArray(1, char(ascii))));
    }
}

void TextBox::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    if (event->isAutoRepeat()) return;
    emit KeyUp(virtualKey(*event));
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    if (emptiesOnDoubleClick) clear();
    emit DblClick();
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit LostFocus();
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit GotFocus();
}

Label::Label(QWidget* parent) : QLabel(parent) {}
Label::Label(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void Label::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    emit Click();
}

void Label::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    emit DblClick();
}

void CountLabel::paintEvent(QPaintEvent* event) {
    const QRectF inside = QRectF(contentsRect()).adjusted(indent(), 0, -indent(), 0);
    if (QFontMetricsF(font()).horizontalAdvance(text()) <= inside.width()) {
        Label::paintEvent(event);
        return;
    }
    const QRectF room = contentsRect();
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(fitted(room.width()));
    painter.drawText(room, int(alignment()), text());
}

QFont CountLabel::fitted(qreal width) const {
    QFont f = font();
    const int size = f.pixelSize() > 0 ? f.pixelSize() : 11;
    for (int pixels = size; pixels >= 6; --pixels) {
        for (qreal closer : {0.0, -0.5}) {
            f.setPixelSize(pixels);
            f.setLetterSpacing(QFont::AbsoluteSpacing, closer);
            if (QFontMetricsF(f).horizontalAdvance(text()) <= width) return f;
        }
    }
    return f;
}

PictureBox::PictureBox(QWidget* parent) : Label(parent) { setAlignment(Qt::AlignCenter); }

void PictureBox::setPicture(const QPixmap& pixmap) {
    picture_ = pixmap;
    setPixmap(pixmap);
}

}  // namespace plat

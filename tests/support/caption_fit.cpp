#include "tests/support/caption_fit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace testing_support {

namespace {
// a button's frame and margin
constexpr int kButtonFrame = 8;
}  // namespace

QStringList captionsOutside(const QWidget& window, bool bold) {
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPointSize(8);
    face.setBold(bold);
    const QFontMetrics metrics(face);
    QStringList outside;
    for (const QWidget* c : window.findChildren<QWidget*>()) {
        bool fits = true;
        if (const auto* b = qobject_cast<const QPushButton*>(c)) {
            fits = b->text().isEmpty() || metrics.horizontalAdvance(b->text()) <= b->width() - kButtonFrame;
        } else if (const auto* l = qobject_cast<const QLabel*>(c)) {
            if (l->text().isEmpty()) continue;
            if (l->wordWrap()) {
                const QRect needed = metrics.boundingRect(QRect(0, 0, l->width(), 1 << 20), Qt::TextWordWrap, l->text());
                fits = needed.width() <= l->width() && needed.height() <= l->height();
            } else {
                fits = metrics.horizontalAdvance(l->text()) <= l->width();
            }
        }
        if (!fits) outside.append(c->objectName());
    }
    return outside;
}

}  // namespace testing_support

#include "tests/support/caption_fit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <functional>

namespace testing_support {

namespace {
// a button's frame and margin
constexpr int kButtonFrame = 8;

// the room a check box's or option button's mark and its gap take
int indicatorRoom(const QAbstractButton& b, bool radio) {
    const QStyle* style = b.style();
    const int mark = style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, &b);
    const int gap = style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, &b);
    return mark + gap;
}

// the caption without its mnemonic marks
QString shown(QString text) { return text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace('\x01', '&'); }

QStringList walk(const QWidget& window, const std::function<QFont(const QWidget&)>& faceOf, bool withMarks,
                 bool detailed) {
    QStringList outside;
    for (const QWidget* c : window.findChildren<QWidget*>()) {
        const QFontMetrics metrics(faceOf(*c));
        QString caption;
        int need = 0, room = 0;
        bool fits = true;
        if (const auto* b = qobject_cast<const QPushButton*>(c)) {
            caption = shown(b->text());
            need = metrics.horizontalAdvance(caption);
            room = b->width() - kButtonFrame;
            fits = b->text().isEmpty() || need <= room;
        } else if (const auto* l = qobject_cast<const QLabel*>(c)) {
            if (l->text().isEmpty() || l->textFormat() == Qt::RichText) continue;
            caption = l->text();
            room = l->width();
            if (l->wordWrap()) {
                const QRect needed = metrics.boundingRect(QRect(0, 0, l->width(), 1 << 20), Qt::TextWordWrap, l->text());
                need = needed.width();
                fits = needed.width() <= l->width() && needed.height() <= l->height();
            } else {
                need = metrics.horizontalAdvance(l->text());
                fits = need <= room;
            }
        } else if (withMarks && (qobject_cast<const QCheckBox*>(c) || qobject_cast<const QRadioButton*>(c))) {
            const auto* b = static_cast<const QAbstractButton*>(c);
            caption = shown(b->text());
            need = metrics.horizontalAdvance(caption) + indicatorRoom(*b, qobject_cast<const QRadioButton*>(c));
            room = b->width();
            fits = b->text().isEmpty() || need <= room;
        }
        if (fits) continue;
        outside.append(detailed ? QStringLiteral("%1 \"%2\" %3 > %4").arg(c->objectName(), caption).arg(need).arg(room)
                                : c->objectName());
    }
    return outside;
}
}  // namespace

QStringList captionsOutside(const QWidget& window, bool bold) {
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPointSize(8);
    face.setBold(bold);
    return walk(window, [&](const QWidget&) { return face; }, false, false);
}

std::string captionsCut(const QWidget& window) {
    return walk(window, [](const QWidget& c) { return c.font(); }, true, true).join(u'\n').toStdString();
}

}  // namespace testing_support

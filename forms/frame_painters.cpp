#include "forms/frame_painters.h"

#include <QColor>
#include <QPainter>
#include <QWidget>

#include "common/numbers.h"
#include "platform/controls.h"
#include "platform/list_view.h"
#include "platform/ui.h"

namespace forms {

std::array<FrameLine, 4> frameLines(const TwipRect& control, TwipsPerPixel perPixel, const FrameStyle& style) {
    const auto whole = [](double twips) { return static_cast<int>(kx::RoundBankers(twips)); };
    const int top = whole(control.top - perPixel.y);
    const int left = whole(control.left - perPixel.x);
    const int right = control.left + control.width;
    const int bottom = control.top + control.height;
    return {{
        {{left, top}, {right, top}, style.topLeft},
        {{left, top}, {left, bottom}, style.topLeft},
        {{left, bottom}, {right, bottom}, style.bottomRight},
        {{right, top}, {right, bottom + style.rightLineOverrun}, style.bottomRight},
    }};
}

FramePoint inPixels(FramePoint twips, TwipsPerPixel perPixel) {
    return {static_cast<int>(kx::RoundBankers(twips.x / perPixel.x)),
            static_cast<int>(kx::RoundBankers(twips.y / perPixel.y))};
}

namespace {

// Our windows are laid out at a fixed number of twips per pixel (plat::place),
// so the controls' twips and the frame's pixels both follow it.
TwipsPerPixel layoutTwipsPerPixel() {
    const double perPixel = plat::toTwips(1);
    return {perPixel, perPixel};
}

TwipRect placeOn(const QWidget* window, const QWidget* control) {
    const QPoint origin = control->mapTo(window, QPoint(0, 0));
    return {plat::toTwips(origin.x()), plat::toTwips(origin.y()), plat::toTwips(control->width()),
            plat::toTwips(control->height())};
}

void drawFrame(QPainter& painter, const QWidget* window, const QWidget* control, const FrameStyle& style) {
    const TwipsPerPixel perPixel = layoutTwipsPerPixel();
    for (const FrameLine& line : frameLines(placeOn(window, control), perPixel, style)) {
        QPen pen = painter.pen();
        pen.setColor(QColor(line.colour.red, line.colour.green, line.colour.blue));
        painter.setPen(pen);
        const FramePoint from = inPixels(line.from, perPixel);
        const FramePoint to = inPixels(line.to, perPixel);
        painter.drawLine(from.x, from.y, to.x, to.y);
    }
}

// A control of window's own surface: not window itself, not a control of a
// separate window that window happens to own.
bool onSurfaceOf(const QWidget* window, const QWidget* control) {
    return control != window && control->window() == window->window();
}

}  // namespace

void paintFrame(QWidget* window, const QWidget* control, const FrameStyle& style) {
    if (!window || !control || !onSurfaceOf(window, control)) return;
    QPainter painter(window);
    if (!painter.isActive()) return;
    drawFrame(painter, window, control, style);
}

void paintFrames(QWidget* window, const FrameStyle& style, bool (*frames)(const QWidget* control)) {
    if (!window) return;
    QPainter painter(window);
    if (!painter.isActive()) return;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (onSurfaceOf(window, control) && frames(control)) drawFrame(painter, window, control, style);
    }
}

bool hasSunkenFrame(const QWidget* control) {
    const bool framedKind = qobject_cast<const plat::ListView*>(control) ||
                            qobject_cast<const plat::TextBox*>(control) ||
                            qobject_cast<const plat::PictureBox*>(control);
    return framedKind && control->isVisibleTo(control->window());
}

void PaintRaisedFrame(QWidget* window, const QWidget* control) { paintFrame(window, control, kRaisedFrame); }

void Draw3DFrames(QWidget* window) { paintFrames(window, kSunkenFrame, hasSunkenFrame); }

void FramePictureBoxes(QWidget* window) {
    paintFrames(window, kSunkenFrame, [](const QWidget* control) {
        return qobject_cast<const plat::PictureBox*>(control) && control->isVisibleTo(control->window());
    });
}

}  // namespace forms

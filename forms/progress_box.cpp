#include "forms/progress_box.h"

#include <QPainter>

#include "common/numbers.h"

namespace forms {

namespace {
const QColor kLightMagenta(255, 0, 255);
}

std::optional<ProgressShare> progressShare(std::int64_t done, std::int64_t total) {
    if (total == 0) return std::nullopt;
    float percent = float(double(done) / double(total) * 100.0);
    if (percent > 100) percent = 100;
    return ProgressShare{percent, QString::number(kx::RoundBankers(percent)) + u'%'};
}

ProgressBox::ProgressBox(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void ProgressBox::ShowProgress(std::int64_t done) {
    const std::optional<ProgressShare> share = progressShare(done, total_);
    if (!share) return;
    shown_ = share;
    update();
}

void ProgressBox::Cls() {
    shown_.reset();
    update();
}

void ProgressBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!shown_) return;
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.translate(inside.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), inside.size()));
    const float unit = float(inside.width()) / 100.0f;
    painter.fillRect(QRectF(0, 0, double(unit * shown_->percent), inside.height()), kLightMagenta);
    // centred: the free room rounded, then halved toward zero
    const QFontMetrics metrics(font());
    const long long x = kx::RoundBankers(double(inside.width() - metrics.horizontalAdvance(shown_->text))) / 2;
    const long long y = kx::RoundBankers(double(inside.height() - metrics.height())) / 2;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPoint(int(x), int(y) + metrics.ascent()), shown_->text);
}

}  // namespace forms

#pragma once
// The hourglass over a window while its run goes on, and the normal pointer
// over the one button that acts meanwhile ("Állj"), for as long as the
// object lives.
#include <QWidget>

namespace plat {

class BusyPointer {
public:
    BusyPointer(QWidget& window, QWidget* stop) : window_(window), stop_(stop) {
        window_.setCursor(Qt::WaitCursor);
        stop_->setCursor(Qt::ArrowCursor);
    }
    ~BusyPointer() {
        window_.unsetCursor();
        stop_->unsetCursor();
    }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    QWidget& window_;
    QWidget* stop_;
};

}  // namespace plat

#include "common/run_state.h"

#include <QCoreApplication>

namespace kx {

void ThrottledYield::poll() {
    if (timer_.elapsed() < intervalMs_) return;
    timer_.restart();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace kx

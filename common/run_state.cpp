#include "common/run_state.h"

#include <QCoreApplication>

namespace kx {

void ThrottledYield::poll() {
    if (due()) yieldNow();
}

void ThrottledYield::yieldNow() {
    timer_.restart();
    QCoreApplication::processEvents(events_);
    if (yieldWatch_) yieldWatch_();
}

}  // namespace kx

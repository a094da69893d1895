#include "common/run_state.h"

#include <QCoreApplication>

namespace kx {

void ThrottledYield::poll() {
    if (!due()) return;
    timer_.restart();
    QCoreApplication::processEvents(events_);
}

}  // namespace kx

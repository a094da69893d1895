#pragma once
// The process's resident memory now, from /proc/self/statm (0 where there is
// none): a window's growth per row over a step, Qt's own allocations
// included, which the heap counter of heap_peak.h does not see.
#include <QFile>
#include <QList>
#include <unistd.h>

namespace bench_support {

inline double residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace bench_support

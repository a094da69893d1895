#pragma once
// The resident memory of the benchmark's process, for a step's bytes per
// row: what the process holds now, and the most it held since the last
// restartResidentPeak() (Linux: the kernel's high-water mark, which clear_refs
// starts again from what is resident).
#include <QByteArray>
#include <QFile>
#include <unistd.h>

namespace bench_support {

inline double residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) : 0;
}

inline void restartResidentPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

inline double residentPeakBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024.0;
    return 0;
}

}  // namespace bench_support

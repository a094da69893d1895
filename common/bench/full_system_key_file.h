#pragma once
// The key file of the full system of 14 events with three picks each
// (4 782 969 rows of 14 cells, 411 MB) that the key reading benchmarks load.
// It is written once into KALVEX_BENCH_DIR (default: the system's temporary
// folder) and kept for later runs.
#include <QDir>
#include <QFileInfo>
#include <vector>

#include "common/key_file.h"
#include "common/key_list.h"

namespace bench_support {

inline constexpr int kFullSystemEvents = 14;
inline constexpr int kFullSystemRows = 4782969;

inline QString fullSystemKeyFile() {
    const QString dir = qEnvironmentVariableIsEmpty("KALVEX_BENCH_DIR") ? QDir::tempPath()
                                                                         : qEnvironmentVariable("KALVEX_BENCH_DIR");
    const QString path = QDir(dir).filePath(QStringLiteral("kalvex_full_system_14.txt"));
    if (QFileInfo(path).size() == qint64(kFullSystemRows) * (kFullSystemEvents * 6 + 2)) return path;
    kx::KeyFileWriter writer(path);
    std::vector<int> pick(kFullSystemEvents, 0);
    QString row(kFullSystemEvents * 6, u' ');
    for (int r = 0; r < kFullSystemRows; ++r) {
        for (int e = 0; e < kFullSystemEvents; ++e) {
            const QString cell = kx::pickCell(e + 1, kx::columnLetter(pick[std::size_t(e)] + 1));
            for (int k = 0; k < 6; ++k) row[e * 6 + k] = cell[k];
        }
        writer.addRow(row);
        for (int e = kFullSystemEvents - 1; e >= 0 && ++pick[std::size_t(e)] == 3; --e) pick[std::size_t(e)] = 0;
    }
    writer.commit();
    return path;
}

}  // namespace bench_support

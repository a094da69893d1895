#pragma once
// The key file of the full system of 14 events with three picks each
// (4 782 969 rows of 14 cells, 411 MB) that the key reading benchmarks load.
// It is written once into KALVEX_BENCH_DIR (default: the system's temporary
// folder) and kept for later runs.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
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

// Reads the open file f in blocks of a megabyte and calls onLine(line, end)
// for every line ended by LF, end pointing at the LF: the block reading every
// bare loop over a key file does.
template <typename OnLine>
void forEachLineInBlocks(std::FILE* f, OnLine&& onLine) {
    std::vector<char> buffer(1 << 20);
    std::size_t kept = 0;
    for (;;) {
        const std::size_t got = std::fread(buffer.data() + kept, 1, buffer.size() - kept, f);
        const char* p = buffer.data();
        const char* end = p + kept + got;
        const char* line = p;
        for (; p < end; ++p) {
            if (*p != '\n') continue;
            onLine(line, static_cast<const char*>(p));
            line = p + 1;
        }
        kept = std::size_t(end - line);
        std::memmove(buffer.data(), line, kept);
        if (got == 0) break;
    }
}

// What any reader of a key file must do at least: read its bytes in blocks
// and turn each line's cells into two-byte codes in one flat array. The
// rows read.
inline std::size_t bareReadAndParse(const QString& path, std::size_t rowsExpected, std::size_t cellsPerRow) {
    std::FILE* f = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!f) return 0;
    std::vector<quint16> cells;
    std::vector<quint32> starts;
    cells.reserve(rowsExpected * cellsPerRow);
    starts.reserve(rowsExpected);
    forEachLineInBlocks(f, [&](const char* line, const char* p) {
        starts.push_back(quint32(cells.size()));
        for (const char* c = line; c + 5 <= p; c += 6)
            cells.push_back(quint16(((c[0] - '0') * 100 + (c[1] - '0') * 10 + (c[2] - '0')) * 4 + (c[4] & 3)));
    });
    std::fclose(f);
    volatile quint16 sink = cells.empty() ? 0 : cells[cells.size() / 2];
    (void)sink;
    return starts.size();
}

}  // namespace bench_support

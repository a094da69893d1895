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

#include "common/flat_buffer.h"
#include "common/key_file.h"
#include "common/key_rows.h"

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
// of a megabyte, find each line's end and turn its cells into two-byte codes
// (serial * 4 + column - 1: H 0, D 1, V 2, as kx::KeyRows holds them) in one
// flat array that asks for huge pages as the key rows do. The full system's
// rows are all of one length, so the codes alone hold them. The rows read.
inline std::size_t bareReadAndParse(const QString& path, std::size_t rowsExpected, std::size_t cellsPerRow) {
    std::FILE* f = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!f) return 0;
    kx::FlatBuffer<quint16> cells;
    cells.reserve(rowsExpected * cellsPerRow);
    std::size_t rows = 0;
    // the letter's code by its low five bits: H 8, D 4, V 22
    static constexpr quint8 kLetter[32] = {3, 3, 3, 3, 1, 3, 3, 3, 0, 3, 3, 3, 3, 3, 3, 3,
                                           3, 3, 3, 3, 3, 3, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    std::vector<char> buffer(std::size_t(1) << 20);
    std::size_t kept = 0;
    for (;;) {
        const std::size_t got = std::fread(buffer.data() + kept, 1, buffer.size() - kept, f);
        const char* line = buffer.data();
        const char* end = line + kept + got;
        while (const void* lf = std::memchr(line, '\n', std::size_t(end - line))) {
            const char* p = static_cast<const char*>(lf);
            const std::size_t n = p - line >= 5 ? std::size_t(p - line - 5) / 6 + 1 : 0;
            quint16* out = cells.grow(n);
            for (const char* c = line; c + 5 <= p; c += 6)
                *out++ = quint16(((c[0] - '0') * 100 + (c[1] - '0') * 10 + (c[2] - '0')) * 4 + kLetter[c[4] & 31]);
            ++rows;
            line = p + 1;
        }
        kept = std::size_t(end - line);
        std::memmove(buffer.data(), line, kept);
        if (got == 0) break;
    }
    std::fclose(f);
    volatile quint16 sink = cells.empty() ? 0 : cells[cells.size() / 2];
    (void)sink;
    return rows;
}

}  // namespace bench_support

#pragma once
// Key files of full systems for the benchmarks of the key transformations,
// with the bare loops they stand beside: every row the same leading cells,
// then events first..first + events - 1 with the three picks of each in turn
// (the last event changing fastest), each combination `repeat` times, cut at
// `rows` rows. Written once into KALVEX_BENCH_DIR (default: the system's
// temporary folder) and kept for later runs.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/bench/full_system_key_file.h"
#include "common/key_file.h"
#include "common/key_rows.h"

namespace bench_support {

struct SystemKey {
    QString name;             // the file's name in the benchmark folder
    QString lead;             // cells every row begins with ("001:H "), or none
    int firstEvent = 1;
    int events = 14;
    int rows = 4782969;
    int repeat = 1;
};

inline QString benchFolder() {
    return qEnvironmentVariableIsEmpty("KALVEX_BENCH_DIR") ? QDir::tempPath()
                                                           : qEnvironmentVariable("KALVEX_BENCH_DIR");
}

inline QString systemKeyFile(const SystemKey& key) {
    const QString path = QDir(benchFolder()).filePath(key.name);
    const qint64 lineBytes = key.lead.size() + key.events * 6 + 2;
    if (QFileInfo(path).size() == qint64(key.rows) * lineBytes) return path;
    kx::KeyFileWriter writer(path);
    std::vector<int> pick(std::size_t(key.events), 0);
    QString row = key.lead + QString(key.events * 6, u' ');
    for (int r = 0; r < key.rows; ++r) {
        for (int e = 0; e < key.events; ++e) {
            const QString cell = kx::pickCell(key.firstEvent + e, kx::columnLetter(pick[std::size_t(e)] + 1));
            for (int k = 0; k < 6; ++k) row[key.lead.size() + e * 6 + k] = cell[k];
        }
        writer.addRow(row);
        if ((r + 1) % key.repeat != 0) continue;
        for (int e = key.events - 1; e >= 0 && ++pick[std::size_t(e)] == 3; --e) pick[std::size_t(e)] = 0;
    }
    writer.commit();
    return path;
}

// A figure of /proc/self/status in bytes ("VmRSS", "VmHWM").
inline double statusBytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name)) return line.mid(name.size()).trimmed().split(' ').value(0).toDouble() * 1024;
    return 0;
}

// The most resident memory of one step: construct before it (the kernel's
// peak starts again at what is resident now), read after it. Counts what
// Qt's strings and lists take too, which the heap counter does not see.
class ResidentPeakScope {
public:
    ResidentPeakScope() {
        if (QFile clear(QStringLiteral("/proc/self/clear_refs")); clear.open(QIODevice::WriteOnly)) clear.write("5");
        before_ = statusBytes("VmRSS");
    }
    double bytes() const { return statusBytes("VmHWM") - before_; }
    // What stays resident after the step.
    double kept() const { return statusBytes("VmRSS") - before_; }

private:
    double before_ = 0;
};

// A key as the bare loops hold it: every cell a two-byte code (serial * 4 +
// D 0, H 1, V 2, so that codes sort as the cells' texts), rows one after
// another, row i from starts[i] to starts[i + 1].
struct CompactKey {
    std::vector<quint16> cells;
    std::vector<quint32> starts{0};
    std::size_t rows() const { return starts.size() - 1; }
};

inline quint16 compactCode(int serial, char letter) {
    return quint16(serial * 4 + (letter == 'D' ? 0 : letter == 'H' ? 1 : 2));
}

// Reads a key file in blocks into a compact key (rows of H/D/V cells).
inline CompactKey bareRead(const QString& path, std::size_t rowsExpected, std::size_t cellsPerRow) {
    CompactKey key;
    std::FILE* f = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!f) return key;
    key.cells.reserve(rowsExpected * cellsPerRow);
    key.starts.reserve(rowsExpected + 1);
    forEachLineInBlocks(f, [&](const char* line, const char* p) {
        for (const char* c = line; c + 5 <= p; c += 6)
            key.cells.push_back(compactCode((c[0] - '0') * 100 + (c[1] - '0') * 10 + (c[2] - '0'), c[4]));
        key.starts.push_back(quint32(key.cells.size()));
    });
    std::fclose(f);
    return key;
}

// Writes a compact key as a key file: every cell "sss:L " and CR LF after
// each row, in blocks. The bytes written.
inline std::size_t bareWrite(const QString& path, const CompactKey& key) {
    std::FILE* f = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!f) return 0;
    std::vector<char> block;
    block.reserve(1 << 20);
    std::size_t written = 0;
    static const char letters[] = {'D', 'H', 'V', '?'};
    for (std::size_t r = 0; r < key.rows(); ++r) {
        for (std::size_t j = key.starts[r]; j < key.starts[r + 1]; ++j) {
            const int serial = key.cells[j] / 4;
            const char cell[6] = {char('0' + serial / 100), char('0' + serial / 10 % 10), char('0' + serial % 10),
                                  ':', letters[key.cells[j] % 4], ' '};
            block.insert(block.end(), cell, cell + 6);
        }
        block.push_back('\r');
        block.push_back('\n');
        if (block.size() > (1 << 20) - 256) {
            written += std::fwrite(block.data(), 1, block.size(), f);
            block.clear();
        }
    }
    written += std::fwrite(block.data(), 1, block.size(), f);
    std::fclose(f);
    return written;
}

// The rows of a compact key in the text order of their rows: codes compare as
// the cells' texts, a shorter row before the rows it begins.
inline std::vector<quint32> bareSortedOrder(const CompactKey& key) {
    std::vector<quint32> order(key.rows());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = quint32(i);
    std::stable_sort(order.begin(), order.end(), [&key](quint32 a, quint32 b) {
        return std::lexicographical_compare(key.cells.begin() + key.starts[a], key.cells.begin() + key.starts[a + 1],
                                            key.cells.begin() + key.starts[b], key.cells.begin() + key.starts[b + 1]);
    });
    return order;
}

}  // namespace bench_support

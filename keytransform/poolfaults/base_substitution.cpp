#include "keytransform/poolfaults/base_substitution.h"

#include <algorithm>
#include <array>

#include "common/largest_key.h"
#include "common/numbers.h"
#include "common/text_file.h"

namespace poolfaults {

namespace {

constexpr int kLastSerial = 999;

int letterColumn(QChar letter) {
    if (letter == u'H') return 1;
    if (letter == u'D') return 2;
    if (letter == u'V') return 3;
    return 0;
}

// A trimmed cell slice as "ddd:L", or nothing.
std::optional<kx::KeyCell> strictCell(QStringView slice) {
    if (slice.size() != 5 || slice[3] != u':') return std::nullopt;
    int serial = 0;
    for (int i = 0; i < 3; ++i) {
        if (!slice[i].isDigit() || slice[i].unicode() > 127) return std::nullopt;
        serial = serial * 10 + (slice[i].unicode() - u'0');
    }
    const int column = letterColumn(slice[4]);
    if (column == 0) return std::nullopt;
    return kx::KeyCell{qint16(serial), qint8(column)};
}

QStringView cellSlice(const QString& line, int k) {
    const qsizetype start = qsizetype(k) * kx::kPickCellWidth;
    if (start >= line.size()) return {};
    return QStringView(line).mid(start, kx::kPickCellWidth).trimmed();
}

}  // namespace

int rowCellCount(const QString& line) { return int((line.size() + 1) / kx::kPickCellWidth); }

kx::Message formatRefusal() { return kx::critical(QStringLiteral("Hibás KALVEX-kukcs formátum !"), kTitle); }
kx::Message baseFormatRefusal() { return kx::critical(QStringLiteral("Hibás Alap-kukcs formátum !"), kTitle); }
kx::Message mismatchRefusal() {
    return kx::critical(QStringLiteral("Az Alapkulcs és a KALVEX-kulcs nem összeegyeztethető !"), kTitle);
}

QString figure(long long value) { return QStringLiteral(" ") + QString::number(value); }

KeyLoad loadFaultKey(const QStringList& lines) {
    FaultKey key;
    key.rowStart.push_back(0);
    std::vector<std::array<bool, 3>> seen(kLastSerial + 1, {false, false, false});
    for (const QString& line : lines) {
        if (line.size() < 4 || line[3] != u':') return {std::nullopt, formatRefusal()};
        const int n = rowCellCount(line);
        bool text = false;
        for (int k = 0; k < n; ++k) {
            const QStringView slice = cellSlice(line, k);
            const auto cell = strictCell(slice);
            if (cell) {
                key.cells.push_back(*cell);
            } else {
                text = true;
                key.cells.push_back({});
            }
            // The statistics read the serial and letter where they stand,
            // as the cell is, strict or not.
            if (slice.size() >= 5) {
                const double serial = kx::Val(slice.left(3));
                const int column = letterColumn(slice[4]);
                if (column != 0 && serial >= 1 && serial <= kLastSerial) seen[int(serial)][column - 1] = true;
            }
        }
        key.rowStart.push_back(quint32(key.cells.size()));
        key.textRow.push_back(text);
        key.lines.append(line);
        key.lastRowCells = n;
        key.fewestCells = key.lines.size() == 1 ? n : std::min(key.fewestCells, n);
    }
    for (int s = 1; s <= kLastSerial; ++s) {
        const int outcomes = int(seen[s][0]) + int(seen[s][1]) + int(seen[s][2]);
        if (outcomes == 1) ++key.singles;
        if (outcomes == 2) ++key.doubles;
        if (outcomes == 3) ++key.triples;
    }
    return {std::move(key), std::nullopt};
}

std::optional<KeyLoad> loadFaultKeyFile(const QString& path) {
    const auto lines = kx::readLines(path);
    if (!lines) return std::nullopt;
    return loadFaultKey(*lines);
}

BaseLoad loadBaseKey(const QStringList& lines) {
    BaseLoad load;
    for (const QString& line : lines) {
        if (line.size() < 3 || line[2] != u' ') {
            load.refusal = baseFormatRefusal();
            return load;
        }
        std::vector<int> row;
        for (qsizetype at = 0; at < line.size(); at += 3) {
            const auto value = kx::CheckedTrunc(kx::Val(QStringView(line).mid(at, 3)), 0, 999);
            row.push_back(value ? int(*value) : 0);
        }
        load.base.lines.append(line);
        load.base.positions.push_back(std::move(row));
    }
    return load;
}

std::optional<kx::Message> substitute(const FaultKey& key, const BaseKey& base, kx::SortedRows& rows) {
    if (key.rows() == 0 || base.lines.isEmpty()) {
        rows.clear();
        return std::nullopt;
    }
    const int n = rowCellCount(key.lines.front());
    const int p = int((base.lines.front().size() + 1) / 3);
    // Every base row must name p cells that every key row has.
    bool fits = p < n && p > 0;
    for (const auto& row : base.positions) {
        if (!fits) break;
        if (int(row.size()) < p) fits = false;
        for (int k = 0; fits && k < p; ++k)
            if (row[k] < 1 || row[k] > key.fewestCells) fits = false;
    }
    if (!fits) {
        rows.clear();
        return mismatchRefusal();
    }
    const long long total = (long long)key.rows() * (long long)base.positions.size();
    if (kx::exceedsLargestKey(total)) return kx::largestKeyRefusal();

    rows.clear();
    // Key rows that agree at a base row's positions give the same row, and
    // rows often come many times over: equal rows go whenever half as many
    // rows were added as were kept, so the list holds little more than the
    // result and each sort is short.
    const std::size_t fewestBetween = std::size_t(1) << 16;
    std::size_t kept = 0;
    std::vector<kx::KeyCell> out(p);
    for (int i = 0; i < key.rows(); ++i) {
        if (std::size_t(rows.count()) - kept >= std::max(fewestBetween, kept / 2))
            kept = std::size_t(rows.count() - rows.removeEqualNeighbours());
        const kx::KeyCell* cells = key.cells.data() + key.rowStart[i];
        if (!key.textRow[i]) {
            for (const auto& positions : base.positions) {
                for (int k = 0; k < p; ++k) out[k] = cells[positions[k] - 1];
                rows.addRow(out, true);
            }
            continue;
        }
        const QString& line = key.lines[i];
        for (const auto& positions : base.positions) {
            QString text;
            for (int k = 0; k < p; ++k) {
                text += cellSlice(line, positions[k] - 1);
                text += u' ';
            }
            rows.addLine(text);
        }
    }
    rows.removeEqualNeighbours();
    return std::nullopt;
}

}  // namespace poolfaults

#include "keytransform/poolfaults/base_substitution.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/file_reading.h"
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

namespace {

// What a load gathers into its key besides the rows: the figures.
class KeyLoader {
public:
    // fileBytes: the file's size, from which the first row judges how many
    // rows follow, so that the rows' room is had once, not grown and copied.
    explicit KeyLoader(FaultKey& key, qint64 fileBytes = 0) : key_(key), fileBytes_(fileBytes) { empty(key_); }

    static void empty(FaultKey& key) {
        key.lines.clear();
        key.lastRowCells = key.fewestCells = key.singles = key.doubles = key.triples = 0;
    }

    // A line as text; false for a bad one.
    bool addLine(const QString& line) {
        if (line.size() < 4 || line[3] != u':') return false;
        const int n = rowCellCount(line);
        for (int k = 0; k < n; ++k) {
            const QStringView slice = cellSlice(line, k);
            // The statistics read the serial and letter where they stand,
            // as the cell is, strict or not.
            if (slice.size() >= 5) {
                const double serial = kx::Val(slice.left(3));
                const int column = letterColumn(slice[4]);
                if (column != 0 && serial >= 1 && serial <= kLastSerial) seen_[int(serial)][column - 1] = true;
            }
        }
        key_.lines.addLine(line);
        counted(n);
        return true;
    }

    // A line as its code page 1250 bytes. A row of "ddd:L" cells of H, D or
    // V, one blank between them and at most one after the last, goes in as
    // its cells without a string, as the rows hold it; any other line as
    // text.
    bool addBytes(const char* p, qsizetype size) {
        const qsizetype n = (size + 1) / kx::kPickCellWidth;
        if (size < 5 || (size != n * 6 && size != n * 6 - 1) || !parseCodes(p, size, n))
            return addLine(kx::fromCp1250(QByteArray(p, size)));
        // a code is the serial times four and the outcome's column less one
        for (const quint16 code : codes_)
            if (code >= 4) seen_[code >> 2][code & 3] = true;
        if (key_.rows() == 0 && fileBytes_ > 0)
            key_.lines.reserve(kx::rowEstimate(fileBytes_, size + 1), std::size_t(n));
        key_.lines.appendCodes(codes_, size == n * 6);
        counted(int(n));
        return true;
    }

    // The row's cells as codes when every cell is "ddd:L" of H, D or V with
    // one blank after it (but for the last).
    bool parseCodes(const char* p, qsizetype size, qsizetype n) {
        codes_.resize(std::size_t(n));
        for (qsizetype j = 0; j < n; ++j) {
            const char* c = p + j * 6;
            const auto digit = [](char d) { return unsigned(d - '0') <= 9u; };
            const int column = c[4] == 'H' ? 1 : c[4] == 'D' ? 2 : c[4] == 'V' ? 3 : 0;
            if (!digit(c[0]) || !digit(c[1]) || !digit(c[2]) || c[3] != ':' || column == 0 ||
                (j * 6 + 5 < size && c[5] != ' '))
                return false;
            const int serial = (c[0] - '0') * 100 + (c[1] - '0') * 10 + (c[2] - '0');
            codes_[std::size_t(j)] = quint16(serial * 4 + column - 1);
        }
        return true;
    }

    void finish() {
        for (int s = 1; s <= kLastSerial; ++s) {
            const int outcomes = int(seen_[s][0]) + int(seen_[s][1]) + int(seen_[s][2]);
            if (outcomes == 1) ++key_.singles;
            if (outcomes == 2) ++key_.doubles;
            if (outcomes == 3) ++key_.triples;
        }
        key_.lines.tellAppended();
    }

private:
    void counted(int n) {
        key_.lastRowCells = n;
        key_.fewestCells = key_.rows() == 1 ? n : std::min(key_.fewestCells, n);
    }

    FaultKey& key_;
    qint64 fileBytes_ = 0;
    std::vector<std::array<bool, 3>> seen_ = std::vector<std::array<bool, 3>>(kLastSerial + 1, {false, false, false});
    std::vector<quint16> codes_;
};

}  // namespace

KeyLoad loadFaultKey(const QStringList& lines) {
    FaultKey key;
    KeyLoader loader(key);
    for (const QString& line : lines)
        if (!loader.addLine(line)) return {std::nullopt, formatRefusal()};
    loader.finish();
    return {std::move(key), std::nullopt};
}

FileLoad loadFaultKeyFile(const QString& path, FaultKey& key, const std::function<void()>& working) {
    kx::FileReader file;
    if (!file.open(path, kx::file_limits::kKey)) return {false, std::nullopt, file.failure()};
    KeyLoader loader(key, file.size());
    // A line ends at a CR, a LF or a CR LF, as the suite's line reader
    // splits a file; the last line needs no end.
    std::vector<char> buffer(std::size_t(1) << 20);
    std::size_t kept = 0;
    bool afterCr = false;  // the last block ended in CR: a LF that opens the next belongs to it
    for (;;) {
        if (working) working();
        if (kept == buffer.size()) buffer.resize(buffer.size() * 2);  // a line longer than a block
        const qint64 got = file.read(buffer.data() + kept, qint64(buffer.size() - kept));
        // a failed read is no end: the rows before it are no key
        if (got < 0) {
            KeyLoader::empty(key);
            return {false, std::nullopt, file.failure()};
        }
        const char* p = buffer.data();
        const char* end = p + kept + got;
        if (afterCr && got > 0 && *p == '\n') ++p;
        afterCr = false;
        const char* line = p;
        // the next line end of each kind, each looked for once a run
        const char* nextLf = nullptr;
        const char* nextCr = nullptr;
        const auto next = [end](const char* from, char c) {
            const void* found = std::memchr(from, c, std::size_t(end - from));
            return found ? static_cast<const char*>(found) : end;
        };
        while (p < end) {
            if (nextLf == nullptr || nextLf < p) nextLf = next(p, '\n');
            if (nextCr == nullptr || nextCr < p) nextCr = next(p, '\r');
            p = std::min(nextLf, nextCr);
            if (p == end) break;
            if (!loader.addBytes(line, p - line)) {
                KeyLoader::empty(key);
                return {true, formatRefusal()};
            }
            if (*p == '\r') {
                if (p + 1 == end) afterCr = true;
                else if (p[1] == '\n') ++p;
            }
            line = ++p;
        }
        kept = std::size_t(end - line);
        std::memmove(buffer.data(), line, kept);
        if (got == 0) break;
    }
    if (kept > 0 && !loader.addBytes(buffer.data(), qsizetype(kept))) {
        KeyLoader::empty(key);
        return {true, formatRefusal()};
    }
    loader.finish();
    return {true, std::nullopt};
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

std::optional<kx::Message> substitute(const FaultKey& key, const BaseKey& base, kx::SortedRows& rows,
                                      const std::function<void()>& working) {
    if (key.rows() == 0 || base.lines.isEmpty()) {
        rows.clear();
        return std::nullopt;
    }
    const int n = rowCellCount(key.lines.line(0));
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
    std::vector<kx::KeyCell> out(p), cells;
    for (int i = 0; i < key.rows(); ++i) {
        if (working && i % 1024 == 0) working();
        if (std::size_t(rows.count()) - kept >= std::max(fewestBetween, kept / 2))
            kept = std::size_t(rows.count() - rows.removeEqualNeighbours());
        if (key.lines.holdsCells(i)) {
            key.lines.cellsInto(i, cells);
            for (const auto& positions : base.positions) {
                for (int k = 0; k < p; ++k) out[k] = cells[positions[k] - 1];
                rows.addRow(out, true);
            }
            continue;
        }
        // a row held as text: its cells sliced as they stand
        const QString line = key.lines.line(i);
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

#include "keytransform/poolfaults/base_substitution.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "common/key_reader.h"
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
    explicit KeyLoader(FaultKey& key) : key_(key) {}

    static void empty(FaultKey& key) {
        key.lines.clear();
        key.lastRowCells = key.fewestCells = key.singles = key.doubles = key.triples = 0;
    }

    // A line as text; false for a bad one.
    bool addLine(const QString& line) {
        if (line.size() < 4 || line[3] != u':') return false;
        key_.lines.addLine(line);
        noteText(line);
        return true;
    }

    // A line just added that has its ":" as its fourth character.
    void noteText(const QString& line) {
        const int n = rowCellCount(line);
        for (int k = 0; k < n; ++k) {
            const QStringView slice = cellSlice(line, k);
            // The statistics read the serial and letter where they stand,
            // as the cell is, strict or not.
            if (slice.size() >= 5) {
                const double serial = kx::Val(slice.left(3));
                const int column = letterColumn(slice[4]);
                if (column != 0 && serial >= 1 && serial <= kLastSerial) seen_[std::size_t(serial) * 4 + std::size_t(column - 1)] = 1;
            }
        }
        counted(n);
    }

    // A row of "ddd:L" cells of H, D or V as their codes: serial * 4 and
    // the outcome's column less one.
    void noteCodes(std::span<const quint16> codes) {
        for (const quint16 code : codes) seen_[code] = 1;
        counted(int(codes.size()));
    }

    void finish() {
        for (int s = 1; s <= kLastSerial; ++s) {
            const std::uint8_t* outcome = &seen_[std::size_t(s) * 4];
            const int outcomes = outcome[0] + outcome[1] + outcome[2];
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
    // 1 for an outcome seen, at its cell code (serial * 4 + column - 1); the
    // outcomes of serial 0 are never counted
    std::vector<std::uint8_t> seen_ = std::vector<std::uint8_t>(std::size_t(kLastSerial + 1) * 4, 0);
};

// The key reader's rows into a key of their own, with the figures on the
// way.
class KeyFileTarget : public kx::KeyRowsTarget {
public:
    KeyFileTarget(FaultKey& key, const std::function<void()>& working)
        : kx::KeyRowsTarget(key.lines, working), loader_(key) {}

    void addCodes(std::span<const quint16> codes, bool trailingBlank) override {
        kx::KeyRowsTarget::addCodes(codes, trailingBlank);
        loader_.noteCodes(codes);
    }
    void addText(const QString& text) override {
        kx::KeyRowsTarget::addText(text);
        loader_.noteText(text);
    }

    KeyLoader& loader() { return loader_; }

private:
    KeyLoader loader_;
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
    // every line as it stands, its fourth character ":"; a line ends at a
    // CR, a LF or a CR LF, as the suite's line reader splits a file
    kx::KeyReadRules rules;
    rules.firstLine = rules.laterLines = kx::KeyLineForm::AsItStands;
    rules.test = kx::KeyRowTest::ColonFourth;
    rules.skipBlankLines = false;
    // the rows go into room of their own and take the shown key's place only
    // once the file is read whole: a file refused at its open or failing on
    // the way leaves the key as it was
    FaultKey read;
    KeyFileTarget target(read, working);
    const kx::KeyReadReport report = kx::readKeyRows(path, rules, target);
    switch (report.problem) {
    case kx::KeyReadProblem::None: break;
    case kx::KeyReadProblem::Unreadable: return {false, std::nullopt, report.failure};
    default:
        KeyLoader::empty(key);
        return {true, formatRefusal()};
    }
    target.loader().finish();
    key.lines.swapRows(read.lines);
    key.lastRowCells = read.lastRowCells;
    key.fewestCells = read.fewestCells;
    key.singles = read.singles;
    key.doubles = read.doubles;
    key.triples = read.triples;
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
            kept = std::size_t(rows.count() - rows.removeEqualNeighbours(working));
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
    rows.removeEqualNeighbours(working);
    return std::nullopt;
}

}  // namespace poolfaults

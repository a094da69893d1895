// The key load and the substitution as they were first written (the file
// read whole into lines, each row's cells in a table of its own), kept to
// hold the block reader and the compact rows to the same key, figures and
// result.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <random>

#include "common/largest_key.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "keytransform/poolfaults/base_substitution.h"

namespace poolfaults {
namespace {

namespace reference {

struct Key {
    QStringList lines;
    std::vector<kx::KeyCell> cells;
    std::vector<quint32> rowStart{0};
    std::vector<bool> textRow;
    int lastRowCells = 0, fewestCells = 0, singles = 0, doubles = 0, triples = 0;
};

int letterColumn(QChar letter) { return letter == u'H' ? 1 : letter == u'D' ? 2 : letter == u'V' ? 3 : 0; }

QStringView slice(const QString& line, int k) {
    const qsizetype start = qsizetype(k) * 6;
    return start >= line.size() ? QStringView() : QStringView(line).mid(start, 6).trimmed();
}

std::optional<kx::KeyCell> strictCell(QStringView s) {
    if (s.size() != 5 || s[3] != u':') return std::nullopt;
    int serial = 0;
    for (int i = 0; i < 3; ++i) {
        if (!s[i].isDigit() || s[i].unicode() > 127) return std::nullopt;
        serial = serial * 10 + (s[i].unicode() - u'0');
    }
    const int column = letterColumn(s[4]);
    if (column == 0) return std::nullopt;
    return kx::KeyCell{qint16(serial), qint8(column)};
}

std::optional<Key> load(const QStringList& lines) {
    Key key;
    std::vector<std::array<bool, 3>> seen(1000, {false, false, false});
    for (const QString& line : lines) {
        if (line.size() < 4 || line[3] != u':') return std::nullopt;
        const int n = rowCellCount(line);
        bool text = false;
        for (int k = 0; k < n; ++k) {
            const QStringView s = slice(line, k);
            const auto cell = strictCell(s);
            key.cells.push_back(cell ? *cell : kx::KeyCell{});
            text = text || !cell;
            if (s.size() >= 5) {
                const double serial = kx::Val(s.left(3));
                const int column = letterColumn(s[4]);
                if (column != 0 && serial >= 1 && serial <= 999) seen[int(serial)][column - 1] = true;
            }
        }
        key.rowStart.push_back(quint32(key.cells.size()));
        key.textRow.push_back(text);
        key.lines.append(line);
        key.lastRowCells = n;
        key.fewestCells = key.lines.size() == 1 ? n : std::min(key.fewestCells, n);
    }
    for (int s = 1; s <= 999; ++s) {
        const int outcomes = int(seen[s][0]) + int(seen[s][1]) + int(seen[s][2]);
        key.singles += outcomes == 1;
        key.doubles += outcomes == 2;
        key.triples += outcomes == 3;
    }
    return key;
}

// The rows, sorted and without repeats; nothing when refused.
std::optional<QStringList> substitute(const Key& key, const BaseKey& base) {
    const int n = rowCellCount(key.lines.front());
    const int p = int((base.lines.front().size() + 1) / 3);
    bool fits = p < n && p > 0;
    for (const auto& row : base.positions)
        for (int k = 0; fits && k < p; ++k) fits = int(row.size()) >= p && row[k] >= 1 && row[k] <= key.fewestCells;
    if (!fits) return std::nullopt;
    kx::SortedRows rows;
    std::vector<kx::KeyCell> out(p);
    for (int i = 0; i < int(key.lines.size()); ++i)
        for (const auto& positions : base.positions) {
            if (!key.textRow[i]) {
                for (int k = 0; k < p; ++k) out[k] = key.cells[key.rowStart[i] + positions[k] - 1];
                rows.addRow(out, true);
                continue;
            }
            QString text;
            for (int k = 0; k < p; ++k) {
                text += slice(key.lines[i], positions[k] - 1);
                text += u' ';
            }
            rows.addLine(text);
        }
    rows.removeEqualNeighbours();
    QStringList texts;
    for (int i = 0; i < rows.count(); ++i) texts << rows.line(i);
    return texts;
}

}  // namespace reference

// Random key files: rows of 3 to 6 cells, now and then a lower-case or
// foreign letter, a blank too many or too few, a serial 000 or above 255, a
// character beyond ASCII, a bad line; lines ended by CR LF, LF or CR, the last
// one now and then without an end.
TEST(PoolFaultKeyFile, RandomFilesLoadAndSubstituteAsTheFirstWay) {
    std::mt19937 random(62);
    const auto pick = [&random](unsigned n) { return int(random() % n); };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("key.txt"));
    for (int round = 0; round < 300; ++round) {
        const int cells = 3 + pick(4);
        QStringList lines;
        const int rows = pick(40);
        for (int r = 0; r < rows; ++r) {
            QString line;
            for (int c = 0; c < cells - (pick(30) == 0); ++c) {
                const int serial = pick(20) == 0 ? 0 : pick(20) == 0 ? 300 + pick(600) : 1 + pick(12);
                const QChar letter = pick(40) == 0 ? QChar(u"hxő"[pick(3)]) : QChar(u"HDV"[pick(3)]);
                line += kx::pickCell(serial, letter);
                if (pick(60) == 0) line += u' ';
            }
            if (pick(3) == 0) line.chop(1);
            if (pick(300) == 0) line = line.mid(1);  // its fourth character no ":"
            lines << line;
        }
        QByteArray bytes;
        for (int r = 0; r < int(lines.size()); ++r) {
            bytes += kx::toCp1250(lines[r]);
            if (r + 1 < lines.size() || pick(2)) bytes += std::array<const char*, 3>{"\r\n", "\n", "\r"}[pick(3)];
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        const auto then = reference::load(*kx::readLines(path));
        FaultKey now;
        const FileLoad load = loadFaultKeyFile(path, now);
        ASSERT_TRUE(load.read);
        ASSERT_EQ(bool(then), !load.refusal) << round;
        if (!then) {
            EXPECT_EQ(now.rows(), 0);
            continue;
        }
        QStringList nowLines;
        for (int i = 0; i < now.rows(); ++i) nowLines << now.lines.line(i);
        EXPECT_EQ(nowLines, then->lines) << round;
        const auto figures = [](const auto& k) {
            return std::array{k.lastRowCells, k.fewestCells, k.singles, k.doubles, k.triples};
        };
        EXPECT_EQ(figures(now), figures(*then)) << round;
        const KeyLoad fromLines = loadFaultKey(then->lines);
        ASSERT_TRUE(fromLines.key);
        EXPECT_EQ(figures(*fromLines.key), figures(*then)) << round;
        if (rows == 0 || then->fewestCells < 2) continue;
        // a base key of p < cells positions in any order
        QStringList baseLines;
        const int p = 1 + pick(unsigned(cells - 1));
        for (int b = 1 + pick(5); b > 0; --b) {
            QString line;
            for (int k = 0; k < p; ++k) line += QStringLiteral("%1 ").arg(1 + pick(unsigned(then->fewestCells)), 2, 10, QChar(u'0'));
            baseLines << line;
        }
        const BaseKey base = loadBaseKey(baseLines).base;
        kx::SortedRows rowsNow;
        const auto refusal = substitute(now, base, rowsNow);
        const auto expected = reference::substitute(*then, base);
        ASSERT_EQ(!refusal, bool(expected)) << round;
        if (!expected) continue;
        QStringList texts;
        for (int i = 0; i < rowsNow.count(); ++i) texts << rowsNow.line(i);
        EXPECT_EQ(texts, *expected) << round;
    }
}

}  // namespace
}  // namespace poolfaults

#include "keytransform/bankadd/fix_addition.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "common/key_file.h"
#include "common/largest_key.h"
#include "common/numbers.h"
#include "common/run_state.h"
#include "common/text_file.h"

namespace bankadd {

namespace {

const QString kTitle = QStringLiteral("Dorvak-Soft/2010");

// Cells in the order a sorted list box keeps their texts: serial, then the
// letter ("D" before "H" before "V").
int letterRank(qint8 column) {
    switch (column) {
    case 2: return 0;  // D
    case 1: return 1;  // H
    default: return 2;
    }
}

qint8 columnOf(QChar letter) {
    if (letter == u'H') return 1;
    if (letter == u'D') return 2;
    return 3;
}

int cellsOfTrimmed(const QString& line) { return int((kx::trimBlanks(line).size() + 1) / kx::kPickCellWidth); }

// A row held as cells: the pick among them, in text order. False when two
// cells share an event.
bool extendCells(std::vector<kx::KeyCell>& cells, const kx::KeyCell& pick) {
    cells.push_back(pick);
    std::sort(cells.begin(), cells.end(), [](const kx::KeyCell& a, const kx::KeyCell& b) {
        if (a.serial != b.serial) return a.serial < b.serial;
        return letterRank(a.column) < letterRank(b.column);
    });
    for (std::size_t k = 1; k < cells.size(); ++k)
        if (cells[k - 1].serial == cells[k].serial) return false;
    return true;
}

// Any other row, as text: cut into six-character pieces, each trimmed, put
// in text order; pieces whose first three characters agree are one event.
std::optional<QString> extendText(const QString& row, const FixPick& pick) {
    const QString extended = kx::trimBlanks(row) + QChar(u' ') + kx::trimBlanks(kx::pickCell(pick.serial, pick.letter));
    const int n = kx::cellCount(extended);
    QStringList pieces;
    pieces.reserve(n);
    for (int j = 0; j < n; ++j) pieces.append(kx::trimBlanks(extended.mid(j * kx::kPickCellWidth, kx::kPickCellWidth)));
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const QString& a, const QString& b) { return kx::compareCp1250(a, b) < 0; });
    for (int k = 0; k + 1 < n; ++k)
        if (QStringView(pieces[k]).left(3) == QStringView(pieces[k + 1]).left(3)) return std::nullopt;
    QString out;
    for (const QString& piece : pieces) out += piece + QChar(u' ');
    return out;
}

}  // namespace

std::optional<int> fixSerial(QStringView box, int eventCount) {
    const double v = kx::Val(box);
    if (v < 1 || v > eventCount) return std::nullopt;
    return int(kx::RoundBankers(v));
}

int sourceList(int list1Rows, int activeList) { return list1Rows == 0 || activeList == 2 ? 2 : 1; }

std::optional<kx::Message> additionMessage(Addition outcome) {
    switch (outcome) {
    case Addition::Added: return std::nullopt;
    case Addition::TooManyEvents: return kx::critical(QStringLiteral("14-nél több esemény nem lehet"), kTitle);
    case Addition::TooLarge: return kx::largestKeyRefusal();
    case Addition::Overlap: return kx::critical(QStringLiteral("Hibás fix - átfedő kulcs !"), kTitle);
    }
    return std::nullopt;
}

namespace {

// A row's codes (serial * 4 + column - 1) with the pick's code among them in
// serial order, into out; false when the row holds the pick's event or two
// cells of one event. Within an event the codes order otherwise than the
// cells' texts, but a row that holds an event twice takes no pick, so the
// serials alone order the rows that do.
bool withPick(std::span<const quint16> row, quint16 pick, std::vector<quint16>& sorted, quint16* out) {
    bool ordered = true;  // each serial above the one before: the usual road, looked at whole
    for (std::size_t j = 1; j < row.size(); ++j) ordered &= (row[j - 1] >> 2) < (row[j] >> 2);
    if (!ordered) {
        sorted.assign(row.begin(), row.end());
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t j = 1; j < sorted.size(); ++j)
            if ((sorted[j - 1] >> 2) == (sorted[j] >> 2)) return false;
        row = sorted;
    }
    const unsigned serial = pick >> 2;
    std::size_t at = 0;
    while (at < row.size() && (row[at] >> 2) < serial) ++at;
    if (at < row.size() && (row[at] >> 2) == serial) return false;
    out = std::copy(row.begin(), row.begin() + std::ptrdiff_t(at), out);
    *out++ = pick;
    std::copy(row.begin() + std::ptrdiff_t(at), row.end(), out);
    return true;
}

// The largest code of a serial of three digits.
constexpr unsigned kLargestCode = kx::kMaxSerial * 4 + 3;

// withPick of a row whose serials ascend in one pass over its cells;
// Unfit for a serial past three digits.
enum class Written { Row, Unordered, Overlap, Unfit };
inline Written writeWithPick(std::span<const quint16> row, quint16 pick, quint16* out) {
    const kx::PickInsertion insertion = kx::insertBySerial(row, pick, out);
    if (insertion == kx::PickInsertion::Unordered) {
        for (const quint16 c : row)
            if (c > kLargestCode) return Written::Unfit;
        return Written::Unordered;
    }
    // ascending: the last serial is the largest
    if (row.back() > kLargestCode) return Written::Unfit;
    return insertion == kx::PickInsertion::Held ? Written::Overlap : Written::Row;
}

// Every row of source with the pick into out, a row of outLength codes after
// another, while every row of source is its cells of one length; nothing
// when a serial has more than three digits: such keys take the general way.
std::optional<Addition> addToUniformRows(const kx::KeyRows& source, quint16 pick, quint16* out,
                                         std::size_t outLength, kx::RowPoll& poll) {
    const std::span<const quint16> all = source.uniformCellCodes();
    const std::size_t length = source.rowLength();
    std::vector<quint16> sorted;
    for (std::size_t i = 0, rows = all.size() / length; i < rows; ++i, out += outLength) {
        poll.row();
        const std::span<const quint16> row = all.subspan(i * length, length);
        switch (writeWithPick(row, pick, out)) {
        case Written::Row: continue;
        case Written::Unfit: return std::nullopt;
        case Written::Overlap: return Addition::Overlap;
        case Written::Unordered:
            if (!withPick(row, pick, sorted, out)) return Addition::Overlap;
        }
    }
    return Addition::Added;
}

// Every row of source with the pick, on the rows' codes where they stand,
// into rows (empty); nothing when a row is marked, held as text or of no
// cell (or of a serial past three digits): such keys take the general way.
std::optional<Addition> addToCodes(const kx::KeyRows& source, quint16 pick, kx::KeyRows& rows, kx::RowPoll& poll) {
    const int count = source.count();
    if (count > 0) rows.reserve(std::size_t(count), source.plainCellCodes(0).size() + 1);
    kx::KeyRowBlock block(rows);
    std::vector<quint16> sorted;
    for (int i = 0; i < count; ++i) {
        const std::span<const quint16> row = source.plainCellCodes(i);
        if (row.empty()) return std::nullopt;
        for (const quint16 c : row)
            if (c > kLargestCode) return std::nullopt;
        if (!withPick(row, pick, sorted, block.room(row.size() + 1))) return Addition::Overlap;
        block.add();
        poll.row();
    }
    block.flush();
    return Addition::Added;
}

// The general way: rows of cells and rows of text built apart, then appended.
Addition addRowByRow(const kx::KeyRows& source, const FixPick& pick, const kx::KeyCell& pickCell,
                     kx::KeyRows& destination, kx::RowPoll& poll) {
    // built apart: every row's cells one after another, a text row as -1
    const int rows = source.count();
    std::vector<kx::KeyCell> cells;
    std::vector<int> lengths;
    QStringList texts;
    lengths.reserve(std::size_t(rows));
    std::vector<kx::KeyCell> row;
    for (int i = 0; i < rows; ++i) {
        poll.row();
        // a pick from a serial box above 999 has no cell form: such rows go as text
        if (source.holdsCells(i) && !source.marked(i) && pick.serial <= 999) {
            row = source.cells(i);
            if (!extendCells(row, pickCell)) return Addition::Overlap;
            if (cells.empty()) cells.reserve(std::size_t(rows) * row.size());
            cells.insert(cells.end(), row.begin(), row.end());
            lengths.push_back(int(row.size()));
        } else {
            auto text = extendText(source.line(i), pick);
            if (!text) return Addition::Overlap;
            texts.append(*text);
            lengths.push_back(-1);
        }
    }
    // the rows built here all end with a blank, so their cells carry them whole
    if (rows > 0) destination.reserve(std::size_t(destination.count() + rows), cells.size() / std::size_t(rows) + 1);
    std::size_t at = 0;
    qsizetype text = 0;
    for (const int length : lengths) {
        poll.row();
        if (length < 0) {
            destination.addLine(texts[text++]);
            continue;
        }
        destination.addRow(std::span<const kx::KeyCell>(cells.data() + at, std::size_t(length)), false);
        at += std::size_t(length);
    }
    return Addition::Added;
}

}  // namespace

Addition addFixPick(const kx::KeyRows& source, const FixPick& pick, kx::KeyRows& destination,
                    const std::function<void()>& working) {
    kx::RowPoll poll(working);
    if (cellsOfTrimmed(source.line(0)) >= kMostEvents) return Addition::TooManyEvents;
    if (kx::exceedsLargestKey(static_cast<long long>(destination.count()) + source.count())) return Addition::TooLarge;

    const kx::KeyCell pickCell{qint16(pick.serial), columnOf(pick.letter)};
    if (pick.serial > 999) return addRowByRow(source, pick, pickCell, destination, poll);
    const quint16 code = quint16(pick.serial * 4 + pickCell.column - 1);
    if (const std::span<const quint16> all = source.uniformCellCodes(); !all.empty()) {
        // each new row written once, where it stays: into rows of its own that
        // an empty destination takes whole, else into the room behind the
        // destination's rows, which become the key's only when every row took
        // the pick (a refused addition leaves the destination's rows as they were)
        const std::size_t rows = std::size_t(source.count()), outLength = source.rowLength() + 1;
        kx::KeyRows built;
        kx::KeyRows& into = destination.count() == 0 ? built : destination;
        if (quint16* out = into.codeRowRoom(rows, outLength, true)) {
            const std::optional<Addition> outcome = addToUniformRows(source, code, out, outLength, poll);
            if (!outcome) return addRowByRow(source, pick, pickCell, destination, poll);
            if (*outcome != Addition::Added) return *outcome;
            into.takeWrittenRows(rows, outLength, true);
            if (&into == &built) {
                destination.swapRows(built);
            } else {
                destination.tellAppended();
            }
            return Addition::Added;
        }
    }
    // built apart, then taken whole: a refused addition leaves the destination as it was
    kx::KeyRows built;
    const std::optional<Addition> outcome = addToCodes(source, code, built, poll);
    if (!outcome) return addRowByRow(source, pick, pickCell, destination, poll);
    if (*outcome != Addition::Added || built.count() == 0) return *outcome;
    if (destination.count() == 0) {
        destination.swapRows(built);
        return Addition::Added;
    }
    const std::span<const quint16> codes = built.uniformCellCodes();
    if (!codes.empty()) {
        destination.appendCodeRows(codes, built.rowLength(), true);
    } else {
        for (int i = 0; i < built.count(); ++i) {
            destination.appendCodes(built.plainCellCodes(i), true);
            poll.row();
        }
    }
    destination.tellAppended();
    return Addition::Added;
}

}  // namespace bankadd

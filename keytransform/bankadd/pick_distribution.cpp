#include "keytransform/bankadd/pick_distribution.h"

#include <algorithm>
#include <span>

#include "common/key_file.h"
#include "common/numbers.h"
#include "common/run_state.h"

namespace bankadd {

namespace {

int outcomeOf(QChar letter) {
    if (letter == u'H') return 0;
    if (letter == u'D') return 1;
    if (letter == u'V') return 2;
    return -1;
}

// At least two digits with leading zeros; more when the count needs them.
QString twoDigits(qint64 count) { return QStringLiteral("%1").arg(count, 2, 10, QChar(u'0')); }

QString outcomeText(qint64 count) { return count == 0 ? QStringLiteral("__") : twoDigits(count); }

}  // namespace

PickDistribution countPicks(const kx::LineList& rows, int eventCount, const std::function<void()>& working) {
    kx::RowPoll poll(working);
    const std::size_t room = std::size_t(std::max(eventCount, 0)) + 1;
    PickDistribution d;
    d.eventCells.assign(room, 0);
    for (auto& column : d.outcomeCells) column.assign(room, 0);
    const auto count = [&](long long serial, int outcome) {
        // events beyond the offer are counted nowhere: they are never listed
        if (serial < 0 || serial >= static_cast<long long>(room)) return;
        ++d.eventCells[std::size_t(serial)];
        if (outcome >= 0) ++d.outcomeCells[outcome][std::size_t(serial)];
    };

    // Cells held as codes are counted by code first and summed per event
    // once: a key of millions of rows is one pass over its codes. A code
    // beyond the table is an event beyond the offer.
    std::vector<qint64> byCode(room * 4, 0);
    const auto countCodes = [&](std::span<const quint16> codes) {
        for (const quint16 code : codes)
            if (code < byCode.size()) ++byCode[code];
    };
    const auto* keyRows = dynamic_cast<const kx::KeyRows*>(&rows);
    const std::span<const quint16> uniform = keyRows ? keyRows->uniformCellCodes() : std::span<const quint16>{};
    if (!uniform.empty()) {
        // a few thousand rows' codes at a time, the window painting between
        const std::size_t piece = keyRows->rowLength() * 4096;
        for (std::size_t at = 0; at < uniform.size(); at += piece) {
            countCodes(uniform.subspan(at, std::min(piece, uniform.size() - at)));
            if (working) working();
        }
    }
    for (int i = uniform.empty() ? 0 : rows.count(); i < rows.count(); ++i) {
        poll.row();
        // a row of cells not marked "*" is counted by its cells (a text row
        // gives none; a row of no cells counts nothing either way)
        if (keyRows) {
            const std::span<const quint16> codes = keyRows->plainCellCodes(i);
            countCodes(codes);
            if (!codes.empty()) continue;
        }
        // any other line is cut as a row of cells would be: its cell count
        // rounded, half to even, so a row counts whole with or without its
        // last blank
        const QString line = rows.line(i);
        const long long n = kx::RoundBankers(double(line.size() + 1) / kx::kPickCellWidth);
        for (long long j = 0; j < n; ++j) {
            const QStringView cell = QStringView(line).mid(j * kx::kPickCellWidth, kx::kPickCellWidth);
            const long long serial = kx::RoundBankers(kx::Val(cell.left(3)));
            count(serial, cell.size() > 4 ? outcomeOf(cell[4]) : -1);
        }
    }
    for (std::size_t serial = 0; serial < room; ++serial) {
        for (int outcome = 0; outcome < 4; ++outcome) {
            const qint64 n = byCode[serial * 4 + std::size_t(outcome)];
            d.eventCells[serial] += n;
            if (outcome < 3) d.outcomeCells[outcome][serial] += n;
        }
    }
    return d;
}

QStringList distributionLines(const PickDistribution& counts) {
    QStringList lines{QStringLiteral("Ssz. db    H    D    V"), QString()};
    const QString gap = QStringLiteral("   ");
    for (std::size_t i = 1; i < counts.eventCells.size(); ++i) {
        if (counts.eventCells[i] == 0) continue;
        lines.append(QStringLiteral("%1").arg(int(i), 3, 10, QChar(u'0')) + QStringLiteral("  ") +
                     twoDigits(counts.eventCells[i]) + gap + outcomeText(counts.outcomeCells[0][i]) + gap +
                     outcomeText(counts.outcomeCells[1][i]) + gap + outcomeText(counts.outcomeCells[2][i]) + gap);
    }
    return lines;
}

QStringList distributionLines(const kx::LineList& rows, int eventCount, const std::function<void()>& working) {
    return distributionLines(countPicks(rows, eventCount, working));
}

}  // namespace bankadd

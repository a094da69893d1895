#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "common/bench/step_measure.h"
#include "common/key_file.h"
#include "common/key_list.h"
#include "common/stake_line.h"
#include "slipprint/key_listing.h"
#include "slipprint/stake_plan.h"

using namespace slipprint;

namespace {

// A key of 300 000 rows of six events and its stake plan, one line missing in
// the middle so that the matching has to look ahead.
struct LargeKey {
    QStringList rows;
    std::vector<kx::StakeLine> plan;
    LargeKey() {
        for (int r = 0; r < 300000; ++r) {
            QString row;
            for (int c = 0; c < 6; ++c)
                row += QStringLiteral("%1:%2 ").arg((r / (c + 1)) % 999 + 1, 3, 10, QChar(u'0')).arg(QChar(u"HDV"[(r + c) % 3]));
            rows << row;
            if (r != 150000) plan.push_back(kx::readStakeLine(kx::stakeLine({r + 1, r % 50 + 1, 100}, row).value()));
        }
    }
};
const LargeKey& largeKey() {
    static const LargeKey key;
    return key;
}

void BM_MatchStakePlan(benchmark::State& state) {
    const LargeKey& key = largeKey();
    for (auto _ : state) benchmark::DoNotOptimize(matchStakePlan(key.plan, key.rows));
}
BENCHMARK(BM_MatchStakePlan)->Unit(benchmark::kMillisecond);

void BM_ListingLines(benchmark::State& state) {
    const LargeKey& key = largeKey();
    IdentifierTable ids(1001);
    for (int s = 1; s <= 999; ++s) ids[std::size_t(s)] = QStringLiteral("%1").arg(s * 37, 5, 10, QChar(u'0'));
    for (auto _ : state) {
        const ListingLineWriter writer(ids);
        QStringList lines;
        for (const QString& row : key.rows) writer.appendLines(row, lines);
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(BM_ListingLines)->Unit(benchmark::kMillisecond);

// The A4 listing's lines of the largest key (the full system of 14 events,
// 4 782 969 rows): List7's list taken from the key's rows as they are held
// (cells) and every line made once, into one string that keeps its room, as
// the printing reads them; against a bare loop doing the same on plain
// arrays: the rows' cell codes copied, each line written from the copy into
// one reused buffer, each identifier's five characters looked up by serial.
// The printing of the lines is slipprint_listing_bench's. Each run reports
// its growth per row while what makes its lines is still held.
constexpr int kLargestRows = 4782969;
constexpr int kEvents = 14;

struct LargestKey {
    QStringList rows;
    kx::KeyRows keyRows;         // as the window's list holds them
    std::vector<quint16> cells;  // serial * 4 + column - 1
    IdentifierTable ids = IdentifierTable(1001);
    LargestKey() {
        for (int s = 1; s <= 999; ++s) ids[std::size_t(s)] = QStringLiteral("%1").arg(s * 37, 5, 10, QChar(u'0'));
        rows.reserve(kLargestRows);
        keyRows.reserve(kLargestRows, kEvents);
        cells.reserve(std::size_t(kLargestRows) * kEvents);
        std::array<kx::KeyCell, kEvents> rowCells{};
        std::array<int, kEvents> pick{};
        QString row(kEvents * 6, u' ');
        for (int r = 0; r < kLargestRows; ++r) {
            for (int e = 0; e < kEvents; ++e) {
                const int serial = 3 * e + 1;
                const QString cell = kx::pickCell(serial, QChar(u"HDV"[pick[std::size_t(e)]]));
                for (int k = 0; k < 6; ++k) row[e * 6 + k] = cell[k];
                cells.push_back(quint16(serial * 4 + pick[std::size_t(e)]));
                rowCells[std::size_t(e)] = {qint16(serial), qint8(pick[std::size_t(e)] + 1)};
            }
            rows.append(row);
            keyRows.appendRow(rowCells, false);
            for (int e = kEvents - 1; e >= 0 && ++pick[std::size_t(e)] == 3; --e) pick[std::size_t(e)] = 0;
        }
    }
};
const LargestKey& largestKey() {
    static const LargestKey key;
    return key;
}

void BM_ListingLinesOfTheLargestKey(benchmark::State& state) {
    const LargestKey& key = largestKey();
    for (auto _ : state) {
        const bench_support::StepMeasure measure;
        ListingLines lines;
        lines.take(key.keyRows, key.ids);
        QString line;
        qsizetype chars = 0;
        for (int i = 0; i < lines.count(); ++i) {
            line.resize(0);
            lines.appendLine(i, line);
            chars += line.size();
        }
        benchmark::DoNotOptimize(chars);
        measure.report(state, kLargestRows, double(lines.bytesUsed()));
    }
    state.SetItemsProcessed(state.iterations() * kLargestRows);
}
BENCHMARK(BM_ListingLinesOfTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareListingLinesOfTheLargestKey(benchmark::State& state) {
    const LargestKey& key = largestKey();
    std::vector<std::array<char16_t, 5>> shown(1001);
    for (int s = 1; s <= 999; ++s)
        for (int k = 0; k < 5; ++k) shown[std::size_t(s)][std::size_t(k)] = key.ids[std::size_t(s)][k].unicode();
    static constexpr char16_t kLetter[3] = {u'H', u'D', u'V'};
    for (auto _ : state) {
        const bench_support::StepMeasure measure;
        const std::vector<quint16> cells = key.cells;
        std::array<char16_t, kEvents * 8 + 1> line;
        std::size_t chars = 0;
        for (std::size_t r = 0; r < std::size_t(kLargestRows); ++r) {
            const quint16* row = cells.data() + r * kEvents;
            for (int part = 0; part < 2; ++part) {
                // each line without its last blank, the second after "*"
                const int from = part ? kListingCellsPerLine : 0;
                const int to = part ? kEvents : kListingCellsPerLine;
                char16_t* out = line.data();
                if (part) *out++ = u'*';
                for (int i = from; i < to; ++i) {
                    const quint16 c = row[i];
                    out = std::copy(shown[c >> 2].begin(), shown[c >> 2].end(), out);
                    *out++ = u':';
                    *out++ = kLetter[c & 3];
                    *out++ = u' ';
                }
                chars += std::size_t(out - line.data()) - 1;
                benchmark::DoNotOptimize(line.data());
            }
        }
        benchmark::DoNotOptimize(chars);
        measure.report(state, kLargestRows);
    }
    state.SetItemsProcessed(state.iterations() * kLargestRows);
}
BENCHMARK(BM_BareListingLinesOfTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

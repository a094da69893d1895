#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "common/bench/settled_pages.h"
#include "common/bench/step_measure.h"
#include "common/flat_buffer.h"
#include "common/key_file.h"
#include "common/key_list.h"
#include "common/stake_line.h"
#include "common/text_file.h"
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
// 4 782 969 rows, two lines a row): List7's list taken from the key's rows
// as the window holds them and every line made once, into one string that
// keeps its room, as the printing reads them; beside a bare loop doing the
// same on plain arrays: the rows' codes copied, every code's cell text made
// once, each line written from the copy into one reused string a cell text
// at a time. The printing of the lines is slipprint_listing_bench's. Each
// pair runs on one form of the key (the argument):
//   0 the demo offer's identifiers, the rows of one length as the key
//     reader gives a key file's (the first form the window meets);
//   1 the same rows, some identifiers six digits or a word, so that cells
//     differ in width;
//   2 the demo offer, the first row without the blank the others end in (a
//     key trimmed at its first line), which the listing copies as codes;
//   3 the demo offer, rows of 14 and 13 cells by turns, held with an index
//     of the rows, which the listing copies as the cells alone and where
//     each line begins.
// Each side begins on the system's free pages settled alike
// (settleFreshPages), which the order of the runs leaves otherwise. Each
// step reports its growth per row while what makes its lines is still held,
// its CPU time over its bare loop's and the bare loop's rows a second.
constexpr int kLargestRows = 4782969;
constexpr int kEvents = 14;
constexpr int kForms = 4;

// The identifiers as the window takes them from the demo folder's
// azonosito.txt: the last five characters of line s for serial s.
IdentifierTable demoIdentifiers() {
    IdentifierTable ids(1001);
    const QStringList lines =
        kx::readLines(QStringLiteral(KALVEX_DEMO_FOLDER "/azonosito.txt")).value_or(QStringList());
    for (qsizetype s = 1; s <= lines.size() && s < 1001; ++s) ids[std::size_t(s)] = lines[s - 1].right(5);
    return ids;
}

IdentifierTable identifiersOf(int form) {
    IdentifierTable ids = demoIdentifiers();
    if (form == 1)
        for (std::size_t s = 1; s <= 40; s += 3) ids[s] = s % 2 ? QStringLiteral("123456") : QStringLiteral("ABC");
    return ids;
}

// The cells of the full system's row r, serial * 4 + column - 1, serials
// 1, 4, ... 40 so that they lie within the demo offer; form 3 leaves the
// last cell of every other row out.
int rowCodes(int form, int r, std::array<quint16, kEvents>& codes) {
    int pickNumber = r;
    for (int e = kEvents - 1; e >= 0; --e, pickNumber /= 3) codes[std::size_t(e)] = quint16((3 * e + 1) * 4 + pickNumber % 3);
    return form == 3 && r % 2 ? kEvents - 1 : kEvents;
}

struct LargestKey {
    kx::KeyRows keyRows;  // as the window's list holds them
    IdentifierTable ids;
    // the bare loop's: the codes, one row after the other, and where each
    // row begins (rows + 1 places)
    std::vector<quint16> codes;
    std::vector<quint32> starts;
    explicit LargestKey(int form) : ids(identifiersOf(form)) {
        keyRows.reserve(kLargestRows, kEvents);
        codes.reserve(std::size_t(kLargestRows) * kEvents);
        starts.reserve(std::size_t(kLargestRows) + 1);
        std::array<quint16, kEvents> row{};
        for (int r = 0; r < kLargestRows; ++r) {
            const int n = rowCodes(form, r, row);
            keyRows.appendCodes({row.data(), std::size_t(n)}, form == 2 && r > 0);
            starts.push_back(quint32(codes.size()));
            codes.insert(codes.end(), row.begin(), row.begin() + n);
        }
        starts.push_back(quint32(codes.size()));
    }
};
const LargestKey& largestKey(int form) {
    static std::array<std::unique_ptr<LargestKey>, kForms> keys;
    if (!keys[std::size_t(form)]) keys[std::size_t(form)] = std::make_unique<LargestKey>(form);
    return *keys[std::size_t(form)];
}

std::string bareName(int form) { return "listing lines " + std::to_string(form); }

// More than either side takes at the largest key: the codes' copy, an
// index of the rows, the lines' string.
constexpr std::size_t kSettledBytes = std::size_t(320) << 20;

// The step's work, apart for a profile (callgrind --toggle-collect): the
// list taken from the key, every line made once; its characters.
[[gnu::noinline]] qsizetype stepLines(const LargestKey& key, ListingLines& lines) {
    lines.take(key.keyRows, key.ids);
    QString line;
    qsizetype chars = 0;
    for (int i = 0, count = lines.count(); i < count; ++i) {
        lines.lineInto(i, line);
        chars += line.size();
    }
    return chars;
}

void listingLinesOfTheLargestKey(benchmark::State& state, int form) {
    const LargestKey& key = largestKey(form);
    bench_support::settleFreshPages(kSettledBytes);
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        const bench_support::StepMeasure measure;
        ListingLines lines;
        const qsizetype chars = stepLines(key, lines);
        benchmark::DoNotOptimize(chars);
        state.counters["chars"] = double(chars);
        measure.report(state, kLargestRows, double(lines.bytesUsed()));
    }
    bench_support::reportRatio(state, bareName(form), cpu.seconds(), 0, kLargestRows);
    state.SetItemsProcessed(state.iterations() * kLargestRows);
}

// Every code's cell text ("01234:H ") with its length, a code's text
// kStride characters from the one before: eight when every cell is eight
// wide, else sixteen (the bench's identifiers have at most six).
template <int kStride>
struct BareCellTexts {
    std::vector<char16_t> text;
    std::vector<quint8> length;
    explicit BareCellTexts(const IdentifierTable& ids) {
        static constexpr char16_t kLetter[4] = {u'H', u'D', u'V', u'?'};
        text.assign(ids.size() * 4 * kStride, u' ');
        for (std::size_t code = 0; code < ids.size() * 4; ++code) {
            const QString& id = ids[code / 4].isEmpty() ? QStringLiteral("-----") : ids[code / 4];
            char16_t* t = text.data() + code * kStride;
            char16_t* e = std::copy_n(reinterpret_cast<const char16_t*>(id.utf16()), std::min<qsizetype>(id.size(), kStride - 3), t);
            *e++ = u':';
            *e++ = kLetter[code % 4];
            *e++ = u' ';
            length.push_back(quint8(e - t));
        }
    }
};

bool eightWide(const IdentifierTable& ids) {
    return std::all_of(ids.begin(), ids.end(), [](const QString& id) { return id.isEmpty() || id.size() == 5; });
}

// Each line without its last blank, the second after "*", written into one
// reused string, the text the printer takes: where every cell is eight wide
// the line's length is known and it is sized once, else it is sized for
// each cell's sixteen characters, copied whole, and cut to what it holds.
// starts: where each row begins, or nothing for rows of kEvents cells.
template <int kStride>
std::size_t bareLines(const quint16* codes, const quint32* starts, const BareCellTexts<kStride>& cells) {
    QString line;
    line.reserve(20 * kStride + 1);
    std::size_t chars = 0;
    for (std::size_t r = 0; r < std::size_t(kLargestRows); ++r) {
        const quint16* row = codes + (starts ? starts[r] : r * kEvents);
        const int n = starts ? int(starts[r + 1] - starts[r]) : kEvents;
        for (int part = 0; part < (n > kListingCellsPerLine ? 2 : 1); ++part) {
            const int from = part ? kListingCellsPerLine : 0;
            const int to = part ? n : std::min(n, kListingCellsPerLine);
            if constexpr (kStride == 8) {
                line.resize(part + 8 * (to - from) - 1);
                char16_t* out = reinterpret_cast<char16_t*>(line.data());
                if (part) *out++ = u'*';
                for (int i = from; i + 1 < to; ++i, out += 8)
                    std::memcpy(out, cells.text.data() + 8 * row[i], 8 * sizeof(char16_t));
                std::memcpy(out, cells.text.data() + 8 * row[to - 1], 7 * sizeof(char16_t));
            } else {
                line.resize(1 + kStride * (to - from));
                char16_t* const begin = reinterpret_cast<char16_t*>(line.data());
                char16_t* out = begin;
                if (part) *out++ = u'*';
                for (int i = from; i < to; ++i) {
                    const quint16 c = row[i];
                    std::memcpy(out, cells.text.data() + kStride * c, kStride * sizeof(char16_t));
                    out += cells.length[c];
                }
                line.resize(out - begin - 1);
            }
            chars += std::size_t(line.size());
            benchmark::DoNotOptimize(line.data());
        }
    }
    return chars;
}

// The bare loop's work, apart for a profile: the codes copied in room that
// asks for huge pages, as the listing's, and every line written.
[[gnu::noinline]] std::size_t bareLinesOfKey(const LargestKey& key, int form, const BareCellTexts<8>& eight,
                           const BareCellTexts<16>& sixteen) {
    kx::FlatBuffer<quint16> codes;
    std::memcpy(codes.grow(key.codes.size()), key.codes.data(), key.codes.size() * sizeof(quint16));
    kx::FlatBuffer<quint32> starts;
    if (form == 3) std::memcpy(starts.grow(key.starts.size()), key.starts.data(), key.starts.size() * sizeof(quint32));
    const quint32* at = starts.empty() ? nullptr : starts.data();
    return eightWide(key.ids) ? bareLines(codes.data(), at, eight) : bareLines(codes.data(), at, sixteen);
}

void bareListingLinesOfTheLargestKey(benchmark::State& state, int form) {
    const LargestKey& key = largestKey(form);
    const BareCellTexts<8> eight(key.ids);
    const BareCellTexts<16> sixteen(key.ids);
    bench_support::settleFreshPages(kSettledBytes);
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        const bench_support::StepMeasure measure;
        const std::size_t chars = bareLinesOfKey(key, form, eight, sixteen);
        benchmark::DoNotOptimize(chars);
        state.counters["chars"] = double(chars);
        measure.report(state, kLargestRows);
    }
    bench_support::reportBare(state, bareName(form), cpu.seconds(), 0, kLargestRows);
    state.SetItemsProcessed(state.iterations() * kLargestRows);
}

// each bare loop just before its step, so that both meet the same load
const bool kRegistered = [] {
    for (int form = 0; form < kForms; ++form) {
        benchmark::RegisterBenchmark(("BM_BareListingLinesOfTheLargestKey/" + std::to_string(form)).c_str(),
                                     bareListingLinesOfTheLargestKey, form)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("BM_ListingLinesOfTheLargestKey/" + std::to_string(form)).c_str(),
                                     listingLinesOfTheLargestKey, form)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();

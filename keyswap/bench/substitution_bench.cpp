// A 32 767-row abstract key of 14 positions onto 14 picks: the substitution,
// the lines of the odds list with the figures, and the rows written as a key
// file (the whole save but its dialog). And "Kulcs behelyettesítés" in the
// window on the largest abstract key (4 782 969 rows of 14 positions),
// against a bare loop doing its work on plain arrays, on odds near 1 and on
// the demo folder's offer; then "Uj kulcs ment." and "Eloszlás" of that key,
// each beside its bare loop.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <array>

#include "common/bench/bare_ratio.h"
#include "common/bench/settled_pages.h"
#include "common/bench/step_measure.h"
#include "common/flat_buffer.h"
#include "common/key_file.h"
#include "common/text_file.h"
#include "keyswap/keyswap_window.h"
#include "keyswap/substitution.h"
#include "platform/dialogs.h"

namespace {

QStringList bigKey() {
    QStringList rows;
    for (int r = 0; r < 32767; ++r) {
        QString row;
        for (int p = 1; p <= 14; ++p) row += QStringLiteral("%1 ").arg((p + r) % 14 + 1, 3, 10, QChar(u'0'));
        rows.append(row);
    }
    return rows;
}

struct Fixture {
    QStringList rows = bigKey();
    keyswap::LoadedKey key = keyswap::loadAbstractKey(rows, keyswap::KeySource::Catalogue, 999, 0);
    kx::OddsSheet sheet;
    keyswap::MarkedEvents marked;
    Fixture() {
        sheet.EventCount = 40;
        for (int e = 1; e <= 14; ++e) {
            const int k = kx::cellIndex(e * 2, 1 + e % 3);
            sheet.Odds[std::size_t(k)] = 1.1f + 0.05f * float(e);
            sheet.PickFlag[std::size_t(k)] = 1;
        }
        marked = *keyswap::markedEvents(sheet);
    }
};

void BM_SubstituteAndList(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        auto key = keyswap::substituteByOrder(f.key.rows, f.key.elements, f.marked, 2000);
        auto figures = keyswap::newKeyFigures(*key);
        keyswap::RowOddsLines lines;
        lines.fill(std::move(key->odds), key->total);
        QString shown;
        for (int i = 0; i < lines.count(); ++i) shown = lines.line(i);
        benchmark::DoNotOptimize(shown);
        benchmark::DoNotOptimize(figures);
    }
}
BENCHMARK(BM_SubstituteAndList)->Unit(benchmark::kMillisecond);

void BM_SaveRows(benchmark::State& state) {
    Fixture f;
    const auto key = keyswap::substituteByOrder(f.key.rows, f.key.elements, f.marked, 2000);
    QTemporaryDir dir;
    for (auto _ : state) {
        kx::KeyFileWriter writer(dir.filePath("kkulcs.txt"));
        for (int i = 0; i < key->rows.count(); ++i)
            if (!key->rows.beginsWithMark(i)) writer.addRow(key->rows.line(i));
        benchmark::DoNotOptimize(writer.commit());
    }
}
BENCHMARK(BM_SaveRows)->Unit(benchmark::kMillisecond);

// The largest abstract key: row r read in base 3 gives each of the 14 fields
// one of three positions of 1 to 16; 4 782 969 rows, in List1's sorted order.
constexpr int kLargestRows = 4782969;
constexpr int kFields = 14;
// Each side of a pair starts on the same memory (settled_pages.h): more
// than either writes (14 codes, the odds and the marks a row, List3's odds).
constexpr std::size_t kSettledBytes = std::size_t(kLargestRows) * 48;

QString largestKeyRow(int r) {
    QString row;
    row.reserve(4 * kFields);
    for (int i = kFields - 1, rest = r; i >= 0; --i, rest /= 3) {
        const int p = 1 + (kFields - 1 - i) + rest % 3;
        row.prepend(QStringLiteral("%1 ").arg(p, 3, 10, QChar(u'0')));
    }
    row.chop(1);
    return row;
}

std::size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The pick on event e (1 to 16) is column 1 + e % 3. Offer 0 gives it odds
// 1.1 + 0.05 e, so that no row pays more than the cap; offer 1 the demo
// folder's odds of that cell, as a player's offer has them, so that rows of
// 14 events pay more than the cap (marked "* ") and their odds texts are
// wider than ten characters.
std::array<float, 17> pickedOdds(int offer) {
    std::array<float, 17> odds{};
    QStringList lines;
    if (offer == 1) lines = kx::readLines(QStringLiteral(KALVEX_DEMO_FOLDER "/kalvex.txt")).value_or(QStringList());
    for (int e = 1; e <= 16; ++e) {
        if (offer == 0) {
            odds[std::size_t(e)] = 1.1f + 0.05f * float(e);
            continue;
        }
        const QStringList cells = lines.value(e - 1).split(u' ', Qt::SkipEmptyParts);
        odds[std::size_t(e)] = cells.value(e % 3).toFloat();
    }
    return odds;
}
const char* offerName(int offer) { return offer == 0 ? "odds near 1" : "demo offer"; }

// The window with the largest key loaded as "Betölt" shows it, and one pick
// on each of 16 events.
keyswap::KALVEX* largestKeyWindow() {
    static QTemporaryDir folder;
    static keyswap::KALVEX* w = [] {
        auto* window = new keyswap::KALVEX(folder.path());
        window->sheet.EventCount = 20;
        for (int e = 1; e <= 16; ++e) window->sheet.PickFlag[std::size_t(kx::cellIndex(e, 1 + e % 3))] = 1;
        window->MaximumOdds = 2000;
        QStringList rows;
        rows.reserve(kLargestRows);
        for (int r = 0; r < kLargestRows; ++r) rows.append(largestKeyRow(r));
        const keyswap::LoadedKey key = keyswap::loadAbstractKey(rows, keyswap::KeySource::File, 20, 0);
        rows.clear();
        window->elements = key.elements;
        for (const QString& row : key.rows) window->List1->AddItem(row);
        window->Label9->setText(QString::number(key.elements.count));
        window->Label1->setText(QString::number(key.elements.count));
        window->show();
        QCoreApplication::processEvents();
        return window;
    }();
    return w;
}

// What "Kulcs behelyettesítés" must do at least, on plain arrays: each row
// of List1 as it holds it (ten bits a position, six a word, three words a
// row of 14) read position by position through one table to its cell code,
// its picked odds and whether it stands for an event (a row with a position
// that stands for none is refused), the codes written into room taken once
// (in huge pages, as the key rows take theirs), the product in single
// precision, the mark over the cap as a bit, the total, and the row odds
// sorted for List3 as the singles they are. Registered before the step, so
// that the step gives its ratio_to_bare.
void BM_BareSubstitutionOfTheLargestKey(benchmark::State& state) {
    constexpr int kWords = 3;
    std::vector<quint64> words(std::size_t(kLargestRows) * kWords);
    for (int r = 0; r < kLargestRows; ++r)
        for (int i = kFields - 1, rest = r; i >= 0; --i, rest /= 3) {
            const int field = kFields - 1 - i, p = 1 + field + rest % 3;
            words[std::size_t(r) * kWords + std::size_t(field / 6)] |= quint64(p + 1) << (54 - 10 * (field % 6));
        }
    // by position: its cell code and the odds picked on its event
    std::array<quint16, 1024> code{};
    std::array<float, 1024> odds{};
    std::array<bool, 1024> event{};
    const std::array<float, 17> picked = pickedOdds(int(state.range(0)));
    state.SetLabel(offerName(int(state.range(0))));
    for (int p = 1; p <= 16; ++p) {
        code[std::size_t(p)] = quint16(p * 4 + p % 3);
        odds[std::size_t(p)] = picked[std::size_t(p)];
        event[std::size_t(p)] = true;
    }
    std::size_t bytes = 0;
    double seconds = 0;  // the loop's own CPU time, the pages settled apart
    for (auto _ : state) {
        state.PauseTiming();
        bench_support::settleFreshPages(kSettledBytes);
        state.ResumeTiming();
        const double start = bench_support::threadCpuSeconds();
        kx::FlatBuffer<quint16> cells;
        cells.reserve(std::size_t(kLargestRows) * kFields);
        kx::FlatBuffer<float> rowOdds;
        rowOdds.reserve(kLargestRows);
        std::vector<quint64> marks(std::size_t(kLargestRows + 63) / 64);
        double total = 0;
        bool bad = false;
        quint16* out = cells.grow(std::size_t(kLargestRows) * kFields);
        float* o = rowOdds.grow(kLargestRows);
        for (std::size_t r = 0; r < std::size_t(kLargestRows); ++r) {
            const quint64* w = words.data() + r * kWords;
            float p = 1;
            for (int i = 0; i < kFields; ++i) {
                const auto v = std::size_t((w[i / 6] >> (54 - 10 * (i % 6))) & 1023) - 1;
                *out++ = code[v];
                p *= odds[v];
                bad |= !event[v];
            }
            o[r] = p;
            marks[r / 64] |= quint64(double(p) > 2000.0) << (r % 64);
            total += double(p);
        }
        std::sort(rowOdds.begin(), rowOdds.end());
        benchmark::DoNotOptimize(cells.data());
        benchmark::DoNotOptimize(rowOdds.data());
        benchmark::DoNotOptimize(marks.data());
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(bad);
        bytes = cells.capacity() * 2 + rowOdds.capacity() * 4 + marks.size() * 8;
        seconds += bench_support::threadCpuSeconds() - start;
    }
    bench_support::reportBare(state, offerName(int(state.range(0))),
                              seconds / double(std::max<benchmark::IterationCount>(1, state.iterations())), 0,
                              kLargestRows);
    state.counters["bytes_per_row"] = double(bytes) / kLargestRows;
    state.SetItemsProcessed(state.iterations() * kLargestRows);
}

// "Kulcs behelyettesítés" to the first screen of List2 and List3;
// heap_bytes_per_row is what the new key holds, List2, List3 and the
// figures, over the window with the abstract key alone.
void BM_SubstitutionOfTheLargestKey(benchmark::State& state) {
    keyswap::KALVEX* w = largestKeyWindow();
    const std::array<float, 17> odds = pickedOdds(int(state.range(0)));
    for (int e = 1; e <= 16; ++e) w->sheet.Odds[std::size_t(kx::cellIndex(e, 1 + e % 3))] = odds[std::size_t(e)];
    state.SetLabel(offerName(int(state.range(0))));
    std::size_t before = 0, held = 0;
    double seconds = 0;  // the step's own CPU time, the lists emptied apart
    for (auto _ : state) {
        state.PauseTiming();
        w->List2->Clear();
        w->List3->Clear();
        QCoreApplication::processEvents();
        bench_support::settleFreshPages(kSettledBytes);
        before = heapInUse();
        state.ResumeTiming();
        const double start = bench_support::threadCpuSeconds();
        w->Command3D24_Click();
        QCoreApplication::processEvents();
        w->List2->repaint();
        w->List3->repaint();
        seconds += bench_support::threadCpuSeconds() - start;
        held = heapInUse();
    }
    bench_support::reportRatio(state, offerName(int(state.range(0))),
                               seconds / double(std::max<benchmark::IterationCount>(1, state.iterations())), 0,
                               kLargestRows);
    state.counters["rows"] = w->List2->ListCount();
    state.counters["heap_bytes_per_row"] = (double(held) - double(before)) / kLargestRows;
    state.SetItemsProcessed(state.iterations() * kLargestRows);
}

// The bare loop of each offer, then the step on it.
BENCHMARK(BM_BareSubstitutionOfTheLargestKey)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SubstitutionOfTheLargestKey)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BareSubstitutionOfTheLargestKey)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SubstitutionOfTheLargestKey)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// "Uj kulcs ment." of the largest new key (odds near 1, no row over the cap)
// to a file, the dialog answered; against the same rows' cell codes written
// as their text in blocks.
void BM_NewKeySaveOfTheLargestKey(benchmark::State& state) {
    keyswap::KALVEX* w = largestKeyWindow();
    const std::array<float, 17> odds = pickedOdds(0);
    for (int e = 1; e <= 16; ++e) w->sheet.Odds[std::size_t(kx::cellIndex(e, 1 + e % 3))] = odds[std::size_t(e)];
    w->Command3D24_Click();
    QCoreApplication::processEvents();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kkulcs.txt"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        plat::DialogScript::queueFileName(path);
        state.ResumeTiming();
        w->Command3D12_Click();
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = double(w->List2->ListCount());
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
    state.SetItemsProcessed(state.iterations() * kLargestRows);
}
BENCHMARK(BM_NewKeySaveOfTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(2);

// The cells of the new key as codes (serial * 4 + D 0, H 1, V 2), made
// untimed, written as their text in blocks.
void BM_BareNewKeySaveOfTheLargestKey(benchmark::State& state) {
    constexpr unsigned kOutcomeCode[4] = {0, 1, 0, 2};  // by column: H 1, D 0, V 2
    std::vector<quint16> cells;
    cells.reserve(std::size_t(kLargestRows) * kFields);
    for (int r = 0; r < kLargestRows; ++r)
        for (int i = kFields - 1, rest = r; i >= 0; --i, rest /= 3) {
            const int p = 1 + (kFields - 1 - i) + rest % 3;
            cells.push_back(quint16(p * 4 + int(kOutcomeCode[1 + p % 3])));
        }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bare.txt"));
    for (auto _ : state) {
        bench_support::BareRowWriter out(path);
        for (std::size_t r = 0; r < std::size_t(kLargestRows); ++r) {
            for (std::size_t i = 0; i < std::size_t(kFields); ++i) out.cell(cells[r * kFields + i], true);
            out.endRow();
        }
    }
    state.SetItemsProcessed(state.iterations() * kLargestRows);
}
BENCHMARK(BM_BareNewKeySaveOfTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(2);

// "Eloszlás" of the largest abstract key: how often each element stands in
// its rows, into List4; against the count over the three digits of every
// field of the rows' texts.
void BM_DistributionOfTheLargestKey(benchmark::State& state) {
    keyswap::KALVEX* w = largestKeyWindow();
    for (auto _ : state) {
        w->Command3D7_Click();
        QCoreApplication::processEvents();
    }
    state.counters["lines"] = double(w->List4->ListCount());
    state.SetItemsProcessed(state.iterations() * kLargestRows);
}
BENCHMARK(BM_DistributionOfTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_BareDistributionOfTheLargestKey(benchmark::State& state) {
    // the rows' texts, as List1 holds them
    QStringList rows;
    rows.reserve(kLargestRows);
    for (int r = 0; r < kLargestRows; ++r) rows.append(largestKeyRow(r));
    for (auto _ : state) {
        std::array<long long, 81> tally{};
        for (const QString& row : rows) {
            const char16_t* c = reinterpret_cast<const char16_t*>(row.constData());
            for (qsizetype i = 0; i + 3 <= row.size(); i += 4) {
                const int e = (c[i] - u'0') * 100 + (c[i + 1] - u'0') * 10 + (c[i + 2] - u'0');
                if (e >= 1 && e <= 80) ++tally[std::size_t(e)];
            }
        }
        QStringList lines;
        for (int e = 1; e <= 80; ++e)
            if (tally[std::size_t(e)] != 0) lines.append(QStringLiteral("   %1  %2").arg(e, 2, 10, QChar(u'0')).arg(tally[std::size_t(e)]));
        benchmark::DoNotOptimize(lines.size());
    }
    state.SetItemsProcessed(state.iterations() * kLargestRows);
}
BENCHMARK(BM_BareDistributionOfTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::DialogScript::enable();  // the box of a row over the cap must not wait for a click
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

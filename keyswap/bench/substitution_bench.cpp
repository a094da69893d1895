// A 32 767-row abstract key of 14 positions onto 14 picks: the substitution,
// the lines of the odds list with the figures, and the rows written as a key
// file (the whole save but its dialog). And "Kulcs behelyettesítés" in the
// window on the largest abstract key (4 782 969 rows of 14 positions),
// against a bare loop doing its work on plain arrays.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>

#include "common/key_file.h"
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

// The window with the largest key loaded as "Betölt" shows it, and one pick
// on each of 16 events.
keyswap::KALVEX* largestKeyWindow() {
    static QTemporaryDir folder;
    static keyswap::KALVEX* w = [] {
        auto* window = new keyswap::KALVEX(folder.path());
        window->sheet.EventCount = 20;
        for (int e = 1; e <= 16; ++e) {
            const int k = kx::cellIndex(e, 1 + e % 3);
            window->sheet.Odds[std::size_t(k)] = 1.1f + 0.05f * float(e);
            window->sheet.PickFlag[std::size_t(k)] = 1;
        }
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

// "Kulcs behelyettesítés" to the first screen of List2 and List3;
// heap_bytes_per_row is what the new key holds, List2, List3 and the
// figures, over the window with the abstract key alone.
void BM_SubstitutionOfTheLargestKey(benchmark::State& state) {
    keyswap::KALVEX* w = largestKeyWindow();
    std::size_t before = 0, held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w->List2->Clear();
        w->List3->Clear();
        QCoreApplication::processEvents();
        before = heapInUse();
        state.ResumeTiming();
        w->Command3D24_Click();
        QCoreApplication::processEvents();
        w->List2->repaint();
        w->List3->repaint();
        held = heapInUse();
    }
    state.counters["rows"] = w->List2->ListCount();
    state.counters["heap_bytes_per_row"] = (double(held) - double(before)) / kLargestRows;
    state.SetItemsProcessed(state.iterations() * kLargestRows);
}
BENCHMARK(BM_SubstitutionOfTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same work on plain arrays: each row's positions (one byte each) through
// the ordinal and marked-event tables to cells of two bytes, the product of
// the picked odds in single precision, the mark over the cap, the total, and
// the odds sorted for List3.
void BM_BareSubstitutionOfTheLargestKey(benchmark::State& state) {
    std::vector<quint8> positions;
    positions.reserve(std::size_t(kLargestRows) * kFields);
    for (int r = 0; r < kLargestRows; ++r)
        for (int i = kFields - 1, rest = r; i >= 0; --i, rest /= 3)
            positions.push_back(quint8(1 + (kFields - 1 - i) + rest % 3));
    std::array<quint16, 17> code{};
    std::array<float, 17> odds{};
    for (int p = 1; p <= 16; ++p) {
        code[std::size_t(p)] = quint16(p * 4 + p % 3);
        odds[std::size_t(p)] = 1.1f + 0.05f * float(p);
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<quint16> cells(positions.size());
        std::vector<float> rowOdds(kLargestRows);
        std::vector<bool> marked(kLargestRows);
        double total = 0;
        for (std::size_t r = 0; r < std::size_t(kLargestRows); ++r) {
            float p = 1;
            for (std::size_t i = r * kFields; i < (r + 1) * kFields; ++i) {
                cells[i] = code[positions[i]];
                p *= odds[positions[i]];
            }
            rowOdds[r] = p;
            marked[r] = double(p) > 2000.0;
            total += double(p);
        }
        std::vector<float> sorted = rowOdds;
        std::sort(sorted.begin(), sorted.end());
        benchmark::DoNotOptimize(sorted.data());
        benchmark::DoNotOptimize(total);
        bytes = cells.size() * 2 + rowOdds.size() * 4 + sorted.size() * 4 + marked.size() / 8;
    }
    state.counters["bytes_per_row"] = double(bytes) / kLargestRows;
    state.SetItemsProcessed(state.iterations() * kLargestRows);
}
BENCHMARK(BM_BareSubstitutionOfTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(2);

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

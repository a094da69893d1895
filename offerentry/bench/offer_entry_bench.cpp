// The offer entry's list work at the largest sizes the windows allow: a
// clipboard text that fills the kept-lines list (32767 lines), the offer
// line pick and page check over it, and the save check and reload of all
// 999 grid rows.
#include <benchmark/benchmark.h>

#include "common/offer_files.h"
#include "offerentry/manual_offer.h"
#include "offerentry/odds_lines.h"
#include "offerentry/page_check.h"
#include "offerentry/teletext_lines.h"

namespace {

constexpr int kListLines = 32767;

QStringList teletextLines() {
    QStringList lines;
    for (int i = 0; lines.size() < kListLines; ++i) {
        if (i % 30 == 0) lines.append(QStringLiteral("  KALVEX  878-02          %1/40").arg(i / 30 % 40 + 1, 2, 10, QChar(u'0')));
        lines.append(QStringLiteral("%1 Hazai-Vendeg 1.45 3.20 5.50").arg(10000 + i % 90000, 5, 10, QChar(u'0')));
    }
    return lines;
}

void TakePage(benchmark::State& state) {
    const QString text = teletextLines().join(QStringLiteral("\r\n"));
    for (auto _ : state) benchmark::DoNotOptimize(offerentry::takePage(text, {}));
}
BENCHMARK(TakePage)->Unit(benchmark::kMillisecond);

void OfferLinesAndEvents(benchmark::State& state) {
    const QStringList kept = teletextLines();
    for (auto _ : state) {
        const QStringList lines = offerentry::offerLines(kept);
        benchmark::DoNotOptimize(offerentry::offerEvents(lines, {}));
    }
}
BENCHMARK(OfferLinesAndEvents)->Unit(benchmark::kMillisecond);

void PageCheck(benchmark::State& state) {
    const QStringList kept = teletextLines();
    for (auto _ : state) benchmark::DoNotOptimize(offerentry::pageCheckReport(kept));
}
BENCHMARK(PageCheck)->Unit(benchmark::kMillisecond);

void SaveCheckAndReloadOfAFullGrid(benchmark::State& state) {
    std::vector<offerentry::EntryRow> rows(static_cast<std::size_t>(offerentry::kEntryRows));
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i].cells = {QString::number(1000 + i), QStringLiteral("Hazai-Vendeg"), QStringLiteral("1.45"),
                         QStringLiteral("3.20"), QStringLiteral("5.50")};
    for (auto _ : state) {
        const offerentry::SaveCheck check = offerentry::checkEntryRows(rows);
        benchmark::DoNotOptimize(
            offerentry::reloadEntryRows(kx::programmeFileLines(check.events), kx::identifierFileLines(check.events)));
    }
}
BENCHMARK(SaveCheckAndReloadOfAFullGrid)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

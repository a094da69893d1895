// 10 000 slips of ten events each printed to a PDF file by the slip run,
// against a plain painter writing the same texts at the same places in the
// same fonts, each font made once.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <map>
#include <tuple>

#include "platform/printer.h"
#include "slipprint/slip_run.h"

using namespace slipprint;

namespace {

constexpr int kSlips = 10000;

struct Run {
    QStringList rows;
    IdentifierTable identifiers = IdentifierTable(1001);
    SlipMarks marks;
    SlipRunHooks hooks;
    Run() {
        for (int s = 1; s <= 1000; ++s) identifiers[std::size_t(s)] = QStringLiteral("%1").arg(s * 37 % 100000, 5, 10, QChar(u'0'));
        for (int r = 0; r < kSlips; ++r) {
            QString row;
            for (int e = 0; e < kEventsPerSlip; ++e)
                row += QStringLiteral("%1:%2 ").arg((r * 7 + e * 13) % 1000 + 1, 3, 10, QChar(u'0')).arg(QChar(u"HDV"[(r + e) % 3]));
            rows << row;
        }
        marks.combinations = std::vector<bool>(kEventsPerSlip, false);
        marks.combinations[9] = true;
        hooks.ask = [](const kx::Message&) { return kx::MsgAnswer::Ok; };
        hooks.stakeForRow = [](int) {
            StakeTicks ticks{};
            ticks[0][1] = ticks[2][3] = true;
            return ticks;
        };
    }
    void print() const { printSlipRows(plat::printer(), marks, rows, 0, kSlips - 1, false, identifiers, hooks); }
};

const Run& run() {
    static const Run r;
    return r;
}

QString pdfPath() {
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("slips.pdf"));
}

void BM_SlipRunToPdf(benchmark::State& state) {
    for (auto _ : state) {
        plat::PrinterScript::reset();
        plat::PrinterScript::setPdfPath(pdfPath());
        plat::PrinterScript::setRecording(false);  // what the user's run does: print, record nothing
        run().print();
    }
    plat::PrinterScript::reset();
    state.SetItemsProcessed(state.iterations() * kSlips);
    state.counters["pdf_bytes"] = double(QFileInfo(pdfPath()).size());
}

// The plain painter: the texts the run prints, replayed.
void BM_PlainPainterToPdf(benchmark::State& state) {
    plat::PrinterScript::reset();
    run().print();  // recorded only: the texts, their fonts and places
    const std::vector<plat::PrintedText> texts = plat::PrinterScript::documents().back().texts;
    plat::PrinterScript::reset();
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath());
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        QPainter painter(&printer);
        const double dotsPerMm = printer.resolution() / 25.4;
        struct Font {
            QFont font;
            double ascent;
        };
        std::map<std::tuple<QString, double, bool>, Font> fonts;
        int page = 1;
        const Font* current = nullptr;  // the painter's font, set only when it changes
        for (const plat::PrintedText& t : texts) {
            while (page < t.page) {
                printer.newPage();
                ++page;
            }
            auto [at, made] = fonts.try_emplace({t.fontName, t.fontSize, t.bold});
            if (made) {
                const bool black = t.fontName == QLatin1String("arial black");
                at->second.font.setFamilies(black ? QStringList{QStringLiteral("Liberation Sans")}
                                                  : QStringList{QStringLiteral("Liberation Serif")});
                at->second.font.setPointSizeF(t.fontSize);
                at->second.font.setWeight(black ? QFont::Black : t.bold ? QFont::Bold : QFont::Normal);
                at->second.ascent = QFontMetricsF(at->second.font, &printer).ascent();
            }
            if (current != &at->second) {
                painter.setFont(at->second.font);
                current = &at->second;
            }
            painter.drawText(QPointF(t.x * dotsPerMm, t.y * dotsPerMm + at->second.ascent), t.text);
        }
        painter.end();
    }
    state.SetItemsProcessed(state.iterations() * kSlips);
    state.counters["pdf_bytes"] = double(QFileInfo(pdfPath()).size());
}

}  // namespace

BENCHMARK(BM_PlainPainterToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SlipRunToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::PrinterScript::enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

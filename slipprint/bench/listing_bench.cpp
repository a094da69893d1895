// slipprint's A4 listing ("Lapra nyomtat") of the largest key of the suite:
// the full system of 14 events (4 782 969 rows, 9 565 938 lines), through the
// window as a user asks for it, to a printer that records nothing and prints
// nowhere; against a bare loop that writes the same lines from the cells in
// a plain array and hands them with their numbers to the same printer calls,
// the numbers placed by the same font measures. Both runs pay the printer's
// own work on every text (its font looked up, the text measured); what the
// bare loop leaves out is what the window adds: the lines' list and the key
// copied for it, the lines made through it, the window kept painting.
// peak_B_per_row and kept_B_per_row are the resident growth on top of the
// loaded key.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QTemporaryDir>
#include <array>
#include <memory>
#include <vector>

#include "common/bench/full_system_key_file.h"
#include "common/bench/window_step.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/ui.h"
#include "slipprint/key_listing.h"
#include "slipprint/slipprint_window.h"

using namespace slipprint;
using bench_support::kFullSystemEvents;
using bench_support::kFullSystemRows;

namespace {

constexpr int kLinesPerColumn = 60;

const QString& offerFolder() {
    static QTemporaryDir folder;
    static const bool written = (bench_support::writeBenchOffer(folder.path(), kFullSystemEvents), true);
    (void)written;
    static const QString path = folder.path();
    return path;
}

// The printer as the benchmarks have it: nothing recorded, no file.
void quietPrinter() {
    plat::PrinterScript::reset();
    plat::PrinterScript::setPdfPath({});
    plat::PrinterScript::setRecording(false);
}

std::unique_ptr<Form1> windowWithTheLargestKey() {
    auto w = std::make_unique<Form1>(offerFolder());
    w->Form_Load();
    w->Text5->setText(QString::number(kLinesPerColumn));
    plat::DialogScript::queueFileName(bench_support::fullSystemKeyFile());
    w->Command3D4->click();
    QCoreApplication::processEvents();
    return w;
}

void BM_ListingOfTheLargestKey(benchmark::State& state) {
    quietPrinter();
    bench_support::runWindowStep<Form1>(
        state, windowWithTheLargestKey,
        [&state](Form1& w) {
            plat::DialogScript::queueAnswer(kx::MsgAnswer::Ok);
            w.Command3D8->click();
            // what List7's list holds to make its lines
            state.counters["list_B_per_row"] = double(w.LinesOfList7.bytesUsed()) / kFullSystemRows;
            state.counters["lines"] = w.List7->ListCount();
            state.counters["key_B_per_row"] = double(w.KeyRowsOfList1.bytesUsed()) / kFullSystemRows;
            state.counters["key_row_length"] = double(w.KeyRowsOfList1.rowLength());
        },
        [](const Form1& w) { return w.List1->ListCount(); });
    plat::PrinterScript::reset();
}
BENCHMARK(BM_ListingOfTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BareListingOfTheLargestKey(benchmark::State& state) {
    quietPrinter();
    // the key's cells as codes, serial * 4 + column - 1, as the file holds them
    std::vector<quint16> codes;
    codes.reserve(std::size_t(kFullSystemRows) * kFullSystemEvents);
    std::array<int, kFullSystemEvents> pick{};
    for (int r = 0; r < kFullSystemRows; ++r) {
        for (int e = 0; e < kFullSystemEvents; ++e) codes.push_back(quint16((e + 1) * 4 + pick[std::size_t(e)]));
        for (int e = kFullSystemEvents - 1; e >= 0 && ++pick[std::size_t(e)] == 3; --e) pick[std::size_t(e)] = 0;
    }
    // the offer's identifiers, 10000 + serial, as five characters each
    std::array<std::array<char16_t, 5>, kFullSystemEvents + 1> shown{};
    for (int s = 1; s <= kFullSystemEvents; ++s) {
        const QString id = QString::number(10000 + s);
        for (int k = 0; k < 5; ++k) shown[std::size_t(s)][std::size_t(k)] = id[k].unicode();
    }
    static constexpr char16_t kLetter[3] = {u'H', u'D', u'V'};
    const QWidget window;
    const QFontMetrics metrics(window.font());
    const QString header = kBanner + QString(12, u' ') + kContactText;
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    for (auto _ : state) {
        const bench_support::ResidentPeakScope resident;
        plat::Printer& p = plat::printer();
        p.FontName = QStringLiteral("times new roman");
        p.setScale(plat::ScaleMode::Twips);
        p.FontSize = 12;
        QString line(kListingCellsPerLine * 8, u' ');
        QString number(3, u' ');
        QString numbered(5, u' ');
        const qsizetype lines = qsizetype(kFullSystemRows) * 2;
        for (qsizetype q = 0; q < lines; ++q) {
            const qsizetype j = q % kLinesPerColumn;
            if (j == 0) {
                if (q > 0) p.NewPage();
                p.FontBold = true;
                p.FontSize = 12;
                p.PrintEmptyLine();
                p.CurrentX = 1200;
                p.Print(header, false);
                p.CurrentX = 8400;
                p.Print(today);
                p.FontBold = false;
                p.PrintEmptyLine();
            }
            // "  1", right-aligned in three places, and the same with ". "
            char16_t digits[12];
            int n = 0;
            for (qsizetype v = q + 1; v > 0; v /= 10) digits[n++] = char16_t(u'0' + v % 10);
            const int size = std::max(n, 3);
            number.resize(size);
            numbered.resize(size + 2);
            char16_t* a = reinterpret_cast<char16_t*>(number.data());
            char16_t* b = reinterpret_cast<char16_t*>(numbered.data());
            for (int k = 0; k < size; ++k) a[k] = b[k] = k < size - n ? u' ' : digits[size - 1 - k];
            b[size] = u'.';
            b[size + 1] = u' ';
            // the line: cells 1 to 11, or "*" and cells 12 to 14
            const quint16* row = codes.data() + std::size_t(q / 2) * kFullSystemEvents;
            const bool second = q % 2 == 1;
            const int from = second ? kListingCellsPerLine : 0;
            const int to = second ? kFullSystemEvents : kListingCellsPerLine;
            line.resize((to - from) * 8 - 1 + (second ? 1 : 0));
            char16_t* out = reinterpret_cast<char16_t*>(line.data());
            if (second) *out++ = u'*';
            for (int i = from; i < to; ++i) {
                const quint16 c = row[i];
                for (char16_t ch : shown[c >> 2]) *out++ = ch;
                *out++ = u':';
                *out++ = kLetter[c & 3];
                if (i + 1 < to) *out++ = u' ';
            }
            p.CurrentY = double((j + 1 + 4) * kListingLinePitch);
            p.CurrentX = 600 - double(plat::toTwips(metrics.horizontalAdvance(number)));
            p.Print(numbered, false);
            p.Print(line);
        }
        p.EndDoc();
        state.counters["rows"] = kFullSystemRows;
        state.counters["peak_B_per_row"] = resident.bytes() / kFullSystemRows;
    }
    plat::PrinterScript::reset();
}
BENCHMARK(BM_BareListingOfTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::initApplication(app, QStringLiteral("slipprint"));
    plat::DialogScript::enable();
    plat::PrinterScript::enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// slipprint's A4 listing ("Lapra nyomtat"), through the window as a user asks
// for it, each beside a bare loop in the same run (registered just before
// it, both on the same settled pages):
//
// - BM_ListingToPdf/rows/form: keys of 100 000 and 300 000 rows of 14 cells
//   (the full system of the offer's first 14 events, cut), pages of 60
//   lines, to a PDF file; form 0 the demo folder's identifiers, 1 some of
//   them words of three and four letters, so that cells differ in width.
//   Beside BM_BareGlyphListingToPdf/rows/form, the bare loop: the same pages
//   drawn straight onto a painter from glyphs laid out once (each cell's
//   text, each digit and blank of the numbers, the header), every glyph
//   placed from tables, the numbers' widths from tables too. The step
//   reports same_pdf 1 when its file is the bare loop's byte for byte (all but
//   the moment it was made).
// - BM_ListingOfTheLargestKey: the whole largest key (4 782 969 rows,
//   9 565 938 lines) to a printer that records nothing and writes no file,
//   beside BM_BareListingOfTheLargestKey, which hands the same lines, made
//   from plain cell codes, with their numbers to the same printer calls: what
//   the window adds to the printing (the lines' list and the key copied for
//   it, the lines read through it, the window kept painting).
// - BM_ListingOfTheLargestKeyToPdf: the whole largest key to a PDF file
//   (some 160 000 pages, 400 MB), the time the README gives; it has no
//   bare loop of its own (run it with --benchmark_filter).
//
// peak_B_per_row and kept_B_per_row are the resident growth on top of the
// loaded key.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextLayout>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "common/bench/full_system_key_file.h"
#include "common/bench/settled_pages.h"
#include "common/bench/bare_ratio.h"
#include "common/bench/system_key_file.h"
#include "common/bench/window_step.h"
#include "common/text_file.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/text_pieces.h"
#include "platform/ui.h"
#include "slipprint/key_listing.h"
#include "slipprint/slipprint_window.h"
#include "tests/support/pdf_bytes.h"

using namespace slipprint;
using bench_support::kFullSystemEvents;
using bench_support::kFullSystemRows;

namespace {

constexpr int kLinesPerColumn = 60;
constexpr int kForms = 2;
// more than a listing of 300 000 rows takes on the way
constexpr std::size_t kSettledBytes = std::size_t(96) << 20;

const QString& offerFolder() {
    static QTemporaryDir folder;
    static const bool written = (bench_support::writeBenchOffer(folder.path(), kFullSystemEvents), true);
    (void)written;
    static const QString path = folder.path();
    return path;
}

// The printer as the benchmarks have it: nothing recorded; a PDF file, or
// none.
void quietPrinter(const QString& pdf = {}) {
    plat::PrinterScript::reset();
    plat::PrinterScript::setPdfPath(pdf);
    plat::PrinterScript::setRecording(false);
}

std::unique_ptr<Form1> windowWith(const QString& folder, const QString& key) {
    auto w = std::make_unique<Form1>(folder);
    w->Form_Load();
    w->Text5->setText(QString::number(kLinesPerColumn));
    plat::DialogScript::queueFileName(key);
    w->Command3D4->click();
    QCoreApplication::processEvents();
    return w;
}

std::unique_ptr<Form1> windowWithTheLargestKey() { return windowWith(offerFolder(), bench_support::fullSystemKeyFile()); }

void listTheKey(Form1& w) {
    plat::DialogScript::queueAnswer(kx::MsgAnswer::Ok);
    w.Command3D8->click();
}

// The window's font, which places the line numbers.
QFont windowFont() {
    QFont f = QApplication::font();
    f.setBold(true);
    return f;
}

// The cells of the full system's rows of 14 events, serials 1 to 14, as the
// key file holds them: codes serial * 4 + column - 1, the last event
// changing fastest.
std::vector<quint16> fullSystemCodes(int rows) {
    std::vector<quint16> codes;
    codes.reserve(std::size_t(rows) * kFullSystemEvents);
    std::array<int, kFullSystemEvents> pick{};
    for (int r = 0; r < rows; ++r) {
        for (int e = 0; e < kFullSystemEvents; ++e) codes.push_back(quint16((e + 1) * 4 + pick[std::size_t(e)]));
        for (int e = kFullSystemEvents - 1; e >= 0 && ++pick[std::size_t(e)] == 3; --e) pick[std::size_t(e)] = 0;
    }
    return codes;
}

// --- the largest key, to a printer that prints nowhere ---

void BM_ListingOfTheLargestKey(benchmark::State& state) {
    quietPrinter();
    bench_support::runWindowStep<Form1>(
        state, windowWithTheLargestKey,
        [&state](Form1& w) {
            listTheKey(w);
            // what List7's list holds to make its lines
            state.counters["list_B_per_row"] = double(w.LinesOfList7.bytesUsed()) / kFullSystemRows;
            state.counters["lines"] = w.List7->ListCount();
            state.counters["key_B_per_row"] = double(w.KeyRowsOfList1.bytesUsed()) / kFullSystemRows;
            state.counters["key_row_length"] = double(w.KeyRowsOfList1.rowLength());
        },
        [](const Form1& w) { return w.List1->ListCount(); });
    plat::PrinterScript::reset();
}

void BM_BareListingOfTheLargestKey(benchmark::State& state) {
    quietPrinter();
    const std::vector<quint16> codes = fullSystemCodes(kFullSystemRows);
    // each code's cell text, the offer's identifiers 10000 + serial, within
    // a line and last on it, as pieces
    plat::TextPieces& pieces = plat::textPieces();
    std::vector<plat::TextPiece> cell(std::size_t(kFullSystemEvents + 1) * 4), last(cell.size());
    static constexpr char16_t kLetter[3] = {u'H', u'D', u'V'};
    for (int s = 1; s <= kFullSystemEvents; ++s)
        for (int c = 0; c < 3; ++c) {
            const QString text = QString::number(10000 + s) + u':' + QChar(kLetter[c]);
            cell[std::size_t(s * 4 + c)] = pieces.piece(text + u' ');
            last[std::size_t(s * 4 + c)] = pieces.piece(text);
        }
    std::array<plat::TextPiece, 10> digit{};
    for (int d = 0; d < 10; ++d) digit[std::size_t(d)] = pieces.piece(QString(QChar(u'0' + d)));
    const plat::TextPiece blank = pieces.piece(u" ");
    const plat::TextPiece afterNumber = pieces.piece(u". ");
    const plat::TextPiece star = pieces.piece(u"*");
    const plat::TextPiece header = pieces.piece(kBanner + QString(12, u' ') + kContactText);
    const plat::TextPiece today = pieces.piece(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    for (auto _ : state) {
        const bench_support::ResidentPeakScope resident;
        plat::PieceLayout numberFace(windowFont(), nullptr);
        plat::Printer& p = plat::printer();
        p.FontName = QStringLiteral("times new roman");
        p.setScale(plat::ScaleMode::Twips);
        p.FontSize = 12;
        std::vector<plat::TextPiece> number, line;
        const qsizetype lines = qsizetype(kFullSystemRows) * 2;
        for (qsizetype q = 0; q < lines; ++q) {
            const qsizetype j = q % kLinesPerColumn;
            if (j == 0) {
                if (q > 0) p.NewPage();
                p.FontBold = true;
                p.FontSize = 12;
                p.PrintEmptyLine();
                p.CurrentX = 1200;
                p.PrintPieces({&header, 1}, false);
                p.CurrentX = 8400;
                p.PrintPieces({&today, 1});
                p.FontBold = false;
                p.PrintEmptyLine();
            }
            // "  1", right-aligned in three places, then the same with ". "
            std::array<plat::TextPiece, 12> digits{};
            int n = 0;
            for (qsizetype v = q + 1; v > 0; v /= 10) digits[std::size_t(n++)] = digit[std::size_t(v % 10)];
            number.assign(std::size_t(std::max(3 - n, 0)), blank);
            for (int k = n - 1; k >= 0; --k) number.push_back(digits[std::size_t(k)]);
            p.CurrentY = double((j + 1 + 4) * kListingLinePitch);
            p.CurrentX = 600 - double(plat::toTwips(numberFace.pixelWidth(number)));
            number.push_back(afterNumber);
            p.PrintPieces(number, false);
            // the line: cells 1 to 11, or "*" and cells 12 to 14
            const quint16* row = codes.data() + std::size_t(q / 2) * kFullSystemEvents;
            const bool second = q % 2 == 1;
            const int from = second ? kListingCellsPerLine : 0;
            const int to = second ? kFullSystemEvents : kListingCellsPerLine;
            line.clear();
            if (second) line.push_back(star);
            for (int i = from; i + 1 < to; ++i) line.push_back(cell[row[i]]);
            line.push_back(last[row[to - 1]]);
            p.PrintPieces(line);
        }
        p.EndDoc();
        state.counters["rows"] = kFullSystemRows;
        state.counters["peak_B_per_row"] = resident.bytes() / kFullSystemRows;
    }
    plat::PrinterScript::reset();
}
BENCHMARK(BM_BareListingOfTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ListingOfTheLargestKey)->Unit(benchmark::kMillisecond)->Iterations(1);

// --- keys of 100 000 and 300 000 rows, to a PDF file ---

// An application folder with the demo's identifiers (form 0), or with the
// lines of events 2, 5, 8, 11 and 14 words of three and four letters, which
// the listing shows as they are (form 1).
QString appFolderOf(int form) {
    static std::array<std::unique_ptr<QTemporaryDir>, kForms> folders;
    std::unique_ptr<QTemporaryDir>& folder = folders[std::size_t(form)];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        QStringList ids =
            kx::readLines(QStringLiteral(KALVEX_DEMO_FOLDER "/azonosito.txt")).value_or(QStringList());
        if (form == 1)
            for (int s = 2; s <= kFullSystemEvents; s += 3) ids[s - 1] = s % 2 ? QStringLiteral("XYZ") : QStringLiteral("WXYZ");
        bench_support::writeBenchOffer(folder->path(), int(ids.size()));
        kx::writeLines(QDir(folder->path()).filePath(QStringLiteral("azonosito.txt")), ids);
    }
    return folder->path();
}

QString keyOfRows(int rows) {
    return bench_support::systemKeyFile({QStringLiteral("kalvex_listing_%1.txt").arg(rows), {}, 1, kFullSystemEvents, rows});
}

QString pdfOf(const char* side, int rows, int form) {
    return QDir(bench_support::benchFolder()).filePath(QStringLiteral("kalvex_listing_%1_%2_%3.pdf").arg(side).arg(rows).arg(form));
}


std::string bareName(int rows, int form) { return "glyphs " + std::to_string(rows) + "/" + std::to_string(form); }

void listingToPdf(benchmark::State& state) {
    const int rows = int(state.range(0));
    const int form = int(state.range(1));
    const QString pdf = pdfOf("step", rows, form);
    quietPrinter(pdf);
    double cpu = 0;
    bench_support::runWindowStep<Form1>(
        state,
        [&] {
            auto w = windowWith(appFolderOf(form), keyOfRows(rows));
            bench_support::settleFreshPages(kSettledBytes);
            return w;
        },
        [&](Form1& w) {
            const double start = bench_support::threadCpuSeconds();
            listTheKey(w);
            cpu += bench_support::threadCpuSeconds() - start;
        },
        [](const Form1& w) { return w.List1->ListCount(); });
    bench_support::reportRatio(state, bareName(rows, form), cpu / double(state.iterations()), 0, rows);
    const QString barePdf = pdfOf("bare", rows, form);
    if (QFile::exists(barePdf))
        state.counters["same_pdf"] =
            testing_support::pdfBytesWithoutDate(pdf) == testing_support::pdfBytesWithoutDate(barePdf) ? 1 : 0;
    state.counters["pages"] = std::ceil(2.0 * rows / kLinesPerColumn);
    state.counters["pdf_MB"] = double(QFileInfo(pdf).size()) / 1e6;
    // the process's most, the loaded key included
    state.counters["hwm_MB"] = bench_support::statusBytes("VmHWM") / 1e6;
    QFile::remove(pdf);
    QFile::remove(barePdf);
    plat::PrinterScript::reset();
}

// The glyphs of a text laid out once on the printer, placed from the text's
// origin on its baseline, and its advance.
struct BareGlyphs {
    std::vector<quint32> indexes;
    std::vector<double> x;
    double advance = 0;
};

BareGlyphs bareLayOut(const QString& text, const QFont& font, QPaintDevice* device) {
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    BareGlyphs g;
    g.advance = line.horizontalAdvance();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (quint32 i : run.glyphIndexes()) g.indexes.push_back(i);
        for (const QPointF& p : run.positions()) g.x.push_back(p.x());
    }
    return g;
}

// How far the second text's glyphs move when it follows the first: its
// first glyph in the pair, less the first text's advance.
double bareShift(const BareGlyphs& a, const QString& first, const QString& second, const QFont& font,
                 QPaintDevice* device) {
    const BareGlyphs both = bareLayOut(first + second, font, device);
    return both.x[a.indexes.size()] - bareLayOut(second, font, device).x[0] - a.advance;
}

// The bare loop: the listing's pages drawn from tables. Cell codes index the
// cells' glyphs (within a line, and last on it) and the shift between two
// neighbours; characters 0-9 are digits, 10 the blank, 11 ". ".
void bareGlyphListingToPdf(benchmark::State& state) {
    const int rows = int(state.range(0));
    const int form = int(state.range(1));
    const std::vector<quint16> key = fullSystemCodes(rows);
    IdentifierTable identifiers(1001);
    const QStringList ids =
        kx::readLines(QDir(appFolderOf(form)).filePath(QStringLiteral("azonosito.txt"))).value_or(QStringList());
    for (qsizetype s = 1; s <= ids.size(); ++s) identifiers[std::size_t(s)] = ids[s - 1].right(5);
    const ListingLineWriter texts(identifiers);
    constexpr std::size_t kCodes = (kFullSystemEvents + 1) * 4;
    const QString pdf = pdfOf("bare", rows, form);
    const QString header = kBanner + QString(12, u' ') + kContactText;
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QFontMetricsF windowMetricsF(windowFont());
    QImage measuring(1, 1, QImage::Format_ARGB32);  // as the printer measures: 1200 dpi
    measuring.setDotsPerMeterX(int(1200 / 0.0254 + 0.5));
    measuring.setDotsPerMeterY(int(1200 / 0.0254 + 0.5));
    const QFontMetricsF measure(plat::printerFont(QStringLiteral("times new roman"), 12, false), &measuring);
    const double headerHeight =
        QFontMetricsF(plat::printerFont(QStringLiteral("times new roman"), 12, true), &measuring).height() * 25.4 /
        1200 * 1440 / 25.4;
    const QString chars[12] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", " ", ". "};
    bench_support::settleFreshPages(kSettledBytes);
    const bench_support::CpuPerIteration cpu(state);
    for (auto _ : state) {
        const bench_support::ResidentPeakScope resident;
        std::vector<quint16> codes(key);  // the listing's own copy of the rows
        const std::unique_ptr<QPrinter> printer = plat::printingDevice(pdf);
        QPainter painter(printer.get());
        const double dotsPerMm = printer->resolution() / 25.4;
        painter.setFont(plat::printerFont(QStringLiteral("times new roman"), 12, true));
        const QFont boldFont = painter.font();
        const double boldAscent = QFontMetricsF(boldFont, printer.get()).ascent();
        painter.setFont(plat::printerFont(QStringLiteral("times new roman"), 12, false));
        const QFont font = painter.font();
        const double ascent = QFontMetricsF(font, printer.get()).ascent();
        QPaintDevice* device = printer.get();

        // laid out once
        std::vector<BareGlyphs> cell(kCodes), last(kCodes);
        std::vector<double> shift(kCodes * kCodes, 0), starShift(kCodes, 0);
        for (int s = 1; s <= kFullSystemEvents; ++s)
            for (int c = 0; c < 3; ++c) {
                const quint16 code = quint16(s * 4 + c);
                const QString text = texts.cellText(code).toString();
                cell[code] = bareLayOut(text, font, device);
                last[code] = bareLayOut(text.chopped(1), font, device);
            }
        const BareGlyphs star = bareLayOut(QStringLiteral("*"), font, device);
        for (int s = 1; s < kFullSystemEvents; ++s)
            for (int c = 0; c < 3; ++c)
                for (int d = 0; d < 3; ++d) {
                    const quint16 a = quint16(s * 4 + c), b = quint16((s + 1) * 4 + d);
                    const QString next = texts.cellText(b).toString();
                    shift[a * kCodes + b] = bareShift(cell[a], texts.cellText(a).toString(),
                                                      s + 1 == kListingCellsPerLine || s + 1 == kFullSystemEvents
                                                          ? next.chopped(1)
                                                          : next,
                                                      font, device);
                }
        for (int d = 0; d < 3; ++d) {
            const quint16 b = quint16((kListingCellsPerLine + 1) * 4 + d);
            starShift[b] = bareShift(star, QStringLiteral("*"), texts.cellText(b).toString(), font, device);
        }
        BareGlyphs glyph[12];
        double glyphShift[12][12] = {};
        double measured[12], measuredShift[12][12] = {};
        double windowWidth[12], windowShift[12][12] = {};
        for (int a = 0; a < 12; ++a) {
            glyph[a] = bareLayOut(chars[a], font, device);
            measured[a] = measure.horizontalAdvance(chars[a]);
            windowWidth[a] = windowMetricsF.horizontalAdvance(chars[a]);
        }
        for (int a = 0; a < 11; ++a)
            for (int b = 0; b < 12; ++b) {
                glyphShift[a][b] = bareShift(glyph[a], chars[a], chars[b], font, device);
                measuredShift[a][b] =
                    measure.horizontalAdvance(chars[a] + chars[b]) - measured[a] - measured[b];
                windowShift[a][b] =
                    windowMetricsF.horizontalAdvance(chars[a] + chars[b]) - windowWidth[a] - windowWidth[b];
            }
        const BareGlyphs headerGlyphs = bareLayOut(header, boldFont, device);
        const BareGlyphs dateGlyphs = bareLayOut(today, boldFont, device);

        std::vector<quint32> indexes;
        std::vector<QPointF> places;
        indexes.reserve(256);
        places.reserve(256);
        QGlyphRun run;
        run.setRawFont(QRawFont::fromFont(font));
        QGlyphRun boldRun;
        boldRun.setRawFont(QRawFont::fromFont(boldFont));
        auto put = [&](const BareGlyphs& g, double at) {
            for (std::size_t i = 0; i < g.indexes.size(); ++i) {
                indexes.push_back(g.indexes[i]);
                places.emplace_back(at + g.x[i], 0);
            }
        };
        auto draw = [&](QGlyphRun& r, double xTwips, double yTwips, double baseline) {
            r.setRawData(indexes.data(), places.data(), int(indexes.size()));
            painter.drawGlyphRun(QPointF(xTwips * 25.4 / 1440 * dotsPerMm, yTwips * 25.4 / 1440 * dotsPerMm + baseline), r);
        };
        const qsizetype lines = qsizetype(rows) * 2;
        for (qsizetype q = 0; q < lines; ++q) {
            const qsizetype j = q % kLinesPerColumn;
            if (j == 0) {
                if (q > 0) printer->newPage();
                indexes.clear();
                places.clear();
                put(headerGlyphs, 0);
                draw(boldRun, 1200, headerHeight, boldAscent);
                indexes.clear();
                places.clear();
                put(dateGlyphs, 0);
                draw(boldRun, 8400, headerHeight, boldAscent);
            }
            // the number, right-aligned in three places, then ". "
            int number[12];
            int n = 0;
            for (qsizetype v = q + 1; v > 0; v /= 10) number[n++] = int(v % 10);
            for (; n < 3; ++n) number[n] = 10;
            indexes.clear();
            places.clear();
            double x = 0, width = 0, windowW = 0;
            for (int k = n - 1; k >= 0; --k) {
                const int c = number[k];
                const int next = k > 0 ? number[k - 1] : 11;
                put(glyph[c], x);
                x += glyph[c].advance + glyphShift[c][next];
                width += measured[c] + measuredShift[c][next];
                windowW += windowWidth[c] + (k > 0 ? windowShift[c][next] : 0);
            }
            put(glyph[11], x);
            width += measured[11];
            // whole pixels as the window measures: the width in 64ths, rounded
            const int pixels = (int(std::lround(windowW * 64)) + 32) >> 6;
            const double numberX = 600 - double(plat::toTwips(pixels));
            const double y = double((j + 1 + 4) * kListingLinePitch);
            draw(run, numberX, y, ascent);
            // the line: cells 1 to 11, or "*" and cells 12 to 14
            const quint16* row = codes.data() + std::size_t(q / 2) * kFullSystemEvents;
            const bool second = q % 2 == 1;
            const int from = second ? kListingCellsPerLine : 0;
            const int to = second ? kFullSystemEvents : kListingCellsPerLine;
            indexes.clear();
            places.clear();
            x = 0;
            if (second) {
                put(star, 0);
                x = star.advance + starShift[row[from]];
            }
            for (int i = from; i + 1 < to; ++i) {
                put(cell[row[i]], x);
                x += cell[row[i]].advance + shift[row[i] * kCodes + row[i + 1]];
            }
            put(last[row[to - 1]], x);
            draw(run, numberX + width * 25.4 / 1200 * 1440 / 25.4, y, ascent);
        }
        painter.end();
        state.counters["rows"] = rows;
        state.counters["peak_B_per_row"] = resident.bytes() / rows;
    }
    bench_support::reportBare(state, bareName(rows, form), cpu.seconds(), 0, rows);
}

// each bare loop just before its step, so that both meet the same load
const bool kRegistered = [] {
    for (int rows : {100000, 300000})
        for (int form = 0; form < kForms; ++form) {
            benchmark::RegisterBenchmark("BM_BareGlyphListingToPdf", bareGlyphListingToPdf)
                ->Args({rows, form})
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
            benchmark::RegisterBenchmark("BM_ListingToPdf", listingToPdf)
                ->Args({rows, form})
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    return true;
}();

void BM_ListingOfTheLargestKeyToPdf(benchmark::State& state) {
    const QString pdf = pdfOf("step", kFullSystemRows, 0);
    quietPrinter(pdf);
    bench_support::runWindowStep<Form1>(
        state, [] { return windowWith(appFolderOf(0), bench_support::fullSystemKeyFile()); }, listTheKey,
        [](const Form1& w) { return w.List1->ListCount(); });
    state.counters["pdf_MB"] = double(QFileInfo(pdf).size()) / 1e6;
    QFile::remove(pdf);
    plat::PrinterScript::reset();
}
BENCHMARK(BM_ListingOfTheLargestKeyToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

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

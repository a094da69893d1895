#include "platform/printer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/dialogs.h"

namespace plat {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kTwipsPerInch = 1440;
// Metrics are taken at a fine resolution so that they do not depend on the
// screen the program runs on.
constexpr int kMetricsDpi = 1200;

struct ScriptState {
    bool active = false;
    bool recording = true;
    QString pdfPath;
    std::vector<PrintedDocument> documents;
};
ScriptState& script() {
    static ScriptState s;
    return s;
}

// The slips and listings name the fonts of the original desktop; the
// metric-compatible fonts of the same build keep every mark where the layout
// puts it.
QStringList familiesFor(const QString& name) {
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("times new roman"))
        return {QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman"), QStringLiteral("Nimbus Roman"),
                QStringLiteral("DejaVu Serif")};
    if (n == QLatin1String("arial black") || n == QLatin1String("arial"))
        return {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
                QStringLiteral("DejaVu Sans")};
    if (n == QLatin1String("courier new"))
        return {QStringLiteral("Liberation Mono"), QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono")};
    if (n == QLatin1String("ms sans serif"))
        return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    return {name};
}

}  // namespace

QFont printerFont(const QString& name, double size, bool bold) {
    QFont font;
    font.setFamilies(familiesFor(name));
    font.setPointSizeF(size > 0 ? size : 1);
    // the black face has no build of its own here: its bold sans stands in
    const bool black = name.trimmed().compare(QLatin1String("arial black"), Qt::CaseInsensitive) == 0;
    font.setWeight(black ? QFont::Black : bold ? QFont::Bold : QFont::Normal);
    return font;
}

namespace {

const QImage& metricsDevice() {
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = int(kMetricsDpi / 0.0254 + 0.5);
        i.setDotsPerMeterX(dotsPerMetre);
        i.setDotsPerMeterY(dotsPerMetre);
        return i;
    }();
    return image;
}

double pixelsToMm(double px) { return px * kMmPerInch / kMetricsDpi; }

// A slip prints some two hundred marks in two or three faces; a font and its
// metrics are made once for each face and size and then looked up, the face
// used last first.
struct Face {
    QString name;
    double size = 0;
    bool bold = false;
    QFont font;
    QFontMetricsF metrics;  // on the device the faces were made for
    // texts of pieces in this face, made when first printed or measured
    mutable std::unique_ptr<PieceLayout> pieces;
    Face(const QString& n, double s, bool b, const QPaintDevice* device)
        : name(n), size(s), bold(b), font(printerFont(n, s, b)), metrics(font, device) {}
    bool is(const QString& n, double s, bool b) const { return size == s && bold == b && name == n; }
};

class Faces {
public:
    explicit Faces(const QPaintDevice* device) : device_(device) {}
    const QPaintDevice* device() const { return device_; }
    const Face& face(const QString& name, double size, bool bold) {
        if (last_ && last_->is(name, size, bold)) return *last_;
        for (const std::unique_ptr<Face>& f : faces_)
            if (f->is(name, size, bold)) return *(last_ = f.get());
        faces_.push_back(std::make_unique<Face>(name, size, bold, device_));
        return *(last_ = faces_.back().get());
    }

private:
    const QPaintDevice* device_;
    std::vector<std::unique_ptr<Face>> faces_;
    const Face* last_ = nullptr;
};

// The measuring faces do not depend on the document: one set for the program.
Faces& measuringFaces() {
    static Faces faces(&metricsDevice());
    return faces;
}

PieceLayout& measuringPieces(const Face& face) {
    if (!face.pieces) face.pieces = std::make_unique<PieceLayout>(face.font, &metricsDevice());
    return *face.pieces;
}

// The print engine compresses every page through buffers of megabytes that
// it frees again at once. With the C library's start thresholds each page
// maps them afresh and hands them back, and faulting that memory in costs
// some ten times the drawing of the page (20 s for 10 000 slips instead of
// 2 s); kept on the heap and left untrimmed they serve page after page. The
// values are those the library's own adaptation reaches after one large
// block, once for the program.
void keepPageBuffers() {
#if defined(__GLIBC__)
    static const bool kept = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    (void)kept;
#endif
}

}  // namespace

// A document drawn with QPainter on a QPrinter: the system's printer or a PDF
// file.
class PrintDevice {
public:
    explicit PrintDevice(const QString& pdfPath) : pdfPath_(pdfPath) {
        keepPageBuffers();
        printer_ = printingDevice(pdfPath);
        ok_ = painter_.begin(printer_.get());
        dotsPerMm_ = printer_->resolution() / kMmPerInch;
        faces_ = std::make_unique<Faces>(printer_.get());
    }
    ~PrintDevice() {
        if (painter_.isActive()) painter_.end();
    }

    void text(const PrintedText& t) {
        if (!ok_) return;
        const Face& face = faces_->face(t.fontName, t.fontSize, t.bold);
        useFont(face);
        painter_.drawText(origin(face, t.x, t.y), t.text);
    }
    // A text of pieces: its glyphs from the pieces laid out once in this
    // face, drawn where the face lays out the whole text.
    void pieces(const QString& fontName, double fontSize, bool bold, double x, double y,
                std::span<const TextPiece> pieces) {
        if (!ok_) return;
        const Face& face = faces_->face(fontName, fontSize, bold);
        if (!face.pieces) {
            // laid out in the font as the painter holds it, as drawText lays out
            useFont(face);
            face.pieces = std::make_unique<PieceLayout>(painter_.font(), printer_.get());
        }
        if (const QGlyphRun* run = face.pieces->glyphs(pieces)) {
            painter_.drawGlyphRun(origin(face, x, y), *run);
            return;
        }
        useFont(face);
        painter_.drawText(origin(face, x, y), textPieces().joined(pieces));
    }
    void newPage() {
        if (ok_) printer_->newPage();
    }
    void end() {
        if (painter_.isActive()) painter_.end();
    }
    void abort() {
        if (!ok_) return;
        printer_->abort();
        if (painter_.isActive()) painter_.end();
        if (!pdfPath_.isEmpty()) QFile::remove(pdfPath_);
    }

private:
    void useFont(const Face& face) {
        if (&face == current_) return;
        painter_.setFont(face.font);
        current_ = &face;
    }
    // the baseline's start of a text whose upper-left corner is at (x, y) mm
    QPointF origin(const Face& face, double x, double y) const {
        return QPointF(x * dotsPerMm_, y * dotsPerMm_ + face.metrics.ascent());
    }

    QString pdfPath_;
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    bool ok_ = false;
    double dotsPerMm_ = 0;
    std::unique_ptr<Faces> faces_;  // made for this printer's resolution
    const Face* current_ = nullptr;  // the painter's font
};

std::vector<PrintedText> PrintedDocument::onPage(int p) const {
    std::vector<PrintedText> out;
    for (const PrintedText& t : texts)
        if (t.page == p) out.push_back(t);
    return out;
}

Printer::Printer() = default;

Printer::~Printer() {
    if (open_) KillDoc();
}

Printer& printer() {
    static Printer p;
    return p;
}

void Printer::setScale(ScaleMode mode) {
    const double x = toMm(CurrentX), y = toMm(CurrentY);
    scale_ = mode;
    CurrentX = fromMm(x);
    CurrentY = fromMm(y);
}

double Printer::toMm(double v) const { return scale_ == ScaleMode::Millimetres ? v : v * kMmPerInch / kTwipsPerInch; }

double Printer::fromMm(double mm) const {
    return scale_ == ScaleMode::Millimetres ? mm : mm * kTwipsPerInch / kMmPerInch;
}

PrintedDocument* Printer::recorded() {
    // a reset of the script while a document is open forgets its record
    if (record_ < 0 || std::size_t(record_) >= script().documents.size()) return nullptr;
    return &script().documents[std::size_t(record_)];
}

void Printer::ensureDocument() {
    if (open_) return;
    open_ = true;
    page_ = 1;
    notifyPdf_ = false;
    record_ = -1;
    QString pdf;
    if (PrinterScript::active()) {
        pdf = PrinterScript::pdfPath();
        if (script().recording) {
            PrintedDocument& doc = PrinterScript::begin();
            doc.pages = 1;
            record_ = int(script().documents.size()) - 1;
            doc.pdfPath = pdf;
        }
        if (!pdf.isEmpty()) device_ = std::make_unique<PrintDevice>(pdf);
        return;
    }
    if (QPrinterInfo::defaultPrinter().isNull()) {
        pdf = fallbackPdfPath();
        notifyPdf_ = true;
    }
    device_ = std::make_unique<PrintDevice>(pdf);
    fallbackFile_ = pdf;
}

void Printer::Print(const QString& text, bool endLine) {
    ensureDocument();
    PrintedText t;
    t.page = page_;
    t.text = text;
    t.fontName = FontName;
    t.fontSize = FontSize;
    t.bold = FontBold;
    t.x = toMm(CurrentX);
    t.y = toMm(CurrentY);
    if (PrintedDocument* doc = recorded()) doc->texts.push_back(t);
    if (device_) device_->text(t);
    if (endLine) {
        CurrentY += TextHeight();
        CurrentX = 0;
    } else {
        CurrentX += TextWidth(text);
    }
}

void Printer::PrintPieces(std::span<const TextPiece> pieces, bool endLine) {
    ensureDocument();
    const double x = toMm(CurrentX), y = toMm(CurrentY);
    if (PrintedDocument* doc = recorded())
        doc->texts.push_back({page_, textPieces().joined(pieces), FontName, FontSize, FontBold, x, y});
    if (device_) device_->pieces(FontName, FontSize, FontBold, x, y, pieces);
    if (endLine) {
        CurrentY += TextHeight();
        CurrentX = 0;
    } else {
        CurrentX += PiecesWidth(pieces);
    }
}

void Printer::PrintEmptyLine() {
    ensureDocument();
    CurrentY += TextHeight();
    CurrentX = 0;
}

void Printer::NewPage() {
    ensureDocument();
    ++page_;
    if (PrintedDocument* doc = recorded()) doc->pages = page_;
    if (device_) device_->newPage();
    CurrentX = 0;
    CurrentY = 0;
}

void Printer::EndDoc() {
    if (!open_) return;
    if (PrintedDocument* doc = recorded()) doc->ended = true;
    if (device_) device_->end();
    device_.reset();
    open_ = false;
    page_ = 0;
    record_ = -1;
    CurrentX = CurrentY = 0;
    if (notifyPdf_) {
        notifyPdf_ = false;
        MsgBox(QStringLiteral("Nincs nyomtató a gépen, a nyomtatás ebbe a fájlba került:") + kx::CR +
                   QDir::toNativeSeparators(fallbackFile_),
               MsgIcon::Information, MsgButtons::Ok, QStringLiteral("Nyomtatás"));
    }
}

void Printer::KillDoc() {
    if (!open_) return;
    if (PrintedDocument* doc = recorded()) doc->aborted = true;
    if (device_) device_->abort();
    device_.reset();
    open_ = false;
    notifyPdf_ = false;
    page_ = 0;
    record_ = -1;
    CurrentX = CurrentY = 0;
}

double Printer::TextWidth(const QString& text) const {
    const Face& face = measuringFaces().face(FontName, FontSize, FontBold);
    return fromMm(pixelsToMm(face.metrics.horizontalAdvance(text)));
}

double Printer::PiecesWidth(std::span<const TextPiece> pieces) const {
    const Face& face = measuringFaces().face(FontName, FontSize, FontBold);
    return fromMm(pixelsToMm(measuringPieces(face).width(pieces)));
}

double Printer::TextHeight() const {
    const Face& face = measuringFaces().face(FontName, FontSize, FontBold);
    return fromMm(pixelsToMm(face.metrics.height()));
}

QPageLayout printableAreaLayout(const QPageLayout& deviceLayout) {
    QPageLayout layout = deviceLayout;
    layout.setMode(QPageLayout::StandardMode);
    layout.setMargins(layout.minimumMargins());
    return layout;
}

std::unique_ptr<QPrinter> printingDevice(const QString& pdfPath) {
    std::unique_ptr<QPrinter> printer;
    if (pdfPath.isEmpty()) {
        printer = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    } else {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageOrientation(QPageLayout::Portrait);
    }
    // Qt's default margins would put every mark some 3.5 mm off the corner
    // on a queue that prints the whole sheet
    printer->setPageLayout(printableAreaLayout(printer->pageLayout()));
    printer->setDocName(QStringLiteral("Kalvex"));
    return printer;
}

QString fallbackPdfPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) folder = QDir::tempPath();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString path = QDir(folder).filePath(QStringLiteral("kalvex-nyomtatas-%1.pdf").arg(stamp));
    for (int i = 2; QFile::exists(path); ++i)
        path = QDir(folder).filePath(QStringLiteral("kalvex-nyomtatas-%1-%2.pdf").arg(stamp).arg(i));
    return path;
}

void PrinterScript::enable() { script().active = true; }
void PrinterScript::disable() { script().active = false; }
bool PrinterScript::active() { return script().active; }
void PrinterScript::reset() {
    script().documents.clear();
    script().pdfPath.clear();
    script().recording = true;
}
void PrinterScript::setRecording(bool record) { script().recording = record; }
void PrinterScript::setPdfPath(const QString& path) { script().pdfPath = path; }
QString PrinterScript::pdfPath() { return script().pdfPath; }
const std::vector<PrintedDocument>& PrinterScript::documents() { return script().documents; }
PrintedDocument& PrinterScript::begin() {
    script().documents.emplace_back();
    return script().documents.back();
}

}  // namespace plat

#pragma once
// The printer as the programs drive it: one document at a time, built by
// setting the font and the current position and printing texts, with new
// pages and an end that sends the document on (or an abort that drops it).
//
// Positions count from the upper-left corner of the printable area, in the
// scale chosen (millimetres or twips); a text printed at (CurrentX, CurrentY)
// has its upper-left corner there. A document starts with the first text or
// new page.
//
// Where a document goes:
//  - the system's default printer, through Qt's print support;
//  - a PDF file when the system has no printer (the user is told where it
//    went), or when tests ask for one;
//  - a record of every text with its font and position in millimetres, for
//    tests (PrinterScript::enable, which the test main switches on).
//
// A failing printer never raises anything: the call is passed over.
#include <QFont>
#include <QPageLayout>
#include <QString>
#include <memory>
#include <span>
#include <vector>

#include "platform/text_pieces.h"

class QPrinter;

namespace plat {

enum class ScaleMode { Twips, Millimetres };

class PrintDevice;
struct PrintedDocument;

class Printer {
public:
    Printer();
    ~Printer();  // a document still open is aborted, so no half document goes out
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // The font of the next texts. Names of the original fonts ("times new
    // roman", "arial black") are kept as given; the device substitutes an
    // installed font of the same build.
    QString FontName = QStringLiteral("times new roman");
    double FontSize = 10;  // points
    bool FontBold = false;

    ScaleMode Scale() const { return scale_; }
    // Changing the scale keeps the current position where it is on the page.
    void setScale(ScaleMode mode);

    double CurrentX = 0;
    double CurrentY = 0;

    // Prints the text at the current position. With endLine the position goes
    // to the start of the next line (X = 0, Y one line lower), otherwise it
    // stays on the line, after the text.
    void Print(const QString& text, bool endLine = true);
    // The same for a text put together from pieces that repeat (text_pieces.h:
    // a listing's cells, the digits of its numbers): printed, measured and
    // recorded as Print prints the joined text, glyph for glyph, with no
    // layout of its own once each piece has been laid out in the face.
    void PrintPieces(std::span<const TextPiece> pieces, bool endLine = true);
    // An empty line: X = 0, Y one line lower.
    void PrintEmptyLine();
    void NewPage();
    // Ends the document and sends it to the printer (or the file).
    void EndDoc();
    // Drops the document: nothing of it is printed.
    void KillDoc();

    bool documentOpen() const { return open_; }
    int page() const { return page_; }  // 1-based page of the open document, 0 when none

    // The width of a text and the height of a line in the current font, in
    // the current scale.
    double TextWidth(const QString& text) const;
    double PiecesWidth(std::span<const TextPiece> pieces) const;
    double TextHeight() const;

private:
    void ensureDocument();
    double toMm(double v) const;
    double fromMm(double mm) const;
    PrintedDocument* recorded();

    ScaleMode scale_ = ScaleMode::Twips;
    bool open_ = false;
    std::unique_ptr<PrintDevice> device_;  // none when only recorded
    int record_ = -1;                      // index of the recorded document, -1 when none
    bool notifyPdf_ = false;               // the system has no printer: say where the file went
    QString fallbackFile_;
    int page_ = 0;
};

// The printer of the program, as the original platform's global printer.
Printer& printer();

// One text of a recorded document.
struct PrintedText {
    int page = 1;  // 1-based
    QString text;
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    double x = 0;  // mm from the printable area's upper-left corner
    double y = 0;
};

struct PrintedDocument {
    std::vector<PrintedText> texts;
    int pages = 0;
    bool ended = false;    // EndDoc sent it
    bool aborted = false;  // KillDoc dropped it
    QString pdfPath;       // the file a PDF document went to
    std::vector<PrintedText> onPage(int page) const;
};

// The test seam. With recording on, each document is recorded and nothing is
// printed; with a PDF path set, documents go to that file (recorded too).
class PrinterScript {
public:
    static void enable();   // record; print nothing
    static void disable();  // back to the system's printer
    static bool active();
    static void reset();    // forget the recorded documents
    // Documents go to this PDF file (recorded as well); empty: no PDF.
    static void setPdfPath(const QString& path);
    static QString pdfPath();
    // Off: documents are not recorded, only printed to the PDF path (for
    // benchmarks, which measure the printing alone). reset() turns it on.
    static void setRecording(bool record);
    // Documents begun since the last reset, in order; the last may be open.
    static const std::vector<PrintedDocument>& documents();

    // used by the printer
    static PrintedDocument& begin();
};

// The font a printed text's face stands for, before the device resolves it
// ("times new roman" is Liberation Serif where the machine has it).
QFont printerFont(const QString& name, double size, bool bold);

// The page as a printer device is given it: positions count from the upper-
// left corner of the printable area on every queue, so the margins are the
// least the device has (none on a PDF file or a queue that prints the whole
// sheet), never Qt's default ones.
QPageLayout printableAreaLayout(const QPageLayout& deviceLayout);

// The Qt printer a document is drawn on: the system's default printer, or a
// PDF file at pdfPath (A4, portrait), its page laid out by
// printableAreaLayout.
std::unique_ptr<QPrinter> printingDevice(const QString& pdfPath);

// Where a document goes when the system has no printer: a new PDF file in the
// user's documents folder (the temporary folder when there is none).
QString fallbackPdfPath();

}  // namespace plat

#include <QFile>
#include <array>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/printer.h"
#include "tests/support/pdf_bytes.h"

using plat::Printer;
using plat::PrinterScript;
using plat::ScaleMode;

TEST(Printer, RecordsEachTextWithItsFontAndPlaceInMillimetres) {
    Printer p;
    p.FontName = QStringLiteral("arial black");
    p.FontSize = 9;
    p.FontBold = true;
    p.setScale(ScaleMode::Millimetres);
    p.CurrentX = 52.75;
    p.CurrentY = -5.5;
    p.Print(QStringLiteral("*"));
    p.setScale(ScaleMode::Twips);
    p.CurrentX = 1440;
    p.CurrentY = 720;
    p.FontName = QStringLiteral("times new roman");
    p.FontBold = false;
    p.Print(QStringLiteral("A4"));
    p.EndDoc();

    ASSERT_EQ(PrinterScript::documents().size(), 1u);
    const plat::PrintedDocument& doc = PrinterScript::documents()[0];
    EXPECT_TRUE(doc.ended);
    EXPECT_FALSE(doc.aborted);
    EXPECT_EQ(doc.pages, 1);
    ASSERT_EQ(doc.texts.size(), 2u);
    EXPECT_EQ(doc.texts[0].text, QStringLiteral("*"));
    EXPECT_EQ(doc.texts[0].fontName, QStringLiteral("arial black"));
    EXPECT_DOUBLE_EQ(doc.texts[0].fontSize, 9);
    EXPECT_TRUE(doc.texts[0].bold);
    EXPECT_DOUBLE_EQ(doc.texts[0].x, 52.75);
    EXPECT_DOUBLE_EQ(doc.texts[0].y, -5.5);
    EXPECT_DOUBLE_EQ(doc.texts[1].x, 25.4);
    EXPECT_DOUBLE_EQ(doc.texts[1].y, 12.7);
    EXPECT_FALSE(doc.texts[1].bold);
}

TEST(Printer, LineEndsMoveDownAndTextsThatStayMoveRight) {
    Printer p;
    p.setScale(ScaleMode::Twips);
    p.FontSize = 10;
    p.CurrentX = 300;
    p.Print(QStringLiteral("abc"), false);
    const double afterText = p.CurrentX;
    EXPECT_NEAR(afterText, 300 + p.TextWidth(QStringLiteral("abc")), 1e-9);
    EXPECT_GT(afterText, 300);
    p.Print(QStringLiteral("def"));
    EXPECT_EQ(p.CurrentX, 0);
    const double line = p.TextHeight();
    EXPECT_GT(line, 150);  // a 10 pt line is well over 10 pt (200 twips) with its leading,
    EXPECT_LT(line, 400);  // and far from two lines
    EXPECT_NEAR(p.CurrentY, line, 1e-9);
    p.PrintEmptyLine();
    EXPECT_NEAR(p.CurrentY, 2 * line, 1e-9);
    p.EndDoc();
    const auto& texts = PrinterScript::documents()[0].texts;
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NEAR(texts[1].x * 1440 / 25.4, afterText, 1e-6);
}

TEST(Printer, NewPageFirstLeavesAnEmptyPageAndKillDocDropsTheDocument) {
    Printer p;
    p.NewPage();
    p.Print(QStringLiteral("x"));
    EXPECT_EQ(p.page(), 2);
    p.NewPage();
    p.KillDoc();
    EXPECT_FALSE(p.documentOpen());
    p.EndDoc();  // nothing open: nothing happens
    ASSERT_EQ(PrinterScript::documents().size(), 1u);
    const plat::PrintedDocument& doc = PrinterScript::documents()[0];
    EXPECT_TRUE(doc.aborted);
    EXPECT_FALSE(doc.ended);
    EXPECT_EQ(doc.pages, 3);
    EXPECT_TRUE(doc.onPage(1).empty());
    EXPECT_EQ(doc.onPage(2).size(), 1u);
}

TEST(Printer, PdfBackendWritesTheDocumentAndAnAbortLeavesNoFile) {
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("kept.pdf"));
    const QString dropped = dir.filePath(QStringLiteral("dropped.pdf"));
    Printer p;
    PrinterScript::setPdfPath(kept);
    p.setScale(ScaleMode::Millimetres);
    p.CurrentX = 20;
    p.CurrentY = 20;
    p.Print(QStringLiteral("Dorvak-Soft/2015 ő"));
    p.NewPage();
    p.Print(QStringLiteral("*"));
    p.EndDoc();
    PrinterScript::setPdfPath(dropped);
    p.Print(QStringLiteral("*"));
    p.KillDoc();

    QFile pdf(kept);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("/Count 2"));
    EXPECT_FALSE(QFile::exists(dropped));
    ASSERT_EQ(PrinterScript::documents().size(), 2u);
    EXPECT_EQ(PrinterScript::documents()[0].pdfPath, kept);
}

TEST(Printer, EachFaceAndSizeMeasuresAsItsOwnAndUnrecordedDocumentsStillPrint) {
    // the fonts are made once per face and size: going back to a face must
    // give its own metrics, not those of the face used last
    PrinterScript::reset();
    Printer p;
    p.setScale(ScaleMode::Millimetres);
    const QString text = QStringLiteral("00123 *");
    p.FontName = QStringLiteral("times new roman");
    p.FontSize = 9;
    const double small = p.TextWidth(text);
    const double smallLine = p.TextHeight();
    p.FontSize = 18;
    EXPECT_NEAR(p.TextWidth(text), 2 * small, 0.05 * small);
    p.FontName = QStringLiteral("arial black");
    const double black = p.TextWidth(text);
    p.FontName = QStringLiteral("times new roman");
    p.FontSize = 9;
    EXPECT_EQ(p.TextWidth(text), small);
    EXPECT_EQ(p.TextHeight(), smallLine);
    EXPECT_NE(black, 2 * small);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("slips.pdf"));
    PrinterScript::setPdfPath(path);
    PrinterScript::setRecording(false);
    p.Print(text);
    p.EndDoc();
    EXPECT_TRUE(PrinterScript::documents().empty());
    EXPECT_TRUE(QFile::exists(path));
    PrinterScript::reset();  // records again
    p.Print(text);
    p.EndDoc();
    EXPECT_EQ(PrinterScript::documents().size(), 1u);
}

// A text put together from pieces prints as the joined text printed whole:
// the same record, the same place after it, and in a PDF the same glyphs at
// the same places, byte for byte.
TEST(Printer, ATextOfPiecesPrintsAsTheJoinedText) {
    struct Case {
        const char* font;
        double size;
        bool bold;
        std::vector<QString> pieces;
    };
    const Case cases[] = {
        {"times new roman", 12, false, {" ", " ", "1", "1", ". "}},
        {"times new roman", 12, false, {"*", "11887:H ", "11872:D ", "ABC:V ", "01234:H"}},
        {"times new roman", 12, true, {"Dorvak-Soft/2015            ", "x"}},
        {"arial black", 9, true, {"A", " ", "V", "A", "1", "1"}},
        {"times new roman", 12, false, {"e", "\u0301", "x"}},  // drawn whole: one glyph across the join
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        std::vector<plat::TextPiece> pieces;
        QString text;
        for (const QString& piece : c.pieces) {
            pieces.push_back(plat::textPieces().piece(piece));
            text += piece;
        }
        SCOPED_TRACE(text.toStdString());
        PrinterScript::reset();
        double after[2] = {0, 0};
        for (int way = 0; way < 2; ++way) {
            PrinterScript::setPdfPath(dir.filePath(QStringLiteral("%1.pdf").arg(way)));
            Printer p;
            p.FontName = QString::fromLatin1(c.font);
            p.FontSize = c.size;
            p.FontBold = c.bold;
            p.setScale(ScaleMode::Twips);
            p.CurrentX = 613;
            p.CurrentY = 1440;
            if (way == 0) p.Print(text, false); else p.PrintPieces(pieces, false);
            after[way] = p.CurrentX;
            if (way == 0) p.Print(text); else p.PrintPieces(pieces);
            EXPECT_EQ(p.CurrentX, 0);
            p.EndDoc();
        }
        EXPECT_EQ(after[1], after[0]);
        const auto& docs = PrinterScript::documents();
        ASSERT_EQ(docs.size(), 2u);
        ASSERT_EQ(docs[1].texts.size(), docs[0].texts.size());
        for (std::size_t t = 0; t < docs[0].texts.size(); ++t) {
            const plat::PrintedText& a = docs[0].texts[t];
            const plat::PrintedText& b = docs[1].texts[t];
            EXPECT_EQ(b.text, a.text);
            EXPECT_TRUE(b.fontName == a.fontName && b.fontSize == a.fontSize && b.bold == a.bold);
            EXPECT_EQ(b.x, a.x);
            EXPECT_EQ(b.y, a.y);
        }
        const QByteArray whole = testing_support::pdfBytesWithoutDate(dir.filePath(QStringLiteral("0.pdf")));
        EXPECT_FALSE(whole.isEmpty());
        EXPECT_TRUE(testing_support::pdfBytesWithoutDate(dir.filePath(QStringLiteral("1.pdf"))) == whole);
    }
    PrinterScript::reset();
}

// Every position counts from the printable area's corner on every queue:
// the page the device is given has the least margins the device allows,
// not Qt's default ones (which put every mark 3.53 mm off on a queue that
// prints the whole sheet).
namespace {
std::array<double, 4> sides(const QMarginsF& m) { return {m.left(), m.top(), m.right(), m.bottom()}; }
std::array<double, 2> corner(const QRectF& r) { return {r.left(), r.top()}; }
}  // namespace

TEST(Printer, PositionsCountFromThePrintableAreasCorner) {
    struct Case {
        QPageLayout::Mode mode;
        QPageLayout::Orientation orientation;
        QMarginsF margins, minimum;  // points
    };
    const Case cases[] = {
        {QPageLayout::StandardMode, QPageLayout::Portrait, {10, 10, 10, 10}, {0, 0, 0, 0}},
        {QPageLayout::StandardMode, QPageLayout::Portrait, {10, 10, 10, 10}, {12, 15, 11, 20}},
        {QPageLayout::FullPageMode, QPageLayout::Portrait, {0, 0, 0, 0}, {12, 15, 11, 20}},
        {QPageLayout::StandardMode, QPageLayout::Landscape, {30, 30, 30, 30}, {4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minimum.left());
        QPageLayout device(QPageSize(QPageSize::A4), c.orientation, c.margins, QPageLayout::Point, c.minimum);
        device.setMode(c.mode);
        const QPageLayout given = plat::printableAreaLayout(device);
        EXPECT_EQ(given.mode(), QPageLayout::StandardMode);
        EXPECT_EQ(sides(given.margins(QPageLayout::Point)), sides(c.minimum));
        EXPECT_EQ(corner(given.paintRect(QPageLayout::Point)), (std::array<double, 2>{c.minimum.left(), c.minimum.top()}));
        EXPECT_EQ(given.pageSize().id(), QPageSize::A4);
        EXPECT_EQ(given.orientation(), c.orientation);
    }
    // the devices themselves: the system's printer (none here) and a PDF file
    QTemporaryDir dir;
    for (const QString& pdf : {QString(), dir.filePath(QStringLiteral("a.pdf"))}) {
        const std::unique_ptr<QPrinter> device = plat::printingDevice(pdf);
        const QPageLayout layout = device->pageLayout();
        EXPECT_EQ(layout.mode(), QPageLayout::StandardMode) << pdf.toStdString();
        EXPECT_EQ(sides(layout.margins()), sides(layout.minimumMargins())) << pdf.toStdString();
        EXPECT_EQ(corner(layout.paintRect()),
                  (std::array<double, 2>{layout.minimumMargins().left(), layout.minimumMargins().top()}))
            << pdf.toStdString();
    }
}

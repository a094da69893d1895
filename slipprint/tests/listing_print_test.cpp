// The A4 listing drawn from pieces laid out once prints every mark where
// printing each text whole puts it: the same texts at the same places in the
// same faces, and the same PDF file byte for byte.
#include <QApplication>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/key_rows.h"
#include "platform/printer.h"
#include "platform/ui.h"
#include "slipprint/key_listing.h"
#include "slipprint/slip_run.h"
#include "tests/support/pdf_bytes.h"

using namespace slipprint;
using plat::PrinterScript;

namespace {

QFont windowFont() {
    QFont f = QApplication::font();
    f.setBold(true);
    return f;
}

// The listing as it was printed before: every text laid out and measured
// whole, each number placed by the window font's measure of its text.
void printTextByText(plat::Printer& p, const ListingLines& lines, int linesPerColumn, const QDate& today) {
    const QFontMetrics metrics(windowFont());
    p.FontName = QStringLiteral("times new roman");
    p.setScale(plat::ScaleMode::Twips);
    p.FontSize = 12;
    const ListingLayout layout = listingLayout(int(lines.line(0).size()));
    const int columns = std::max(layout.columns, 1);
    int column = 0;
    for (int start = 0; start < lines.count(); start += linesPerColumn) {
        if (column == 0) {
            if (start > 0) p.NewPage();
            p.FontBold = true;
            p.FontSize = 12;
            p.PrintEmptyLine();
            p.CurrentX = 1200;
            p.Print(kBanner + QString(12, u' ') + kContactText, false);
            p.CurrentX = 8400;
            p.Print(today.toString(QStringLiteral("yyyy-MM-dd")));
            p.FontBold = false;
            p.PrintEmptyLine();
        }
        for (int q = start; q < lines.count() && q < start + linesPerColumn; ++q) {
            const QString number = QString::number(q + 1).rightJustified(3, u' ');
            p.CurrentY = (q - start + 5) * kListingLinePitch;
            p.CurrentX = double(column) * layout.width + 600 - double(plat::toTwips(metrics.horizontalAdvance(number)));
            p.Print(number + QStringLiteral(". "), false);
            p.Print(lines.line(q));
        }
        column = (column + 1) % columns;
    }
    p.EndDoc();
}

QString cells(std::initializer_list<int> serials, int pick = 0) {
    QString row;
    for (int s : serials) row += QStringLiteral("%1:%2 ").arg(s, 3, 10, QChar(u'0')).arg(QChar(u"HDV"[(s + pick) % 3]));
    return row;
}

}  // namespace

TEST(KeyListingPrint, EveryMarkStandsWhereTheTextPrintedWholePutsIt) {
    IdentifierTable demo(1001);
    for (int s = 1; s <= 40; ++s) demo[std::size_t(s)] = QStringLiteral("%1").arg(11208 + 11 * s, 5, 10, QChar(u'0'));
    IdentifierTable widths = demo;
    widths[2] = QStringLiteral("ABC");
    widths[3] = QStringLiteral(" AB ");  // blanks kept, and cut where a line begins
    widths[5] = QStringLiteral("1 ABC");
    widths[7] = QStringLiteral("WXYZ");
    widths[11] = QStringLiteral("11111");

    struct Case {
        const char* what;
        const IdentifierTable* identifiers;
        std::vector<QString> rows;
        int linesPerColumn;
    };
    std::vector<Case> cases;
    cases.push_back({"a small key", &demo, {cells({1, 2, 3}), cells({2, 3, 4}), cells({3, 4, 5})}, 60});
    std::vector<QString> wide;
    for (int r = 0; r < 40; ++r)
        wide.push_back(cells({3, 2, 5, 7, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}, r) +
                       (r % 7 == 0 ? cells({22, 23, 24, 25, 26, 27, 28, 29, 30, 31}) : QString()));
    wide.push_back(cells({999, 0}));  // serials without an identifier
    cases.push_back({"identifiers of other widths, continuation lines", &widths, wide, 60});
    std::vector<QString> pages;
    for (int r = 0; r < 160; ++r) pages.push_back(cells({1 + r % 40}, r));
    cases.push_back({"pages of six columns, numbers past 111", &demo, pages, 5});
    std::vector<QString> text = {cells({1, 11, 21}), QStringLiteral("szöveg sor"), cells({2, 12}), cells({11, 11})};
    cases.push_back({"rows held as text", &widths, text, 3});

    QTemporaryDir dir;
    const QDate day(2026, 12, 17);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kx::KeyRows rows;
        for (const QString& row : c.rows) rows.addLine(row);
        ListingLines lines;
        lines.take(rows, *c.identifiers);
        PrinterScript::reset();
        PrinterScript::setPdfPath(dir.filePath(QStringLiteral("whole.pdf")));
        printTextByText(plat::printer(), lines, c.linesPerColumn, day);
        PrinterScript::setPdfPath(dir.filePath(QStringLiteral("pieces.pdf")));
        printListing(plat::printer(), lines, c.linesPerColumn, day, windowFont());

        ASSERT_EQ(PrinterScript::documents().size(), 2u);
        const plat::PrintedDocument& whole = PrinterScript::documents()[0];
        const plat::PrintedDocument& pieces = PrinterScript::documents()[1];
        EXPECT_GT(whole.pages, c.linesPerColumn == 5 ? 1 : 0);
        ASSERT_EQ(pieces.pages, whole.pages);
        ASSERT_EQ(pieces.texts.size(), whole.texts.size());
        for (std::size_t t = 0; t < whole.texts.size(); ++t) {
            const plat::PrintedText& a = whole.texts[t];
            const plat::PrintedText& b = pieces.texts[t];
            ASSERT_TRUE(a.page == b.page && a.text == b.text && a.fontName == b.fontName &&
                        a.fontSize == b.fontSize && a.bold == b.bold && a.x == b.x && a.y == b.y)
                << "text " << t << ": '" << b.text.toStdString() << "' at " << b.x << ", " << b.y << " against '"
                << a.text.toStdString() << "' at " << a.x << ", " << a.y;
        }
        const QByteArray wholePdf = testing_support::pdfBytesWithoutDate(whole.pdfPath);
        ASSERT_FALSE(wholePdf.isEmpty());
        EXPECT_TRUE(testing_support::pdfBytesWithoutDate(pieces.pdfPath) == wholePdf) << "the PDF files differ";
    }
    PrinterScript::reset();
}

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <gtest/gtest.h>

#include "platform/text_pieces.h"

using plat::PieceLayout;
using plat::TextPiece;

namespace {

std::vector<TextPiece> piecesOf(const std::vector<QString>& texts) {
    std::vector<TextPiece> pieces;
    for (const QString& t : texts) pieces.push_back(plat::textPieces().piece(t));
    return pieces;
}

QString joined(const std::vector<QString>& texts) {
    QString all;
    for (const QString& t : texts) all += t;
    return all;
}

// The whole text's glyphs as the font lays it out, from its baseline.
struct Glyphs {
    std::vector<quint32> indexes;
    std::vector<QPointF> places;
    bool oneRun = false;
};
Glyphs wholeText(const QString& text, const QFont& font, QPaintDevice* device) {
    QTextLayout layout(text, QFont(font, device), device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    Glyphs g;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    g.oneRun = runs.size() == 1;
    for (const QGlyphRun& run : runs) {
        for (quint32 i : run.glyphIndexes()) g.indexes.push_back(i);
        for (const QPointF& p : run.positions()) g.places.push_back(p - QPointF(0, line.ascent()));
    }
    return g;
}

QImage fineDevice() {
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setDotsPerMeterX(47244);  // 1200 dpi, as the printer measures
    image.setDotsPerMeterY(47244);
    return image;
}

QFont face(const char* family, double points, bool bold) {
    QFont f;
    f.setFamilies({QString::fromLatin1(family), QStringLiteral("DejaVu Serif")});
    f.setPointSizeF(points);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

// Texts split into pieces at places where fonts shape across the join:
// kerned pairs ("11", "AV", "A" and a blank), a ligature ("fi" where the
// face has it), a letter and its accent that the font draws as one glyph, a
// sign from a fallback face, and the listing's own texts: its numbers, cells and
// header, which every face draws from pieces.
struct Case {
    std::vector<QString> pieces;
    bool listing;
};
const Case kTexts[] = {
    {{" ", " ", "1", ". "}, true},
    {{"1", "1", "1", ". "}, true},
    {{" ", "1", "1", ". "}, true},
    {{"9", "1", "1", "7", "1", ". "}, true},
    {{"10011:H ", "10022:D ", "10033:V"}, true},
    {{"*", "11887:H ", "11872:D ", "11111:V"}, true},
    {{"ABC:H ", "WXYZ:D ", "1 ABC:V"}, true},
    {{"Dorvak-Soft/2015            ", "2026-12-17"}, true},
    {{"", "7", "", "7"}, true},
    {{"A", "V"}, false},
    {{"A", " ", "V", "A"}, false},
    {{"f", "i", "fl"}, false},
    {{"e", "\u0301", "x"}, false},
    {{"T", "o", ".", " ", "Y", "o"}, false},
    {{"x", "\u2230", "y"}, false},
};

}  // namespace

// A text of pieces stands glyph for glyph where its font lays out the whole
// text, and measures as the whole text, in every face the listing uses;
// where the pieces do not join glyph for glyph the text is left to be laid
// out whole, never drawn from pieces that do not fit.
TEST(TextPieces, ATextOfPiecesIsTheWholeTextGlyphForGlyph) {
    QImage device = fineDevice();
    for (const QFont& font : {face("Liberation Serif", 12, false), face("Liberation Serif", 12, true),
                              face("Liberation Sans", 9, true), face("Liberation Sans", 8.25, false)}) {
        PieceLayout layout(font, &device);
        const QFontMetricsF metrics(font, &device);
        // twice, the second time from what the first laid out
        for (int round = 0; round < 2; ++round) {
            for (const Case& c : kTexts) {
                const std::vector<QString>& texts = c.pieces;
                const QString text = joined(texts);
                SCOPED_TRACE(font.family().toStdString() + " " + std::to_string(font.pointSizeF()) + " '" +
                             text.toStdString() + "'");
                const std::vector<TextPiece> pieces = piecesOf(texts);
                EXPECT_EQ(layout.width(pieces), metrics.horizontalAdvance(text));
                const QGlyphRun* run = layout.glyphs(pieces);
                const Glyphs whole = wholeText(text, font, &device);
                if (!run) {
                    EXPECT_FALSE(c.listing) << "the listing's texts are drawn from pieces";
                    continue;
                }
                const QList<quint32> indexes = run->glyphIndexes();
                const QList<QPointF> places = run->positions();
                ASSERT_EQ(std::vector<quint32>(indexes.begin(), indexes.end()), whole.indexes);
                ASSERT_EQ(std::size_t(places.size()), whole.places.size());
                for (std::size_t i = 0; i < whole.places.size(); ++i) {
                    EXPECT_EQ(places[qsizetype(i)].x(), whole.places[i].x()) << "glyph " << i;
                    EXPECT_EQ(places[qsizetype(i)].y(), whole.places[i].y()) << "glyph " << i;
                }
            }
        }
    }
}

// The window places the listing's numbers by their width in whole pixels:
// the width of every number made of digit pieces is the one the window's
// font measures for its text.
TEST(TextPieces, NumbersMeasureInWholePixelsAsTheirTexts) {
    for (const QFont& font : {face("Liberation Sans", 8.25, true), face("Liberation Serif", 11, false)}) {
        PieceLayout layout(font, nullptr);
        const QFontMetrics metrics(font);
        std::vector<TextPiece> digits;
        for (int d = 0; d < 10; ++d) digits.push_back(plat::textPieces().piece(QString::number(d)));
        const TextPiece blank = plat::textPieces().piece(u" ");
        std::vector<qsizetype> numbers;
        for (qsizetype n = 1; n <= 3000; ++n) numbers.push_back(n);
        for (qsizetype n : {11111, 99999, 100000, 111111, 1234567, 9565938}) numbers.push_back(n);
        for (qsizetype n : numbers) {
            const QString text = QString::number(n).rightJustified(3, u' ');
            std::vector<TextPiece> pieces;
            for (QChar c : text) pieces.push_back(c == u' ' ? blank : digits[std::size_t(c.digitValue())]);
            ASSERT_EQ(layout.pixelWidth(pieces), metrics.horizontalAdvance(text)) << text.toStdString();
        }
    }
}

TEST(TextPieces, TheSameTextIsTheSamePiece) {
    plat::TextPieces pieces;
    const TextPiece a = pieces.piece(u"10011:H ");
    const TextPiece b = pieces.piece(u"10011:H");
    EXPECT_NE(a, b);
    EXPECT_EQ(pieces.piece(QStringLiteral("10011:H ")), a);
    EXPECT_EQ(pieces.text(b), QStringLiteral("10011:H"));
    const std::vector<TextPiece> line{a, a, b};
    EXPECT_EQ(pieces.joined(line), QStringLiteral("10011:H 10011:H 10011:H"));
    EXPECT_EQ(pieces.count(), 2u);
}

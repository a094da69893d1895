#pragma once
// Texts put together from pieces that repeat: an A4 listing's lines are its
// cells' texts side by side, its line numbers are digits. Laying out
// (shaping) every such text anew costs more than printing it; here a piece
// is laid out once in each font, and each pair of pieces that stand side by
// side once, so that a text of pieces takes no layout of its own. Its glyphs
// stand where the font lays out the whole text, and its width is the one
// the font measures for the whole text.
//
// What a font does across the join of two pieces (kerning, "11" closer than
// two ones apart) is taken from the pair laid out together; a font that
// shapes across three pieces or more at once (no face of the suite's
// scripts does) would not be followed.
#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <QString>
#include <QStringView>
#include <memory>
#include <span>
#include <vector>

class QPaintDevice;

namespace plat {

// A piece's number among the program's pieces (textPieces()).
using TextPiece = quint32;

// The texts of the pieces, each text kept once: asking for a text again
// gives the same piece. Pieces live as long as the program.
class TextPieces {
public:
    TextPiece piece(QStringView text);
    const QString& text(TextPiece piece) const { return texts_[piece]; }
    std::size_t count() const { return texts_.size(); }
    // The pieces' texts one after the other.
    QString joined(std::span<const TextPiece> pieces) const;

private:
    QHash<QString, TextPiece> numbers_;
    std::vector<QString> texts_;
};

TextPieces& textPieces();

// How one font lays out texts of pieces on one device (its resolution):
// each piece laid out and measured the first time it is asked for, each
// pair of neighbours the first time they meet.
class PieceLayout {
public:
    // device null: the screen, as QFontMetrics(font) measures.
    PieceLayout(const QFont& font, const QPaintDevice* device);
    ~PieceLayout();
    PieceLayout(const PieceLayout&) = delete;
    PieceLayout& operator=(const PieceLayout&) = delete;

    // The joined text's glyphs, in one face, placed from the text's origin
    // on its baseline as the font lays out the whole text; null where the
    // pieces do not join glyph for glyph in one face (a piece drawn partly
    // in a fallback face, glyphs that change at a join): the text must then
    // be laid out whole. The run is the layout's own, valid until its next
    // call.
    const QGlyphRun* glyphs(std::span<const TextPiece> pieces);

    // The width of the joined text as QFontMetricsF measures it on the
    // device.
    double width(std::span<const TextPiece> pieces);
    // The same in whole pixels, as QFontMetrics measures it: the font asked
    // once for each width the pieces make.
    int pixelWidth(std::span<const TextPiece> pieces);

private:
    struct Piece;
    Piece& piece(TextPiece p);
    Piece& laidOut(TextPiece p);
    Piece& measured(TextPiece p);
    // where b begins after a, less a's own advance; false: the pair does
    // not join glyph for glyph
    bool glyphJoin(TextPiece a, TextPiece b, double& shift);
    double widthJoin(TextPiece a, TextPiece b);

    QFont font_;  // as the device resolves it
    const QPaintDevice* device_;
    std::vector<std::unique_ptr<Piece>> pieces_;  // by piece number, made when first asked for
    QRawFont face_;                               // the font's own, not a fallback
    QGlyphRun run_;
    std::vector<quint32> indexes_;
    std::vector<QPointF> places_;
    QHash<double, int> pixels_;
};

}  // namespace plat

#include "platform/text_pieces.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>

namespace plat {

TextPiece TextPieces::piece(QStringView text) {
    const QString key = text.toString();
    const auto at = numbers_.constFind(key);
    if (at != numbers_.constEnd()) return *at;
    const TextPiece p = TextPiece(texts_.size());
    texts_.push_back(key);
    numbers_.insert(key, p);
    return p;
}

QString TextPieces::joined(std::span<const TextPiece> pieces) const {
    qsizetype length = 0;
    for (TextPiece p : pieces) length += texts_[p].size();
    QString out;
    out.reserve(length);
    for (TextPiece p : pieces) out += texts_[p];
    return out;
}

TextPieces& textPieces() {
    static TextPieces pieces;
    return pieces;
}

// A piece as the font lays it out and measures it, each part made when
// first needed, and the pieces met after it.
struct PieceLayout::Piece {
    bool laidOut = false;
    bool oneFace = false;  // its glyphs in the layout's face, in one run
    std::vector<quint32> indexes;
    std::vector<QPointF> places;
    double advance = 0;  // the laid-out line's
    struct Join {
        TextPiece next;
        bool joins;
        double shift;
    };
    std::vector<Join> glyphJoins;

    bool measured = false;
    double width = 0;  // QFontMetricsF's
    struct WidthJoin {
        TextPiece next;
        double extra;
    };
    std::vector<WidthJoin> widthJoins;
};

namespace {

// A text laid out on one line: its glyph runs and its advance. The runs'
// places count from the line's start on its baseline.
struct Laid {
    QList<QGlyphRun> runs;
    double advance = 0;
};

bool samePlace(const QPointF& a, const QPointF& b) { return a.x() == b.x() && a.y() == b.y(); }

Laid layOut(const QString& text, const QFont& font, const QPaintDevice* device) {
    QTextLayout layout(text, font, const_cast<QPaintDevice*>(device));
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    Laid laid;
    if (!line.isValid()) return laid;
    laid.runs = layout.glyphRuns();
    laid.advance = line.horizontalAdvance();
    const QPointF baseline(0, line.y() + line.ascent());
    for (QGlyphRun& run : laid.runs) {
        QList<QPointF> places = run.positions();
        for (QPointF& place : places) place -= baseline;
        run.setPositions(places);
    }
    return laid;
}

}  // namespace

PieceLayout::PieceLayout(const QFont& font, const QPaintDevice* device)
    : font_(device ? QFont(font, device) : font), device_(device), face_(QRawFont::fromFont(font_)) {}

PieceLayout::~PieceLayout() = default;

PieceLayout::Piece& PieceLayout::piece(TextPiece p) {
    if (p >= pieces_.size()) pieces_.resize(std::size_t(p) + 1);
    std::unique_ptr<Piece>& slot = pieces_[p];
    if (!slot) slot = std::make_unique<Piece>();
    return *slot;
}

PieceLayout::Piece& PieceLayout::laidOut(TextPiece p) {
    Piece& piece = this->piece(p);
    if (piece.laidOut) return piece;
    piece.laidOut = true;
    const QString& text = textPieces().text(p);
    const Laid laid = layOut(text, font_, device_);
    piece.advance = laid.advance;
    if (text.isEmpty()) {
        piece.oneFace = true;
        return piece;
    }
    if (laid.runs.size() != 1) return piece;
    const QGlyphRun& run = laid.runs.front();
    if (!(run.rawFont() == face_)) return piece;
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> places = run.positions();
    if (indexes.size() != places.size()) return piece;
    piece.indexes.assign(indexes.begin(), indexes.end());
    piece.places.assign(places.begin(), places.end());
    piece.oneFace = true;
    return piece;
}

PieceLayout::Piece& PieceLayout::measured(TextPiece p) {
    Piece& piece = this->piece(p);
    if (piece.measured) return piece;
    piece.measured = true;
    piece.width = QFontMetricsF(font_, device_).horizontalAdvance(textPieces().text(p));
    return piece;
}

bool PieceLayout::glyphJoin(TextPiece a, TextPiece b, double& shift) {
    Piece& first = laidOut(a);
    for (const Piece::Join& j : first.glyphJoins)
        if (j.next == b) {
            shift = j.shift;
            return j.joins;
        }
    const Piece& second = laidOut(b);
    // the two laid out together must be the two laid out alone, the second
    // moved along as a whole: then the move is all the join changes
    Piece::Join join{b, false, 0};
    const Laid both = layOut(textPieces().text(a) + textPieces().text(b), font_, device_);
    const std::size_t n = first.indexes.size();
    const std::size_t m = second.indexes.size();
    if (both.runs.size() == 1 && both.runs.front().rawFont() == face_ && n > 0 && m > 0) {
        const QList<quint32> indexes = both.runs.front().glyphIndexes();
        const QList<QPointF> places = both.runs.front().positions();
        bool same = std::size_t(indexes.size()) == n + m && std::size_t(places.size()) == n + m;
        for (std::size_t i = 0; same && i < n; ++i)
            same = indexes[qsizetype(i)] == first.indexes[i] && samePlace(places[qsizetype(i)], first.places[i]);
        const QPointF origin = same ? places[qsizetype(n)] - second.places[0] : QPointF();
        for (std::size_t i = 0; same && i < m; ++i)
            same = indexes[qsizetype(n + i)] == second.indexes[i] &&
                   samePlace(places[qsizetype(n + i)], origin + second.places[i]);
        if (same && origin.y() == 0) join = {b, true, origin.x() - first.advance};
    }
    first.glyphJoins.push_back(join);
    shift = join.shift;
    return join.joins;
}

double PieceLayout::widthJoin(TextPiece a, TextPiece b) {
    Piece& first = measured(a);
    for (const Piece::WidthJoin& j : first.widthJoins)
        if (j.next == b) return j.extra;
    const double second = measured(b).width;
    const double both =
        QFontMetricsF(font_, device_).horizontalAdvance(textPieces().text(a) + textPieces().text(b));
    const double extra = both - first.width - second;
    first.widthJoins.push_back({b, extra});
    return extra;
}

const QGlyphRun* PieceLayout::glyphs(std::span<const TextPiece> pieces) {
    indexes_.clear();
    places_.clear();
    double x = 0;
    TextPiece before = 0;
    bool any = false;
    for (TextPiece p : pieces) {
        const Piece& piece = laidOut(p);
        if (!piece.oneFace) return nullptr;
        if (piece.indexes.empty()) continue;  // an empty piece joins nothing
        if (any) {
            double shift = 0;
            if (!glyphJoin(before, p, shift)) return nullptr;
            x += laidOut(before).advance + shift;
        }
        for (std::size_t i = 0; i < piece.indexes.size(); ++i) {
            indexes_.push_back(piece.indexes[i]);
            places_.push_back(QPointF(x + piece.places[i].x(), piece.places[i].y()));
        }
        before = p;
        any = true;
    }
    run_.setRawFont(face_);
    run_.setRawData(indexes_.data(), places_.data(), int(indexes_.size()));
    return &run_;
}

double PieceLayout::width(std::span<const TextPiece> pieces) {
    double width = 0;
    TextPiece before = 0;
    bool any = false;
    for (TextPiece p : pieces) {
        if (textPieces().text(p).isEmpty()) continue;  // an empty piece joins nothing
        width += measured(p).width;
        if (any) width += widthJoin(before, p);
        before = p;
        any = true;
    }
    return width;
}

int PieceLayout::pixelWidth(std::span<const TextPiece> pieces) {
    const double exact = width(pieces);
    const auto at = pixels_.constFind(exact);
    if (at != pixels_.constEnd()) return *at;
    const int pixels = QFontMetrics(font_, device_).horizontalAdvance(textPieces().joined(pieces));
    pixels_.insert(exact, pixels);
    return pixels;
}

}  // namespace plat

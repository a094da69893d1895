#include "forms/key_figures.h"

namespace forms {

namespace {
// " 4782969" in the interface face inside a sunken frame, a few pixels to spare.
constexpr int kRowsFigureWidth = 825;
}  // namespace

void placeKeyFigures(QWidget* window, const std::array<QString, 4>& captionTexts, std::array<QLabel*, 4>& captions,
                     QLabel* picks, QLabel*& cells, QLabel*& rows, QLabel*& events, plat::TwipRect first,
                     int captionTop, int step) {
    const int gap = step - first.width;
    std::array<plat::TwipRect, 4> places;
    for (std::size_t i = 0; i < places.size(); ++i)
        places[i] = {first.left + int(i) * step, first.top, first.width, first.height};
    const int rowsRight = places[2].left + places[2].width;
    places[2].left = rowsRight - kRowsFigureWidth;
    places[2].width = kRowsFigureWidth;
    places[1].width = places[2].left - gap - places[1].left;

    for (std::size_t i = 0; i < places.size(); ++i)
        captions[i] = plat::control<QLabel>(window, QStringLiteral("Label10_%1").arg(i),
                                            {places[i].left, captionTop, places[i].width, 240}, captionTexts[i]);
    plat::place(picks, places[0].left, places[0].top, places[0].width, places[0].height);
    cells = plat::control<QLabel>(window, QStringLiteral("Label2"), places[1]);
    rows = plat::control<QLabel>(window, QStringLiteral("Label3"), places[2]);
    events = plat::control<QLabel>(window, QStringLiteral("Label9"), places[3]);
}

}  // namespace forms

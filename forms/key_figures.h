#pragma once
// The figures of a loaded key in a row under its list, each under its
// caption of the label array Label10, as keyswap and bankextend show them:
// the picks marked on the odds grid (the grid's own Label1, only placed
// here), the cells of a row (Label2), the rows of the key (Label3) and its
// events or marked picks (Label9).
#include <QLabel>
#include <QString>
#include <QWidget>
#include <array>

#include "platform/ui.h"

namespace forms {

// The figures from `first` (the picks' figure) on, each `step` twips after
// the one before, their captions at captionTop, 240 twips high; the captions
// and the three figures after the picks are created into the members named.
// The rows' figure holds the largest key's count with its sign's blank: it
// reaches left into the room the few digits of a row's cells leave, its right
// edge and the figures beside it staying where the step puts them.
void placeKeyFigures(QWidget* window, const std::array<QString, 4>& captionTexts, std::array<QLabel*, 4>& captions,
                     QLabel* picks, QLabel*& cells, QLabel*& rows, QLabel*& events, plat::TwipRect first,
                     int captionTop, int step);

}  // namespace forms

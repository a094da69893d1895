#pragma once
// "Eloszlás": how often each element 1 to 80 occurs in an abstract key, one
// line per element that occurs ("   05   12": three blanks, the element
// "00", two blanks, the count with the sign's blank). An element twice in a
// row counts twice; elements above 80 are not counted.
#include <QStringList>

#include "common/position_rows.h"

namespace keyswap {

// Over the rows' texts, each field four characters wide.
QStringList elementDistribution(const QStringList& rows);
// The same over List1's rows: a row held as numbers counts its numbers, no
// text made for it; a row kept as text counts as its text does.
QStringList listElementDistribution(const kx::PositionRowList& rows);

}  // namespace keyswap

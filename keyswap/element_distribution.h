#pragma once
// "Eloszlás": how often each element 1 to 80 occurs in an abstract key, one
// line per element that occurs ("   05   12": three blanks, the element
// "00", two blanks, the count with the sign's blank). An element twice in a
// row counts twice; elements above 80 are not counted.
#include <QStringList>

namespace keyswap {

QStringList elementDistribution(const QStringList& rows);

}  // namespace keyswap

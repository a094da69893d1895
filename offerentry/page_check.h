#pragma once
// The check "Ell." of pagereader: every teletext page of the offer carries a
// title line ending with its sub-page counter, and the report lists the
// sub-pages missing between the pages taken.
#include <QString>
#include <QStringList>

namespace offerentry {

// A kept line whose trimmed text begins with "KALVEX".
bool isTitleLine(const QString& line);
// The first two of the last five characters of the trimmed line, read as a
// number ("... 12345" gives 12).
int subPageNumber(const QString& titleLine);

// The report: the title lines, an empty line, "Hiányzó oldalak:", an empty
// line, then every missing sub-page number with a blank in front. A counter
// of 0 or 99 ends the check; so does a count past 99 when the pages are out
// of order.
QStringList pageCheckReport(const QStringList& kept);

}  // namespace offerentry

#pragma once
// The offer lines among pagereader's kept teletext lines and the odds cut out
// of them at the odds columns.
#include <QString>
#include <QStringList>
#include <vector>

#include "common/message.h"
#include "common/offer_files.h"

namespace offerentry {

inline constexpr int kMaxOfferEvents = 999;

// Whether a text reads as a number the way the offer line test takes it:
// blanks around it ignored, digits with at most one point, and at most one
// sign in front of the digits or after them ("1234-" is a number).
bool readsAsNumber(const QString& text);

// "Odds": the kept lines that are offer lines, trimmed, in order. A line is
// skipped when its third character is a blank or its first five characters
// are no number; a line whose fifth character is "-" takes back the line
// picked just before it; lines with nothing in the characters 7 to 16 go.
QStringList offerLines(const QStringList& kept);

// One odds column box: the column read from its text, or the default when it
// lies more than 4 away from it (the box then shows the default with a blank
// in front).
struct ColumnSetting {
    double value;
    bool reset;
    QString boxText;  // what the box shows after the check
};
ColumnSetting checkColumn(const QString& boxText, int defaultColumn);

inline constexpr int kHomeColumn = 20, kDrawColumn = 25, kAwayColumn = 30;

struct OddsColumns {
    int home = kHomeColumn, draw = kDrawColumn, away = kAwayColumn;
};

// The events of the offer lines: the identifier is the first five characters
// as they stand, each odds the number read from the four characters at its
// column. A line whose home and draw odds both come out 0.00 is no event.
std::vector<kx::OfferEvent> offerEvents(const QStringList& lines, const OddsColumns& columns);

// "Maximum 999 sorű lehet a kalvex (odds) ajánlat!" ...
kx::Message tooManyLinesMessage();

}  // namespace offerentry

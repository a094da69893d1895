#pragma once
// The export of the offer rows as the suite's three offer files: event p is
// the row at list position p, its identifier its own number; each row goes
// out with the odds read from that same row, two decimals as the grid shows
// them.
#include <QString>
#include <QStringList>
#include <optional>

#include "common/message.h"
#include "common/offer_files.h"

namespace yieldtune {

// Every program of the suite refuses an offer of fewer than 2 or more than
// 999 events at its start, so no such offer is written.
std::optional<kx::Message> exportRefusal(int rowCount);

// The start column of the event text in a row from the box's text: 0 (an
// empty or unreadable box too) stands for 19.
int startColumn(const QString& boxText);

// reszlet.txt ("00001 event text 1.45 3.20 4.50"), azonosito.txt
// ("001 00001") and kalvex.txt ("1.45,3.2,4.5") of the rows. The event text
// runs from the start column up to the row's odds; it is empty when the
// column lies below 1 or at or after the odds.
kx::OfferFileSet exportedOffer(const QStringList& rows, int startColumn);

}  // namespace yieldtune

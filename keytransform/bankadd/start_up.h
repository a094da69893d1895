#pragma once
// bankadd's start-up: kalvex.dat and azonosito.txt read, and only then the
// count kalvex.dat records tested (2 to 999); the identifier file's line count
// is the offer's events, whatever it is. No odds are read.
#include <QStringList>

#include "common/offer_files.h"

namespace bankadd {

const kx::LoadOfferSpec& offerSpec();

// The identifier list: each line of azonosito.txt with a blank in front.
QStringList identifierListLines(const QStringList& identifierLines);

}  // namespace bankadd

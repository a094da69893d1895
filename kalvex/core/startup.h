#pragma once
// The main program's start-up: its variant of the offer load with its limits
// and messages, the decimal-separator check and the programme list.
#include <QStringList>
#include <optional>

#include "common/decimal_check.h"
#include "common/message.h"
#include "common/offer_files.h"

namespace kalvex {

using kx::kBanner;

const kx::LoadOfferSpec& loadOfferSpec();

// The system's decimal separator and, when it is not exactly ".", the
// warning to show (the load goes on after it): no icon, no title; an empty
// setting keeps the previous decimal character.
using DecimalCheck = kx::DecimalCheck;
DecimalCheck decimalPointCheck(int previousDecimalChar);

// The programme list from the lines of reszlet.txt: every line trimmed, the
// even lines (2, 4, ...) indented by five blanks.
QStringList programmeList(const QStringList& lines);

}  // namespace kalvex

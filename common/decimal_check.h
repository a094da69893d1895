#pragma once
// The check of the system's decimal separator that the programs entering odds
// run at start: they type odds with ".", so any other separator gets a
// warning, shown with the icon and title the calling program gives. Where the
// platform keeps no such setting, the setting is the suite's own "."
// (ini_file.h), so no desktop's number format warns.
#include <QString>
#include <optional>

#include "common/message.h"

namespace kx {

struct DecimalCheck {
    QString separator;  // as the system setting gives it, "" when missing
    int decimalChar;    // code page 1250 code of its first character
    std::optional<Message> warning;  // set when the separator is not exactly "."
};

// charWhenEmpty is the decimalChar reported for an empty setting (each
// program keeps its own value for that case).
DecimalCheck decimalPointCheck(int charWhenEmpty, MsgIcon icon = MsgIcon::None, const QString& title = {});

}  // namespace kx

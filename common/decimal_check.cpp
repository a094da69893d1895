#include "common/decimal_check.h"

#include "common/ini_file.h"
#include "common/text_file.h"

namespace kx {

DecimalCheck decimalPointCheck(int charWhenEmpty, MsgIcon icon, const QString& title) {
    DecimalCheck check;
    check.separator = ReadIniString(QStringLiteral("intl"), QStringLiteral("sdecimal"), QStringLiteral("win.ini"));
    if (check.separator != QLatin1String(".")) {
        check.warning = Message{QStringLiteral("     A tizedes pont nem PONT (.) !") + CR +
                                    QStringLiteral("Az odds felvitel nem fog jól működni !"),
                                icon, title};
    }
    check.decimalChar = check.separator.isEmpty() ? charWhenEmpty : cp1250Code(check.separator[0]);
    return check;
}

}  // namespace kx

#include <gtest/gtest.h>

#include "common/decimal_check.h"
#include "common/ini_file.h"

using namespace kx;

TEST(DecimalCheck, WarnsWithTheCallersIconAndTitleUnlessThePointIsSet) {
    struct Case {
        const char* separator;
        bool warns;
        int decimalChar;
    } cases[] = {{".", false, 46}, {",", true, 44}, {"", true, 7}, {"..", true, 46}};
    for (const Case& c : cases) {
        SetSystemIniValue("intl", "sdecimal", c.separator);
        const DecimalCheck check = decimalPointCheck(7, MsgIcon::Exclamation, "Dorvak-Soft/2015");
        EXPECT_EQ(check.warning.has_value(), c.warns) << c.separator;
        EXPECT_EQ(check.decimalChar, c.decimalChar) << c.separator;
        EXPECT_EQ(check.separator, QString::fromLatin1(c.separator));
        if (check.warning) {
            EXPECT_EQ(check.warning->text,
                      QStringLiteral("     A tizedes pont nem PONT (.) !\rAz odds felvitel nem fog jól működni !"));
            EXPECT_EQ(check.warning->icon, MsgIcon::Exclamation);
            EXPECT_EQ(check.warning->title, QStringLiteral("Dorvak-Soft/2015"));
        }
    }
    ResetSystemIniValues();
}

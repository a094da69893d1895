#include <gtest/gtest.h>

#include "common/ini_file.h"
#include "kalvex/core/startup.h"

using namespace kalvex;

TEST(Startup, DecimalPointCheck) {
    kx::SetSystemIniValue("intl", "sdecimal", ".");
    DecimalCheck c = decimalPointCheck(0);
    EXPECT_FALSE(c.warning);
    EXPECT_EQ(c.decimalChar, 46);

    kx::SetSystemIniValue("intl", "sdecimal", ",");
    c = decimalPointCheck(0);
    ASSERT_TRUE(c.warning);
    EXPECT_EQ(c.warning->text, QStringLiteral("     A tizedes pont nem PONT (.) !\rAz odds felvitel nem fog jól működni !"));
    EXPECT_EQ(c.warning->icon, kx::MsgIcon::None);
    EXPECT_EQ(c.warning->title, QString());
    EXPECT_EQ(c.decimalChar, 44);

    kx::SetSystemIniValue("intl", "sdecimal", "");
    c = decimalPointCheck(0);
    EXPECT_TRUE(c.warning);
    EXPECT_EQ(c.decimalChar, 0);
    kx::ResetSystemIniValues();
}

TEST(Startup, ProgrammeListIndentsEvenLines) {
    EXPECT_EQ(programmeList({"  a  ", " b", "c ", "d", "e"}),
              (QStringList{"a", "     b", "c", "     d", "e"}));
}

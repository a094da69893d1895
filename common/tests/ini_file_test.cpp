#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/ini_file.h"
#include "common/text_file.h"

using namespace kx;

TEST(ReadIniString, ReadsAValueOfASection) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    writeLines(path, {"[other]", "key=no", "[Intl]", "sDecimal = ,", "long=" + QString(300, u'x')});
    EXPECT_EQ(ReadIniString("intl", "sdecimal", path), QStringLiteral(","));
    EXPECT_EQ(ReadIniString("intl", "missing", path), QString());
    EXPECT_EQ(ReadIniString("none", "key", path), QString());
    EXPECT_EQ(ReadIniString("intl", "long", path).size(), 254);
    EXPECT_EQ(ReadIniString("intl", "sdecimal", dir.filePath("missing.ini")), QString());
}

TEST(ReadIniString, SystemSettingsAreTheSuitesUnlessSet) {
    SetSystemIniValue("intl", "sdecimal", ",");
    EXPECT_EQ(ReadIniString("intl", "sdecimal", "win.ini"), QStringLiteral(","));
    SetSystemIniValue("intl", "sdecimal", "");
    EXPECT_EQ(ReadIniString("intl", "sdecimal", "win.ini"), QString());
    ResetSystemIniValues();
    EXPECT_EQ(ReadIniString("intl", "sdecimal", "win.ini"), QStringLiteral("."));
}

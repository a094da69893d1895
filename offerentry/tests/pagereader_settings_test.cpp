#include <gtest/gtest.h>

#include "offerentry/pagereader_settings.h"
#include "tests/support/app_folder.h"

using namespace offerentry;
using testing_support::AppFolder;

TEST(PagereaderSettings, NumbersInPrintFormReadBack) {
    EXPECT_EQ(settingsLine({20, 25, 30}), QStringLiteral(" 20  25  30 "));
    EXPECT_EQ(settingsLine({-15, 24.5}), QStringLiteral("-15  24.5 "));
    AppFolder f;
    ASSERT_TRUE(writeSettingsLine(f.file("bealtext.txt"), {21, 26, 31}));
    EXPECT_EQ(f.raw("bealtext.txt"), QByteArray(" 21  26  31 \r\n"));
    EXPECT_EQ(readSettingsValues(f.file("bealtext.txt")), (QStringList{"21", "26", "31"}));
    f.write("pozicio.txt", {"1200,  900", " 15"});
    EXPECT_EQ(readSettingsValues(f.file("pozicio.txt")), (QStringList{"1200", "900", "15"}));
    EXPECT_FALSE(readSettingsValues(f.file("missing.txt")).has_value());
}

TEST(PagereaderSettings, LinkAddressesAreWebAddresses) {
    AppFolder f;
    const LinkAddresses defaults = readLinkAddresses(f.path());
    EXPECT_EQ(defaults.offerPage, QStringLiteral("https://teletext.example/878/02"));
    EXPECT_EQ(defaults.homePage, QStringLiteral("https://teletext.example/"));

    f.write("pagereader.ini", {"[teletext]", "host=http://tt.example.org/", "offerpage=oldal/878-02.html"});
    const LinkAddresses set = readLinkAddresses(f.path());
    EXPECT_EQ(set.offerPage, QStringLiteral("http://tt.example.org/oldal/878-02.html"));
    EXPECT_EQ(set.homePage, QStringLiteral("http://tt.example.org/"));

    // anything but a web address falls back to the defaults
    f.write("pagereader.ini", {"[teletext]", "host=file:///etc", "homepage=passwd"});
    EXPECT_EQ(readLinkAddresses(f.path()).homePage, defaults.homePage);
    f.write("pagereader.ini", {"[teletext]", "host=calc.exe"});
    EXPECT_EQ(readLinkAddresses(f.path()).offerPage, defaults.offerPage);
}

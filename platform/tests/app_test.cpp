#include <gtest/gtest.h>

#include "platform/app.h"
#include "tests/support/printers.h"

TEST(PlatformWithoutDisplay, OffscreenOnlyWhereNoDisplayAndNoPlatformIsGiven) {
    const struct {
        const char* what;
        QStringList variables;  // NAME=value
        QString platform;
    } cases[] = {
        {"a plain ssh session", {}, "offscreen"},
        {"empty values give nothing", {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="}, "offscreen"},
        {"an X display", {"DISPLAY=:0"}, ""},
        {"a Wayland display", {"WAYLAND_DISPLAY=wayland-0"}, ""},
        {"a platform asked for", {"QT_QPA_PLATFORM=vnc"}, ""},
    };
    for (const auto& c : cases) {
        QProcessEnvironment env;
        for (const QString& v : c.variables) env.insert(v.section(u'=', 0, 0), v.section(u'=', 1));
        EXPECT_EQ(plat::platformWithoutDisplay(env), c.platform) << c.what;
    }
}

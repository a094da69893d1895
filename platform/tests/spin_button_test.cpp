#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include "platform/spin_button.h"

TEST(SpinButton, ArrowsReportUpAndDown) {
    plat::SpinButton spin;
    spin.resize(16, 22);
    int ups = 0, downs = 0;
    QObject::connect(&spin, &plat::SpinButton::SpinUp, [&] { ++ups; });
    QObject::connect(&spin, &plat::SpinButton::SpinDown, [&] { ++downs; });
    spin.userSpinUp();
    spin.userSpinUp();
    QTest::mouseClick(spin.findChild<QToolButton*>(QStringLiteral("down")), Qt::LeftButton);
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(downs, 1);
}

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "platform/command_button.h"

TEST(CommandButton, TypedKeysGoToKeyPressAndNeverPressTheButton) {
    QWidget window;
    auto* button = new plat::CommandButton(QStringLiteral("x"), &window);
    window.show();
    button->setFocus();
    int clicks = 0;
    std::vector<int> keys;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QObject::connect(button, &plat::CommandButton::KeyPress, [&](int& k) { keys.push_back(k); });
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_A);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(keys, (std::vector<int>{32, 'a', 13}));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST(CommandButton, WithoutAKeyHandlerTheSpaceBarPressesIt) {
    QWidget window;
    auto* button = new plat::CommandButton(QStringLiteral("x"), &window);
    window.show();
    button->setFocus();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
}

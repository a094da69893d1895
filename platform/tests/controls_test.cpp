#include <gtest/gtest.h>

#include <QTest>

#include "platform/controls.h"
#include "platform/status_panel.h"

using namespace plat;

TEST(TextBox, KeyPressCanChangeOrDropAKey) {
    TextBox box;
    QObject::connect(&box, &TextBox::KeyPress, [](int& a) {
        if (a == ',') a = '.';
        if (a == 'x') a = 0;
    });
    box.show();
    QTest::keyClicks(&box, "1,8x5");
    EXPECT_EQ(box.text(), QStringLiteral("1.85"));
}

TEST(TextBox, ChangeFiresOnEverySetFromCodeAndOnTyping) {
    TextBox box;
    int changes = 0;
    QObject::connect(&box, &TextBox::Change, [&] { ++changes; });
    box.setText("0.00");
    box.setText("0.00");  // the same text still runs the handler
    EXPECT_EQ(changes, 2);
    box.show();
    QTest::keyClicks(&box, "5");
    EXPECT_EQ(changes, 3);
    box.clear();
    EXPECT_EQ(changes, 4);
}

TEST(TextBox, DoubleClickEmptiesIt) {
    TextBox box;
    box.setText("123");
    box.show();
    QTest::mouseDClick(&box, Qt::LeftButton);
    EXPECT_EQ(box.text(), QString());
}

TEST(StatusPanel, ShowsHelpOverAControlAndEmptiesOverTheBareWindow) {
    QWidget window;
    window.resize(400, 300);
    auto* button = new QWidget(&window);
    button->setGeometry(10, 10, 50, 20);
    StatusPanel panel(&window);
    panel.setGeometry(10, 250, 300, 20);
    int value = 1;
    panel.setHelp(button, [&] { return QStringLiteral("érték %1").arg(value); });
    panel.clearOnBareArea(&window);
    window.show();
    value = 7;
    QTest::mouseMove(button, QPoint(5, 5));
    EXPECT_EQ(panel.text(), QStringLiteral("érték 7"));
    QTest::mouseMove(&window, QPoint(200, 150));
    EXPECT_EQ(panel.text(), QString());
}

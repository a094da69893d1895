#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "platform/controls.h"
#include "platform/status_panel.h"
#include "platform/ui.h"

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

// Controls laid edge to edge in twips, as a row of pick buttons or menu
// captions is, meet in pixels too: neither a gap nor a pixel over the next.
TEST(PlaceByEdges, NeighboursThatMeetInTwipsMeetInPixels) {
    struct Row {
        int left, width;
    };
    for (const Row row : {Row{-250, 640}, Row{30, 1268}, Row{0, 1010}, Row{7, 22}}) {
        QWidget parent;
        std::vector<QWidget*> controls;
        for (int i = 0; i < 12; ++i) {
            controls.push_back(new QWidget(&parent));
            placeByEdges(controls.back(), row.left + i * row.width, 15 + i * row.width, row.width, row.width);
        }
        for (std::size_t i = 1; i < controls.size(); ++i) {
            const QRect before = controls[i - 1]->geometry(), here = controls[i]->geometry();
            EXPECT_EQ(here.left(), before.right() + 1) << row.left << " " << row.width << " #" << i;
            EXPECT_EQ(here.top(), before.bottom() + 1) << row.left << " " << row.width << " #" << i;
        }
    }
}

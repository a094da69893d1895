#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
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

// A picture file read once shows what the folder holds at each use: a file
// replaced by another (other size, or the same size written later), removed,
// or put back.
TEST(PictureFile, ShowsTheFileAsItIsAtEachUse) {
    QTemporaryDir dir;
    auto write = [&](int side, Qt::GlobalColor colour) {
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("zoldp.bmp")), "BMP"));
    };
    auto colourOf = [](const QPixmap& p) { return p.toImage().pixelColor(0, 0); };
    plat::PictureFile file(dir.path(), QStringLiteral("ZOLDP.BMP"));  // found regardless of case
    EXPECT_TRUE(file.picture().isNull());
    write(4, Qt::green);
    ASSERT_FALSE(file.picture().isNull());
    EXPECT_EQ(file.picture().width(), 4);
    write(6, Qt::red);
    EXPECT_EQ(file.picture().width(), 6);
    EXPECT_EQ(colourOf(file.picture()), QColor(Qt::red));
    // the same size written again, marked a second later
    write(6, Qt::blue);
    QFile f(dir.filePath(QStringLiteral("zoldp.bmp")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(1), QFileDevice::FileModificationTime));
    f.close();
    EXPECT_EQ(colourOf(file.picture()), QColor(Qt::blue));
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("zoldp.bmp"))));
    EXPECT_TRUE(file.picture().isNull());
    write(5, Qt::green);
    EXPECT_EQ(file.picture().width(), 5);
}

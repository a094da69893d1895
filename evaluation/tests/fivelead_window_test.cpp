#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

#include "evaluation/fivelead_window.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"

using fivelead::Form1;
using plat::DialogScript;
using testing_support::AppFolder;

namespace {

struct FiveLead : ::testing::Test {
    AppFolder folder;
    Form1 w{folder.path()};
    FiveLead() { EXPECT_TRUE(w.Form_Load()); }

    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    QStringList results() const {
        QStringList texts;
        for (const QLabel* l : {w.Label1, w.Label2, w.Label3, w.Label4, w.Label5, w.Label9, w.Label10})
            texts << l->text();
        return texts;
    }
};

QStringList texts(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* t : list) out << QString::fromLatin1(t);
    return out;
}

}  // namespace

TEST_F(FiveLead, StartsWithTheBoxesFilledAndNoCloseBox) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("  A vezetés ( hazai odds ) eltalálásánál a kívánt nyereség !"));
    const QStringList boxes{w.Text1->text(), w.Text2->text(), w.Text3->text(),
                            w.Text4->text(), w.Text5->text(), w.Text6->text()};
    EXPECT_EQ(boxes, texts({"2.00", "2.40", "2.80", "", "1000", "4"}));
    EXPECT_EQ(results(), texts({"", "", "", "", "", "", ""}));
    EXPECT_TRUE(w.Command3D1->isEnabled());
    EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("Label13_2")), w.Label13[2]);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowSystemMenuHint);
}

TEST_F(FiveLead, TurnsCarryTheRunningLossThroughNext) {
    click(w.Command3D1);
    EXPECT_EQ(results(), texts({"1400", "200", "200", "1800", "1320", "1320", "1000"}));
    EXPECT_FALSE(w.Command3D1->isEnabled());
    click(w.Command3D1);  // a turn counts once
    EXPECT_EQ(w.List1->ListCount(), 1);
    EXPECT_EQ(w.RunningLoss, 1320);

    click(w.Command3D3);
    EXPECT_EQ(w.Text4->text(), QStringLiteral("1320"));
    EXPECT_TRUE(w.Command3D1->isEnabled());
    click(w.Command3D1);
    EXPECT_EQ(results(), texts({"3100", "400", "400", "3900", "2940", "4260", "980"}));
    EXPECT_EQ(w.List1->items(), texts({"01.    1400     200     200", "02.    3100     400     400"}));
    EXPECT_TRUE(DialogScript::boxes().empty());
}

TEST_F(FiveLead, CommaInTheBoxesReadsAsTheDecimalPoint) {
    w.Text1->setText(QStringLiteral("2,00"));
    w.Text2->setText(QStringLiteral("2,40"));
    w.Text3->setText(QStringLiteral("2,80"));
    click(w.Command3D1);
    EXPECT_EQ(results(), texts({"1400", "200", "200", "1800", "1320", "1320", "1000"}));

    // a fraction in a result is written with a point
    click(w.Command3D4);
    w.Text2->setText(QStringLiteral("2,125"));
    w.Text5->setText(QStringLiteral("100"));
    click(w.Command3D1);
    EXPECT_EQ(w.Label5->text(), QStringLiteral("187.5"));
    EXPECT_EQ(w.Label9->text(), QStringLiteral("188"));
}

TEST_F(FiveLead, HomeOddsOfOneGiveZeroStakesWithoutAMessage) {
    click(w.Command3D1);
    click(w.Command3D3);
    w.Text1->setText(QStringLiteral("1"));
    click(w.Command3D1);
    EXPECT_EQ(results(), texts({"0", "0", "0", "0", "0", "1320", "-1320"}));
    EXPECT_EQ(w.List1->List(1), QStringLiteral("02.       0       0       0"));
    EXPECT_FALSE(w.Command3D1->isEnabled());
    EXPECT_TRUE(DialogScript::boxes().empty());
}

TEST_F(FiveLead, ClearStartsANewSeriesAndKeepsTheLastTurnOnScreen) {
    click(w.Command3D3);  // before any turn
    EXPECT_EQ(w.Text4->text(), QStringLiteral("0"));
    click(w.Command3D1);
    click(w.Command3D4);
    EXPECT_EQ(w.RunningLoss, 0);
    EXPECT_EQ(w.List1->ListCount(), 0);
    EXPECT_EQ(w.Text4->text(), QString());
    EXPECT_EQ(results(), texts({"1400", "200", "200", "1800", "1320", "", "1000"}));
    EXPECT_TRUE(w.Command3D1->isEnabled());
}

TEST_F(FiveLead, DoubleClicksEmptyTheListAndTheBoxes) {
    click(w.Command3D1);
    click(w.Command3D3);
    w.List1->userDoubleClick(0);
    EXPECT_EQ(w.List1->ListCount(), 0);
    EXPECT_EQ(w.RunningLoss, 1320);
    click(w.Command3D1);
    EXPECT_TRUE(w.List1->List(0).startsWith(QStringLiteral("01.    3100")));

    w.show();
    QTest::mouseDClick(w.Text5, Qt::LeftButton);
    EXPECT_EQ(w.Text5->text(), QString());
}

TEST_F(FiveLead, EndAndACloseByTheWindowManagerEndTheProgram) {
    click(w.Command3D2);
    EXPECT_TRUE(w.programEnded());
    Form1 other(folder.path());
    other.show();
    EXPECT_TRUE(other.close());
    EXPECT_TRUE(other.programEnded());
}

TEST_F(FiveLead, CaptionsFitTheirControlsAtTheInterfaceFace) {
    QFont face(QStringLiteral("Liberation Sans"));
    face.setPointSizeF(8.25);
    face.setBold(true);
    ASSERT_EQ(QFontInfo(face).family(), QStringLiteral("Liberation Sans"));
    const QFontMetrics metrics(face);
    for (const QLabel* label : w.findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        const int flags = label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
        const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 10000), flags, label->text());
        EXPECT_LE(needed.width(), label->width()) << label->objectName().toStdString();
        EXPECT_LE(needed.height(), label->height()) << label->objectName().toStdString();
    }
    for (const QPushButton* button : w.findChildren<QPushButton*>())
        EXPECT_LE(metrics.horizontalAdvance(button->text()) + 8, button->width()) << button->objectName().toStdString();
}

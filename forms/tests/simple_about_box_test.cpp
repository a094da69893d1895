#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>

#include "common/about_info.h"
#include "forms/simple_about_box.h"
#include "platform/dialogs.h"
#include "tests/support/app_folder.h"

using testing_support::AppFolder;

TEST(SimpleAboutBox, ShowsTheInstallationsContactLinesAndOkClosesIt) {
    AppFolder folder;
    folder.write("info.ini", {"[INFO]", "sor1=Dorvak-Soft", "sor2=1111 Budapest, Fő utca 1.",
                              "sor3=Tel.: 06-1-234-5678, dorvak@example.hu"});
    forms::SimpleINFO info(folder.path(), QStringLiteral(" INFORMÁCIÓ"));
    EXPECT_EQ(info.objectName(), QStringLiteral("INFO"));
    EXPECT_EQ(info.windowTitle(), QStringLiteral(" INFORMÁCIÓ"));
    ASSERT_EQ(info.contactLabels.size(), 3);
    EXPECT_EQ(info.contactLabels[1]->text(), QStringLiteral("1111 Budapest, Fő utca 1."));
    EXPECT_EQ(info.findChild<QLabel*>(QStringLiteral("Label3"))->text(),
              QStringLiteral("Tel.: 06-1-234-5678, dorvak@example.hu"));
    EXPECT_EQ(info.Command1->text(), QStringLiteral("OK"));
    EXPECT_FALSE(info.Picture1->hasPicture());  // no picture installed: the box shows without it

    plat::DialogScript::queueFormAction([](QDialog& d) { static_cast<forms::SimpleINFO&>(d).Command1->click(); });
    EXPECT_EQ(plat::ShowModal(info), QDialog::Accepted);

    // shown beside a window: OK closes it too
    info.show();
    info.Command1->click();
    EXPECT_FALSE(info.isVisible());
}

TEST(SimpleAboutBox, WithoutSettingsItShowsTheNeutralLinesAndTheInstalledPicture) {
    AppFolder folder;
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(folder.file("info.bmp"), "BMP"));
    forms::SimpleINFO info(folder.path(), QStringLiteral("INFORMÁCIÓ"));
    QStringList shown;
    for (const QLabel* l : info.contactLabels) shown.append(l->text());
    EXPECT_EQ(shown, kx::readAboutInfo(folder.path()).lines);
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_TRUE(info.Picture1->hasPicture());
}

TEST(SimpleAboutBox, CaptionsFitTheirControls) {
    AppFolder folder;
    folder.write("info.ini", {"[INFO]", "sor1=Dorvak-Soft Bt., 1111 Budapest, Fő utca 1."});
    forms::SimpleINFO info(folder.path(), QStringLiteral(" INFORMÁCIÓ"));
    EXPECT_LE(info.Command1->fontMetrics().horizontalAdvance(info.Command1->text()) + 8, info.Command1->width());
    for (const QLabel* l : info.contactLabels)
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
}

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>

#include "common/about_info.h"
#include "common/text_file.h"
#include "forms/about_box.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "tests/support/app_folder.h"

using testing_support::AppFolder;

TEST(Documentation, TheLastMenuProgramFoundChoosesTheDocument) {
    struct Case {
        const char* name;
        QStringList programs;
        QString document;  // "" when none is found
    };
    const std::vector<Case> cases = {
        {"launcher alone", {"launcher.exe"}, "kalvex.doc"},
        {"launcher under its bare name", {"launcher"}, "kalvex.doc"},
        {"the later hit wins", {"orvanta.exe", "launcher.exe"}, "kalvex.doc"},
        {"two of the family", {"tesnova.exe", "orvanta.exe"}, "tesnova.doc"},
        {"none of them", {"kalvex", "slipprint"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppFolder folder;
        for (const QString& p : c.programs) folder.write(p, {"x"});
        const QString found = kx::findDocumentation(folder.path());
        EXPECT_EQ(found, c.document.isEmpty() ? QString() : folder.file(c.document));
    }
}

TEST(Documentation, AFolderWithBlanksStillGivesTheWholePath) {
    AppFolder folder;
    QDir(folder.path()).mkdir("Kalvex mappa");
    const QString spaced = folder.file("Kalvex mappa");
    kx::writeLines(QDir(spaced).filePath("launcher.exe"), {"x"});
    EXPECT_EQ(kx::findDocumentation(spaced), QDir(spaced).filePath("kalvex.doc"));
}

TEST(AboutBox, DocumentationOpensInTheWordProcessorAndTheBoxStaysOpen) {
    AppFolder folder;
    folder.write("launcher", {"x"});
    forms::INFO info(folder.path());
    info.show();
    info.Command3D1->click();
    ASSERT_EQ(plat::ProcessScript::starts().size(), 1u);
    const auto& start = plat::ProcessScript::starts()[0];
    EXPECT_EQ(start.target, QStringLiteral("write.exe"));
    EXPECT_EQ(start.arguments, QStringList{folder.file("kalvex.doc")});
    EXPECT_TRUE(info.isVisible());
    EXPECT_TRUE(plat::DialogScript::boxes().empty());
}

TEST(AboutBox, AnUnknownFolderShowsItsMessageAndClosesOnlyTheBox) {
    AppFolder folder;
    forms::INFO info(folder.path());
    info.show();
    info.Command3D1->click();
    ASSERT_EQ(plat::DialogScript::boxes().size(), 1u);
    const auto& box = plat::DialogScript::boxes()[0];
    EXPECT_EQ(box.text, QStringLiteral("Ismeretlen mappából történő futás !"));
    EXPECT_EQ(box.icon, kx::MsgIcon::Critical);
    EXPECT_EQ(box.title, QStringLiteral("Dorvak-Soft/2014"));
    EXPECT_FALSE(info.isVisible());
    EXPECT_EQ(info.result(), QDialog::Rejected);
    EXPECT_TRUE(plat::ProcessScript::starts().empty());
}

TEST(AboutBox, TheLinkOpensTheInstallationsWebAddress) {
    AppFolder folder;
    {
        forms::INFO info(folder.path());
        EXPECT_EQ(info.windowTitle(), QStringLiteral("  INFORMÁCIÓ"));
        emit info.Label6->Click();  // neutral default address
    }
    folder.write("info.ini", {"[INFO]", "web=https://dorvak.example/kalvex", "sor1=Dorvak-Soft", "sor2=1111 Budapest"});
    forms::INFO info(folder.path());
    EXPECT_EQ(info.Label6->text(), QStringLiteral("https://dorvak.example/kalvex"));
    ASSERT_EQ(info.fixedLabels.size(), 2);
    EXPECT_EQ(info.fixedLabels[1]->text(), QStringLiteral("1111 Budapest"));
    emit info.Label6->Click();
    ASSERT_EQ(plat::ProcessScript::starts().size(), 2u);
    EXPECT_EQ(plat::ProcessScript::starts()[0].target, kx::readAboutInfo(AppFolder().path()).webAddress);
    EXPECT_EQ(plat::ProcessScript::starts()[1].kind, plat::StartRecord::Url);
    EXPECT_EQ(plat::ProcessScript::starts()[1].target, QStringLiteral("https://dorvak.example/kalvex"));

    info.Label6_MouseMove();
    EXPECT_EQ(info.cursor().shape(), info.handCursor().shape());
    info.Form_MouseMove();
    EXPECT_EQ(info.cursor().shape(), Qt::ArrowCursor);
}

TEST(AboutBox, KilepClosesTheBox) {
    AppFolder folder;
    forms::INFO info(folder.path());
    plat::DialogScript::queueFormAction([](QDialog& d) { static_cast<forms::INFO&>(d).Command3D2->click(); });
    EXPECT_EQ(plat::ShowModal(info), QDialog::Accepted);
}

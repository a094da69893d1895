#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/handover_files.h"
#include "common/ini_file.h"
#include "kalvex/core/kalvex_window.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "tests/support/app_folder.h"

using namespace kalvex;
using testing_support::AppFolder;

namespace {

struct StartsWindow : ::testing::Test {
    AppFolder folder;
    std::unique_ptr<KALVEX> w;
    StartsWindow() {
        kx::SetSystemIniValue("intl", "sdecimal", ".");
        folder.writeOffer(20);
        folder.writePictures();
        w = std::make_unique<KALVEX>(folder.path());
        EXPECT_TRUE(w->Form_Load());
    }
    ~StartsWindow() override { kx::ResetSystemIniValues(); }
    // picks given as "serial:letters", e.g. pick({"1:H", "3:DV"})
    void pick(std::initializer_list<const char*> marks) {
        for (const char* m : marks) {
            const QString t = QString::fromLatin1(m);
            for (QChar c : t.section(u':', 1))
                w->Grid1->userClick(t.section(u':', 0, 0).toInt(), c == u'H' ? 1 : c == u'D' ? 2 : 3);
        }
    }
    const std::vector<plat::StartRecord>& starts() const { return plat::ProcessScript::starts(); }
    QString startedName(std::size_t i = 0) const { return QFileInfo(starts().at(i).target).fileName(); }
    const std::vector<plat::ShownBox>& boxes() const { return plat::DialogScript::boxes(); }
};

}  // namespace

TEST_F(StartsWindow, PlainStartsStartTheirProgramInEitherModeWithoutChecks) {
    const std::vector<std::pair<QPushButton*, QString>> buttons = {
        {w->Command3D17, "slipprint.exe"},  {w->Command3D31, "slipupright.exe"}, {w->Command3D18, "keyeval.exe"},
        {w->Command3D20, "keycross.exe"},   {w->Command3D21, "bankadd.exe"},     {w->Command3D42, "bankextend.exe"},
        {w->Command3D22, "keymultiply.exe"}, {w->Command3D60, "lotswapcol.exe"}, {w->Command3D61, "lotswaptype.exe"},
        {w->Command3D34, "keysieve.exe"},   {w->Command3D55, "randomkey.exe"},   {w->Command3D43, "fivelead"},
    };
    w->selectOddsEntryMode();  // no pick, empty key list, odds-entry mode
    for (const auto& [button, program] : buttons) {
        SCOPED_TRACE(program.toStdString());
        plat::ProcessScript::reset();
        button->click();
        ASSERT_EQ(starts().size(), 1u);
        EXPECT_EQ(starts()[0].kind, plat::StartRecord::Exe);
        EXPECT_EQ(starts()[0].target, program);  // missing: started by name and ignored
        EXPECT_TRUE(starts()[0].arguments.isEmpty());
    }
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(folder.lines("csere.txt") == std::nullopt);
}

TEST_F(StartsWindow, AProgramThatIsThereIsStartedFromTheApplicationFolderEachClick) {
    for (const char* name : {"fivelead", "stakespread"}) {
        folder.write(name, {"#!/bin/sh"});
        QFile::setPermissions(folder.file(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    w->Command3D43->click();
    w->Command3D43->click();
    emit w->Picture2->Click();  // a single click starts nothing
    emit w->Picture2->DblClick();
    ASSERT_EQ(starts().size(), 3u);
    EXPECT_EQ(starts()[0].target, QFileInfo(folder.file("fivelead")).absoluteFilePath());
    EXPECT_EQ(starts()[1].target, starts()[0].target);
    EXPECT_EQ(starts()[2].target, QFileInfo(folder.file("stakespread")).absoluteFilePath());
}

TEST_F(StartsWindow, BuiltInKeysHandTheSinglePicksToKeyswap) {
    pick({"2:D", "7:H", "15:V"});
    w->Command3D19->click();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(kx::readSwapFile(folder.file("csere.txt")),
              (kx::SwapFile{{{"002", 2}, {"007", 1}, {"015", 3}}, true}));
    ASSERT_EQ(starts().size(), 1u);
    EXPECT_EQ(startedName(), QStringLiteral("keyswap.exe"));
}

TEST_F(StartsWindow, ABrokenRuleShowsItsMessageTouchesNoFileAndStartsNothing) {
    folder.write("csere.txt", {"\"009\",1"});
    pick({"1:H", "2:HD"});
    w->Command3D19->click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, QStringLiteral("Hibás tippelés, csak fixben választható ki !"));
    EXPECT_EQ(boxes()[0].icon, kx::MsgIcon::Critical);
    EXPECT_EQ(boxes()[0].title, QStringLiteral("Dorvak-Soft/2015"));
    EXPECT_EQ(folder.lines("csere.txt"), QStringList{"\"009\",1"});
    EXPECT_TRUE(starts().empty());
}

TEST_F(StartsWindow, ThreeChanceButtonsHandOverTheOddsShownOnTheGrid) {
    pick({"1:H", "2:HD", "3:H", "4:H", "5:H", "6:V"});
    w->Grid1->setTextAt(3, 2, QString());  // a draw not offered reads as 0
    w->Command3D10->click();
    const auto rows = kx::readTripleFile(folder.file("k5odss.txt"), 5);
    EXPECT_EQ(rows[0], (kx::TripleRecord{"001", "1.60", "3.20", "5.00"}));
    EXPECT_EQ(rows[1], (kx::TripleRecord{"002", "1.70", "3.20", "6.00"}));
    EXPECT_EQ(rows[2], (kx::TripleRecord{"003", "1.80", ".00", "7.00"}));
    EXPECT_EQ(rows[4].serial, QStringLiteral("005"));
    EXPECT_EQ(startedName(), QStringLiteral("triple5.exe"));

    w->Command3D4->click();  // five homes are not four
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, QStringLiteral("Hibás tippelés, pontosan 4 sor választható ki !\r4 hazai oddst kell "
                                              "kijelölni."));
    EXPECT_FALSE(folder.exists("k4odss.txt"));
    EXPECT_EQ(starts().size(), 1u);
}

TEST_F(StartsWindow, DoubleChanceWantsPickModeAndHandsOverTheLetters) {
    pick({"1:HV", "2:DV", "3:HD", "4:HD"});
    w->selectOddsEntryMode();
    w->Command3D25->click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, QStringLiteral("KALVEX állapot szükséges !"));
    EXPECT_TRUE(starts().empty());

    w->selectPickMode();
    w->Command3D25->click();
    EXPECT_EQ(boxes().size(), 1u);
    const auto rows = kx::readDoubleChanceFile(folder.file("doublechance.txt"));
    EXPECT_EQ(rows[0], (kx::DoubleChanceRecord{"001", "H", "V"}));
    EXPECT_EQ(rows[1], (kx::DoubleChanceRecord{"002", "D", "V"}));
    EXPECT_EQ(rows[4], kx::DoubleChanceRecord{});
    EXPECT_EQ(startedName(), QStringLiteral("doublechance.exe"));
}

TEST_F(StartsWindow, SuperLeadWritesTheLeadsOrRemovesTheFileWhenNothingIsPicked) {
    w->Command3D63->click();  // no file, no pick: guidegen starts all the same
    EXPECT_FALSE(folder.exists("vezetes.txt"));
    ASSERT_EQ(starts().size(), 1u);
    EXPECT_EQ(startedName(), QStringLiteral("guidegen.exe"));

    pick({"1:H", "2:D", "3:V"});
    w->Command3D63->click();
    EXPECT_EQ(kx::readLeadFile(folder.file("vezetes.txt")),
              (QList<kx::LeadRecord>{{"001", "H", "D", "V"}, {"002", "D", "H", "V"}, {"003", "V", "H", "D"}}));
    EXPECT_EQ(starts().size(), 2u);

    w->Command3D5_Click();
    w->Command3D63->click();
    EXPECT_FALSE(folder.exists("vezetes.txt"));
    EXPECT_EQ(starts().size(), 3u);

    pick({"1:H", "2:D"});
    w->Command3D63->click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, QStringLiteral("Hibás tippelés, csak 3 - 14 esemény választható ki !"));
    EXPECT_EQ(starts().size(), 3u);
}

TEST_F(StartsWindow, AFileThatCannotBeWrittenIsReportedAndTheProgramIsNotStarted) {
    // a folder in the file's place: the write fails, the old content would be read
    QDir(folder.path()).mkdir("k4odss.txt");
    pick({"1:H", "2:H", "3:H", "4:H"});
    w->Command3D4->click();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, QStringLiteral("A k4odss.txt file nem írható !"));
    EXPECT_EQ(boxes()[0].icon, kx::MsgIcon::Critical);
    EXPECT_TRUE(starts().empty());

    w->Command3D5_Click();
    QDir(folder.path()).mkdir("vezetes.txt");  // cannot be removed as a file
    w->Command3D63->click();
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].text, QStringLiteral("A vezetes.txt file nem törölhető !"));
    EXPECT_TRUE(starts().empty());
}
